// SPDX-License-Identifier: GPL-3.0-or-later
// The machine in the browser page: the same library as in the window and the runner, compiled to
// WebAssembly. The page passes on what a person does (Start/Stop, a step, READ's answer, an edit
// of the listing or a register) and shows what the command changed; the rules are all here.
//
// Texts cross in UTF-16 code units, as the page's fields hold them, so that a lone half of a
// surrogate pair a student pasted reaches the machine unchanged. The page writes a text into the
// buffer that uxa_puffer() hands out and names its length; the machine's texts are read where
// uxa_text() leaves them, uxa_textlaenge() code units long.

#include "lauf/lesen/Dateitext.h"
#include "maschine/Edition.h"
#include "maschine/Maschine.h"
#include "pruefung/Hinweise.h"
#include "pruefung/Schluessel.h"
#include "pruefung/Urteil.h"

#include <emscripten/emscripten.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace uxa::maschine;

namespace {

// What the machine asked of the page during the last command.
struct Seitenumgebung final : Umgebung {
    bool angehalten = false;
    bool pausiert = false;
    bool fortgesetzt = false;
    std::optional<Text> meldung;

    void halt() override { angehalten = true; }
    void pausiereTakt() override { pausiert = true; }
    void setzeTaktFort() override { fortgesetzt = true; }
    void bericht(TextSicht text) override { meldung = Text(text); }

    void leere()
    {
        angehalten = pausiert = fortgesetzt = false;
        meldung.reset();
    }
};

// The steps "Schritt zurück" can undo: a run of a whole lesson at the clock's top speed (five
// phases a second) for five and a half hours. The page's measurement gives what they cost.
constexpr std::size_t GemerkteSchritte = 100000;

Seitenumgebung umgebung;
std::shared_ptr<const Edition> edition;
std::unique_ptr<Maschine> maschine;
Aenderung aenderung;
Text puffer;
Text ausgabe;
uxa::lauf::Dateitext datei;
bool zuGross = false;
std::vector<unsigned char> dateiBytes;

TextSicht eingabeText(int laenge)
{
    return TextSicht(puffer.data(), std::size_t(laenge));
}

const char16_t* gib(TextSicht text)
{
    ausgabe.assign(text);
    return ausgabe.c_str();
}

void vorBefehl()
{
    umgebung.leere();
}

// JSON in UTF-16, for the check's answer.
void jsonText(Text& aus, TextSicht text)
{
    aus += u'"';
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            aus += u'\\';
            aus += c;
        } else if (c < 0x20) {
            static constexpr char16_t Ziffern[] = u"0123456789abcdef";
            aus += u"\\u00";
            aus += Ziffern[c >> 4];
            aus += Ziffern[c & 15];
        } else {
            aus += c;
        }
    }
    aus += u'"';
}

void jsonZahl(Text& aus, std::int64_t n)
{
    const std::string s = std::to_string(n);
    aus.append(s.begin(), s.end());
}

void jsonTexte(Text& aus, const std::vector<Text>& texte)
{
    aus += u'[';
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (i > 0)
            aus += u',';
        jsonText(aus, texte[i]);
    }
    aus += u']';
}

// A case's object up to what became of it: {"zeile", "eingaben", "erwartet" (left open).
void jsonFallbeginn(Text& aus, const uxa::pruefung::Fall& fall)
{
    aus += u"{\"zeile\":";
    jsonZahl(aus, fall.zeile);
    aus += u",\"eingaben\":";
    jsonTexte(aus, fall.eingaben);
    aus += u",\"erwartet\":";
    jsonTexte(aus, fall.erwartet);
}

} // namespace

