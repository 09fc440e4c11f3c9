// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The frame of the fuzz targets that drive the real window (fuzz_maschine, fuzz_zwilling): one
// application for the whole run, on the offscreen platform, made on the first input; with
// UXA_FUZZ_PROTOKOLL=1 a line per event of what an input does; and an abort naming the first thing
// that went wrong, which libFuzzer reports as a finding.

#include "fuzz/Maschinenlauf.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace uxafuzz {

template <typename Pruefung>
int FensterZiel(const char* ziel, const std::uint8_t* daten, std::size_t groesse, Pruefung pruefe)
{
    if (!QApplication::instance()) {
        static int argc = 1;
        static std::string name = ziel;
        static char* argv[] = { name.data(), nullptr };
        qputenv("QT_QPA_PLATFORM", "offscreen");
        StilleDialogMeldungen();
        new QApplication(argc, argv);
    }
    static const bool mitProtokoll = qEnvironmentVariableIsSet("UXA_FUZZ_PROTOKOLL");
    std::string protokoll;
    Laufart art;
    if (mitProtokoll)
        art.protokoll = &protokoll;
    const std::string fehler = pruefe(daten, groesse, art);
    if (mitProtokoll)
        std::fputs(protokoll.c_str(), stderr);
    if (!fehler.empty()) {
        std::fprintf(stderr, "%s: %s\n", ziel, fehler.c_str());
        std::abort();
    }
    return 0;
}

} // namespace uxafuzz
