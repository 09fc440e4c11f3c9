// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up against the floor: starts bench_start_uxa (edition 2.0's window), bench_start_leer (a
// bare window of the same size), bench_start_text (that bare window with one line of text) and
// bench_start_schrift (the bare window with a line in each of the simulator's four font faces) in
// turn, each in a fresh process, for a number of rounds, and prints for each the median time from
// starting the process to its first painted frame, the processor time it used until then and its
// peak resident memory (VmHWM); then the ratios of the simulator to the bare window, which are the
// goals, and to the windows with text, which show the part the font system takes.
//
//   bench_start [rounds]      (default 15; one further, uncounted round warms the file cache)
//   bench_start --kurz        (one round: a smoke run for CI, whose figures mean nothing)
//
// Ends with status 1 when a program fails to start or to report its figures.
//
// Runs from the folder that holds the pictures, with the platform the environment names
// (scripts/bench.sh sets QT_QPA_PLATFORM=offscreen).

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double Ziel = 1.3;

struct Messung {
    double ms = 0;
    double cpuMs = 0;
    double hwmMB = 0;
};

long long jetztNs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

std::string eigenerOrdner()
{
    std::vector<char> pfad(4096);
    const ssize_t n = readlink("/proc/self/exe", pfad.data(), pfad.size() - 1);
    if (n <= 0)
        return ".";
    std::string s(pfad.data(), std::size_t(n));
    const auto schnitt = s.rfind('/');
    return schnitt == std::string::npos ? "." : s.substr(0, schnitt);
}

// Starts one program, reads its one line of figures and waits for its end. Returns false when it
// failed.
bool miss(const std::string& programm, Messung& m)
{
    int rohr[2];
    if (pipe(rohr) != 0)
        return false;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
    posix_spawn_file_actions_addclose(&aktionen, rohr[1]);

    const std::string start = std::to_string(jetztNs());
    std::vector<char*> argumente { const_cast<char*>(programm.c_str()),
        const_cast<char*>(start.c_str()), nullptr };
    pid_t kind = 0;
    const int fehler
        = posix_spawn(&kind, programm.c_str(), &aktionen, nullptr, argumente.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    close(rohr[1]);
    if (fehler != 0) {
        close(rohr[0]);
        std::fprintf(stderr, "%s ließ sich nicht starten\n", programm.c_str());
        return false;
    }

    std::string ausgabe;
    char puffer[256];
    ssize_t n;
    while ((n = read(rohr[0], puffer, sizeof puffer)) > 0)
        ausgabe.append(puffer, std::size_t(n));
    close(rohr[0]);
    int status = 0;
    waitpid(kind, &status, 0);

    long long ns = 0;
    long long cpuNs = 0;
    long hwm = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(ausgabe.c_str(), "%lld %lld %ld", &ns, &cpuNs, &hwm) != 3) {
        std::fprintf(
            stderr, "%s ist gescheitert (Ausgabe: '%s')\n", programm.c_str(), ausgabe.c_str());
        return false;
    }
    m.ms = double(ns) / 1e6;
    m.cpuMs = double(cpuNs) / 1e6;
    m.hwmMB = double(hwm) / 1024.0;
    return true;
}

double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    const std::size_t n = werte.size();
    return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    const bool kurz = argc > 1 && std::string(argv[1]) == "--kurz";
    const int runden = kurz ? 1 : argc > 1 ? std::atoi(argv[1]) : 15;
    if (runden < 1) {
        std::fprintf(stderr, "Aufruf: bench_start [Runden]\n");
        return 2;
    }
    const std::string ordner = eigenerOrdner();
    constexpr int Anzahl = 4;
    enum { Uxa = 0, Leer = 1, Text = 2, Schrift = 3 };
    const std::string programme[Anzahl]
        = { ordner + "/bench_start_uxa", ordner + "/bench_start_leer", ordner + "/bench_start_text",
              ordner + "/bench_start_schrift" };
    const char* namen[Anzahl]
        = { "UXA 2.0", "leeres Fenster", "Fenster mit Text", "vier Schriften" };

    std::vector<double> ms[Anzahl], cpu[Anzahl], hwm[Anzahl];
    Messung m;
    // One uncounted round, so that all start with the libraries in the file cache.
    for (const std::string& p : programme) {
        if (!miss(p, m))
            return 1;
    }
    for (int r = 0; r < runden; ++r) {
        // Rotate which one goes first, so that none always follows the same other.
        for (int k = 0; k < Anzahl; ++k) {
            const int welches = (r + k) % Anzahl;
            if (!miss(programme[welches], m))
                return 1;
            ms[welches].push_back(m.ms);
            cpu[welches].push_back(m.cpuMs);
            hwm[welches].push_back(m.hwmMB);
        }
    }

    std::printf("Start bis zum ersten gemalten Fenster, Median aus %d Runden:\n", runden);
    std::printf("  %-17s %9s %13s %10s\n", "", "Zeit", "Prozessorzeit", "VmHWM");
    for (int k = 0; k < Anzahl; ++k)
        std::printf("  %-17s %6.1f ms %10.1f ms %7.1f MB\n", namen[k], median(ms[k]),
            median(cpu[k]), median(hwm[k]));
    const auto verhaeltnis = [&](const std::vector<double>* werte, int a, int b) {
        return median(werte[a]) / median(werte[b]);
    };
    const double zeit = verhaeltnis(ms, Uxa, Leer);
    const double speicher = verhaeltnis(hwm, Uxa, Leer);
    std::printf("Verhältnis Zeit UXA : leer = %.2f (Ziel: höchstens %.1f) %s\n", zeit, Ziel,
        zeit <= Ziel ? "erreicht" : "VERFEHLT");
    std::printf("Verhältnis VmHWM UXA : leer = %.2f (Ziel: höchstens %.1f) %s\n", speicher, Ziel,
        speicher <= Ziel ? "erreicht" : "VERFEHLT");
    std::printf("Zum Vergleich: Prozessorzeit UXA : leer = %.2f\n", verhaeltnis(cpu, Uxa, Leer));
    std::printf("  Fenster mit Text : leer   Zeit %.2f, Prozessorzeit %.2f, VmHWM %.2f\n",
        verhaeltnis(ms, Text, Leer), verhaeltnis(cpu, Text, Leer), verhaeltnis(hwm, Text, Leer));
    std::printf("  UXA : Fenster mit Text    Zeit %.2f, Prozessorzeit %.2f, VmHWM %.2f\n",
        verhaeltnis(ms, Uxa, Text), verhaeltnis(cpu, Uxa, Text), verhaeltnis(hwm, Uxa, Text));
    std::printf("  UXA : vier Schriften      Zeit %.2f, Prozessorzeit %.2f, VmHWM %.2f\n",
        verhaeltnis(ms, Uxa, Schrift), verhaeltnis(cpu, Uxa, Schrift),
        verhaeltnis(hwm, Uxa, Schrift));
    return 0;
}
