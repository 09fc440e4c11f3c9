// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/material/Arbeitsblatt.h"

#include "lauf/material/Seite.h"

#include <algorithm>

namespace uxa::lauf {

namespace {

// A table of more columns than this is printed across the page.
constexpr qsizetype HochkantHoechstens = 7;

// The width of the page's text on A4 with the margins below, upright and across.
constexpr double BreiteHochkant = 190;
constexpr double BreiteQuer = 277;

// The narrowest a flag's column gets: a digit written by hand is about 5 mm wide.
constexpr double Handziffer = 9;

// Every row is as high as a line of handwriting, filled or not, and a text too long for its
// column is cut with a visible "…" rather than wrapped: the solution and the blank sheet then
// match row for row and page for page. The page's title and number stand in its margins.
const char Stil[] = R"CSS(
@page { size: A4 %1; margin: 14mm 10mm;
  @bottom-right { content: "Seite " counter(page) " von " counter(pages); font: 8pt "Liberation Sans", Arial, sans-serif; }
}
* { box-sizing: border-box; }
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; font-size: 9pt; margin: 0;
  color: #000; background: #fff; }
@media screen { body { max-width: %2mm; margin: 1rem auto; padding: 0 1rem; } }
section.blatt + section.blatt { break-before: page; }
h1 { font-size: 13pt; margin: 0 0 2mm; overflow-wrap: anywhere; }
.felder { display: flex; gap: 6mm; margin: 0 0 2mm; font-size: 10pt; }
.felder span { flex: 1; border-bottom: 1px solid #000; padding-top: 3mm; }
.felder span.klasse, .felder span.datum { flex: 0 0 38mm; }
p.lauf { margin: 0 0 2mm; overflow-wrap: anywhere; }
h2 { font-size: 9pt; margin: 0 0 1mm; }
pre.liste { font-family: "Liberation Mono", "Courier New", monospace; font-size: 8pt;
  column-width: 32mm; column-gap: 4mm; margin: 0 0 3mm; border: 1px solid #999; padding: 1mm 2mm;
  white-space: pre-wrap; overflow-wrap: anywhere; }
table.spur { border-collapse: collapse; table-layout: fixed; }
table.spur thead { display: table-header-group; }
table.spur tr { break-inside: avoid; }
table.spur tbody tr, table.spur tbody td { height: 9mm; }
table.spur th, table.spur td { border: 1px solid #000; padding: 0 1mm; text-align: left;
  vertical-align: middle; overflow: hidden; }
table.spur th { background: #e8e8e8; font-size: 8pt; hyphens: manual; overflow-wrap: anywhere; }
table.spur td { white-space: pre; text-overflow: ellipsis; }
table.spur td.feld { font-family: "Liberation Mono", "Courier New", monospace; }
table.spur td.zahl { text-align: right; }
table.spur td.klein { font-size: 7pt; color: #333; }
div.ende { margin-top: 3mm; break-inside: avoid; }
div.ende p { margin: 0 0 1mm; font-weight: bold; }
div.ende pre { font-family: "Liberation Mono", "Courier New", monospace; font-size: 8pt; margin: 0;
  white-space: pre-wrap; overflow-wrap: anywhere; }
)CSS";

// How wide a column wants to be, in millimetres at 9 points, and whether it keeps that width
// (the step and the flags) or shares what the page has.
struct Wunsch {
    double breite;
    bool fest;
};

Wunsch wunsch(const Spalte& s)
{
    switch (s.art) {
    case Spalte::Art::Befehl:
        return { 11, true };
    case Spalte::Art::Schritt:
        return { 12, true };
    case Spalte::Art::Phase:
        return { 28, false };
    case Spalte::Art::Register:
        switch (s.nummer) {
        case 1: // the instruction register and the data register hold a whole cell
        case 3:
            return { 22, false };
        case 7: // the flags
        case 8:
            return { Handziffer, true };
        default:
            return { 16, false };
        }
    case Spalte::Art::Zelle:
        return { 16, false };
    case Spalte::Art::Meldung:
        return { 40, false };
    }
    return { 16, false };
}

// A header that may break where a German reader expects it: "Befehls-register".
QString kopfText(const Spalte& s)
{
    QString t = Html(Spaltentitel(s));
    for (const char* teil : { "Befehls", "Adress", "Daten", "Akku" }) {
        const QString vorn = QString::fromLatin1(teil);
        if (t.startsWith(vorn) && t.size() > vorn.size() + 3)
            return vorn + QStringLiteral("&shy;") + t.mid(vorn.size());
    }
    return t;
}

QString zellKlasse(const Spalte& s, bool klein)
{
    if (IstFeldtext(s))
        return QStringLiteral(" class=\"feld\"");
    if (s.art == Spalte::Art::Schritt && klein)
        return QStringLiteral(" class=\"zahl klein\"");
    if (s.art == Spalte::Art::Schritt || s.art == Spalte::Art::Befehl)
        return QStringLiteral(" class=\"zahl\"");
    return QString();
}

// A text as a CSS string: every character but letters, digits and the blank as an escape, so that
// no title can end the string or the style sheet.
QString cssText(const QString& text)
{
    QString t = QStringLiteral("\"");
    for (const char32_t c : text.toUcs4()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u' ')
            t += QChar(char16_t(c));
        else
            // A blank after the escape ends it, and is not part of the text.
            t += QStringLiteral("\\%1 ").arg(uint(c), 6, 16, QLatin1Char('0'));
    }
    return t + u'"';
}

} // namespace

QString Blatttitel(const Blattkopf& kopf, const Blatt& blatt, qsizetype blaetter)
{
    if (!kopf.titel)
        return QStringLiteral("Schreibtischtest: ") + blatt.name;
    return blaetter > 1 ? *kopf.titel + QStringLiteral(" – ") + blatt.name : *kopf.titel;
}

bool Quer(const QList<Spalte>& spalten)
{
    return spalten.size() > HochkantHoechstens;
}

QList<double> Spaltenbreiten(const QList<Spalte>& spalten, double breite)
{
    double fest = 0;
    double frei = 0;
    for (const Spalte& s : spalten) {
        const Wunsch w = wunsch(s);
        (w.fest ? fest : frei) += w.breite;
    }
    // The fixed columns keep their width while there is room for them; the others share the rest
    // in proportion to what they want.
    const double festMass = fest > breite ? breite / fest : 1.0;
    const double rest = std::max(0.0, breite - fest * festMass);
    QList<double> b;
    for (const Spalte& s : spalten) {
        const Wunsch w = wunsch(s);
        b << (w.fest ? w.breite * festMass : (frei > 0 ? w.breite * rest / frei : 0));
    }
    return b;
}

QString Arbeitsblatt(const Blattkopf& kopf, const QList<Blatt>& blaetter)
{
    const QList<Spalte>& spalten = kopf.form.spalten;
    const bool quer = Quer(spalten);
    // A millimetre less than the page's text is wide, so that the table's outer border, half of
    // which lies outside it, is printed too.
    const double breite = (quer ? BreiteQuer : BreiteHochkant) - 1;
    const bool klein = spalten.contains(Spalte { Spalte::Art::Befehl, 0 });
    const QString art = kopf.form.leer ? QString() : QStringLiteral(" – Lösung");

    // Each listing's section prints on pages of its own name, whose margin shows its title.
    QString stil = QString::fromUtf8(Stil).arg(
        quer ? QStringLiteral("landscape") : QStringLiteral("portrait"),
        QString::number(breite + 1));
    for (qsizetype i = 0; i < blaetter.size(); ++i)
        stil += QStringLiteral("@page blatt%1 { @top-left { content: %2; "
                               "font: 8pt \"Liberation Sans\", Arial, sans-serif; } }\n"
                               "section.blatt%1 { page: blatt%1; }\n")
                    .arg(i)
                    .arg(cssText(Blatttitel(kopf, blaetter[i], blaetter.size()) + art));
    const QString titel = blaetter.isEmpty()
        ? QStringLiteral("Schreibtischtest")
        : Blatttitel(kopf, blaetter.constFirst(), blaetter.size()) + art;
    QString t = Seitenanfang(titel, stil);

    QString kopfzeile = QStringLiteral("<colgroup>");
    for (const double b : Spaltenbreiten(spalten, breite))
        kopfzeile += QStringLiteral("<col style=\"width: %1mm\">").arg(b, 0, 'f', 1);
    kopfzeile += QStringLiteral("</colgroup>\n<thead><tr>");
    for (const Spalte& s : spalten)
        kopfzeile += QStringLiteral("<th scope=\"col\">") + kopfText(s) + QStringLiteral("</th>");
    kopfzeile += QStringLiteral("</tr></thead>\n");

    const QString eingaben = kopf.eingaben.isEmpty() ? QStringLiteral("keine")
                                                     : kopf.eingaben.join(QStringLiteral(", "));
    const QString zeilenart = kopf.form.jeBefehl
        ? QStringLiteral("eine Zeile je Befehl: die Register nach „Befehl ausführen“")
        : QStringLiteral("eine Zeile je Phasenschritt: die Register nach dem Schritt");
    for (qsizetype nr = 0; nr < blaetter.size(); ++nr) {
        const Blatt& b = blaetter[nr];
        t += QStringLiteral("<section class=\"blatt blatt%1\">\n<h1>").arg(nr)
            + Html(Blatttitel(kopf, b, blaetter.size()) + art)
            + QStringLiteral("</h1>\n<p class=\"felder\"><span class=\"name\">Name:</span>"
                             "<span class=\"klasse\">Klasse:</span>"
                             "<span class=\"datum\">Datum:</span></p>\n<p class=\"lauf\">")
            + Html(QStringLiteral("Modellrechner, Ausgabe %1 · Eingaben: %2 · %3")
                       .arg(kopf.ausgabe, eingaben, zeilenart))
            + QStringLiteral("</p>\n");
        // Every cell of the listing, the empty ones too: they are the program's variables.
        QString liste = b.programm;
        liste.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        liste.replace(u'\r', u'\n');
        if (liste.endsWith(u'\n'))
            liste.chop(1);
        t += QStringLiteral("<h2>Speicherliste</h2>\n<pre class=\"liste\">") + Html(liste)
            + QStringLiteral("</pre>\n");
        t += QStringLiteral("<table class=\"spur\" style=\"width: %1mm\">\n").arg(breite)
            + kopfzeile + QStringLiteral("<tbody>\n");
        for (const QStringList& zeile : b.zeilen) {
            t += QStringLiteral("<tr>");
            for (qsizetype i = 0; i < spalten.size(); ++i)
                t += QStringLiteral("<td") + zellKlasse(spalten[i], klein) + u'>' + Html(zeile[i])
                    + QStringLiteral("</td>");
            t += QStringLiteral("</tr>\n");
        }
        t += QStringLiteral("</tbody>\n</table>\n");
        if (!b.schluss.isEmpty()) {
            t += QStringLiteral("<div class=\"ende\">\n<p>") + Html(b.schluss)
                + QStringLiteral("</p>\n<pre>");
            for (const Zusammenfassungszeile& z : b.ende)
                t += Html(z.vorn + z.wert) + u'\n';
            t += QStringLiteral("</pre>\n</div>\n");
        }
        t += QStringLiteral("</section>\n");
    }
    return t + QStringLiteral("</body>\n</html>\n");
}

} // namespace uxa::lauf
