// SPDX-License-Identifier: GPL-3.0-or-later
#include "maschine/Phase.h"

namespace uxa::maschine {

// Maps phases to captions and back; the way back compares with the captions made here, so both
// directions agree when one is reworded.
TextSicht PhasenText(Phase phase)
{
    switch (phase) {
    case Phase::Holen:
        return u"Befehl holen";
    case Phase::Dekodieren:
        return u"Befehl dekodieren";
    case Phase::Ausfuehren:
        break;
    }
    // Outside the switch, so every path returns a text.
    return u"Befehl ausführen";
}

Phase PhaseDesTexts(TextSicht beschriftung)
{
    if (beschriftung == PhasenText(Phase::Holen))
        return Phase::Holen;
    if (beschriftung == PhasenText(Phase::Dekodieren))
        return Phase::Dekodieren;
    return Phase::Ausfuehren;
}

} // namespace uxa::maschine
