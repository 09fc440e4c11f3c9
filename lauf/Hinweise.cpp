// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Hinweise.h"

#include "cycle/Edition.h"

#include "units/Zahltext.h"
#include "units/Zeichen.h"

#include <QRegularExpression>

namespace uxa::lauf {

namespace {

// A line as a hint quotes it: short enough for one line of a table, and with no control
// character that a terminal would act on.
QString zitat(const QString& zeile)
{
    // Counted in UTF-16 units, before the ellipsis: a line of 30 keeps its first 24 and gets "…"
    // after them, one of exactly 24 stays whole.
    constexpr qsizetype Laengstens = 24;
    QString t = zeile.trimmed();
    // Trimming comes first, so blanks and tabs at the ends vanish; a tab inside the line is a
    // control character too and becomes the replacement character.
    for (QChar& c : t) {
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return QStringLiteral("„%1“").arg(
        t.size() > Laengstens ? t.left(Laengstens) + QStringLiteral("…") : t);
}

bool kennt(const Befehlssatz& satz, const QString& befehl)
{
    return sucheBefehl(satz, befehl).has_value();
}

// The editions whose table holds the mnemonic.
QStringList ausgabenMit(const QString& befehl)
{
    // Built once, at the first call. The dereference below relies on ausVersion accepting each
    // name that versionen() lists.
    static const QList<Edition> alle = [] {
        QList<Edition> e;
        for (const QString& version : Edition::versionen())
            e << *Edition::ausVersion(version);
        return e;
    }();
    QStringList versionen;
    for (const Edition& e : alle) {
        if (kennt(e.befehlssatz, befehl))
            versionen << e.version;
    }
    return versionen;
}

// One part stands alone, two become "A und B", three "A, B und C"; an empty list gives an empty
// string.
QString aufzaehlung(const QStringList& teile)
{
    if (teile.size() <= 1)
        return teile.value(0);
    return teile.mid(0, teile.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ")
        + teile.constLast();
}

// The first and the number of lines where something was found.
struct Fund {
    int zeile = 0;
    QString text;
    int anzahl = 0;
    // Counts each find but keeps line and text of the first only, so a hint can quote one example
    // and give the rest as a number. Line and text mean something only while anzahl is above 0.
    void merke(int nr, const QString& t)
    {
        if (anzahl++ == 0) {
            zeile = nr;
            text = t;
        }
    }
};

// The first find is already named in the hint, so it is subtracted: 1 find gives nothing, 2 give
// "eine weitere Zeile", 5 give "4 weitere Zeilen".
QString weitere(const Fund& f)
{
    if (f.anzahl == 2)
        return QStringLiteral(" und eine weitere Zeile");
    return f.anzahl > 2 ? QStringLiteral(" und %1 weitere Zeilen").arg(f.anzahl - 1) : QString();
}

} // namespace

// One pass over the lines gathers the finds; the hints are written after it, in a fixed order, so
// each kind of mistake gives one hint however many lines show it. Only foreign mnemonics get one
// hint each.
QStringList Hinweise(const Textdatei& datei, const Edition& edition)
{
    QStringList hinweise;
    // A file that is no text says what it is in its verdict's reason.
    if (datei.inhalt == Inhalt::KeineListe)
        return hinweise;
    if (datei.inhalt == Inhalt::Text) {
        QString text = datei.text;
        // The pair must go before the single CR, otherwise each CRLF would become two line ends
        // and the lines after it would count as later cells.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        QStringList zeilen = text.split(u'\n');
        if (text.endsWith(u'\n'))
            zeilen.removeLast();

        // The machine reads a cell from the fifth character of its line on; an instruction is
        // the cell's first four characters. What a student meant is the first word after an
        // address of any form ("5: read", "00 READ").
        static const QRegularExpression adresse(QStringLiteral("^[0-9]{3}( |\\t|$)"));
        // Captures exactly four characters, so a longer word is cut: "5: reading" gives "read". A
        // word shorter than that after the address gives no match.
        static const QRegularExpression gemeint(
            QStringLiteral("^\\s*(?:[0-9]+\\s*[:.)]?\\s*)?(\\S{4})"));
        bool ausfuehrbar = false;
        Fund ohneAdresse;
        Fund zuWeit; // after the address more than one blank: the instruction begins too late
        Fund andereZelle; // an address that is not the line's cell: a line left out or added
        Fund klein;
        QStringList fremd; // mnemonics of another edition, each once
        QList<int> fremdZeile;
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            const QString& zeile = zeilen[i];
            const int nr = int(i + 1);
            // A blank line is not examined, but i still advances: it takes up a cell.
            if (zeile.trimmed().isEmpty())
                continue;
            const QString zelle = AbZeichen(zeile, 4);
            ausfuehrbar
                = ausfuehrbar || kennt(edition.befehlssatz, zelle.left(NachZeichen(zelle, 4)));
            const bool mitAdresse = adresse.match(zeile).hasMatch();
            if (!mitAdresse)
                ohneAdresse.merke(nr, zitat(zeile));
            else if (zeile.left(3).toInt() != i)
                andereZelle.merke(nr, zeile.left(3));
            // "005  READ" leaves the cell " READ", which starts with a blank. A cell of nothing
            // but blanks is not noted.
            if (mitAdresse && !zelle.isEmpty() && zelle[0].isSpace() && !zelle.trimmed().isEmpty())
                zuWeit.merke(nr, zitat(zeile));
            const QRegularExpressionMatch wort = gemeint.match(zeile);
            if (!wort.hasMatch())
                continue;
            const QString befehl = wort.captured(1);
            // Case is tested first and against all editions: a lower-case mnemonic that only
            // another edition has is noted here and not as foreign as well.
            if (befehl != befehl.toUpper() && !ausgabenMit(befehl.toUpper()).isEmpty())
                klein.merke(nr, QStringLiteral("„%1“").arg(befehl));
            else if (!kennt(edition.befehlssatz, befehl) && !ausgabenMit(befehl).isEmpty()
                && !fremd.contains(befehl)) {
                // Both lists grow together, since the hints below read them with the same index;
                // the line is that of the first occurrence.
                fremd << befehl;
                fremdZeile << nr;
            }
        }
        if (!ausfuehrbar)
            hinweise << QStringLiteral(
                "der Rechner findet in keiner Zeile einen Befehl der Ausgabe %1")
                            .arg(edition.version);
        if (klein.anzahl > 0)
            hinweise << QStringLiteral("Befehle in Kleinbuchstaben führt der Rechner nicht aus: "
                                       "%1 in Zeile %2%3")
                            .arg(klein.text)
                            .arg(klein.zeile)
                            .arg(weitere(klein));
        for (qsizetype i = 0; i < fremd.size(); ++i) {
            const QStringList mit = ausgabenMit(fremd[i]);
            hinweise << QStringLiteral("%1 (Zeile %2) gibt es nur in %3 %4, nicht in %5")
                            .arg(fremd[i])
                            .arg(fremdZeile[i])
                            .arg(mit.size() == 1 ? QStringLiteral("Ausgabe")
                                                 : QStringLiteral("den Ausgaben"),
                                aufzaehlung(mit), edition.version);
        }
        // The line number is filled in first and the quoted text together with the rest in one
        // call, so a "%3" within the quoted line is not taken for a placeholder. The verb follows
        // the count: "beginnt" for one line, "beginnen" for more.
        if (ohneAdresse.anzahl > 0)
            hinweise << QStringLiteral("Zeile %1 (%2)%3 mit einer dreistelligen Adresse und "
                                       "einem Leerzeichen; der Rechner liest jede Zeile erst ab "
                                       "dem fünften Zeichen")
                            .arg(ohneAdresse.zeile)
                            .arg(ohneAdresse.text,
                                ohneAdresse.anzahl > 1
                                    ? weitere(ohneAdresse) + QStringLiteral(" beginnen nicht")
                                    : QStringLiteral(" beginnt nicht"));
        if (andereZelle.anzahl > 0)
            hinweise << QStringLiteral(
                "Zeile %1 trägt die Adresse %2, ist aber Zelle %3%4: der "
                "Rechner zählt die Zeilen und liest die Adressen davor nicht")
                            .arg(andereZelle.zeile)
                            .arg(andereZelle.text, Dreistellig(andereZelle.zeile - 1),
                                andereZelle.anzahl > 1
                                    ? QStringLiteral(" (ebenso %1 weitere Zeilen)")
                                          .arg(andereZelle.anzahl - 1)
                                    : QString());
        if (zuWeit.anzahl > 0)
            hinweise << QStringLiteral("Zeile %1 (%2)%3: nach der Adresse steht mehr als ein "
                                       "Leerzeichen; ein Befehl beginnt genau beim fünften "
                                       "Zeichen")
                            .arg(zuWeit.zeile)
                            .arg(zuWeit.text, weitere(zuWeit));
    }
    // UTF-8 is the expected case and gives no hint. This also runs for contents that skipped the
    // line checks above.
    if (datei.kodierung == Kodierung::Windows1252)
        hinweise
            << QStringLiteral("kein UTF-8, gelesen als %1").arg(Kodierungsname(datei.kodierung));
    else if (datei.kodierung != Kodierung::Utf8)
        hinweise << QStringLiteral("gelesen als %1").arg(Kodierungsname(datei.kodierung));
    return hinweise;
}

} // namespace uxa::lauf
