// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The trace table as a worksheet to print: a page per listing with fields for name, class and
// date, the listing that ran, its inputs and the table, on A4 (landscape when the table is wide),
// the table's header repeated on every printed page. The blank version has the same layout, so
// that a worksheet and its solution lie side by side row for row.

#include "lauf/Spurtabelle.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace uxa::lauf {

// One listing's part of the worksheet.
struct Blatt {
    QString datei;
    QString programm; // the listing as read
    QList<QStringList> zeilen; // each row's texts in the columns' order (blank where blank)
};

struct Blattkopf {
    QString ausgabe; // the edition
    QStringList eingaben;
    Tabellenform form;
};

// The page, one section per listing.
QString Arbeitsblatt(const Blattkopf& kopf, const QList<Blatt>& blaetter);

} // namespace uxa::lauf
