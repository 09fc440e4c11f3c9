// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the machine in edition 2.0's window on the offscreen platform:
//  - phase steps per second of the looping program, with the window's events handled every
//    thousand steps, and handled after every step as between two clicks or ticks;
//  - one READ step, its input dialog answered at once;
//  - one memory write against the size of the listing, and the ratio of the largest to the
//    smallest, which should stay near 1: a write touches one line, not the whole text.
//
//   bench_zyklus [--kurz] [Google Benchmark's options]
//
// --kurz runs each benchmark for a few iterations only: a smoke run for CI that shows the
// benchmarks still run and their own checks hold, with figures that mean nothing. A failed check
// ends the program with status 1, in either mode.

#include "bench/Bericht.h"
#include "bench/Messhilfe.h"
#include "cycle/Edition.h"
#include "maschine/Befehlszyklus.h"
#include "units/Textbruecke.h"
#include "units/Werkbilder.h"
#include "units/Zahltext.h"
#include "window/FrmMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<uxa::TFrmMain> neuesFenster()
{
    auto w = std::make_unique<uxa::TFrmMain>(uxa::Edition::V20());
    if (!w->bereit())
        return nullptr;
    w->show();
    QApplication::processEvents();
    return w;
}

bool laeuft(const uxa::TFrmMain& w)
{
    return w.BtModus->text() == QStringLiteral("Rechner Stop") && w.BtZyklus->isEnabled();
}

