// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A plain run told to a person: the outputs, how the run ended, the reports and the registers.

#include "lauf/pruefung/Urteil.h"

#include <QList>
#include <QString>

namespace uxa::lauf {

// One line of a run's summary: its label with its indent ("  Ausgaben: ", "    Akkumulator      ")
// and what follows it. The lines that tell what the run computed (its outputs, reports, registers
// and listing) are results: a worksheet for students leaves them out, and keeps the name and how
// the run ended.
struct Zusammenfassungszeile {
    QString vorn;
    QString wert;
    bool ergebnis = false;
};

// The summary of one run, line by line.
QList<Zusammenfassungszeile> Zusammenfassungszeilen(const Dateilauf& lauf, bool mitListe);

// The summary of one run, several lines, each ending in a line break.
QString Zusammenfassung(const Dateilauf& lauf, bool mitListe);

} // namespace uxa::lauf
