// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maschine/Zustand.h"

#include <QRect>
#include <QString>

#include <array>

namespace uxa {

// The registers of the four units, in the order of a trace table's columns: program counter,
// instruction register, address and data register, operand, accumulator, operation display, the
// two flags, input and output register (maschine::Register).
using maschine::Registerzahl;

// The registers' names as a trace table's column headers ("Befehlszähler", …, "Ausgabe").
const std::array<QString, Registerzahl>& Registernamen();

// One register as the window shows it.
struct Registerstand {
    QString name; // "Befehlszähler", "Befehlsregister", ..., "Ausgabe"
    QString text; // the field's text, exactly as shown
    QRect feld; // where the field stands, in the window's own coordinates (those of grab())
};

} // namespace uxa
