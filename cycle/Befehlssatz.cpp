// SPDX-License-Identifier: GPL-3.0-or-later
#include "cycle/Befehlssatz.h"

#include "units/Textbruecke.h"

namespace uxa {

// Gives Qt code the machine's instruction tables, copied entry by entry in their order, and hands
// mode words and mode letters through to the machine's own functions.
Befehlssatz AlsQt(const maschine::Befehlssatz& satz)
{
    Befehlssatz qt;
    qt.reserve(satz.size());
    for (const maschine::Mnemonik& m : satz)
        qt.push_back({ AlsQString(m.text), m.art });
    return qt;
}

Befehlssatz BefehlssatzV10()
{
    return AlsQt(maschine::BefehlssatzV10());
}

Befehlssatz BefehlssatzV11()
{
    return AlsQt(maschine::BefehlssatzV11());
}

Befehlssatz BefehlssatzV20()
{
    return AlsQt(maschine::BefehlssatzV20());
}

std::optional<Befehlsart> sucheBefehl(const Befehlssatz& satz, const QString& befehl)
{
    // The scan runs in table order, so with equal mnemonics the first entry would win; an empty
    // table gives none.
    for (const Mnemonik& m : satz) {
        if (m.text == befehl)
            return m.art;
    }
    return std::nullopt;
}

QString modusWort(Modus modus)
{
    return AlsQString(maschine::ModusText(modus));
}

std::optional<Modus> modusFuer(QChar viertes, const QString& registerBuchstaben)
{
    return maschine::ModusFuer(viertes.unicode(), Sicht(registerBuchstaben));
}

} // namespace uxa
