// SPDX-License-Identifier: GPL-3.0-or-later
#include "maschine/Befehlssatz.h"

namespace uxa::maschine {

namespace {

// The table shared by every edition, with the negative-flag branch under the given name.
Befehlssatz grundsatz(TextSicht negativSprung)
{
    // SucheBefehl returns the first entry that matches, but the mnemonics are all different, so
    // their order does not affect the result. There is no entry for a register form: a text such
    // as "LDAR" may decode as register addressing and still finds no instruction.
    return {
        { u"STOP", Befehlsart::Stop },
        { u"NOOP", Befehlsart::Noop },
        { u"READ", Befehlsart::Read },
        { u"WRIT", Befehlsart::Writ },
        { u"LDA_", Befehlsart::LdaAbsolut },
        { u"LDA#", Befehlsart::LdaUnmittelbar },
        { u"STO_", Befehlsart::Sto },
        { u"ADD_", Befehlsart::Add },
        { u"SUB_", Befehlsart::Sub },
        { u"MUL_", Befehlsart::Mul },
        { u"DIV_", Befehlsart::Div },
        { u"MOD_", Befehlsart::Mod },
        { u"JMP_", Befehlsart::Jmp },
        { u"CMP_", Befehlsart::Cmp },
        { u"BZE_", Befehlsart::Bze },
        { u"BPL_", Befehlsart::Bpl },
        { Text(negativSprung), Befehlsart::SprungWennNegativ },
    };
}

} // namespace

Befehlssatz BefehlssatzV10()
{
    // Despite its name the branch tests the N flag, not the Z flag. "BMI_" in a 1.0 listing finds
    // no entry, so its execute step does nothing.
    return grundsatz(u"BNE_");
}

Befehlssatz BefehlssatzV11()
{
    return grundsatz(u"BMI_");
}

Befehlssatz BefehlssatzV20()
{
    Befehlssatz satz = grundsatz(u"BMI_");
    // JSR_ and PUSH write the cell at Stapelzelle, and RTSR and PULL read it back.
    satz.push_back({ u"JSR_", Befehlsart::Jsr });
    satz.push_back({ u"RTSR", Befehlsart::Rtsr });
    satz.push_back({ u"PUSH", Befehlsart::Push });
    satz.push_back({ u"PULL", Befehlsart::Pull });
    return satz;
}

std::optional<Befehlsart> SucheBefehl(const Befehlssatz& satz, TextSicht befehl)
{
    // Every mnemonic has four code units: a shorter or longer text matches none.
    if (befehl.size() != 4)
        return std::nullopt;
    for (const Mnemonik& m : satz) {
        if (m.text == befehl)
            return m.art;
    }
    // None is no failure: BefehlAusfuehren simply returns, and the cycle goes on with the next
    // fetch.
    return std::nullopt;
}

TextSicht ModusText(Modus modus)
{
    switch (modus) {
    case Modus::Absolut:
        return u"absolut";
    case Modus::Unmittelbar:
        return u"unmittelbar";
    case Modus::Register:
        return u"Register";
    case Modus::Keine:
        return u"keine";
    }
    // Reached only by a value outside the enumeration; every named mode has returned above.
    return u"";
}

std::optional<Modus> ModusFuer(char16_t viertes, TextSicht registerBuchstaben)
{
    if (viertes == u'_')
        return Modus::Absolut;
    if (viertes == u'#')
        return Modus::Unmittelbar;
    // This covers STOP and NOOP. READ and WRIT take no operand either, but their D and T are
    // register letters in every edition, so they decode as Register.
    if (viertes == u'P' || viertes == u'p')
        return Modus::Keine;
    if (registerBuchstaben.find(viertes) != TextSicht::npos)
        return Modus::Register;
    // PUSH and PULL end here with H and L. dekodieren then keeps the previous addressing word, and
    // the operand stays the cell number that holen stored.
    return std::nullopt;
}

} // namespace uxa::maschine
