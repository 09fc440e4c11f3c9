// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Watches the phase steps of a case's run as they go by, for what its detail line needs beyond the
// run's Ergebnis: how many outputs came before its first report. It is also where a check stops at
// once when the user asks it to.

#include "lauf/Lauf.h"
#include "lauf/Urteil.h"

#include <atomic>

namespace uxa::lauf {

// Thrown out of a run when the check is to stop: the case that was running is left out.
struct Abgebrochen { };

class Beobachter {
public:
    // `abbruch`, when set, stops the run when it is true.
    explicit Beobachter(const std::atomic<bool>* abbruch);

    void operator()(const Spurzeile& zeile);
    const Beobachtung& beobachtung() const { return m_beobachtung; }

private:
    const std::atomic<bool>* m_abbruch;
    bool m_gemeldet = false;
    Beobachtung m_beobachtung;
};

} // namespace uxa::lauf
