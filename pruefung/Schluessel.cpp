// SPDX-License-Identifier: GPL-3.0-or-later
#include "pruefung/Schluessel.h"

#include "maschine/Befehlssatz.h"
#include "maschine/Edition.h"
#include "maschine/Fehler.h"
#include "maschine/Zahltext.h"

#include <algorithm>
#include <utility>

namespace uxa::pruefung {

namespace {

constexpr TextSicht Pfeil = u"->";

bool trennt(char16_t c)
{
    return c == u' ' || c == u'\t';
}

// A blank of any script, as a person sees one: the ones a keyboard types, the no-break space an
// editor puts in, and the other separators of Unicode.
bool leerzeichen(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

TextSicht getrimmt(TextSicht t)
{
    while (!t.empty() && leerzeichen(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && leerzeichen(t.back()))
        t.remove_suffix(1);
    return t;
}

bool enthaelt(TextSicht t, TextSicht teil)
{
    return t.find(teil) != TextSicht::npos;
}

// Lower and upper case of the Latin letters a key's words are made of. A mnemonic is Latin: the
// dotless i and the long s are the only other letters whose capital is one of its letters.
char16_t klein(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

Text gross(TextSicht t)
{
    Text g(t);
    for (char16_t& c : g) {
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        else if (c == 0x0131)
            c = u'I';
        else if (c == 0x017F)
            c = u'S';
    }
    return g;
}

bool gleichOhneFall(TextSicht a, TextSicht b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
            [](char16_t x, char16_t y) { return klein(x) == klein(y); });
}

// Splits one line into the words before and after the arrow. Returns the error's text, or an
// empty optional when the line is fine; `hatPfeil` tells whether the line holds a case at all.
std::optional<Text> zerlege(
    TextSicht zeile, std::vector<Text>& links, std::vector<Text>& rechts, bool& hatPfeil)
{
    hatPfeil = false;
    bool leer = true;
    std::size_t i = 0;
    const std::size_t n = zeile.size();
    auto pfeilBei = [&zeile](std::size_t j) { return zeile.substr(j).starts_with(Pfeil); };
    while (i < n) {
        if (trennt(zeile[i])) {
            ++i;
            continue;
        }
        if (zeile[i] == u'#')
            break;
        leer = false;
        if (pfeilBei(i)) {
            if (hatPfeil)
                return Text(
                    u"ein zweites „->“ (eine Eingabe mit „->“ gehört in Anführungszeichen)");
            hatPfeil = true;
            i += Pfeil.size();
            continue;
        }
        Text wort;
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
                return Text(u"das Anführungszeichen wird nicht geschlossen");
            if (i < n && !trennt(zeile[i]) && zeile[i] != u'#' && !pfeilBei(i))
                return Text(u"nach dem schließenden Anführungszeichen fehlt ein Leerzeichen");
        } else {
            const std::size_t anfang = i;
            while (i < n && !trennt(zeile[i]) && zeile[i] != u'#' && !pfeilBei(i)) {
                if (zeile[i] == u'"')
                    return u"ein Anführungszeichen mitten in „"
                        + Text(zeile.substr(anfang, i - anfang + 1))
                        + u"“ (ganz in Anführungszeichen setzen und innen verdoppeln)";
                ++i;
            }
            wort = Text(zeile.substr(anfang, i - anfang));
        }
        (hatPfeil ? rechts : links).push_back(std::move(wort));
    }
    if (!leer && !hatPfeil)
        return Text(u"„->“ fehlt zwischen den Eingaben und den erwarteten Ausgaben");
    return std::nullopt;
}

// An input as a key writes it: bare where it can stand bare, else in quotes.
Text alsWort(TextSicht text)
{
    const bool bar = !text.empty() && !enthaelt(text, u" ") && !enthaelt(text, u"\t")
        && !enthaelt(text, u"#") && !enthaelt(text, u"\"") && !enthaelt(text, Pfeil);
    if (bar)
        return Text(text);
    Text t = u"\"";
    for (const char16_t c : text) {
        t += c;
        if (c == u'"')
            t += u'"';
    }
    return t + u'"';
}

// A line without an arrow that names the key's edition, its forbidden or its required
// instructions: the keyword ("ausgabe", "verboten" or "verlangt", lower case) and the words after
// the colon, up to a word that begins with "#". None for any other line.
struct Angabe {
    Text wort;
    std::vector<Text> werte;
};

std::optional<Angabe> angabe(TextSicht zeile)
{
    if (enthaelt(zeile, Pfeil))
        return std::nullopt;
    const std::size_t doppelpunkt = zeile.find(u':');
    if (doppelpunkt == TextSicht::npos)
        return std::nullopt;
    Text wort(getrimmt(zeile.substr(0, doppelpunkt)));
    for (char16_t& c : wort)
        c = klein(c);
    if (wort != u"ausgabe" && wort != u"verboten" && wort != u"verlangt")
        return std::nullopt;
    Angabe a { wort, {} };
    const TextSicht rest = zeile.substr(doppelpunkt + 1);
    std::size_t i = 0;
    while (i < rest.size()) {
        const auto trenner = [](char16_t c) { return c == u' ' || c == u'\t' || c == u','; };
        while (i < rest.size() && trenner(rest[i]))
            ++i;
        const std::size_t anfang = i;
        while (i < rest.size() && !trenner(rest[i]))
            ++i;
        if (i == anfang)
            break;
        const TextSicht w = rest.substr(anfang, i - anfang);
        if (w.front() == u'#')
            break;
        a.werte.emplace_back(w);
    }
    return a;
}

// "Ausgabe 1.1", "Verboten MUL_" or "Verlangt JSR_": a line meant to name the edition or the
// instructions, written without its colon. Says so, where the line would otherwise be a case
// without its arrow.
std::optional<Text> ohneDoppelpunkt(TextSicht zeile)
{
    if (enthaelt(zeile, Pfeil))
        return std::nullopt;
    std::size_t i = 0;
    while (i < zeile.size() && leerzeichen(zeile[i]))
        ++i;
    for (const TextSicht wort :
        { TextSicht(u"ausgabe"), TextSicht(u"verboten"), TextSicht(u"verlangt") }) {
        if (!gleichOhneFall(zeile.substr(i, wort.size()), wort))
            continue;
        std::size_t j = i + wort.size();
        if (j >= zeile.size() || !leerzeichen(zeile[j]))
            return std::nullopt;
        while (j < zeile.size() && leerzeichen(zeile[j]))
            ++j;
        const std::size_t kommentar = zeile.find(u'#', j);
        const TextSicht werte = getrimmt(
            zeile.substr(j, kommentar == TextSicht::npos ? TextSicht::npos : kommentar - j));
        Text name(wort);
        name[0] = char16_t(name[0] - u'a' + u'A');
        return u"nach „" + name + u"“ fehlt der Doppelpunkt („" + name + u": " + Text(werte)
            + u"“)";
    }
    return std::nullopt;
}

bool kennt(const maschine::Befehlssatz& satz, TextSicht befehl)
{
    return maschine::SucheBefehl(satz, befehl).has_value();
}

bool enthalten(const std::vector<Text>& liste, TextSicht t)
{
    return std::find(liste.begin(), liste.end(), t) != liste.end();
}

// Reads an "Ausgabe:", "Verboten:" or "Verlangt:" line into the key; returns the error's text, if
// any.
std::optional<Text> liesAngabe(const Angabe& a, Schluessel& schluessel)
{
    if (a.wort == u"ausgabe") {
        if (a.werte.size() != 1)
            return Text(u"nach „Ausgabe:“ steht genau eine Ausgabe (1.0, 1.1 oder 2.0)");
        const Text& version = a.werte.front();
        if (!maschine::Edition::ausVersion(version))
            return u"unbekannte Ausgabe „" + version + u"“ (1.0, 1.1 oder 2.0)";
        if (schluessel.ausgabe && *schluessel.ausgabe != version)
            return u"die Ausgabe „" + version + u"“ widerspricht der Ausgabe " + *schluessel.ausgabe
                + u" weiter oben";
        schluessel.ausgabe = version;
        return std::nullopt;
    }
    const bool verboten = a.wort == u"verboten";
    if (a.werte.empty())
        return verboten ? Text(u"nach „Verboten:“ fehlen die Befehle (etwa „Verboten: MUL_“)")
                        : Text(u"nach „Verlangt:“ fehlen die Befehle (etwa „Verlangt: JSR_“)");
    std::vector<Text>& liste = verboten ? schluessel.verboten : schluessel.verlangt;
    const std::vector<Text>& andere = verboten ? schluessel.verlangt : schluessel.verboten;
    for (const Text& wert : a.werte) {
        const Text befehl = gross(wert);
        if (!kennt(maschine::BefehlssatzV10(), befehl) && !kennt(maschine::BefehlssatzV11(), befehl)
            && !kennt(maschine::BefehlssatzV20(), befehl))
            return u"„" + wert + u"“ ist kein Befehl des Rechners";
        // No run could pass a case then.
        if (enthalten(andere, befehl))
            return u"„" + wert + u"“ ist zugleich verboten und verlangt";
        if (!enthalten(liste, befehl))
            liste.push_back(befehl);
    }
    return std::nullopt;
}

// "(Beispiel)" at the very end of a case's outputs, after any points, taken off the words. Returns
// the error's text, if any: the word anywhere else, or misspelt in its brackets, would otherwise be
// read as points or as an output that is no number, which is not what the teacher meant.
std::optional<Text> liesBeispiel(std::vector<Text>& rechts, bool& beispiel)
{
    std::size_t anfang = rechts.size();
    while (anfang > 0 && !rechts[anfang - 1].starts_with(u'('))
        --anfang;
    if (anfang > 0) {
        Text klammer;
        for (std::size_t i = anfang - 1; i < rechts.size(); ++i)
            klammer += (i >= anfang ? u" " : u"") + rechts[i];
        const TextSicht t(klammer);
        if (t.ends_with(u')') && gleichOhneFall(getrimmt(t.substr(1, t.size() - 2)), u"beispiel")) {
            beispiel = true;
            rechts.resize(anfang - 1);
        }
    }
    for (const Text& wort : rechts) {
        Text gesenkt(wort);
        for (char16_t& c : gesenkt)
            c = klein(c);
        if (enthaelt(gesenkt, u"beispiel"))
            return Text(u"ein Beispiel endet mit „(Beispiel)“, nach den Punkten, etwa „3 5 -> 5 "
                        u"(Beispiel)“ oder „3 5 -> 5 (2 Punkte) (Beispiel)“");
    }
    return std::nullopt;
}

// The points at the end of a case's outputs, "(2 Punkte)" or "(1 Punkt)", taken off the words.
// Returns the error's text, if any.
std::optional<Text> liesPunkte(std::vector<Text>& rechts, int& punkte)
{
    const Text form = u"die Punkte eines Falls stehen in Klammern am Zeilenende, etwa „(2 Punkte)“";
    std::size_t anfang = 0;
    while (anfang < rechts.size() && !rechts[anfang].starts_with(u'(')) {
        if (gleichOhneFall(TextSicht(rechts[anfang]).substr(0, 5), u"punkt"))
            return form;
        ++anfang;
    }
    if (anfang == rechts.size())
        return std::nullopt;
    // "(", blanks, one to nine digits, blanks, "Punkt" or "Punkte" in any case, blanks, ")".
    Text klammer;
    for (std::size_t i = anfang; i < rechts.size(); ++i)
        klammer += (i > anfang ? u" " : u"") + rechts[i];
    TextSicht t(klammer);
    if (!t.starts_with(u'(') || !t.ends_with(u')'))
        return form;
    t = getrimmt(t.substr(1, t.size() - 2));
    std::size_t ziffern = 0;
    while (ziffern < t.size() && t[ziffern] >= u'0' && t[ziffern] <= u'9')
        ++ziffern;
    if (ziffern == 0 || ziffern > 9)
        return form;
    const TextSicht wort = getrimmt(t.substr(ziffern));
    if (!gleichOhneFall(wort, u"punkt") && !gleichOhneFall(wort, u"punkte"))
        return form;
    int zahl = 0;
    for (std::size_t i = 0; i < ziffern; ++i)
        zahl = zahl * 10 + (t[i] - u'0');
    if (zahl > MeistePunkte)
        return u"mehr als " + maschine::TextAusZahl(MeistePunkte) + u" Punkte für einen Fall";
    punkte = zahl;
    rechts.resize(anfang);
    return std::nullopt;
}

// The lines of a text, with CR LF, CR and LF as line ends.
std::vector<TextSicht> zeilenVon(TextSicht text)
{
    std::vector<TextSicht> zeilen;
    std::size_t anfang = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\n' || text[i] == u'\r') {
            zeilen.push_back(text.substr(anfang, i - anfang));
            if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
                ++i;
            anfang = i + 1;
        }
    }
    return zeilen;
}

} // namespace

