// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the window and a machine without a window fed the same events, compared after
// every event on all the window shows (see Zwillingslauf.h). The input is fuzz_maschine's, whose
// seeds it starts from.

#include "fuzz/Zwillingslauf.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// One application for the whole run, on the offscreen platform, made on the first input.
void sichereAnwendung()
{
    static int argc = 1;
    static char name[] = "fuzz_zwilling";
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
    const std::string fehler = uxafuzz::PruefeZwilling(daten, groesse, art);
    if (mitProtokoll)
        std::fputs(protokoll.c_str(), stderr);
    if (!fehler.empty()) {
        std::fprintf(stderr, "fuzz_zwilling: %s\n", fehler.c_str());
        std::abort();
    }
    return 0;
}
