// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the window and a machine without a window fed the same events, compared after
// every event on all the window shows (see Zwillingslauf.h). The input is fuzz_maschine's, whose
// seeds it starts from.

#include "fuzz/Fensterziel.h"
#include "fuzz/Zwillingslauf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    return uxafuzz::FensterZiel("fuzz_zwilling", daten, groesse,
        [](const std::uint8_t* d, std::size_t g, const uxafuzz::Laufart& art) {
            return uxafuzz::PruefeZwilling(d, g, art);
        });
}
