// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes the trace table of every run in the chosen format, as the runs go: CSV and Markdown row
// by row, the worksheet page once all runs are done. It keeps one row per instruction when asked
// (the state after the execute phase, with every report of the instruction's phases) and blanks
// all rows but the first for the students' version.

#include "lauf/Arbeitsblatt.h"
#include "lauf/Optionen.h"
#include "lauf/Spurtabelle.h"

#include <QHash>
#include <QList>
#include <QString>

class QTextStream;

namespace uxa::lauf {

class Spurausgabe {
public:
    Spurausgabe(Spurformat format, Blattkopf kopf, QTextStream& aus);

    // The cells whose content each row needs (those of the cell columns).
    QList<int> zellen() const;

    // A run begins; its table's head comes with its first row, so that a run that cannot start
    // leaves no table behind.
    void beginne(const QString& datei, const QString& programm);
    void zeile(const Spurzeile& zeile, const QHash<int, QString>& zellen);
    // The run is over: a table with no row still gets its head.
    void beende();
    // All runs are over: the worksheet page is written.
    void schliesse();

private:
    void kopfZeile();

    Spurformat m_format;
    Blattkopf m_kopf;
    QTextStream& m_aus;
    bool m_csvKopf = false;
    bool m_tabelleBegonnen = false;
    qsizetype m_zeilen = 0;
    QString m_datei;
    QString m_meldungen; // reports of the instruction's earlier phases, for one row per instruction
    QList<Blatt> m_blaetter;
};

} // namespace uxa::lauf
