// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maschine/Befehlssatz.h"
#include "maschine/Text.h"

#include <optional>
#include <vector>

namespace uxa::maschine {

// Everything in which the three editions of the simulator differ: the machine's rules (register
// letters, instruction table, start listing) and the window's settings. A plain value; each
// program passes one to its window, the runner and the browser page take theirs by version.
struct Edition {
    Text version; // "1.0", "1.1", "2.0"
    Text programm; // the program's file name: "pUXA1", "pUxa11", "pUxa2"
    Text titel; // window caption
    int clientBreite = 779; // the window's client area, below the menu bar where there is one
    int clientHoehe = 497;
    int zyklusHoehe = 25; // height of the step button
    bool hatTakt = false; // speed bar, its label and the clock timer
    bool hatMenue = false; // the menu bar
    bool alphaBlend = false; // declared alpha blending at full opacity
    bool dateifehlerMitPfad = false; // picture failure with full path and system text
    Text registerBuchstaben; // fourth letters that mark register addressing
    Befehlssatz befehlssatz;
    std::vector<Text> startProgramm; // the memory listing at start, one cell a line

    static Edition V10();
    static Edition V11();
    static Edition V20();
    // The edition of a version text ("1.0", "1.1", "2.0"); none for any other text.
    static std::optional<Edition> ausVersion(TextSicht version);
    // The version texts of all editions, oldest first.
    static std::vector<Text> versionen();

    // The initial listings: program A of editions 1.0 and 1.1 (21 cells, 000 to 020), program B
    // of 2.0 (23 cells, 000 to 022).
    static std::vector<Text> ProgrammA();
    static std::vector<Text> ProgrammB();
};

} // namespace uxa::maschine
