// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/material/Spurausgabe.h"

#include "cycle/Phase.h"
#include "lauf/ausgaben/Zusammenfassung.h"
#include "lauf/material/Rtfblatt.h"
#include "lauf/pruefung/Texte.h"

#include <QTextStream>

namespace uxa::lauf {

namespace {

// Turns the steps of each run into table rows and sends them down one of two paths. CSV and
// Markdown rows go straight to the stream, while rows for HTML and RTF gather in a list of sheets
// that is written in one piece at the end. The calls must come in order: for each run a begin, its
// rows and an end, and after the last run one close. Row counter, instruction counter and pending
// reports belong to the current run; the sheets and the flag for the CSV head outlast it.
bool fuerMenschen(Spurformat f)
{
    switch (f) {
    case Spurformat::Markdown:
    case Spurformat::MarkdownText:
    case Spurformat::Html:
    case Spurformat::Rtf:
        return true;
    case Spurformat::Keine:
    case Spurformat::Csv:
    case Spurformat::CsvExcel:
        return false;
    }
    return false;
}

// The note under a Markdown table: the summary's lines as a list, the lines that belong to one
// part (the reports, the registers) one level in.
QString markdownNotiz(const QString& schluss, const QList<Zusammenfassungszeile>& zeilen)
{
    QString t = QStringLiteral("**") + MarkdownText(schluss) + QStringLiteral("**\n\n");
    for (const Zusammenfassungszeile& z : zeilen) {
        // Four leading blanks mark a line that belongs to a part; they are tested here because
        // trimming removes them below.
        const bool innen = z.vorn.startsWith(QStringLiteral("    "));
        t += (innen ? QStringLiteral("  - ") : QStringLiteral("- "))
            + MarkdownText((z.vorn.trimmed() + u' ' + z.wert).trimmed()) + u'\n';
    }
    return t + u'\n';
}

} // namespace

// The stream is held by reference and must outlive this object; the head is taken by value and
// moved in.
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

// A bound set by the caller wins in every format. Otherwise a table for people gets 50 rows with
// one row per instruction, or 3 * 50 = 150 with one row per phase step.
std::optional<std::int64_t> Spurausgabe::hoechstZeilen() const
{
    if (m_kopf.form.hoechstZeilen)
        return m_kopf.form.hoechstZeilen;
    if (!fuerMenschen(m_format))
        return std::nullopt;
    return m_kopf.form.jeBefehl ? BlattBefehle : 3 * BlattBefehle;
}

QString Spurausgabe::titel() const
{
    return m_kopf.titel.value_or(Listenname(m_datei));
}

// Resets everything that belongs to one run. The CSV head flag is left alone, so that a second
// file adds its rows under the same head.
void Spurausgabe::beginne(const QString& datei, const QString& programm)
{
    m_datei = datei;
    m_tabelleBegonnen = false;
    m_zeilen = 0;
    m_befehle = 0;
    m_gekappt = false;
    m_letzterSchritt = 0;
    m_fehlendeZellen.clear();
    m_meldungen.clear();
    // The sheet is added here, since later rows and the closing note go to the last sheet in the
    // list.
    if (m_format == Spurformat::Html || m_format == Spurformat::Rtf)
        m_blaetter << Blatt { Listenname(datei), programm, {}, {}, {} };
}

// Called before every row and again at the end of the run; the flag lets only the first call of a
// run through.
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
        m_aus << MarkdownKopf(titel(), spalten);
        break;
    case Spurformat::Keine:
    case Spurformat::Html:
    case Spurformat::Rtf:
        break;
    }
}

void Spurausgabe::zeile(const Spurzeile& zeile, const QHash<int, QString>& zellen)
{
    if (m_format == Spurformat::Keine)
        return;
    // Missing cells are noted before any early return, so steps that yield no row of their own
    // count too.
    for (const int z : this->zellen()) {
        if (!zellen.contains(z))
            m_fehlendeZellen.insert(z);
    }
    // The execute phase is recognised by its label text, so the row must carry exactly the label
    // that Beschriftung gives.
    const bool ausfuehren = zeile.phase == Beschriftung(Phase::Ausfuehren);
    // The number is taken before the counter moves, so an instruction's earlier phases and its
    // execute phase share it: with 4 instructions done, all of them show 5, and the next fetch
    // shows 6.
    const std::int64_t befehl = m_befehle + 1;
    if (ausfuehren)
        ++m_befehle;
    Spurzeile z = zeile;
    if (m_kopf.form.jeBefehl) {
        // The reports of the fetch and decode phases go into the instruction's row.
        if (!zeile.meldung.isEmpty())
            m_meldungen
                += (m_meldungen.isEmpty() ? QString() : QStringLiteral(" ")) + zeile.meldung;
        if (!ausfuehren)
            return;
        // The collected reports, this phase's included, replace the row's own; clearing them keeps
        // them out of the next instruction's row.
        z.meldung = m_meldungen;
        m_meldungen.clear();
    }
    kopfZeile();
    // The flag is set only when a row is really left out: with a bound of 50, a run of exactly 50
    // rows is not cut, and the 51st row sets it. A bound of 0 counts as a bound too, as the
    // optional is tested and not its value.
    if (const auto grenze = hoechstZeilen(); grenze && m_zeilen >= *grenze) {
        m_gekappt = true;
        return;
    }
    const QList<Spalte>& spalten = m_kopf.form.spalten;
    QStringList werte = Werte(spalten, z, zellen, befehl);
    // Must stand before the counter goes up: the first row is the one that finds it at 0 and stays
    // filled.
    if (m_kopf.form.leer && m_zeilen > 0)
        werte = LeereWerte(spalten, werte);
    ++m_zeilen;
    m_letzterSchritt = zeile.schritt;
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
    case Spurformat::Rtf:
        m_blaetter.last().zeilen << werte;
        break;
    case Spurformat::Keine:
        break;
    }
}

