// SPDX-License-Identifier: GPL-3.0-or-later
// A long run: a million phase steps of the looping program in edition 2.0's window on the
// offscreen platform. Nothing may grow with the steps (the listing's undo history, its mark, the
// decode display), so the resident memory after the run should be what it was after the first
// ten thousand steps. The window's events are handled every thousand steps, so that deferred
// deletions and layout run as they do in the program.
//
//   bench_dauerlauf [steps]      (default 1000000)
//   bench_dauerlauf --kurz       (20000 steps: a smoke run for CI; the memory figure means nothing)
//
// Ends with status 1 when the loop stopped, in either mode.

#include "bench/Messhilfe.h"
#include "cycle/Edition.h"
#include "units/Werkbilder.h"
#include "window/FrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr long Vorlauf = 10000;
constexpr long KurzeSchritte = 2 * Vorlauf;
constexpr long ZielKB = 2048;

void ereignisse()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    messhilfe::stilleBekannteMeldungen();
    const bool kurz = messhilfe::nimmSchalter(argc, argv, "--kurz");
    QApplication anwendung(argc, argv);
    const long schritte = kurz ? KurzeSchritte
        : argc > 1             ? std::strtol(argv[1], nullptr, 10)
                               : 1000000;
    if (schritte < Vorlauf) {
        std::fprintf(stderr, "Mindestens %ld Schritte\n", Vorlauf);
        return 2;
    }

    uxa::TFrmMain w(uxa::Edition::V20());
    if (!w.bereit())
        return 1;
    w.show();
    ereignisse();
    messhilfe::starteSchleife(w);

    QElapsedTimer uhr;
    uhr.start();
    long nachVorlauf = -1;
    const long meldeAlle = schritte / 10;
    for (long i = 1; i <= schritte; ++i) {
        w.BtZyklusClick();
        if (i % 1000 == 0)
            ereignisse();
        if (i == Vorlauf)
            nachVorlauf = messhilfe::statusKB("VmRSS");
        if (i % meldeAlle == 0)
            std::printf("  nach %7ld Schritten: VmRSS %ld kB\n", i, messhilfe::statusKB("VmRSS"));
    }
    ereignisse();
    const double sekunden = double(uhr.nsecsElapsed()) / 1e9;
    const long danach = messhilfe::statusKB("VmRSS");

    if (w.BtModus->text() != QStringLiteral("Rechner Stop")) {
        std::fprintf(stderr, "Die Schleife ist stehen geblieben\n");
        return 1;
    }
    const QTextDocument* liste = w.Speicherwerk->MemSpeicher->document();
    std::printf("Dauerlauf: %ld Phasenschritte in %.1f s (%.0f Schritte/s)\n", schritte, sekunden,
        double(schritte) / sekunden);
    std::printf("  Speicherliste: %d Zeilen, %d Rückgängig-Schritte, %lld Markierungen; "
                "Dekodierung: %d Zeilen\n",
        liste->blockCount(), liste->availableUndoSteps(),
        static_cast<long long>(w.Speicherwerk->MemSpeicher->extraSelections().size()),
        w.MemDekodierung->document()->blockCount());
    const long zuwachs = danach - nachVorlauf;
    std::printf("VmRSS nach %ld Schritten: %ld kB, nach %ld: %ld kB, Zuwachs %ld kB "
                "(Ziel: unter %ld kB) %s\n",
        Vorlauf, nachVorlauf, schritte, danach, zuwachs, ZielKB,
        zuwachs < ZielKB ? "erreicht" : "VERFEHLT");
    return 0;
}
