// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmarks ask of their own process: its memory figures as the kernel reports them in
// /proc/self/status, its processor time, its smoke-run switch, and quiet on the two notices that
// every program prints on the offscreen platform without a desktop session.

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace messhilfe {

// One value of /proc/self/status in kilobytes: "VmRSS" (resident now), "VmHWM" (the peak of
// resident memory so far); -1 when it cannot be read.
inline long statusKB(const char* name)
{
    std::FILE* datei = std::fopen("/proc/self/status", "r");
    if (!datei)
        return -1;
    char zeile[256];
    long wert = -1;
    const std::size_t laenge = std::strlen(name);
    while (std::fgets(zeile, sizeof zeile, datei)) {
        if (std::strncmp(zeile, name, laenge) == 0 && zeile[laenge] == ':') {
            wert = std::strtol(zeile + laenge + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(datei);
    return wert;
}

// Processor time (user and system) the process has used so far, in nanoseconds.
inline long long prozessorzeitNs()
{
    rusage r {};
    getrusage(RUSAGE_SELF, &r);
    const auto ns = [](const timeval& t) {
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_usec * 1000LL;
    };
    return ns(r.ru_utime) + ns(r.ru_stime);
}

// Whether the option `schalter` (such as "--kurz") is among the arguments; takes it out of them,
// so that the rest can go on to Qt and Google Benchmark.
inline bool nimmSchalter(int& argc, char** argv, const char* schalter)
{
    bool gefunden = false;
    int ziel = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], schalter) == 0)
            gefunden = true;
        else
            argv[ziel++] = argv[i];
    }
    argc = ziel;
    argv[argc] = nullptr;
    return gefunden;
}

// Drops the offscreen platform's notice that it cannot pass size hints on, and the notice about
// the missing runtime folder of a desktop session; every other message goes out as usual.
inline void stilleBekannteMeldungen()
{
    static const QtMessageHandler vorher = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType art, const QMessageLogContext& ort, const QString& text) {
        if (text.contains(QLatin1String("propagateSizeHints"))
            || text.contains(QLatin1String("XDG_RUNTIME_DIR")))
            return;
        if (vorher)
            vorher(art, ort, text);
    });
}

} // namespace messhilfe
