// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/pruefung/Hinweise.h"

#include "cycle/Edition.h"
#include "maschine/Zustand.h"

#include "units/Fehler.h"
#include "units/Zahltext.h"
#include "units/Zeichen.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace uxa::lauf {

namespace {

// A line as a hint quotes it: short enough for one line of a table, and with no control
// character that a terminal would act on.
QString zitat(const QString& zeile)
{
    constexpr qsizetype Laengstens = 24;
    QString t = zeile.trimmed();
    for (QChar& c : t) {
        // A tab shows as the arrow editors draw for it; any other control character as what it
        // is, no character a teacher can read.
        if (c == u'\t')
            c = QChar(0x21E5);
        else if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return QStringLiteral("„%1“").arg(
        t.size() > Laengstens ? t.left(Laengstens) + QStringLiteral("…") : t);
}

// The same, with the blanks at the line's end shown ("„STO_ 10␣“"): the hint is about them.
QString zitatMitRand(const QString& zeile)
{
    QString rest = zeile;
    qsizetype blanks = 0;
    while (!rest.isEmpty() && (rest.back() == u' ' || rest.back() == u'\t')) {
        rest.chop(1);
        ++blanks;
    }
    const QString z = zitat(rest);
    return z.chopped(1) + QString(blanks, QChar(0x2423)) + z.back();
}

bool kennt(const Befehlssatz& satz, const QString& befehl)
{
    return sucheBefehl(satz, befehl).has_value();
}

// The editions whose table holds the mnemonic.
QStringList ausgabenMit(const QString& befehl)
{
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

// Whether any edition has the mnemonic: a set made once, as a line's check asks it often.
bool irgendeinBefehl(const QString& befehl)
{
    static const QSet<QString> alle = [] {
        QSet<QString> a;
        for (const Befehlssatz& satz : { BefehlssatzV10(), BefehlssatzV11(), BefehlssatzV20() }) {
            for (const Mnemonik& m : satz)
                a.insert(m.text);
        }
        return a;
    }();
    return alle.contains(befehl);
}

// Every mnemonic of any edition that begins with the three letters ("SUB" gives SUB_).
QStringList mitStamm(const QString& stamm)
{
    QStringList gefunden;
    for (const Befehlssatz& satz : { BefehlssatzV10(), BefehlssatzV11(), BefehlssatzV20() }) {
        for (const Mnemonik& m : satz) {
            if (m.text.startsWith(stamm) && !gefunden.contains(m.text))
                gefunden << m.text;
        }
    }
    return gefunden;
}

// An instruction that reads its operand as a number: its fourth character marks an absolute
// address or an immediate value.
bool mitOperand(const QString& befehl)
{
    return befehl.size() == 4 && (befehl[3] == u'_' || befehl[3] == u'#')
        && irgendeinBefehl(befehl);
}

// Whether the line begins with a three-digit address and a blank, a tab or its end: the form
// every line of the listing has ("005 STO_ 10"). Asked of every line, so not by a pattern: a
// hand-in may have a million lines.
bool mitDreistelligerAdresse(QStringView zeile)
{
    const auto ziffer = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return zeile.size() >= 3 && ziffer(zeile[0]) && ziffer(zeile[1]) && ziffer(zeile[2])
        && (zeile.size() == 3 || zeile[3] == u' ' || zeile[3] == u'\t');
}

// What a student meant as the instruction: the first four characters after an address of any
// form ("5: read", "00 READ", "005 STO_ 10"), if there are four that are no blank.
std::optional<QString> gemeint(const QString& zeile)
{
    // A line in the listing's own form gives them directly: the pattern's first try, exactly.
    if (zeile.size() >= 8 && mitDreistelligerAdresse(zeile) && zeile[4] != u':' && zeile[4] != u'.'
        && zeile[4] != u')'
        && std::none_of(zeile.begin() + 4, zeile.begin() + 8, [](QChar c) { return c.isSpace(); }))
        return zeile.mid(4, 4);
    static const QRegularExpression muster(
        QStringLiteral("^\\s*(?:[0-9]+\\s*[:.)]?\\s*)?(\\S{4})"));
    const QRegularExpressionMatch wort = muster.match(zeile);
    if (!wort.hasMatch())
        return std::nullopt;
    return wort.captured(1);
}

// Whether upper case would change the text (a plain capital, digit or mark never changes).
bool mitKleinbuchstaben(const QString& text)
{
    const bool schlicht = std::all_of(text.begin(), text.end(),
        [](QChar c) { return c.unicode() < 0x80 && !(c >= u'a' && c <= u'z'); });
    return !schlicht && text != text.toUpper();
}

bool nurLeer(QStringView zeile)
{
    return std::all_of(zeile.begin(), zeile.end(), [](QChar c) { return c.isSpace(); });
}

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
    // `t` makes the text; it is asked only for the first line found.
    template <typename Macher> void merke(int nr, Macher&& t)
    {
        if (anzahl++ == 0) {
            zeile = nr;
            text = t();
        }
    }
};

// "(ebenso eine weitere Zeile)", "(ebenso 3 weitere Zeilen)".
QString ebenso(int weitere)
{
    if (weitere <= 0)
        return QString();
    return weitere == 1 ? QStringLiteral(" (ebenso eine weitere Zeile)")
                        : QStringLiteral(" (ebenso %1 weitere Zeilen)").arg(weitere);
}

QString weitere(const Fund& f)
{
    if (f.anzahl == 2)
        return QStringLiteral(" und eine weitere Zeile");
    return f.anzahl > 2 ? QStringLiteral(" und %1 weitere Zeilen").arg(f.anzahl - 1) : QString();
}

} // namespace

QStringList Hinweise(const Textdatei& datei, const Edition& edition)
{
    QStringList hinweise;
    // A file that is no text says what it is in its verdict's reason.
    if (datei.inhalt == Inhalt::KeineListe)
        return hinweise;
    if (datei.inhalt == Inhalt::Text) {
        QString text = datei.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        QStringList zeilen = text.split(u'\n');
        if (text.endsWith(u'\n'))
            zeilen.removeLast();

        // The machine reads a cell from the fifth character of its line on; an instruction is
        // the cell's first four characters. What a student meant is the first word after an
        // address of any form ("5: read", "00 READ").
        bool ausfuehrbar = false;
        bool mitStop = false;
        Fund ohneAdresse;
        Fund tabulator; // a tab before the operand, where the machine skips only blanks
        Fund kommentar; // "; …", "# …" or "// …" after the operand: read as part of the number
        Fund leerAmEnde; // a blank after the operand or a number: part of the number, an error
        Fund jenseits; // a write to a cell beyond the listing's end: it changes nothing
        QStringList unbekannt; // mnemonics of no edition ("SUB#"), each once
        QList<int> unbekanntZeile;
        const qsizetype zellen = zeilen.size();
        Fund zuWeit; // after the address more than one blank: the instruction begins too late
        Fund andereZelle; // an address that is not the line's cell: a line left out or added
        Fund klein;
        QStringList fremd; // mnemonics of another edition, each once
        QList<int> fremdZeile;
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            const QString& zeile = zeilen[i];
            const int nr = int(i + 1);
            if (nurLeer(zeile))
                continue;
            const QString zelle = AbZeichen(zeile, 4);
            const QString zellbefehl = zelle.left(NachZeichen(zelle, 4));
            const std::optional<Befehlsart> zellart = sucheBefehl(edition.befehlssatz, zellbefehl);
            ausfuehrbar = ausfuehrbar || zellart.has_value();
            mitStop = mitStop || zellbefehl == u"STOP";
            const bool mitAdresse = mitDreistelligerAdresse(zeile);
            if (!mitAdresse)
                ohneAdresse.merke(nr, [&] { return zitat(zeile); });
            else if (zeile.left(3).toInt() != i)
                andereZelle.merke(nr, [&] { return zeile.left(3); });
            // Blanks before an instruction move it out of place; before a comment or a number
            // they do no harm (a number may begin with blanks).
            if (mitAdresse && !zelle.isEmpty() && zelle[0].isSpace()
                && irgendeinBefehl(zelle.trimmed().left(4).toUpper()))
                zuWeit.merke(nr, [&] { return zitat(zeile); });
            if (mitOperand(zellbefehl)) {
                const QString operand = zelle.mid(zellbefehl.size());
                // An operand, then a comment's mark: "10 ; Zähler", "10#", "10 // Zähler".
                const QString wert = operand.trimmed();
                const bool mitBemerkung = !wert.isEmpty() && wert[0] != u';' && wert[0] != u'#'
                    && wert[0] != u'/'
                    && (wert.contains(u';') || wert.contains(u'#')
                        || wert.contains(QStringLiteral("//")));
                qsizetype erstes = 0;
                while (erstes < operand.size() && operand[erstes].isSpace())
                    ++erstes;
                if (operand.left(erstes).contains(u'\t'))
                    tabulator.merke(nr, [&] { return zitat(zeile); });
                if (mitBemerkung)
                    kommentar.merke(nr, [&] { return zitat(zeile); });
                else if (!operand.trimmed().isEmpty()
                    && (zeile.endsWith(u' ') || zeile.endsWith(u'\t')))
                    leerAmEnde.merke(nr, [&] { return zitatMitRand(zeile); });
                // STO_ and, in 2.0, JSR_ and PUSH write a cell; one the listing does not have
                // stays unwritten, and the program goes on without the value.
                if (zellart == Befehlsart::Sto) {
                    try {
                        const std::int32_t ziel = ZahlAusText(operand);
                        if (ziel < 0 || ziel >= zellen)
                            jenseits.merke(nr, [&] {
                                return QStringLiteral("%1 schreibt in Zelle %2")
                                    .arg(zitat(zeile), Dreistellig(ziel));
                            });
                    } catch (const EConvertError&) { }
                }
            } else if (!zelle.trimmed().isEmpty()
                && (zeile.endsWith(u' ') || zeile.endsWith(u'\t'))) {
                // A data cell is read as a number, and a blank at its end is no digit.
                try {
                    ZahlAusText(zelle.trimmed());
                    leerAmEnde.merke(nr, [&] { return zitatMitRand(zeile); });
                } catch (const EConvertError&) { }
            }
            if ((zellart == Befehlsart::Jsr || zellart == Befehlsart::Push)
                && maschine::Stapelzelle >= zellen)
                jenseits.merke(nr, [&] {
                    return QStringLiteral("%1 legt %2 in Zelle %3 ab")
                        .arg(zitat(zeile),
                            zellart == Befehlsart::Jsr ? QStringLiteral("die Rücksprungadresse")
                                                       : QStringLiteral("den Akkumulator"),
                            Dreistellig(maschine::Stapelzelle));
                });
            const std::optional<QString> gemeintesWort = gemeint(zeile);
            if (!gemeintesWort)
                continue;
            const QString& befehl = *gemeintesWort;
            const bool inDerAusgabe
                = befehl == zellbefehl ? zellart.has_value() : kennt(edition.befehlssatz, befehl);
            if (mitKleinbuchstaben(befehl) && irgendeinBefehl(befehl.toUpper()))
                klein.merke(nr, [&] { return QStringLiteral("„%1“").arg(befehl); });
            else if (!inDerAusgabe && irgendeinBefehl(befehl) && !fremd.contains(befehl)) {
                fremd << befehl;
                fremdZeile << nr;
            } else if (!irgendeinBefehl(befehl) && !unbekannt.contains(befehl)) {
                // Three capitals and an addressing mark are meant as an instruction, which no
                // edition has: the machine passes over it without a word.
                static const QRegularExpression form(QStringLiteral("^[A-Z]{3}[_#]$"));
                if (form.match(befehl).hasMatch()) {
                    unbekannt << befehl;
                    unbekanntZeile << nr;
                }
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
        for (qsizetype i = 0; i < unbekannt.size(); ++i) {
            const QStringList verwandt = mitStamm(unbekannt[i].left(3));
            hinweise << QStringLiteral("%1 (Zeile %2) ist in keiner Ausgabe ein Befehl%3; der "
                                       "Rechner übergeht die Zeile")
                            .arg(unbekannt[i])
                            .arg(unbekanntZeile[i])
                            .arg(verwandt.isEmpty()
                                    ? QString()
                                    : QStringLiteral(" (es gibt %1)").arg(aufzaehlung(verwandt)));
        }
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
                                ebenso(andereZelle.anzahl - 1));
        if (zuWeit.anzahl > 0)
            hinweise << QStringLiteral("Zeile %1 (%2)%3: nach der Adresse steht mehr als ein "
                                       "Leerzeichen; ein Befehl beginnt genau beim fünften "
                                       "Zeichen")
                            .arg(zuWeit.zeile)
                            .arg(zuWeit.text, weitere(zuWeit));
        if (tabulator.anzahl > 0)
            hinweise << QStringLiteral("Zeile %1 (%2)%3: ein Tabulator vor dem Operanden; der "
                                       "Rechner erlaubt davor nur Leerzeichen und meldet einen "
                                       "Fehler")
                            .arg(tabulator.zeile)
                            .arg(tabulator.text, weitere(tabulator));
        if (kommentar.anzahl > 0)
            hinweise << QStringLiteral("Zeile %1 (%2)%3: ein Kommentar nach dem Operanden; der "
                                       "Rechner liest ihn als Teil der Zahl und meldet einen "
                                       "Fehler")
                            .arg(kommentar.zeile)
                            .arg(kommentar.text, weitere(kommentar));
        if (leerAmEnde.anzahl > 0)
            hinweise << QStringLiteral("Zeile %1 (%2)%3 endet mit einem Leerzeichen; der Rechner "
                                       "liest es als Teil der Zahl und meldet einen Fehler")
                            .arg(leerAmEnde.zeile)
                            .arg(leerAmEnde.text, weitere(leerAmEnde));
        if (jenseits.anzahl > 0)
            hinweise << QStringLiteral("Zeile %1: %2, aber die Liste endet bei Zelle %3; der "
                                       "Rechner ändert dann nichts%4")
                            .arg(jenseits.zeile)
                            .arg(jenseits.text, Dreistellig(int(zellen) - 1),
                                ebenso(jenseits.anzahl - 1));
        if (ausfuehrbar && !mitStop)
            hinweise << QStringLiteral(
                "keine Zeile enthält STOP; der Rechner hält nur bei STOP an");
    }
    if (datei.kodierung == Kodierung::Windows1252)
        hinweise
            << QStringLiteral("kein UTF-8, gelesen als %1").arg(Kodierungsname(datei.kodierung));
    else if (datei.kodierung != Kodierung::Utf8)
        hinweise << QStringLiteral("gelesen als %1").arg(Kodierungsname(datei.kodierung));
    return hinweise;
}

bool IstKodierungshinweis(const QString& hinweis)
{
    return hinweis.startsWith(QStringLiteral("kein UTF-8, gelesen als "))
        || hinweis.startsWith(QStringLiteral("gelesen als "));
}

} // namespace uxa::lauf
