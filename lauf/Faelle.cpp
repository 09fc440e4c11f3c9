// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Faelle.h"

#include "units/Fehler.h"
#include "units/Zahltext.h"

namespace uxa::lauf {

namespace {

// Reads an answer key, one case per line with inputs before the arrow and expected outputs after
// it, and writes a case back as such a line. LeseSchluessel() gives each line to zerlege() and
// stops at the first error; the cases read before it stay in the result, so a caller has to look
// at `fehler` first. The quoting of alsWort() mirrors what zerlege() accepts, and a change to one
// needs the other.
const QString Pfeil = QStringLiteral("->");

bool trennt(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Splits one line into the words before and after the arrow. Returns the error's text, or an
// empty optional when the line is fine; `hatPfeil` tells whether the line holds a case at all.
std::optional<QString> zerlege(
    const QString& zeile, QStringList& links, QStringList& rechts, bool& hatPfeil)
{
    // Words are appended to both lists, so the caller must pass them empty for each line.
    hatPfeil = false;
    bool leer = true;
    qsizetype i = 0;
    const qsizetype n = zeile.size();
    while (i < n) {
        if (trennt(zeile[i])) {
            ++i;
            continue;
        }
        // Outside quotes this ends the line, even right after a word: 5#x leaves the word 5.
        if (zeile[i] == u'#')
            break;
        leer = false;
        // The arrow needs no blanks around it: 3->4 is input 3 and output 4, while the minus of -5
        // stays part of its word.
        if (QStringView(zeile).mid(i).startsWith(Pfeil)) {
            if (hatPfeil)
                return QStringLiteral(
                    "ein zweites „->“ (eine Eingabe mit „->“ gehört in Anführungszeichen)");
            hatPfeil = true;
            i += Pfeil.size();
            continue;
        }
        QString wort;
        if (zeile[i] == u'"') {
            ++i;
            bool geschlossen = false;
            while (i < n) {
                if (zeile[i] == u'"') {
                    // A doubled quote stands for one and does not close the word: "a""b" is read
                    // as a"b.
                    if (i + 1 < n && zeile[i + 1] == u'"') {
                        wort += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    geschlossen = true;
                    break;
                }
                wort += zeile[i++];
            }
            if (!geschlossen)
                return QStringLiteral("das Anführungszeichen wird nicht geschlossen");
            // Without this check "a"b would silently become two inputs.
            if (i < n && !trennt(zeile[i]) && zeile[i] != u'#'
                && !QStringView(zeile).mid(i).startsWith(Pfeil))
                return QStringLiteral(
                    "nach dem schließenden Anführungszeichen fehlt ein Leerzeichen");
        } else {
            const qsizetype anfang = i;
            while (i < n && !trennt(zeile[i]) && zeile[i] != u'#'
                && !QStringView(zeile).mid(i).startsWith(Pfeil)) {
                if (zeile[i] == u'"')
                    return QStringLiteral("ein Anführungszeichen mitten in „%1“ (ganz in "
                                          "Anführungszeichen setzen und innen verdoppeln)")
                        .arg(zeile.mid(anfang, i - anfang + 1));
                ++i;
            }
            wort = zeile.mid(anfang, i - anfang);
        }
        (hatPfeil ? rechts : links).append(wort);
    }
    // Either side may be empty as long as the arrow is there: "-> 5" is a case without inputs, "5
    // ->" one that expects no output.
    if (!leer && !hatPfeil)
        return QStringLiteral("„->“ fehlt zwischen den Eingaben und den erwarteten Ausgaben");
    return std::nullopt;
}

// An input as a key writes it: bare where it can stand bare, else in quotes.
QString alsWort(const QString& text)
{
    // Each test names something zerlege() would end or refuse a bare word at; an empty text
    // without quotes would vanish from the line.
    const bool bar = !text.isEmpty() && !text.contains(u' ') && !text.contains(u'\t')
        && !text.contains(u'#') && !text.contains(u'"') && !text.contains(Pfeil);
    if (bar)
        return text;
    QString t = text;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

} // namespace

Schluessel LeseSchluessel(const QString& text)
{
    Schluessel schluessel;
    QString t = text;
    // Pairs go first, or a CR LF would become two line breaks and the line numbers in errors would
    // count double.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    const QStringList zeilen = t.split(u'\n');
    for (qsizetype nr = 0; nr < zeilen.size(); ++nr) {
        QStringList links;
        QStringList rechts;
        bool hatPfeil = false;
        if (const auto fehler = zerlege(zeilen[nr], links, rechts, hatPfeil)) {
            schluessel.fehler = Schluesselfehler { int(nr + 1), *fehler };
            return schluessel;
        }
        // zerlege() found no error and no arrow, so the line is blank or just a comment.
        if (!hatPfeil)
            continue;
        Fall fall;
        fall.zeile = int(nr + 1);
        fall.eingaben = links;
        for (const QString& wort : std::as_const(rechts)) {
            // The output register shows a number as TextAusZahl writes it; the key may spell it
            // in any way the machine reads.
            try {
                fall.erwartet.append(TextAusZahl(ZahlAusText(wort)));
            } catch (const EConvertError&) {
                schluessel.fehler = Schluesselfehler { int(nr + 1),
                    QStringLiteral("die erwartete Ausgabe „%1“ ist keine Zahl").arg(wort) };
                return schluessel;
            }
        }
        schluessel.faelle.append(fall);
    }
    return schluessel;
}

QString AlsZeile(const Fall& fall)
{
    QStringList woerter;
    for (const QString& e : fall.eingaben)
        woerter << alsWort(e);
    // The arrow is written even without inputs, as zerlege() demands it. Inputs "a b" and 3 with
    // output 7 give "a b" 3 -> 7, with quotes around the first input.
    woerter << Pfeil;
    woerter << fall.erwartet;
    return woerter.join(u' ');
}

} // namespace uxa::lauf
