// SPDX-License-Identifier: GPL-3.0-or-later
#include "cycle/Phase.h"

#include "units/Textbruecke.h"

namespace uxa {

// Converts phases to captions and back through the machine's own functions, changing only the text
// type.
QString Beschriftung(Phase phase)
{
    return AlsQString(maschine::PhasenText(phase));
}

Phase PhaseDerBeschriftung(const QString& beschriftung)
{
    return maschine::PhaseDesTexts(Sicht(beschriftung));
}

} // namespace uxa
