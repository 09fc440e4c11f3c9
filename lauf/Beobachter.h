// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Watches the phase steps of a case's run as they go by, for what its verdict and its detail line
// need beyond the run's Ergebnis: the mnemonics it executed (for instructions the key forbids),
// whether its first report came from a READ that found no input left, and how many outputs came
// before that report. It is also where a check stops at once when the user asks it to.

#include "lauf/Lauf.h"
#include "lauf/Urteil.h"

#include <atomic>

namespace uxa::lauf {

// Thrown out of a run when the check is to stop: the case that was running is left out.
struct Abgebrochen { };

class Beobachter {
public:
    // `eingaben`: how many inputs the case has; `abbruch`, when set, stops the run when it is
    // true.
    Beobachter(qsizetype eingaben, const std::atomic<bool>* abbruch);

    void operator()(const Spurzeile& zeile);
    const Beobachtung& beobachtung() const { return m_beobachtung; }

private:
    qsizetype m_eingaben;
    const std::atomic<bool>* m_abbruch;
    qsizetype m_reads = 0;
    bool m_gemeldet = false;
    Beobachtung m_beobachtung;
};

} // namespace uxa::lauf
