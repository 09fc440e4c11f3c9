// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Spurausgabe.h"

#include "cycle/Phase.h"

#include <QTextStream>

namespace uxa::lauf {

// Writes the trace tables of one or more runs in the chosen format. For each file the calls are
// beginne, then zeile for each trace row, then beende; schliesse follows once after the last file.
// CSV and Markdown rows go straight to the stream, while worksheet rows collect in `m_blaetter`
// and are written only by schliesse. The row count, the pending messages and the table flag belong
// to the current file, whereas `m_csvKopf` spans all of them.
Spurausgabe::Spurausgabe(Spurformat format, Blattkopf kopf, QTextStream& aus)
    : m_format(format)
    , m_kopf(std::move(kopf))
    , m_aus(aus)
{ }

QList<int> Spurausgabe::zellen() const
{
    QList<int> z;
    for (const Spalte& s : m_kopf.form.spalten) {
        if (s.art == Spalte::Art::Zelle)
            z << s.nummer;
    }
    return z;
}

void Spurausgabe::beginne(const QString& datei, const QString& programm)
{
    m_datei = datei;
    m_tabelleBegonnen = false;
    m_zeilen = 0;
    // Messages left from a run that stopped in mid-instruction would otherwise appear in the next
    // file's first row.
    m_meldungen.clear();
    if (m_format == Spurformat::Html)
        m_blaetter << Blatt { datei, programm, {} };
}

void Spurausgabe::kopfZeile()
{
    if (m_tabelleBegonnen)
        return;
    m_tabelleBegonnen = true;
    const QList<Spalte>& spalten = m_kopf.form.spalten;
    switch (m_format) {
    case Spurformat::Csv:
    case Spurformat::CsvExcel:
        // Every file in one table: one head.
        if (!m_csvKopf)
            m_aus << CsvKopf(
                spalten, m_format == Spurformat::CsvExcel ? Csvart::Excel : Csvart::Rfc4180);
        m_csvKopf = true;
        break;
    case Spurformat::Markdown:
    case Spurformat::MarkdownText:
        m_aus << MarkdownKopf(m_datei, spalten);
        break;
    case Spurformat::Keine:
    case Spurformat::Html:
        break;
    }
}

void Spurausgabe::zeile(const Spurzeile& zeile, const QHash<int, QString>& zellen)
{
    if (m_format == Spurformat::Keine)
        return;
    Spurzeile z = zeile;
    // If the fetch row reports "A" and the execute row "B", the one row written carries "A B".
    if (m_kopf.form.jeBefehl) {
        // The reports of the fetch and decode phases go into the instruction's row.
        if (!zeile.meldung.isEmpty())
            m_meldungen
                += (m_meldungen.isEmpty() ? QString() : QStringLiteral(" ")) + zeile.meldung;
        // Phases are compared by their label, so the trace row must carry exactly the wording of
        // Beschriftung.
        if (zeile.phase != Beschriftung(Phase::Ausfuehren))
            return;
        z.meldung = m_meldungen;
        m_meldungen.clear();
    }
    kopfZeile();
    const QList<Spalte>& spalten = m_kopf.form.spalten;
    QStringList werte = Werte(spalten, z, zellen);
    // The first row goes out in full. `m_zeilen` counts written rows only, as phases left out have
    // returned before this.
    if (m_kopf.form.leer && m_zeilen > 0)
        werte = LeereWerte(spalten, werte);
    ++m_zeilen;
    switch (m_format) {
    case Spurformat::Csv:
        m_aus << CsvZeile(m_datei, spalten, werte, Csvart::Rfc4180);
        break;
    case Spurformat::CsvExcel:
        m_aus << CsvZeile(m_datei, spalten, werte, Csvart::Excel);
        break;
    case Spurformat::Markdown:
    case Spurformat::MarkdownText:
        m_aus << MarkdownZeile(spalten, werte, m_format == Spurformat::MarkdownText);
        break;
    case Spurformat::Html:
        // Relies on beginne having added a sheet for this file.
        m_blaetter.last().zeilen << werte;
        break;
    case Spurformat::Keine:
        break;
    }
}

void Spurausgabe::beende()
{
    if (m_format == Spurformat::Keine)
        return;
    // Gives a run without any row its head.
    kopfZeile();
    if (m_format == Spurformat::Markdown || m_format == Spurformat::MarkdownText)
        m_aus << '\n';
    m_aus.flush();
}

void Spurausgabe::schliesse()
{
    if (m_format == Spurformat::Html && !m_blaetter.isEmpty())
        m_aus << Arbeitsblatt(m_kopf, m_blaetter);
    m_aus.flush();
}

} // namespace uxa::lauf