// The step alone, as the clock or the button calls it; the window's events (painting, layout)
// are handled every thousand steps, so that nothing piles up.
void BM_Phasenschritte(benchmark::State& state)
{
    auto w = neuesFenster();
    if (!w) {
        state.SkipWithError("Das Fenster ließ sich nicht bauen (Bilder im Arbeitsverzeichnis?)");
        return;
    }
    messhilfe::starteSchleife(*w);
    int seitEreignissen = 0;
    for (auto _ : state) {
        w->BtZyklusClick();
        if (++seitEreignissen == 1000) {
            seitEreignissen = 0;
            QApplication::processEvents();
        }
    }
    if (!laeuft(*w))
        state.SkipWithError("Die Schleife ist stehen geblieben");
    state.counters["Schritte/s"]
        = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Each step followed by a round of the window's events, as the program runs it: every step is
// painted before the next begins.
void BM_PhasenschritteGemalt(benchmark::State& state)
{
    auto w = neuesFenster();
    if (!w) {
        state.SkipWithError("Das Fenster ließ sich nicht bauen (Bilder im Arbeitsverzeichnis?)");
        return;
    }
    messhilfe::starteSchleife(*w);
    for (auto _ : state) {
        w->BtZyklusClick();
        QApplication::processEvents();
    }
    if (!laeuft(*w))
        state.SkipWithError("Die Schleife ist stehen geblieben");
    state.counters["Schritte/s"]
        = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The execute step of READ: the modal dialog is built, shown, answered and closed. Fetch and
// decode are not timed.
void BM_Eingabe(benchmark::State& state)
{
    auto w = neuesFenster();
    if (!w) {
        state.SkipWithError("Das Fenster ließ sich nicht bauen (Bilder im Arbeitsverzeichnis?)");
        return;
    }
    messhilfe::schreibeProgramm(*w, { QStringLiteral("000 READ") });
    w->BtModusClick();
    for (auto _ : state) {
        state.PauseTiming();
        w->werke([](uxa::maschine::Werke& x) { x.steuerwerk.SetBefehlszaehler(0); });
        w->BtZyklusClick();
        w->BtZyklusClick();
        state.ResumeTiming();
        messhilfe::beantworteNaechsteEingabe(QStringLiteral("7"));
        w->BtZyklusClick();
    }
    if (w->IoWerk->EdEingabe->text() != QStringLiteral("7"))
        state.SkipWithError("Der Dialog wurde nicht beantwortet");
}

// One "schreiben" in a listing of state.range(0) lines. The writes alternate between the middle
// line and the line twelve above it, so that every write marks another line and scrolls it into
// view, as the machine's accesses do. With `gemalt`, the window's events are handled after each
// write, so the time includes painting the listing; otherwise every 256 writes, untimed.
void schreiben(benchmark::State& state, bool gemalt)
{
    auto w = neuesFenster();
    if (!w) {
        state.SkipWithError("Das Fenster ließ sich nicht bauen (Bilder im Arbeitsverzeichnis?)");
        return;
    }
    const int zeilen = int(state.range(0));
    // As at start: every cell followed by a line break, so the last line is the empty one.
    QString text;
    for (int i = 0; i + 1 < zeilen; ++i)
        text += uxa::Dreistellig(i) + QLatin1Char('\n');
    w->Speicherwerk->MemSpeicher->setPlainText(text);
    QApplication::processEvents();
    if (w->Speicherwerk->MemSpeicher->zeilenzahl() != zeilen) {
        state.SkipWithError("Die Liste hat nicht die verlangte Zeilenzahl");
        return;
    }

    const std::int32_t mitte = zeilen / 2;
    const std::int32_t adressen[2] = { mitte, mitte - 12 };
    const QString daten[2] = { QStringLiteral("12"), QStringLiteral("345") };
    std::int64_t n = 0;
    for (auto _ : state) {
        const int k = int(n & 1);
        w->werke([&](uxa::maschine::Werke& x) {
            x.speicherwerk.SetAdresse(adressen[k]);
            x.speicherwerk.Zugriff(u"schreiben", uxa::Sicht(daten[k]));
        });
        ++n;
        if (gemalt) {
            QApplication::processEvents();
        } else if ((n & 255) == 0) {
            state.PauseTiming();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
    if (w->Speicherwerk->MemSpeicher->zeile(mitte)
            != uxa::Dreistellig(mitte) + QStringLiteral(" 12")
        || w->Speicherwerk->MemSpeicher->zeilenzahl() != zeilen)
        state.SkipWithError("Der Schreibzugriff hat die Liste nicht wie erwartet geändert");
}

void BM_Schreiben(benchmark::State& state)
{
    schreiben(state, false);
}

void BM_SchreibenGemalt(benchmark::State& state)
{
    schreiben(state, true);
}

// Registers the benchmarks: for the full run with their minimum times, for the smoke run with a
// few iterations each (one turn of the loop is 21 steps).
void registriere(bool kurz)
{
    using Funktion = void (*)(benchmark::State&);
    struct Messung {
        const char* name;
        Funktion funktion;
        double sekunden; // minimum time of a full run; 0: Google Benchmark's own
        int kurzIterationen;
        bool zeilen; // once for each size of the listing
    };
    const Messung messungen[] = {
        { "BM_Phasenschritte", BM_Phasenschritte, 2.0, 10 * messhilfe::SchritteJeRunde, false },
        { "BM_PhasenschritteGemalt", BM_PhasenschritteGemalt, 2.0, messhilfe::SchritteJeRunde,
            false },
        { "BM_Eingabe", BM_Eingabe, 0, 3, false },
        { "BM_Schreiben", BM_Schreiben, 0, 50, true },
        { "BM_SchreibenGemalt", BM_SchreibenGemalt, 0, 10, true },
    };
    for (const Messung& m : messungen) {
        auto* b = benchmark::RegisterBenchmark(m.name, m.funktion)->Unit(benchmark::kMicrosecond);
        if (m.zeilen)
            b->Arg(24)->Arg(1000)->Arg(10000)->Arg(100000);
        if (kurz)
            b->Iterations(m.kurzIterationen);
        else if (m.sekunden > 0)
            b->MinTime(m.sekunden);
    }
}

// Prints the runs as usual and keeps the times of each write size for the ratios at the end.
class Sammler : public messhilfe::Bericht {
public:
    struct Zeiten {
        std::vector<double> echt; // wall-clock time per write
        std::vector<double> prozessor; // processor time per write
    };

    void ReportRuns(const std::vector<Run>& laeufe) override
    {
        Bericht::ReportRuns(laeufe);
        for (const Run& lauf : laeufe) {
            if (lauf.run_type != Run::RT_Iteration || lauf.error_occurred)
                continue;
            const std::string& name = lauf.run_name.function_name;
            if (name == "BM_Schreiben" || name == "BM_SchreibenGemalt") {
                Zeiten& z = messungen[name][std::stol(lauf.run_name.args)];
                z.echt.push_back(lauf.GetAdjustedRealTime());
                z.prozessor.push_back(lauf.GetAdjustedCPUTime());
            }
        }
    }

    std::map<std::string, std::map<long, Zeiten>> messungen;
};

double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    const std::size_t n = werte.size();
    return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

// The table of one write family against the 24-line listing. The goal is judged on processor
// time, which other programs on the machine do not inflate.
void druckeVerhaeltnisse(const char* titel, const std::map<long, Sammler::Zeiten>& groessen)
{
    const auto klein = groessen.find(24);
    if (klein == groessen.end())
        return;
    const double basisEcht = median(klein->second.echt);
    const double basisCpu = median(klein->second.prozessor);
    std::printf("\n%s, je Schreibzugriff, im Verhältnis zur Liste mit 24 Zeilen:\n", titel);
    std::printf("  %6s %10s %8s %16s %8s\n", "Zeilen", "Zeit", "", "Prozessorzeit", "");
    for (const auto& [zeilen, z] : groessen)
        std::printf("  %6ld %7.2f us  x%-6.2f %13.2f us  x%-6.2f\n", zeilen, median(z.echt),
            median(z.echt) / basisEcht, median(z.prozessor), median(z.prozessor) / basisCpu);
    const auto gross = groessen.find(100000);
    if (gross != groessen.end()) {
        const double verhaeltnis = median(gross->second.prozessor) / basisCpu;
        std::printf(
            "  Verhältnis 100000 : 24 Zeilen (Prozessorzeit) = %.2f (Ziel: höchstens 3) %s\n",
            verhaeltnis, verhaeltnis <= 3.0 ? "erreicht" : "VERFEHLT");
    }
}

} // namespace

int main(int argc, char** argv)
{
    messhilfe::stilleBekannteMeldungen();
    const bool kurz = messhilfe::nimmSchalter(argc, argv, "--kurz");
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    registriere(kurz);
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);

    for (const auto& [name, groessen] : sammler.messungen)
        druckeVerhaeltnisse(name == "BM_Schreiben" ? "Schreiben" : "Schreiben mit Malen", groessen);
    benchmark::Shutdown();
    return sammler.status("bench_zyklus");
}
