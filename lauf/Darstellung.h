// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the runner shows what happened: a German summary for a person, one JSON document for
// scripts, the trace table as CSV or Markdown, and the table of an answer key's check.

#include "lauf/Faelle.h"
#include "lauf/Lauf.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace uxa::lauf {

// One listing file and what became of it.
struct Dateilauf {
    QString name; // as given on the command line
    std::optional<QString> lesefehler; // the file could not be read: nothing ran
    Ergebnis ergebnis;
};

// Whether a run counts as good: it stopped at STOP and no report came.
bool Gelungen(const Dateilauf& lauf);

// The summary of one run for a person, several lines, each ending in a line break.
QString Zusammenfassung(const Dateilauf& lauf, bool mitListe);

// The run as a JSON object (see the README for the keys).
QJsonObject AlsJson(const Dateilauf& lauf, bool mitListe);

// The trace table. CSV: one header line, then one row per step, every file in one table with its
// name in the first column (RFC 4180: fields quoted where needed, CR LF line ends). Markdown: a
// table per file under a heading with its name, without the file column.
QString CsvKopf();
QString CsvZeile(const QString& datei, const Spurzeile& zeile);
QString MarkdownKopf(const QString& datei);
QString MarkdownZeile(const Spurzeile& zeile);

// The check of listings against an answer key.
struct Pruefung {
    QString datei;
    std::optional<QString> lesefehler;
    QList<Ergebnis> ergebnisse; // one per case, in the key's order
    // The file was not run, since it is empty or no text: every case has this verdict.
    std::optional<Urteil> dateiUrteil;
    QStringList hinweise; // see Hinweise(): said beside the verdicts, changing none
};

// The table of listings against cases, the details of every case that failed and the total line.
QString Pruefbericht(const QList<Fall>& faelle, const QList<Pruefung>& pruefungen);
QJsonObject PruefungAlsJson(const QList<Fall>& faelle, const QList<Pruefung>& pruefungen);
// Whether every listing passed every case.
bool AllesBestanden(const QList<Fall>& faelle, const QList<Pruefung>& pruefungen);

} // namespace uxa::lauf
