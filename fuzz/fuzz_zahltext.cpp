// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the number texts of the registers against an independent reading of the rules.

#include "fuzz/Zahltextvergleich.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const std::string fehler = uxafuzz::PruefeZahltext(uxafuzz::ZahltextAusEingabe(daten, groesse));
    if (!fehler.empty()) {
        std::fprintf(stderr, "fuzz_zahltext: %s\n", fehler.c_str());
        std::abort();
    }
    return 0;
}
