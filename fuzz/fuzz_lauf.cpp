// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the teachers' runner's command line, answer key and trace rows (the input's layout
// and the checks are in fuzz/Laufeingabe.h).

#include "fuzz/Laufeingabe.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const std::string fehler = uxafuzz::PruefeLaufeingabe(daten, groesse);
    if (!fehler.empty()) {
        std::fprintf(stderr, "fuzz_lauf: %s\n", fehler.c_str());
        std::abort();
    }
    return 0;
}
