// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maschine/Text.h"

#include <optional>
#include <vector>

namespace uxa::maschine {

// What an instruction does. Each edition names its instructions by four-character mnemonics; the
// negative-flag branch is called "BNE_" in edition 1.0 and "BMI_" later, with the same effect.
enum class Befehlsart {
    Stop,
    Noop,
    Read,
    Writ,
    LdaAbsolut,
    LdaUnmittelbar,
    Sto,
    Add,
    Sub,
    Mul,
    Div,
    Mod,
    Jmp,
    Cmp,
    Bze,
    Bpl,
    SprungWennNegativ,
    Jsr,
    Rtsr,
    Push,
    Pull,
};

struct Mnemonik {
    Text text;
    Befehlsart art;
};

// An edition's instruction table, in the order the execute step compares it.
using Befehlssatz = std::vector<Mnemonik>;

Befehlssatz BefehlssatzV10();
Befehlssatz BefehlssatzV11();
Befehlssatz BefehlssatzV20();

// The instruction whose mnemonic equals the text exactly (case-sensitive), or none.
std::optional<Befehlsart> SucheBefehl(const Befehlssatz& satz, TextSicht befehl);

// The addressing mode that the fourth character of a mnemonic selects.
enum class Modus { Absolut, Unmittelbar, Register, Keine };

// "absolut", "unmittelbar", "Register", "keine".
TextSicht ModusText(Modus modus);

// The mode for the fourth character, or none when the character marks no mode in an edition
// whose register letters are the given ones.
std::optional<Modus> ModusFuer(char16_t viertes, TextSicht registerBuchstaben);

} // namespace uxa::maschine