QStringList Spurausgabe::beende(const Ergebnis& e)
{
    QStringList hinweise;
    if (m_format == Spurformat::Keine)
        return hinweise;
    kopfZeile();
    // Goes through the columns and not the set, whose order is unspecified, so the notes follow
    // the table's order. Cell 17 is written as 017.
    for (const int z : zellen()) {
        if (m_fehlendeZellen.contains(z))
            hinweise << QStringLiteral("--zellen: die Liste %1 hat keine Zelle %2; ihre Spalte "
                                       "bleibt leer")
                            .arg(m_datei)
                            .arg(z, 3, 10, QLatin1Char('0'));
    }
    if (m_gekappt)
        hinweise << QStringLiteral("%1: die Tabelle endet nach %2 Zeilen, der Lauf ging weiter "
                                   "(%3); --zeilen wählt mehr")
                        .arg(m_datei)
                        .arg(m_zeilen)
                        .arg(EndeText(e));

    // How the run ended, under a table for people, when a reader could not tell it from the last
    // row: the run did not halt, showed reports, or went on past the table.
    const bool notiz
        = fuerMenschen(m_format) && (!e.angehalten || e.meldungenGesamt > 0 || m_gekappt);
    // The reasons are tried in order: a cut table comes first, then a run that did not halt, and
    // reports alone come last.
    if (notiz) {
        QString schluss;
        if (m_gekappt)
            schluss = (m_kopf.form.jeBefehl
                    ? QStringLiteral("Die Tabelle endet nach %1 Befehlen (Schritt %2); der "
                                     "Lauf ging weiter.")
                    : QStringLiteral("Die Tabelle endet nach %1 Phasenschritten (Schritt "
                                     "%2); der Lauf ging weiter."))
                          .arg(m_zeilen)
                          .arg(m_letzterSchritt);
        else if (!e.angehalten)
            schluss = QStringLiteral("Der Lauf hielt nicht bei STOP an.");
        else
            schluss = QStringLiteral("Der Lauf brachte Meldungen.");
        // The runner's own summary, without the listing's name (the heading says it); the
        // students' version keeps how the run ended and leaves out what it computed.
        QList<Zusammenfassungszeile> zeilen
            = Zusammenfassungszeilen(Dateilauf { m_datei, std::nullopt, e }, false).mid(1);
        // Works on the local copy of the summary lines, so the result passed in stays unchanged.
        if (m_kopf.form.leer)
            zeilen.removeIf([](const Zusammenfassungszeile& z) { return z.ergebnis; });
        switch (m_format) {
        case Spurformat::Markdown:
        case Spurformat::MarkdownText:
            m_aus << '\n' << markdownNotiz(schluss, zeilen);
            break;
        case Spurformat::Html:
        case Spurformat::Rtf:
            m_blaetter.last().schluss = schluss;
            m_blaetter.last().ende = zeilen;
            break;
        case Spurformat::Keine:
        case Spurformat::Csv:
        case Spurformat::CsvExcel:
            break;
        }
    } else if (m_format == Spurformat::Markdown || m_format == Spurformat::MarkdownText) {
        // Without a note a blank line still has to end the Markdown table, or the text that
        // follows could be read as another row.
        m_aus << '\n';
    }
    m_aus.flush();
    return hinweise;
}

// Only the collected formats have anything left to write; with no run begun, no document is
// produced.
void Spurausgabe::schliesse()
{
    if (m_format == Spurformat::Html && !m_blaetter.isEmpty())
        m_aus << Arbeitsblatt(m_kopf, m_blaetter);
    if (m_format == Spurformat::Rtf && !m_blaetter.isEmpty())
        m_aus << Rtfblatt(m_kopf, m_blaetter);
    m_aus.flush();
}

} // namespace uxa::lauf