Schluessel LeseSchluessel(TextSicht text)
{
    Schluessel schluessel;
    const std::vector<TextSicht> zeilen = zeilenVon(text);
    // Where each forbidden or required instruction was named, to check it against the edition at
    // the end.
    std::vector<std::pair<Text, int>> befehleIn;
    for (std::size_t nr = 0; nr < zeilen.size(); ++nr) {
        const int zeile = int(nr + 1);
        if (const std::optional<Angabe> a = angabe(zeilen[nr])) {
            if (const auto fehler = liesAngabe(*a, schluessel)) {
                schluessel.fehler = Schluesselfehler { zeile, *fehler };
                return schluessel;
            }
            if (a->wort != u"ausgabe") {
                for (const Text& w : a->werte)
                    befehleIn.emplace_back(w, zeile);
            }
            continue;
        }
        std::vector<Text> links;
        std::vector<Text> rechts;
        bool hatPfeil = false;
        if (const auto fehler = zerlege(zeilen[nr], links, rechts, hatPfeil)) {
            schluessel.fehler
                = Schluesselfehler { zeile, ohneDoppelpunkt(zeilen[nr]).value_or(*fehler) };
            return schluessel;
        }
        if (!hatPfeil)
            continue;
        Fall fall;
        fall.zeile = zeile;
        fall.eingaben = links;
        if (const auto fehler = liesBeispiel(rechts, fall.beispiel)) {
            schluessel.fehler = Schluesselfehler { zeile, *fehler };
            return schluessel;
        }
        if (const auto fehler = liesPunkte(rechts, fall.punkte)) {
            schluessel.fehler = Schluesselfehler { zeile, *fehler };
            return schluessel;
        }
        for (const Text& e : links) {
            try {
                maschine::ZahlAusText(e);
            } catch (const maschine::EConvertError&) {
                schluessel.warnungen.push_back(Schluesselfehler { zeile,
                    u"die Eingabe „" + e
                        + u"“ liest der Rechner nicht als Zahl; READ meldet dort einen Fehler" });
            }
        }
        for (const Text& wort : rechts) {
            // The output register shows a number as TextAusZahl writes it; the key may spell it
            // in any way the machine reads.
            try {
                fall.erwartet.push_back(maschine::TextAusZahl(maschine::ZahlAusText(wort)));
            } catch (const maschine::EConvertError&) {
                schluessel.fehler = Schluesselfehler { zeile,
                    u"die erwartete Ausgabe „" + wort + u"“ ist keine Zahl" };
                return schluessel;
            }
        }
        schluessel.faelle.push_back(std::move(fall));
    }
    if (schluessel.ausgabe) {
        const maschine::Befehlssatz satz
            = maschine::Edition::ausVersion(*schluessel.ausgabe)->befehlssatz;
        for (const auto& [wert, zeile] : befehleIn) {
            if (!kennt(satz, gross(wert))) {
                schluessel.fehler = Schluesselfehler { zeile,
                    u"„" + wert + u"“ gibt es in Ausgabe " + *schluessel.ausgabe + u" nicht" };
                return schluessel;
            }
        }
    }
    return schluessel;
}

Text AlsZeile(const Fall& fall)
{
    Text zeile;
    auto wort = [&zeile](TextSicht w) {
        if (!zeile.empty())
            zeile += u' ';
        zeile += w;
    };
    for (const Text& e : fall.eingaben)
        wort(alsWort(e));
    wort(Pfeil);
    for (const Text& e : fall.erwartet)
        wort(e);
    if (fall.punkte != 1)
        wort(u"(" + maschine::TextAusZahl(fall.punkte) + u" Punkte)");
    if (fall.beispiel)
        wort(u"(Beispiel)");
    return zeile;
}

} // namespace uxa::pruefung
