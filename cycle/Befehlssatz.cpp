// SPDX-License-Identifier: GPL-3.0-or-later
#include "cycle/Befehlssatz.h"

namespace uxa {

namespace {

// The table shared by every edition, with the negative-flag branch under the given name.
Befehlssatz grundsatz(const QString& negativSprung)
{
    return {
        { QStringLiteral("STOP"), Befehlsart::Stop },
        { QStringLiteral("NOOP"), Befehlsart::Noop },
        { QStringLiteral("READ"), Befehlsart::Read },
        { QStringLiteral("WRIT"), Befehlsart::Writ },
        { QStringLiteral("LDA_"), Befehlsart::LdaAbsolut },
        { QStringLiteral("LDA#"), Befehlsart::LdaUnmittelbar },
        { QStringLiteral("STO_"), Befehlsart::Sto },
        { QStringLiteral("ADD_"), Befehlsart::Add },
        { QStringLiteral("SUB_"), Befehlsart::Sub },
        { QStringLiteral("MUL_"), Befehlsart::Mul },
        { QStringLiteral("DIV_"), Befehlsart::Div },
        { QStringLiteral("MOD_"), Befehlsart::Mod },
        { QStringLiteral("JMP_"), Befehlsart::Jmp },
        { QStringLiteral("CMP_"), Befehlsart::Cmp },
        { QStringLiteral("BZE_"), Befehlsart::Bze },
        { QStringLiteral("BPL_"), Befehlsart::Bpl },
        { negativSprung, Befehlsart::SprungWennNegativ },
    };
}

} // namespace

Befehlssatz BefehlssatzV10()
{
    return grundsatz(QStringLiteral("BNE_"));
}

Befehlssatz BefehlssatzV11()
{
    return grundsatz(QStringLiteral("BMI_"));
}

Befehlssatz BefehlssatzV20()
{
    Befehlssatz satz = grundsatz(QStringLiteral("BMI_"));
    satz.push_back({ QStringLiteral("JSR_"), Befehlsart::Jsr });
    satz.push_back({ QStringLiteral("RTSR"), Befehlsart::Rtsr });
    satz.push_back({ QStringLiteral("PUSH"), Befehlsart::Push });
    satz.push_back({ QStringLiteral("PULL"), Befehlsart::Pull });
    return satz;
}

std::optional<Befehlsart> sucheBefehl(const Befehlssatz& satz, const QString& befehl)
{
    for (const Mnemonik& m : satz) {
        if (m.text == befehl)
            return m.art;
    }
    return std::nullopt;
}

QString modusWort(Modus modus)
{
    switch (modus) {
    case Modus::Absolut:
        return QStringLiteral("absolut");
    case Modus::Unmittelbar:
        return QStringLiteral("unmittelbar");
    case Modus::Register:
        return QStringLiteral("Register");
    case Modus::Keine:
        return QStringLiteral("keine");
    }
    return QString();
}

std::optional<Modus> modusFuer(QChar viertes, const QString& registerBuchstaben)
{
    if (viertes == u'_')
        return Modus::Absolut;
    if (viertes == u'#')
        return Modus::Unmittelbar;
    if (viertes == u'P' || viertes == u'p')
        return Modus::Keine;
    if (registerBuchstaben.contains(viertes))
        return Modus::Register;
    return std::nullopt;
}

} // namespace uxa
