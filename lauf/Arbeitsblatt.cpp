// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Arbeitsblatt.h"

#include "lauf/Seite.h"

#include <algorithm>

namespace uxa::lauf {

namespace {

// A table of more columns than this is printed across the page.
constexpr qsizetype HochkantHoechstens = 7;

// Every row is as high as a line of handwriting, filled or not, so that the solution and the blank
// sheet match row for row.
const char Stil[] = R"CSS(
@page { size: A4 %1; margin: 10mm; }
* { box-sizing: border-box; }
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; font-size: 9pt; margin: 0;
  color: #000; background: #fff; }
@media screen { body { max-width: %2; margin: 1rem auto; padding: 0 1rem; } }
section.blatt + section.blatt { break-before: page; }
h1 { font-size: 13pt; margin: 0 0 2mm; }
.felder { display: flex; gap: 6mm; margin: 0 0 2mm; font-size: 10pt; }
.felder span { flex: 1; border-bottom: 1px solid #000; padding-top: 3mm; }
.felder span.klasse, .felder span.datum { flex: 0 0 38mm; }
p.lauf { margin: 0 0 2mm; }
h2 { font-size: 9pt; margin: 0 0 1mm; }
pre.liste { font-family: "Liberation Mono", "Courier New", monospace; font-size: 8pt;
  column-width: 32mm; column-gap: 4mm; margin: 0 0 3mm; border: 1px solid #999; padding: 1mm 2mm; }
table.spur { border-collapse: collapse; width: 100%; }
table.spur thead { display: table-header-group; }
table.spur tr { break-inside: avoid; height: 6mm; }
table.spur th, table.spur td { border: 1px solid #000; padding: 0 1mm; text-align: left;
  vertical-align: middle; }
table.spur th { background: #e8e8e8; font-size: 8pt; }
table.spur td.feld { font-family: "Liberation Mono", "Courier New", monospace; white-space: pre; }
table.spur td.zahl { text-align: right; }
)CSS";

// A listing line that holds nothing but its address, or nothing at all.
bool leereZelle(const QString& zeile)
{
    // The trimmed text must be at most three digits, so "007" or a bare "5" counts as empty while
    // "007 0" does not. A blank line passes too, because all_of is true for an empty range.
    const QString z = zeile.trimmed();
    return z.size() <= 3 && std::all_of(z.begin(), z.end(), [](QChar c) { return c.isDigit(); });
}

// The result is pasted straight after "<td", so a class attribute brings its own leading space and
// a column without a class yields nothing. The field text test comes first and wins if a column
// meets both conditions.
QString feldKlasse(const Spalte& s)
{
    if (IstFeldtext(s))
        return QStringLiteral(" class=\"feld\"");
    if (s.art == Spalte::Art::Schritt)
        return QStringLiteral(" class=\"zahl\"");
    return QString();
}

} // namespace

// Builds the whole page as one string. The columns, inputs and edition in kopf apply to every
// sheet, and an empty list of sheets still gives a complete page without sections.
QString Arbeitsblatt(const Blattkopf& kopf, const QList<Blatt>& blaetter)
{
    const QList<Spalte>& spalten = kopf.form.spalten;
    // Seven columns still print upright, eight turn the page. The screen widths match the
    // printable width of A4 with 10 mm margins: 297 - 20 = 277 and 210 - 20 = 190.
    const bool quer = spalten.size() > HochkantHoechstens;
    // A percent sign followed by a digit is a placeholder here, so new style rules must not
    // contain one by accident; "100%;" stays as it is.
    const QString stil = QString::fromUtf8(Stil).arg(
        quer ? QStringLiteral("landscape") : QStringLiteral("portrait"),
        quer ? QStringLiteral("277mm") : QStringLiteral("190mm"));
    const QString titel = blaetter.isEmpty()
        ? QStringLiteral("Schreibtischtest")
        : QStringLiteral("Schreibtischtest: ") + blaetter.constFirst().datei;
    QString t = Seitenanfang(titel, stil);

    // Built once, since all sheets share the same columns.
    QString kopfzeile = QStringLiteral("<thead><tr>");
    for (const Spalte& s : spalten)
        kopfzeile += QStringLiteral("<th scope=\"col\">") + Html(Spaltentitel(s))
            + QStringLiteral("</th>");
    kopfzeile += QStringLiteral("</tr></thead>\n");

    const QString eingaben = kopf.eingaben.isEmpty() ? QStringLiteral("keine")
                                                     : kopf.eingaben.join(QStringLiteral(", "));
    const QString zeilenart = kopf.form.jeBefehl
        ? QStringLiteral("eine Zeile je Befehl: die Register nach „Befehl ausführen“")
        : QStringLiteral("eine Zeile je Phasenschritt: die Register nach dem Schritt");
    for (const Blatt& b : blaetter) {
        // The flag leer only drops the solution suffix from the heading; it does not blank any
        // cells, which are printed as b.zeilen holds them. The three values are filled in by a
        // single arg call, so a "%2" inside an input is not replaced in turn, and Html runs on the
        // finished sentence, covering the inserted values too.
        t += QStringLiteral("<section class=\"blatt\">\n<h1>Schreibtischtest: ") + Html(b.datei)
            + (kopf.form.leer ? QString() : QStringLiteral(" – Lösung"))
            + QStringLiteral("</h1>\n<p class=\"felder\"><span class=\"name\">Name:</span>"
                             "<span class=\"klasse\">Klasse:</span>"
                             "<span class=\"datum\">Datum:</span></p>\n<p class=\"lauf\">")
            + Html(QStringLiteral("Modellrechner, Ausgabe %1 · Eingaben: %2 · %3")
                       .arg(kopf.ausgabe, eingaben, zeilenart))
            + QStringLiteral("</p>\n");
        // The listing without the empty cells after its end.
        QStringList liste = b.programm.split(u'\n');
        // Splitting at the line feed leaves the carriage return of a CRLF ending on each line.
        for (QString& z : liste) {
            if (z.endsWith(u'\r'))
                z.chop(1);
        }
        // Only the end is trimmed; empty cells between filled ones stay. "000 LDA\n001\n" splits
        // into three entries, of which the last two go. A listing of empty cells alone ends as an
        // empty list.
        while (!liste.isEmpty() && leereZelle(liste.constLast()))
            liste.removeLast();
        t += QStringLiteral("<h2>Speicherliste</h2>\n<pre class=\"liste\">")
            + Html(liste.join(u'\n')) + QStringLiteral("</pre>\n");
        t += QStringLiteral("<table class=\"spur\">\n") + kopfzeile + QStringLiteral("<tbody>\n");
        // Cells are taken by column index, so each row needs at least as many entries as there are
        // columns, in the same order.
        for (const QStringList& zeile : b.zeilen) {
            t += QStringLiteral("<tr>");
            for (qsizetype i = 0; i < spalten.size(); ++i)
                t += QStringLiteral("<td") + feldKlasse(spalten[i]) + u'>' + Html(zeile[i])
                    + QStringLiteral("</td>");
            t += QStringLiteral("</tr>\n");
        }
        t += QStringLiteral("</tbody>\n</table>\n</section>\n");
    }
    return t + QStringLiteral("</body>\n</html>\n");
}

} // namespace uxa::lauf
