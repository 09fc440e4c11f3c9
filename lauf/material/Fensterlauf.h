// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The runner with the simulator's window: for the pictures of a run (--bilder) and its film
// (--film). Only this part of the runner needs Qt's widgets; the program that runs, traces and
// checks (modellrechner-lauf) does without, and hands a run with pictures to the program that has
// it (modellrechner-lauf-bilder).

#include "lauf/Hauptprogramm.h"
#include "lauf/pruefung/Lauf.h"

namespace uxa::lauf {

// Builds the window of an edition on no screen, shows the run's machine in it, and reports a
// missing picture as the window would.
Fensterbau FensterImLauf();

// Gives the runner its window and the recorder of pictures and film.
void MitFenster(Steuerung& steuerung);

} // namespace uxa::lauf
