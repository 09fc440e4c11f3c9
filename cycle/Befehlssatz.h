// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace uxa {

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
    QString text;
    Befehlsart art;
};

// Cell 22, the last cell of the 2.0 listing, is the machine's one stack cell: JSR_ keeps the
// return address there and RTSR takes it back, and PUSH and PULL keep the accumulator there. So
// calls do not nest, and a PUSH inside a subroutine overwrites its return address.
inline constexpr std::int32_t Stapelzelle = 22;

// An edition's instruction table, in the order the execute step compares it.
using Befehlssatz = std::vector<Mnemonik>;

Befehlssatz BefehlssatzV10();
Befehlssatz BefehlssatzV11();
Befehlssatz BefehlssatzV20();

// The instruction whose mnemonic equals the text exactly (case-sensitive), or none.
std::optional<Befehlsart> sucheBefehl(const Befehlssatz& satz, const QString& befehl);

// The addressing mode that the fourth character of a mnemonic selects.
enum class Modus { Absolut, Unmittelbar, Register, Keine };

QString modusWort(Modus modus);

// The mode for the fourth character, or none when the character marks no mode in an edition
// whose register letters are the given ones.
std::optional<Modus> modusFuer(QChar viertes, const QString& registerBuchstaben);

} // namespace uxa
