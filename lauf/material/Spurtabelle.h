// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The trace table ("Schreibtischtest"): one row per phase step with every register after it.
// CSV: one header line, then one row per step, every file in one table with its name in the first
// column (RFC 4180: fields quoted where needed, CR LF line ends). Markdown: a table per file under
// a heading with its name, without the file column.

#include "lauf/pruefung/Lauf.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace uxa::lauf {

// One column of a trace table: the instruction's number (1, 2, 3 … for the instructions in the
// order they ran), the step, the phase, a register, a memory cell or the report.
struct Spalte {
    enum class Art { Befehl, Schritt, Phase, Register, Zelle, Meldung };
    Art art = Art::Schritt;
    int nummer = 0; // the register's place in the trace's order, or the cell's address
    friend bool operator==(const Spalte&, const Spalte&) = default;
};

// The column's header: "Befehl", "Schritt", "Befehlszähler", …, "Zelle 017", "Meldung".
QString Spaltentitel(const Spalte& spalte);
// Whether the column names the row (instruction, step and phase): a blank worksheet keeps it.
bool IstBeschriftung(const Spalte& spalte);
// Whether the column holds a text exactly as a field shows it (a register or a cell).
bool IstFeldtext(const Spalte& spalte);
// Every column in the usual order: step, phase, the eleven registers, the report.
QList<Spalte> AlleSpalten();
// A column by its header or its key ("Akkumulator", "akkumulator", "Befehlszaehler", "Befehl"), in
// any case.
std::optional<Spalte> SpalteAusName(const QString& name);
// The headers --spalten takes, for a usage error.
QString Spaltennamen();

// The cells a worksheet can show: the addresses a listing line can have.
inline constexpr int MeisteZelle = 999;

// How a worksheet's table is shaped.
struct Tabellenform {
    QList<Spalte> spalten = AlleSpalten();
    bool jeBefehl = false; // one row per instruction: the state after its execute phase
    bool leer = false; // only the first row filled; the others keep their step and phase
    // The most rows a table has (--zeilen); none: the format's own bound.
    std::optional<std::int64_t> hoechstZeilen;
};

// A row's texts in the columns' order; `zellen` holds the content of each cell column's cell
// after the step, `befehl` the number of the instruction the step belongs to.
QStringList Werte(const QList<Spalte>& spalten, const Spurzeile& zeile,
    const QHash<int, QString>& zellen, std::int64_t befehl = 0);
// The same row in a blank worksheet: only the columns that name the row keep their text.
QStringList LeereWerte(const QList<Spalte>& spalten, const QStringList& werte);

// CSV as RFC 4180 has it (commas), or for a spreadsheet that opens it by a double click with German
// settings (UTF-8 with a byte order mark, semicolons, and texts it would turn into numbers, dates
// or formulas kept as texts).
enum class Csvart { Rfc4180, Excel };
QString CsvKopf(const QList<Spalte>& spalten, Csvart art);
QString CsvZeile(
    const QString& datei, const QList<Spalte>& spalten, const QStringList& werte, Csvart art);
// Markdown: register texts as code spans, or (`ohneCode`) as plain text in which every character
// Markdown would read as markup is escaped and meaningful blanks show as "␣".
QString MarkdownKopf(const QString& titel, const QList<Spalte>& spalten);
QString MarkdownZeile(const QList<Spalte>& spalten, const QStringList& werte, bool ohneCode);
// Any text as Markdown text: what would start markup is escaped, and it stays on one line.
QString MarkdownText(const QString& text);

// Every column, as before the columns could be chosen.
QString CsvKopf();
QString CsvZeile(const QString& datei, const Spurzeile& zeile);
QString MarkdownKopf(const QString& datei);
QString MarkdownZeile(const Spurzeile& zeile);

} // namespace uxa::lauf