extern "C" {

// A machine of the edition "1.0", "1.1" or "2.0" (0, 1, 2) as the program starts it.
EMSCRIPTEN_KEEPALIVE int uxa_neu(int edition)
{
    const std::vector<Text> versionen = Edition::versionen();
    if (edition < 0 || std::size_t(edition) >= versionen.size())
        return 0;
    ::edition
        = std::make_shared<const Edition>(*Edition::ausVersion(versionen[std::size_t(edition)]));
    maschine = std::make_unique<Maschine>(::edition, &umgebung);
    maschine->merkeSchritte(GemerkteSchritte);
    aenderung = Aenderung();
    return 1;
}

// A buffer for a text of `laenge` code units from the page.
EMSCRIPTEN_KEEPALIVE char16_t* uxa_puffer(int laenge)
{
    puffer.assign(std::size_t(laenge), u'\0');
    return puffer.data();
}

EMSCRIPTEN_KEEPALIVE int uxa_textlaenge()
{
    return int(ausgabe.size());
}

// The edition's texts: 0 caption, 1 program name, 2 version.
EMSCRIPTEN_KEEPALIVE const char16_t* uxa_editionstext(int welcher)
{
    const Edition& e = maschine->edition();
    return gib(welcher == 0 ? e.titel : welcher == 1 ? e.programm : e.version);
}

EMSCRIPTEN_KEEPALIVE const char16_t* uxa_phasentext(int phase)
{
    return gib(PhasenText(Phase(phase)));
}

// The commands; what each changed and asked of the page is asked for with uxa_aenderung().
EMSCRIPTEN_KEEPALIVE void uxa_modus()
{
    vorBefehl();
    aenderung = maschine->modus();
}

EMSCRIPTEN_KEEPALIVE void uxa_schritt()
{
    vorBefehl();
    aenderung = maschine->schritt();
}

// "Schritt zurück": the machine as before its last step since Start.
EMSCRIPTEN_KEEPALIVE void uxa_zurueck()
{
    vorBefehl();
    aenderung = maschine->schrittZurueck();
}

// READ's answer from the buffer, or "Abbrechen" (ok = 0).
EMSCRIPTEN_KEEPALIVE void uxa_eingabe(int ok, int laenge)
{
    vorBefehl();
    aenderung = maschine->eingabe(ok ? std::optional(Text(eingabeText(laenge))) : std::nullopt);
}

EMSCRIPTEN_KEEPALIVE void uxa_setze_liste(int laenge)
{
    vorBefehl();
    aenderung = maschine->setzeListe(eingabeText(laenge));
}

// A person's edit: `anzahl` lines from `von` on became the buffer's lines (joined by "\n"; none
// when `neueZahl` is 0).
EMSCRIPTEN_KEEPALIVE void uxa_ersetze_zellen(int von, int anzahl, int neueZahl, int laenge)
{
    vorBefehl();
    std::vector<Text> neue;
    if (neueZahl > 0) {
        const TextSicht text = eingabeText(laenge);
        std::size_t anfang = 0;
        for (;;) {
            const std::size_t ende = text.find(u'\n', anfang);
            neue.emplace_back(
                text.substr(anfang, ende == TextSicht::npos ? TextSicht::npos : ende - anfang));
            if (ende == TextSicht::npos)
                break;
            anfang = ende + 1;
        }
    }
    maschine->ersetzeZellen(std::size_t(von), std::size_t(anzahl), std::move(neue));
    aenderung = Aenderung();
}

// A person's typing: the field shows it already, the machine takes it.
EMSCRIPTEN_KEEPALIVE void uxa_tippe_register(int r, int laenge)
{
    vorBefehl();
    maschine->tippeRegister(Register(r), Text(eingabeText(laenge)));
    aenderung = Aenderung();
}

EMSCRIPTEN_KEEPALIVE void uxa_tippe_dekodierung(int laenge)
{
    vorBefehl();
    maschine->tippeDekodierung(Text(eingabeText(laenge)));
    aenderung = Aenderung();
}

// What the last command changed: 0 the registers written (a bit each), 1 and 2 the cells written
// (from, up to excluded), 3 the listing replaced, 4 the mark set, 5 the decode display (0 same,
// 1 emptied, 2 lines appended, 3 anew), 6 the phase, 7 the buttons; what it asked of the page:
// 8 the clock to stop, 9 the clock to pause, 10 the clock to go on, 11 a report.
EMSCRIPTEN_KEEPALIVE int uxa_aenderung(int welche)
{
    switch (welche) {
    case 0:
        return aenderung.register_;
    case 1:
        return aenderung.zellenVon;
    case 2:
        return aenderung.zellenBis;
    case 3:
        return aenderung.listeErsetzt;
    case 4:
        return aenderung.markiert;
    case 5:
        return int(aenderung.dekodierung);
    case 6:
        return aenderung.phase;
    case 7:
        return aenderung.knoepfe;
    case 8:
        return umgebung.angehalten;
    case 9:
        return umgebung.pausiert;
    case 10:
        return umgebung.fortgesetzt;
    case 11:
        return umgebung.meldung.has_value();
    default:
        return 0;
    }
}

EMSCRIPTEN_KEEPALIVE const char16_t* uxa_bericht()
{
    return gib(umgebung.meldung.value_or(Text()));
}

// The state: 0 the phase, 1 the step button enabled, 2 running, 3 the marked cell, 4 READ waits,
// 5 the number of lines of the listing, 6 the steps kept for going back.
EMSCRIPTEN_KEEPALIVE int uxa_zustand(int welcher)
{
    const Zustand& z = maschine->zustand();
    switch (welcher) {
    case 0:
        return int(z.phase);
    case 1:
        return z.schrittAn;
    case 2:
        return z.laeuft;
    case 3:
        return z.markiert;
    case 4:
        return z.eingabeOffen;
    case 5:
        return int(z.zellen.size());
    case 6:
        return int(maschine->schritteZurueck());
    default:
        return 0;
    }
}

EMSCRIPTEN_KEEPALIVE const char16_t* uxa_register(int r)
{
    return gib(maschine->zustand().text(Register(r)));
}

EMSCRIPTEN_KEEPALIVE const char16_t* uxa_zelle(int i)
{
    return gib(maschine->zustand().zellen.at(std::size_t(i)));
}

// The whole listing, its lines joined by "\n".
EMSCRIPTEN_KEEPALIVE const char16_t* uxa_liste()
{
    ausgabe.clear();
    const std::vector<Text>& zellen = maschine->zustand().zellen;
    for (std::size_t i = 0; i < zellen.size(); ++i) {
        if (i > 0)
            ausgabe += u'\n';
        ausgabe += zellen[i];
    }
    return ausgabe.c_str();
}

EMSCRIPTEN_KEEPALIVE const char16_t* uxa_dekodierung()
{
    return gib(maschine->zustand().dekodierung);
}

// A listing file's bytes (in the buffer the page got from uxa_bytepuffer), read by the runner's
// rules (lauf/lesen/Dateitext.h): 0 a listing, whose text uxa_dateitext() gives; 1 nothing but
// blanks; 2 no listing, whose kind uxa_dateitext() gives; 3 too large.
EMSCRIPTEN_KEEPALIVE unsigned char* uxa_bytepuffer(int laenge)
{
    dateiBytes.assign(std::size_t(laenge), 0);
    return dateiBytes.data();
}

EMSCRIPTEN_KEEPALIVE int uxa_lies_datei(double groesse)
{
    datei = uxa::lauf::Dateitext();
    zuGross = groesse > double(uxa::lauf::GroessteDatei);
    if (!zuGross) {
        datei = uxa::lauf::DateitextAus(
            std::string_view(reinterpret_cast<const char*>(dateiBytes.data()), dateiBytes.size()));
    }
    dateiBytes = {};
    return zuGross ? 3 : int(datei.inhalt);
}

EMSCRIPTEN_KEEPALIVE const char16_t* uxa_dateitext()
{
    return gib(datei.inhalt == uxa::lauf::Inhalt::KeineListe ? datei.art : datei.text);
}

// The cases of an exercise's key (in the buffer), for the exercise page to show its examples:
// read by the runner's own reader, so that the page never reads a key by rules of its own.
//   {"fehler": null or "Zeile 3: …", "faelle": [{"zeile": 3, "eingaben": ["3", "5"],
//    "erwartet": ["5"], "punkte": 1}]}
EMSCRIPTEN_KEEPALIVE const char16_t* uxa_beispiele(int laenge)
{
    const uxa::pruefung::Schluessel schluessel = uxa::pruefung::LeseSchluessel(eingabeText(laenge));
    ausgabe = u"{\"fehler\":";
    if (schluessel.fehler) {
        Text text = u"Zeile ";
        jsonZahl(text, schluessel.fehler->zeile);
        jsonText(ausgabe, text + u": " + schluessel.fehler->text);
    } else {
        ausgabe += u"null";
    }
    ausgabe += u",\"faelle\":[";
    if (!schluessel.fehler) {
        for (std::size_t i = 0; i < schluessel.faelle.size(); ++i) {
            const uxa::pruefung::Fall& fall = schluessel.faelle[i];
            if (i > 0)
                ausgabe += u',';
            jsonFallbeginn(ausgabe, fall);
            ausgabe += u",\"punkte\":";
            jsonZahl(ausgabe, fall.punkte);
            ausgabe += u'}';
        }
    }
    ausgabe += u"]}";
    return ausgabe.c_str();
}

// The check of an exercise page: the buffer holds an answer key, `schluesselLaenge` code units,
// and right after it a listing, `listenLaenge` code units. Every case of the key runs on a bare
// machine of the page's edition (the window's machine is not touched), at most `grenze` phase
// steps, and is judged by the runner's own rules (pruefung/). The answer is a JSON text:
//   {"fehler": null or what is wrong with the key (German),
//    "faelle": [{"zeile", "eingaben", "erwartet", "ausgaben", "ausgabenGesamt", "urteil",
//                "einzelheit", "schritte", "punkte"}, …], "hinweise": […]}
// with the verdict's word and detail as the runner writes them, and its hints to the listing.
EMSCRIPTEN_KEEPALIVE const char16_t* uxa_pruefe(
    int schluesselLaenge, int listenLaenge, double grenze)
{
    using namespace uxa::pruefung;
    const TextSicht text = eingabeText(schluesselLaenge + listenLaenge);
    const Schluessel schluessel = LeseSchluessel(text.substr(0, std::size_t(schluesselLaenge)));
    std::optional<Text> fehler;
    if (schluessel.fehler) {
        const std::string zeile = std::to_string(schluessel.fehler->zeile);
        fehler = u"Zeile " + Text(zeile.begin(), zeile.end()) + u": " + schluessel.fehler->text;
    } else if (schluessel.faelle.empty()) {
        fehler = u"der Schlüssel enthält keinen Fall (Eingaben -> Ausgaben)";
    } else if (schluessel.ausgabe && *schluessel.ausgabe != ::edition->version) {
        fehler = u"der Schlüssel gilt für Ausgabe " + *schluessel.ausgabe
            + u", diese Seite ist Ausgabe " + ::edition->version;
    }
    const TextSicht liste = text.substr(std::size_t(schluesselLaenge));
    // A listing of nothing but blanks does not run, as a file of them does not in the runner:
    // in place of an empty listing the edition's start listing would run, and might even pass.
    const bool leer = uxa::lauf::NurLeerraum(liste);
    Pruefergebnis p;
    if (!fehler && leer) {
        Fallergebnis f;
        f.urteil = Urteil::Leer;
        p.faelle.assign(schluessel.faelle.size(), f);
    } else if (!fehler) {
        Grenzen grenzen;
        // A limit that is no count of steps leaves the runner's default.
        if (grenze >= 0 && grenze <= 1e15)
            grenzen.schritte = std::int64_t(grenze);
        p = Pruefe(::edition, liste, schluessel, grenzen);
    }
    Text& aus = ausgabe;
    aus.assign(u"{\"fehler\":");
    if (fehler)
        jsonText(aus, *fehler);
    else
        aus += u"null";
    aus += u",\"faelle\":[";
    for (std::size_t i = 0; i < p.faelle.size(); ++i) {
        const Fall& fall = schluessel.faelle[i];
        const Fallergebnis& f = p.faelle[i];
        if (i > 0)
            aus += u',';
        jsonFallbeginn(aus, fall);
        aus += u",\"ausgaben\":";
        jsonTexte(aus, f.lauf.ausgaben);
        aus += u",\"ausgabenGesamt\":";
        jsonZahl(aus, f.lauf.ausgabenGesamt);
        aus += u",\"urteil\":";
        jsonText(aus, Wort(f.urteil));
        aus += u",\"einzelheit\":";
        jsonText(aus, f.einzelheit);
        aus += u",\"schritte\":";
        jsonZahl(aus, f.lauf.schritte);
        aus += u",\"punkte\":";
        jsonZahl(aus, f.punkte);
        aus += u'}';
    }
    // The hints are the runner's to the listing, whatever became of the key.
    aus += u"],\"hinweise\":";
    jsonTexte(aus, leer ? std::vector<Text>() : Hinweise(liste, *::edition));
    aus += u'}';
    return aus.c_str();
}

// The bytes the machine holds on its heap now, for the page's memory measurement.
EMSCRIPTEN_KEEPALIVE int uxa_belegt()
{
    return int(mallinfo().uordblks);
}

} // extern "C"
