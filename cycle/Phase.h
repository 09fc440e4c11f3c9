// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace uxa {

// The three phases of the instruction cycle. The phase that the next step performs is shown as
// the step button's caption, and that caption is where it is kept: these are the only spellings
// of the three captions.
enum class Phase { Holen, Dekodieren, Ausfuehren };

// "Befehl holen", "Befehl dekodieren", "Befehl ausführen".
QString Beschriftung(Phase phase);

// The phase that a step with this caption performs. The caption is compared exactly, case
// included; any text other than the first two captions means execute.
Phase PhaseDerBeschriftung(const QString& beschriftung);

} // namespace uxa
