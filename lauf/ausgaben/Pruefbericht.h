// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The check of hand-ins against an answer key, for a person: a table of hand-ins against cases,
// written row by row as the hand-ins are done, then the cases themselves, the files skipped, what
// went wrong where, and the total.

#include "lauf/pruefung/Urteil.h"

#include <QString>
#include <QStringList>

namespace uxa::lauf {

// The table's columns: known before the first hand-in runs, from the file names and the verdict
// words, so that every row can be written as soon as it is done.
struct Tabellenspalten {
    qsizetype datei = 0;
    qsizetype fall = 0;
    qsizetype faelle = 0;
};
Tabellenspalten Spalten(const QStringList& dateien, qsizetype faelle);

QString Tabellenkopf(const Tabellenspalten& spalten);
// A hand-in's row, with its hints in lines of their own beneath it.
QString Tabellenzeile(const Abgabe& abgabe, const Tabellenspalten& spalten);
// What follows the table.
QString Nachspann(const Pruefung& pruefung);

// The whole report at once: head, rows and what follows.
QString Pruefbericht(const Pruefung& pruefung);

// What went wrong in a case, and the word with it (Einzelheit, MitWort): lauf/pruefung/Urteil.h.

} // namespace uxa::lauf
