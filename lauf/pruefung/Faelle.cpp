// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/pruefung/Faelle.h"

#include "cycle/Edition.h"
#include "units/Fehler.h"
#include "units/Zahltext.h"

#include <QRegularExpression>

namespace uxa::lauf {

namespace {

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
    hatPfeil = false;
    bool leer = true;
    qsizetype i = 0;
    const qsizetype n = zeile.size();
    while (i < n) {
        if (trennt(zeile[i])) {
            ++i;
            continue;
        }
        if (zeile[i] == u'#')
            break;
        leer = false;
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
    if (!leer && !hatPfeil)
        return QStringLiteral("„->“ fehlt zwischen den Eingaben und den erwarteten Ausgaben");
    return std::nullopt;
}

// An input as a key writes it: bare where it can stand bare, else in quotes.
QString alsWort(const QString& text)
{
    const bool bar = !text.isEmpty() && !text.contains(u' ') && !text.contains(u'\t')
        && !text.contains(u'#') && !text.contains(u'"') && !text.contains(Pfeil);
    if (bar)
        return text;
    QString t = text;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

// A line without an arrow that names the key's edition, its forbidden or its required
// instructions: the keyword ("ausgabe", "verboten" or "verlangt", lower case) and the words after
// the colon, up to a word that begins with "#". None for any other line.
struct Angabe {
    QString wort;
    QStringList werte;
};

std::optional<Angabe> angabe(const QString& zeile)
{
    if (zeile.contains(Pfeil))
        return std::nullopt;
    const qsizetype doppelpunkt = zeile.indexOf(u':');
    if (doppelpunkt < 0)
        return std::nullopt;
    const QString wort = zeile.left(doppelpunkt).trimmed().toLower();
    if (wort != u"ausgabe" && wort != u"verboten" && wort != u"verlangt")
        return std::nullopt;
    static const QRegularExpression trenner(QStringLiteral("[ \t,]+"));
    Angabe a { wort, {} };
    for (const QString& w : zeile.mid(doppelpunkt + 1).split(trenner, Qt::SkipEmptyParts)) {
        if (w.startsWith(u'#'))
            break;
        a.werte << w;
    }
    return a;
}

// "Ausgabe 1.1", "Verboten MUL_" or "Verlangt JSR_": a line meant to name the edition or the
// instructions, written without its colon. Says so, where the line would otherwise be a case
// without its arrow.
std::optional<QString> ohneDoppelpunkt(const QString& zeile)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(ausgabe|verboten|verlangt)\\s+([^#]*)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(zeile);
    if (!m.hasMatch() || zeile.contains(Pfeil))
        return std::nullopt;
    QString wort = m.captured(1).toLower();
    wort[0] = wort[0].toUpper();
    return QStringLiteral("nach „%1“ fehlt der Doppelpunkt („%1: %2“)")
        .arg(wort, m.captured(2).trimmed());
}

// Whether an edition's table holds the mnemonic.
bool kennt(const Befehlssatz& satz, const QString& befehl)
{
    return sucheBefehl(satz, befehl).has_value();
}

// Reads an "Ausgabe:", "Verboten:" or "Verlangt:" line into the key; returns the error's text, if
// any.
std::optional<QString> liesAngabe(const Angabe& a, Schluessel& schluessel)
{
    if (a.wort == u"ausgabe") {
        if (a.werte.size() != 1)
            return QStringLiteral("nach „Ausgabe:“ steht genau eine Ausgabe (1.0, 1.1 oder 2.0)");
        const QString& version = a.werte.constFirst();
        if (!Edition::ausVersion(version))
            return QStringLiteral("unbekannte Ausgabe „%1“ (1.0, 1.1 oder 2.0)").arg(version);
        if (schluessel.ausgabe && *schluessel.ausgabe != version)
            return QStringLiteral("die Ausgabe „%1“ widerspricht der Ausgabe %2 weiter oben")
                .arg(version, *schluessel.ausgabe);
        schluessel.ausgabe = version;
        return std::nullopt;
    }
    const bool verboten = a.wort == u"verboten";
    if (a.werte.isEmpty())
        return verboten
            ? QStringLiteral("nach „Verboten:“ fehlen die Befehle (etwa „Verboten: MUL_“)")
            : QStringLiteral("nach „Verlangt:“ fehlen die Befehle (etwa „Verlangt: JSR_“)");
    QStringList& liste = verboten ? schluessel.verboten : schluessel.verlangt;
    const QStringList& andere = verboten ? schluessel.verlangt : schluessel.verboten;
    for (const QString& wert : a.werte) {
        const QString befehl = wert.toUpper();
        if (!kennt(BefehlssatzV10(), befehl) && !kennt(BefehlssatzV11(), befehl)
            && !kennt(BefehlssatzV20(), befehl))
            return QStringLiteral("„%1“ ist kein Befehl des Rechners").arg(wert);
        // No run could pass a case then.
        if (andere.contains(befehl))
            return QStringLiteral("„%1“ ist zugleich verboten und verlangt").arg(wert);
        if (!liste.contains(befehl))
            liste << befehl;
    }
    return std::nullopt;
}

// The points at the end of a case's outputs, "(2 Punkte)" or "(1 Punkt)", taken off the words.
// Returns the error's text, if any.
std::optional<QString> liesPunkte(QStringList& rechts, int& punkte)
{
    const QString form = QStringLiteral("die Punkte eines Falls stehen in Klammern am Zeilenende, "
                                        "etwa „(2 Punkte)“");
    qsizetype anfang = 0;
    while (anfang < rechts.size() && !rechts[anfang].startsWith(u'(')) {
        if (rechts[anfang].startsWith(QStringLiteral("Punkt"), Qt::CaseInsensitive))
            return form;
        ++anfang;
    }
    if (anfang == rechts.size())
        return std::nullopt;
    static const QRegularExpression klammer(QStringLiteral("^\\(\\s*(\\d{1,9})\\s*punkte?\\s*\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch treffer = klammer.match(rechts.mid(anfang).join(u' '));
    if (!treffer.hasMatch())
        return form;
    const int zahl = treffer.captured(1).toInt();
    if (zahl > MeistePunkte)
        return QStringLiteral("mehr als %1 Punkte für einen Fall").arg(MeistePunkte);
    punkte = zahl;
    rechts.resize(anfang);
    return std::nullopt;
}

} // namespace

Schluessel LeseSchluessel(const QString& text)
{
    Schluessel schluessel;
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    const QStringList zeilen = t.split(u'\n');
    // Where each forbidden or required instruction was named, to check it against the edition at
    // the end.
    QList<std::pair<QString, int>> befehleIn;
    for (qsizetype nr = 0; nr < zeilen.size(); ++nr) {
        if (const std::optional<Angabe> a = angabe(zeilen[nr])) {
            if (const auto fehler = liesAngabe(*a, schluessel)) {
                schluessel.fehler = Schluesselfehler { int(nr + 1), *fehler };
                return schluessel;
            }
            if (a->wort != u"ausgabe") {
                for (const QString& w : a->werte)
                    befehleIn.append({ w, int(nr + 1) });
            }
            continue;
        }
        QStringList links;
        QStringList rechts;
        bool hatPfeil = false;
        if (const auto fehler = zerlege(zeilen[nr], links, rechts, hatPfeil)) {
            schluessel.fehler
                = Schluesselfehler { int(nr + 1), ohneDoppelpunkt(zeilen[nr]).value_or(*fehler) };
            return schluessel;
        }
        if (!hatPfeil)
            continue;
        Fall fall;
        fall.zeile = int(nr + 1);
        fall.eingaben = links;
        if (const auto fehler = liesPunkte(rechts, fall.punkte)) {
            schluessel.fehler = Schluesselfehler { int(nr + 1), *fehler };
            return schluessel;
        }
        for (const QString& e : std::as_const(links)) {
            try {
                ZahlAusText(e);
            } catch (const EConvertError&) {
                schluessel.warnungen.append(Schluesselfehler { int(nr + 1),
                    QStringLiteral("die Eingabe „%1“ liest der Rechner nicht als Zahl; READ "
                                   "meldet dort einen Fehler")
                        .arg(e) });
            }
        }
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
    if (schluessel.ausgabe) {
        const Befehlssatz satz = Edition::ausVersion(*schluessel.ausgabe)->befehlssatz;
        for (const auto& [wert, zeile] : std::as_const(befehleIn)) {
            if (!kennt(satz, wert.toUpper())) {
                schluessel.fehler = Schluesselfehler { zeile,
                    QStringLiteral("„%1“ gibt es in Ausgabe %2 nicht")
                        .arg(wert, *schluessel.ausgabe) };
                return schluessel;
            }
        }
    }
    return schluessel;
}

QString AlsZeile(const Fall& fall)
{
    QStringList woerter;
    for (const QString& e : fall.eingaben)
        woerter << alsWort(e);
    woerter << Pfeil;
    woerter << fall.erwartet;
    if (fall.punkte != 1)
        woerter << QStringLiteral("(%1 Punkte)").arg(fall.punkte);
    return woerter.join(u' ');
}

} // namespace uxa::lauf
