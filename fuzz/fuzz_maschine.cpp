// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the whole machine in its real window, driven by a fuzzed listing, edition and
// sequence of events (see Maschinenlauf.h for the input's layout and what is checked).

#include "fuzz/Maschinenlauf.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// One application for the whole run, on the offscreen platform, made on the first input.
void sichereAnwendung()
{
    static int argc = 1;
    static char name[] = "fuzz_maschine";
    static char* argv[] = { name, nullptr };
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    uxafuzz::StilleDialogMeldungen();
    new QApplication(argc, argv);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    sichereAnwendung();
    // UXA_FUZZ_PROTOKOLL=1 tells, event by event, what an input does.
    static const bool mitProtokoll = qEnvironmentVariableIsSet("UXA_FUZZ_PROTOKOLL");
    std::string protokoll;
    uxafuzz::Laufart art;
    if (mitProtokoll)
        art.protokoll = &protokoll;
    const std::string fehler = uxafuzz::PruefeMaschine(daten, groesse, art);
    if (mitProtokoll)
        std::fputs(protokoll.c_str(), stderr);
    if (!fehler.empty()) {
        std::fprintf(stderr, "fuzz_maschine: %s\n", fehler.c_str());
        std::abort();
    }
    return 0;
}
