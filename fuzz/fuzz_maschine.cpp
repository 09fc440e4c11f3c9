// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the whole machine in its real window, driven by a fuzzed listing, edition and
// sequence of events (see Maschinenlauf.h for the input's layout and what is checked).

#include "fuzz/Fensterziel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    return uxafuzz::FensterZiel("fuzz_maschine", daten, groesse,
        [](const std::uint8_t* d, std::size_t g, const uxafuzz::Laufart& art) {
            return uxafuzz::PruefeMaschine(d, g, art);
        });
}
