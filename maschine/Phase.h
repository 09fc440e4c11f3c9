// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maschine/Text.h"

namespace uxa::maschine {

// The three phases of the instruction cycle. The phase that the next step performs is shown as
// the step button's caption: these are the only spellings of the three captions.
enum class Phase { Holen, Dekodieren, Ausfuehren };

// "Befehl holen", "Befehl dekodieren", "Befehl ausführen".
TextSicht PhasenText(Phase phase);

// The phase that a step with this caption performs. The caption is compared exactly, case
// included; any text other than the first two captions means execute.
Phase PhaseDesTexts(TextSicht beschriftung);

// The phase after this one: fetch, decode, execute, fetch again.
constexpr Phase NaechstePhase(Phase phase)
{
    switch (phase) {
    case Phase::Holen:
        return Phase::Dekodieren;
    case Phase::Dekodieren:
        return Phase::Ausfuehren;
    case Phase::Ausfuehren:
        break;
    }
    return Phase::Holen;
}

} // namespace uxa::maschine
