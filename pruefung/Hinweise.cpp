// SPDX-License-Identifier: GPL-3.0-or-later
#include "pruefung/Hinweise.h"

#include "maschine/Befehlssatz.h"
#include "maschine/Fehler.h"
#include "maschine/Zahltext.h"
#include "maschine/Zustand.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_set>

namespace uxa::pruefung {

using maschine::Befehlsart;
using maschine::Befehlssatz;

bool IstLeerzeichen(char16_t c)
{
    if (c == u' ' || (c >= 0x09 && c <= 0x0D))
        return true;
    if (c < 0x80)
        return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028
        || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

Text Gross(TextSicht text)
{
    Text t;
    t.reserve(text.size());
    for (const char16_t c : text) {
        if (c >= u'a' && c <= u'z')
            t += char16_t(c - 0x20);
        else if (c == 0x0131) // ı
            t += u'I';
        else if (c == 0x017F) // ſ
            t += u'S';
        else if (c == 0x00DF) // ß
            t += u"SS";
        else if (c >= 0xFB00 && c <= 0xFB06) // the Latin ligatures ﬀ ﬁ ﬂ ﬃ ﬄ ﬅ ﬆ
            t += std::array<const char16_t*, 7> { u"FF", u"FI", u"FL", u"FFI", u"FFL", u"ST",
                u"ST" }[c - 0xFB00];
        else
            t += c;
    }
    return t;
}

TextSicht Getrimmt(TextSicht text)
{
    std::size_t von = 0;
    std::size_t bis = text.size();
    while (von < bis && IstLeerzeichen(text[von]))
        ++von;
    while (bis > von && IstLeerzeichen(text[bis - 1]))
        --bis;
    return text.substr(von, bis - von);
}

namespace {

Text zahl(std::int64_t n)
{
    const std::string s = std::to_string(n);
    return Text(s.begin(), s.end());
}

bool endetMit(TextSicht text, char16_t c)
{
    return !text.empty() && text.back() == c;
}

// A line as a hint quotes it: short enough for one line of a table, and with no control
// character that a terminal would act on.
Text zitat(TextSicht zeile)
{
    constexpr std::size_t Laengstens = 24;
    Text t(Getrimmt(zeile));
    for (char16_t& c : t) {
        // A tab shows as the arrow editors draw for it; any other control character as what it
        // is, no character a teacher can read.
        if (c == u'\t')
            c = 0x21E5;
        else if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            c = 0xFFFD;
    }
    if (t.size() > Laengstens)
        t = t.substr(0, Laengstens) + u"…";
    return u"„" + t + u"“";
}

// The same, with the blanks at the line's end shown ("„STO_ 10␣“"): the hint is about them.
Text zitatMitRand(TextSicht zeile)
{
    TextSicht rest = zeile;
    std::size_t blanks = 0;
    while (!rest.empty() && (rest.back() == u' ' || rest.back() == u'\t')) {
        rest.remove_suffix(1);
        ++blanks;
    }
    const Text z = zitat(rest);
    return z.substr(0, z.size() - 1) + Text(blanks, char16_t(0x2423)) + z.back();
}

const std::vector<maschine::Edition>& alleAusgaben()
{
    static const std::vector<maschine::Edition> alle = [] {
        std::vector<maschine::Edition> e;
        for (const Text& version : maschine::Edition::versionen())
            e.push_back(*maschine::Edition::ausVersion(version));
        return e;
    }();
    return alle;
}

bool kennt(const Befehlssatz& satz, TextSicht befehl)
{
    return maschine::SucheBefehl(satz, befehl).has_value();
}

// The editions whose table holds the mnemonic.
std::vector<Text> ausgabenMit(TextSicht befehl)
{
    std::vector<Text> versionen;
    for (const maschine::Edition& e : alleAusgaben()) {
        if (kennt(e.befehlssatz, befehl))
            versionen.push_back(e.version);
    }
    return versionen;
}

// Whether any edition has the mnemonic: a set made once, as a line's check asks it often (a
// hand-in may have a million lines).
bool irgendeinBefehl(TextSicht befehl)
{
    static const std::unordered_set<TextSicht> alle = [] {
        std::unordered_set<TextSicht> a;
        for (const maschine::Edition& e : alleAusgaben()) {
            for (const maschine::Mnemonik& m : e.befehlssatz)
                a.insert(m.text);
        }
        return a;
    }();
    return alle.contains(befehl);
}

// Every mnemonic of any edition that begins with the three letters ("SUB" gives SUB_).
std::vector<Text> mitStamm(TextSicht stamm)
{
    std::vector<Text> gefunden;
    for (const maschine::Edition& e : alleAusgaben()) {
        for (const maschine::Mnemonik& m : e.befehlssatz) {
            if (TextSicht(m.text).starts_with(stamm)
                && std::find(gefunden.begin(), gefunden.end(), m.text) == gefunden.end())
                gefunden.push_back(m.text);
        }
    }
    return gefunden;
}

// An instruction that reads its operand as a number: its fourth character marks an absolute
// address or an immediate value.
bool mitOperand(TextSicht befehl)
{
    return befehl.size() == 4 && (befehl[3] == u'_' || befehl[3] == u'#')
        && irgendeinBefehl(befehl);
}

bool ziffer(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Whether the line begins with a three-digit address and a blank, a tab or its end: the form
// every line of the listing has ("005 STO_ 10").
bool mitDreistelligerAdresse(TextSicht zeile)
{
    return zeile.size() >= 3 && ziffer(zeile[0]) && ziffer(zeile[1]) && ziffer(zeile[2])
        && (zeile.size() == 3 || zeile[3] == u' ' || zeile[3] == u'\t');
}

// A blank as the pattern of a word reads it: ASCII's only.
bool musterLeer(char16_t c)
{
    return c == u' ' || (c >= 0x09 && c <= 0x0D);
}

std::size_t ueberLeer(TextSicht t, std::size_t i)
{
    while (i < t.size() && musterLeer(t[i]))
        ++i;
    return i;
}

// Four characters (a surrogate pair is one) that are no blank, from `i` on; their end, or none.
std::optional<std::size_t> vierZeichen(TextSicht t, std::size_t i)
{
    for (int n = 0; n < 4; ++n) {
        if (i >= t.size() || musterLeer(t[i]))
            return std::nullopt;
        const bool paar = t[i] >= 0xD800 && t[i] <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00
            && t[i + 1] <= 0xDFFF;
        i += paar ? 2 : 1;
    }
    return i;
}

// What a student meant as the instruction: the first four characters after an address of any
// form ("5: read", "00 READ", "005 STO_ 10"), if there are four that are no blank. The address is
// digits, then blanks, one of ":", "." and ")" or none, and blanks; when the word cannot follow
// it, fewer of its digits are the address, and at last none.
std::optional<Text> gemeint(TextSicht zeile)
{
    // A line in the listing's own form gives them directly.
    if (zeile.size() >= 8 && mitDreistelligerAdresse(zeile) && zeile[4] != u':' && zeile[4] != u'.'
        && zeile[4] != u')' && std::none_of(zeile.begin() + 4, zeile.begin() + 8, IstLeerzeichen))
        return Text(zeile.substr(4, 4));
    const auto wort = [zeile](std::size_t i) -> std::optional<Text> {
        if (const auto ende = vierZeichen(zeile, i))
            return Text(zeile.substr(i, *ende - i));
        return std::nullopt;
    };
    const std::size_t anfang = ueberLeer(zeile, 0);
    std::size_t ziffern = 0;
    while (anfang + ziffern < zeile.size() && ziffer(zeile[anfang + ziffern]))
        ++ziffern;
    for (std::size_t d = ziffern; d > 0; --d) {
        const std::size_t nach = ueberLeer(zeile, anfang + d);
        if (nach < zeile.size()
            && (zeile[nach] == u':' || zeile[nach] == u'.' || zeile[nach] == u')')) {
            if (auto w = wort(ueberLeer(zeile, nach + 1)))
                return w;
        }
        if (auto w = wort(nach))
            return w;
    }
    return wort(anfang);
}

Text aufzaehlung(const std::vector<Text>& teile)
{
    if (teile.empty())
        return Text();
    Text t = teile.back();
    if (teile.size() > 1) {
        Text vorn;
        for (std::size_t i = 0; i + 1 < teile.size(); ++i)
            vorn += (i > 0 ? u", " : u"") + teile[i];
        t = vorn + u" und " + t;
    }
    return t;
}

// The first and the number of lines where something was found.
struct Fund {
    int zeile = 0;
    Text text;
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
Text ebenso(int weitere)
{
    if (weitere <= 0)
        return Text();
    return weitere == 1 ? Text(u" (ebenso eine weitere Zeile)")
                        : u" (ebenso " + zahl(weitere) + u" weitere Zeilen)";
}

Text weitere(const Fund& f)
{
    if (f.anzahl == 2)
        return u" und eine weitere Zeile";
    return f.anzahl > 2 ? u" und " + zahl(f.anzahl - 1) + u" weitere Zeilen" : Text();
}

bool enthaelt(const std::vector<Text>& liste, TextSicht text)
{
    return std::find(liste.begin(), liste.end(), text) != liste.end();
}

// Three capitals and an addressing mark.
bool befehlsform(TextSicht t)
{
    return t.size() == 4
        && std::all_of(t.begin(), t.begin() + 3, [](char16_t c) { return c >= u'A' && c <= u'Z'; })
        && (t[3] == u'_' || t[3] == u'#');
}

} // namespace

std::vector<Text> Hinweise(TextSicht eingabe, const maschine::Edition& edition)
{
    std::vector<Text> hinweise;
    Text text(eingabe);
    // Line ends of any system.
    for (std::size_t i = 0; (i = text.find(u'\r', i)) != Text::npos;) {
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            text.erase(i, 1);
        else
            text[i++] = u'\n';
    }
    std::vector<TextSicht> zeilen;
    for (std::size_t anfang = 0;;) {
        const std::size_t ende = text.find(u'\n', anfang);
        zeilen.push_back(
            TextSicht(text).substr(anfang, ende == Text::npos ? Text::npos : ende - anfang));
        if (ende == Text::npos)
            break;
        anfang = ende + 1;
    }
    if (endetMit(text, u'\n'))
        zeilen.pop_back();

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
    std::vector<Text> unbekannt; // mnemonics of no edition ("SUB#"), each once
    std::vector<int> unbekanntZeile;
    const std::size_t zellen = zeilen.size();
    Fund zuWeit; // after the address more than one blank: the instruction begins too late
    Fund andereZelle; // an address that is not the line's cell: a line left out or added
    Fund klein;
    std::vector<Text> fremd; // mnemonics of another edition, each once
    std::vector<int> fremdZeile;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const TextSicht zeile = zeilen[i];
        const int nr = int(i + 1);
        if (std::all_of(zeile.begin(), zeile.end(), IstLeerzeichen))
            continue;
        const TextSicht zelle = zeile.substr(maschine::NachZeichen(zeile, 4));
        const TextSicht zellbefehl = zelle.substr(0, maschine::NachZeichen(zelle, 4));
        const std::optional<Befehlsart> zellart
            = maschine::SucheBefehl(edition.befehlssatz, zellbefehl);
        ausfuehrbar = ausfuehrbar || zellart.has_value();
        mitStop = mitStop || zellbefehl == u"STOP";
        const bool mitAdresse = mitDreistelligerAdresse(zeile);
        if (!mitAdresse)
            ohneAdresse.merke(nr, [&] { return zitat(zeile); });
        else if (std::size_t((zeile[0] - u'0') * 100 + (zeile[1] - u'0') * 10 + (zeile[2] - u'0'))
            != i)
            andereZelle.merke(nr, [&] { return Text(zeile.substr(0, 3)); });
        // Blanks before an instruction move it out of place; before a comment or a number
        // they do no harm (a number may begin with blanks).
        if (mitAdresse && !zelle.empty() && IstLeerzeichen(zelle[0])
            && irgendeinBefehl(Gross(Getrimmt(zelle).substr(0, 4))))
            zuWeit.merke(nr, [&] { return zitat(zeile); });
        if (mitOperand(zellbefehl)) {
            const TextSicht operand = zelle.substr(zellbefehl.size());
            // An operand, then a comment's mark: "10 ; Zähler", "10#", "10 // Zähler".
            const TextSicht wert = Getrimmt(operand);
            const bool mitBemerkung = !wert.empty() && wert[0] != u';' && wert[0] != u'#'
                && wert[0] != u'/'
                && (wert.find(u';') != TextSicht::npos || wert.find(u'#') != TextSicht::npos
                    || wert.find(u"//") != TextSicht::npos);
            std::size_t erstes = 0;
            while (erstes < operand.size() && IstLeerzeichen(operand[erstes]))
                ++erstes;
            if (operand.substr(0, erstes).find(u'\t') != TextSicht::npos)
                tabulator.merke(nr, [&] { return zitat(zeile); });
            if (mitBemerkung)
                kommentar.merke(nr, [&] { return zitat(zeile); });
            else if (!wert.empty() && (endetMit(zeile, u' ') || endetMit(zeile, u'\t')))
                leerAmEnde.merke(nr, [&] { return zitatMitRand(zeile); });
            // STO_ and, in 2.0, JSR_ and PUSH write a cell; one the listing does not have
            // stays unwritten, and the program goes on without the value.
            if (zellart == Befehlsart::Sto) {
                try {
                    const std::int32_t ziel = maschine::ZahlAusText(operand);
                    if (ziel < 0 || std::size_t(ziel) >= zellen)
                        jenseits.merke(nr, [&] {
                            return zitat(zeile) + u" schreibt in Zelle "
                                + maschine::Dreistellig(ziel);
                        });
                } catch (const maschine::EConvertError&) { }
            }
        } else if (!Getrimmt(zelle).empty() && (endetMit(zeile, u' ') || endetMit(zeile, u'\t'))) {
            // A data cell is read as a number, and a blank at its end is no digit.
            try {
                maschine::ZahlAusText(Getrimmt(zelle));
                leerAmEnde.merke(nr, [&] { return zitatMitRand(zeile); });
            } catch (const maschine::EConvertError&) { }
        }
        if ((zellart == Befehlsart::Jsr || zellart == Befehlsart::Push)
            && std::size_t(maschine::Stapelzelle) >= zellen)
            jenseits.merke(nr, [&] {
                return zitat(zeile) + u" legt "
                    + (zellart == Befehlsart::Jsr ? u"die Rücksprungadresse" : u"den Akkumulator")
                    + u" in Zelle " + maschine::Dreistellig(maschine::Stapelzelle) + u" ab";
            });
        const std::optional<Text> gemeintesWort = gemeint(zeile);
        if (!gemeintesWort)
            continue;
        const Text& befehl = *gemeintesWort;
        const bool inDerAusgabe
            = befehl == zellbefehl ? zellart.has_value() : kennt(edition.befehlssatz, befehl);
        const Text gross = Gross(befehl);
        if (gross != befehl && irgendeinBefehl(gross))
            klein.merke(nr, [&] { return u"„" + befehl + u"“"; });
        else if (!inDerAusgabe && irgendeinBefehl(befehl) && !enthaelt(fremd, befehl)) {
            fremd.push_back(befehl);
            fremdZeile.push_back(nr);
        } else if (!irgendeinBefehl(befehl) && !enthaelt(unbekannt, befehl)) {
            // Three capitals and an addressing mark are meant as an instruction, which no
            // edition has: the machine passes over it without a word.
            if (befehlsform(befehl)) {
                unbekannt.push_back(befehl);
                unbekanntZeile.push_back(nr);
            }
        }
    }
    if (!ausfuehrbar)
        hinweise.push_back(
            u"der Rechner findet in keiner Zeile einen Befehl der Ausgabe " + edition.version);
    if (klein.anzahl > 0)
        hinweise.push_back(u"Befehle in Kleinbuchstaben führt der Rechner nicht aus: " + klein.text
            + u" in Zeile " + zahl(klein.zeile) + weitere(klein));
    for (std::size_t i = 0; i < fremd.size(); ++i) {
        const std::vector<Text> mit = ausgabenMit(fremd[i]);
        hinweise.push_back(fremd[i] + u" (Zeile " + zahl(fremdZeile[i]) + u") gibt es nur in "
            + (mit.size() == 1 ? u"Ausgabe " : u"den Ausgaben ") + aufzaehlung(mit) + u", nicht in "
            + edition.version);
    }
    for (std::size_t i = 0; i < unbekannt.size(); ++i) {
        const std::vector<Text> verwandt = mitStamm(TextSicht(unbekannt[i]).substr(0, 3));
        hinweise.push_back(unbekannt[i] + u" (Zeile " + zahl(unbekanntZeile[i])
            + u") ist in keiner Ausgabe ein Befehl"
            + (verwandt.empty() ? Text() : u" (es gibt " + aufzaehlung(verwandt) + u")")
            + u"; der Rechner übergeht die Zeile");
    }
    if (ohneAdresse.anzahl > 0)
        hinweise.push_back(u"Zeile " + zahl(ohneAdresse.zeile) + u" (" + ohneAdresse.text + u")"
            + (ohneAdresse.anzahl > 1 ? weitere(ohneAdresse) + u" beginnen nicht"
                                      : Text(u" beginnt nicht"))
            + u" mit einer dreistelligen Adresse und einem Leerzeichen; der Rechner liest jede "
              u"Zeile erst ab dem fünften Zeichen");
    if (andereZelle.anzahl > 0)
        hinweise.push_back(u"Zeile " + zahl(andereZelle.zeile) + u" trägt die Adresse "
            + andereZelle.text + u", ist aber Zelle " + maschine::Dreistellig(andereZelle.zeile - 1)
            + ebenso(andereZelle.anzahl - 1)
            + u": der Rechner zählt die Zeilen und liest die Adressen davor nicht");
    if (zuWeit.anzahl > 0)
        hinweise.push_back(u"Zeile " + zahl(zuWeit.zeile) + u" (" + zuWeit.text + u")"
            + weitere(zuWeit)
            + u": nach der Adresse steht mehr als ein Leerzeichen; ein Befehl beginnt genau beim "
              u"fünften Zeichen");
    if (tabulator.anzahl > 0)
        hinweise.push_back(u"Zeile " + zahl(tabulator.zeile) + u" (" + tabulator.text + u")"
            + weitere(tabulator)
            + u": ein Tabulator vor dem Operanden; der Rechner erlaubt davor nur Leerzeichen und "
              u"meldet einen Fehler");
    if (kommentar.anzahl > 0)
        hinweise.push_back(u"Zeile " + zahl(kommentar.zeile) + u" (" + kommentar.text + u")"
            + weitere(kommentar)
            + u": ein Kommentar nach dem Operanden; der Rechner liest ihn als Teil der Zahl und "
              u"meldet einen Fehler");
    if (leerAmEnde.anzahl > 0)
        hinweise.push_back(u"Zeile " + zahl(leerAmEnde.zeile) + u" (" + leerAmEnde.text + u")"
            + weitere(leerAmEnde)
            + u" endet mit einem Leerzeichen; der Rechner liest es als Teil der Zahl und meldet "
              u"einen Fehler");
    if (jenseits.anzahl > 0)
        hinweise.push_back(u"Zeile " + zahl(jenseits.zeile) + u": " + jenseits.text
            + u", aber die Liste endet bei Zelle " + maschine::Dreistellig(std::int32_t(zellen) - 1)
            + u"; der Rechner ändert dann nichts" + ebenso(jenseits.anzahl - 1));
    if (ausfuehrbar && !mitStop)
        hinweise.push_back(u"keine Zeile enthält STOP; der Rechner hält nur bei STOP an");
    return hinweise;
}

} // namespace uxa::pruefung
