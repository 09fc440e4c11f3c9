// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the runner's loop detection on random listings, against runs without it (the
// input's layout and the checks are in fuzz/Schleifenlauf.h).

#include "fuzz/Schleifenlauf.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    static int argc = 1;
    static char name[] = "fuzz_schleife";
    static char* argv[] = { name, nullptr };
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The offscreen platform's notes on every window shown are no finding.
        qInstallMessageHandler([](QtMsgType art, const QMessageLogContext&, const QString& text) {
            if (art == QtCriticalMsg || art == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
        new QApplication(argc, argv);
    }
    const std::string fehler = uxafuzz::PruefeSchleifenerkennung(daten, groesse);
    if (!fehler.empty()) {
        std::fprintf(stderr, "fuzz_schleife: %s\n", fehler.c_str());
        std::abort();
    }
    return 0;
}
