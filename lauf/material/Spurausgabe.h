// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes the trace table of every run in the chosen format, as the runs go: CSV and Markdown row
// by row, the worksheet page and the RTF document once all runs are done. It keeps one row per
// instruction when asked (the state after the execute phase, with every report of the
// instruction's phases), blanks all rows but the first for the students' version, ends a table
// at its most rows, and says under a table for people how a run ended that did not halt or showed
// reports.

#include "lauf/Optionen.h"
#include "lauf/material/Arbeitsblatt.h"
#include "lauf/material/Spurtabelle.h"
#include "lauf/pruefung/Lauf.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QTextStream;

namespace uxa::lauf {

// The most rows of a table for people when --zeilen does not say: fifty instructions, in either
// kind of row; a desk check of more is no longer a worksheet.
inline constexpr std::int64_t BlattBefehle = 50;

class Spurausgabe {
public:
    Spurausgabe(Spurformat format, Blattkopf kopf, QTextStream& aus);

    // The cells whose content each row needs (those of the cell columns).
    QList<int> zellen() const;

    // A run begins; its table's head comes with its first row, so that a run that cannot start
    // leaves no table behind.
    void beginne(const QString& datei, const QString& programm);
    // `zellen`: the content of the cells of the cell columns; a cell the listing does not have is
    // not there.
    void zeile(const Spurzeile& zeile, const QHash<int, QString>& zellen);
    // The run is over: a table with no row still gets its head, and one for people a note of how
    // the run ended when it did not halt, showed reports or went on past the table's rows.
    // Returns notes for standard error.
    QStringList beende(const Ergebnis& ergebnis);
    // All runs are over: the worksheet page or the RTF document is written.
    void schliesse();

    // The most rows of a table: --zeilen, or the format's own bound (none for CSV).
    std::optional<std::int64_t> hoechstZeilen() const;

    // The tables of the worksheet page so far (format Html or Rtf), one per run, for a page that
    // shows them in a layout of its own.
    const QList<Blatt>& blaetter() const { return m_blaetter; }

private:
    void kopfZeile();
    QString titel() const;

    Spurformat m_format;
    Blattkopf m_kopf;
    QTextStream& m_aus;
    bool m_csvKopf = false;
    bool m_tabelleBegonnen = false;
    qsizetype m_zeilen = 0;
    std::int64_t m_befehle = 0; // the execute phases so far: the instructions that ran
    bool m_gekappt = false; // a row was left out past the most rows
    std::int64_t m_letzterSchritt = 0; // the step of the last row written
    QString m_datei;
    QSet<int> m_fehlendeZellen; // cell columns whose cell the listing does not have
    QString m_meldungen; // reports of the instruction's earlier phases, for one row per instruction
    QList<Blatt> m_blaetter;
};

} // namespace uxa::lauf
