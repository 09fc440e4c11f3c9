// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The trace table as a worksheet to print: a page per listing with fields for name, class and
// date, the listing that ran, its inputs and the table, on A4 (landscape when the table is wide),
// the table's header and the page's title and number on every printed page. The blank version has
// the same layout, so that a worksheet and its solution lie side by side row for row.

#include "lauf/ausgaben/Zusammenfassung.h"
#include "lauf/material/Spurtabelle.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace uxa::lauf {

// One listing's part of the worksheet.
struct Blatt {
    QString name; // the listing's name without its folders
    QString programm; // the listing as read
    QList<QStringList> zeilen; // each row's texts in the columns' order (blank where blank)
    // How the run ended, when the table does not show it: a sentence, and the runner's summary.
    QString schluss;
    QList<Zusammenfassungszeile> ende;
};

struct Blattkopf {
    QString ausgabe; // the edition
    QStringList eingaben;
    Tabellenform form;
    std::optional<QString> titel = std::nullopt; // --titel
};

// The widths of the table's columns in millimetres, for a table as wide as `breite`: each column
// as wide as its texts need, the flags wide enough for a digit written by hand, and no column
// pushed off the page however many there are.
QList<double> Spaltenbreiten(const QList<Spalte>& spalten, double breite);

// Whether a table of these columns is printed across the page.
bool Quer(const QList<Spalte>& spalten);

// A section's heading: --titel, and the listing's name when there are several; without --titel
// "Schreibtischtest: " and the listing's name.
QString Blatttitel(const Blattkopf& kopf, const Blatt& blatt, qsizetype blaetter);

// The page, one section per listing.
QString Arbeitsblatt(const Blattkopf& kopf, const QList<Blatt>& blaetter);

} // namespace uxa::lauf
