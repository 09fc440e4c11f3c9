// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The machine's phases (maschine/Phase.h) with their captions as Qt texts.

#include "maschine/Phase.h"

#include <QString>

namespace uxa {

using maschine::Phase;

// "Befehl holen", "Befehl dekodieren", "Befehl ausführen".
QString Beschriftung(Phase phase);

// The phase that a step with this caption performs: any text other than the first two captions
// means execute.
Phase PhaseDerBeschriftung(const QString& beschriftung);

} // namespace uxa
