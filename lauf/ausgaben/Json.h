// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The runner's results as JSON, for scripts (the keys are described in the manual page).

#include "lauf/pruefung/Urteil.h"

#include <QJsonObject>

namespace uxa::lauf {

// The version of the documents' layout, in their key "schemaVersion". It grows when a key changes
// its meaning or goes away; a new key leaves it as it is.
inline constexpr int JsonSchemaVersion = 2;

// A run's reports in the document: the first this many, and in "meldungenGesamt" how many there
// were. A run that fails in every turn of a loop keeps up to GemerkteEintraege reports, some 250
// bytes each in the indented document, 25 MB; a script learns what went wrong from the first
// ones, and a class's document stays small when many of its cases fail so.
inline constexpr qsizetype JsonMeldungen = 100;

// One plain run.
QJsonObject AlsJson(const Dateilauf& lauf, bool mitListe);

// The check of hand-ins against an answer key: the cases, every hand-in's verdicts and hints, the
// files skipped, the totals.
QJsonObject PruefungAlsJson(const Pruefung& pruefung);

} // namespace uxa::lauf
