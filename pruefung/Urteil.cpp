// SPDX-License-Identifier: GPL-3.0-or-later
#include "pruefung/Urteil.h"

#include <algorithm>
#include <string>

namespace uxa::pruefung {

namespace {

// The digits and the minus sign are ASCII, so widening each char to one UTF-16 unit gives the
// right text.
Text zahl(std::int64_t n)
{
    const std::string s = std::to_string(n);
    return Text(s.begin(), s.end());
}

bool enthaelt(const std::vector<Text>& liste, const Text& text)
{
    return std::find(liste.begin(), liste.end(), text) != liste.end();
}

// Takes a range instead of a list, so that NieAusgefuehrt can leave out the last name and
// KurzeListe can stop after the first few without copying. An empty range gives an empty text.
Text verbunden(std::vector<Text>::const_iterator von, std::vector<Text>::const_iterator bis,
    TextSicht zwischen)
{
    Text t;
    for (auto it = von; it != bis; ++it) {
        if (it != von)
            t += zwischen;
        t += *it;
    }
    return t;
}

// The letters in lower case, as far as the verdict words and details need it: ASCII and the
// Latin-1 letters (the umlauts).
char16_t klein(char16_t c)
{
    // 0xD7 is the multiplication sign, which sits among the Latin-1 capitals but has no lower
    // case. The other letters lie 0x20 below their small form: Ä is 0xC4 and becomes 0xE4.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return char16_t(c + 0x20);
    return c;
}

Text ausgegeben(const Laufergebnis& e)
{
    return KurzeListe(e.ausgaben, e.ausgabenGesamt);
}

} // namespace

Text Wort(Urteil urteil)
{
    switch (urteil) {
    case Urteil::Bestanden:
        return u"ok";
    case Urteil::Falsch:
        return u"falsch";
    case Urteil::BefehlFehlt:
        return u"Befehl fehlt";
    case Urteil::NichtAngehalten:
        return u"hält nicht";
    case Urteil::Endlosschleife:
        return u"Endlosschleife";
    case Urteil::Meldung:
        return u"Meldung";
    case Urteil::Verboten:
        return u"verboten";
    case Urteil::Leer:
        return u"leer";
    case Urteil::KeineListe:
        return u"keine Liste";
    case Urteil::NichtGelesen:
        return u"nicht gelesen";
    }
    // The switch has no default, so a compiler can warn when a new verdict has no word yet.
    return Text();
}

bool NichtGelaufen(Urteil urteil)
{
    return urteil == Urteil::Leer || urteil == Urteil::KeineListe || urteil == Urteil::NichtGelesen;
}

Fallergebnis Beurteile(const Fall& fall, Laufergebnis lauf, const std::vector<Text>& verboten,
    const std::vector<Text>& verlangt, bool startfehler)
{
    Fallergebnis f;
    // Walks the run's list and not the key's, so the mnemonic named is the first in the run's
    // order, however the key sorts its forbidden ones.
    for (const Text& befehl : lauf.befehle) {
        if (enthaelt(verboten, befehl)) {
            f.verbotenerBefehl = befehl;
            break;
        }
    }
    for (const Text& befehl : verlangt) {
        if (!enthaelt(lauf.befehle, befehl))
            f.fehlendeBefehle.push_back(befehl);
    }
    // The order of these branches is the order of precedence. A run that executed a forbidden
    // instruction and also showed a report stops at the first branch and is Verboten; moving a
    // branch changes verdicts and points.
    if (!f.verbotenerBefehl.empty()) {
        f.urteil = Urteil::Verboten;
    } else if (startfehler || !lauf.meldungen.empty()) {
        f.urteil = Urteil::Meldung;
    } else if (lauf.endlos) {
        f.urteil = Urteil::Endlosschleife;
    } else if (!lauf.angehalten) {
        f.urteil = Urteil::NichtAngehalten;
    } else if (!f.fehlendeBefehle.empty()) {
        f.urteil = Urteil::BefehlFehlt;
    } else {
        f.urteil = ErsterUnterschied(lauf.ausgaben, lauf.ausgabenGesamt, fall.erwartet).empty()
            ? Urteil::Bestanden
            : Urteil::Falsch;
    }
    // Only the verdict's own detail names them.
    if (f.urteil != Urteil::BefehlFehlt)
        f.fehlendeBefehle.clear();
    // From here on the run is read through f.lauf, since lauf has been moved from. Einzelheit
    // reads the run, the verdict and both mnemonic fields out of f, so it has to come after all of
    // them are set.
    f.lauf = std::move(lauf);
    f.punkte = f.urteil == Urteil::Bestanden ? fall.punkte : 0;
    // A run that could not start has its report only with the caller.
    if (!startfehler)
        f.einzelheit = Einzelheit(fall, f);
    return f;
}

Text NieAusgefuehrt(const std::vector<Text>& befehle)
{
    if (befehle.empty())
        return Text();
    // Begins with the last name because only that one is joined by "und": for JSR_, RTSR and PUSH
    // the range before it gives "JSR_, RTSR", then " und PUSH" follows.
    Text t = befehle.back();
    if (befehle.size() > 1)
        t = verbunden(befehle.begin(), befehle.end() - 1, u", ") + u" und " + t;
    return t + u" nie ausgeführt";
}

Text ErsterUnterschied(
    const std::vector<Text>& ausgaben, std::int64_t gesamt, const std::vector<Text>& erwartet)
{
    const std::size_t gemeinsam = std::min(ausgaben.size(), erwartet.size());
    // Values are compared before the counts, so a wrong value is reported ahead of a missing one:
    // 5 7 against 5 8 9 gives "Ausgabe 2: 7 statt 8", not "Ausgabe 3 fehlt".
    for (std::size_t i = 0; i < gemeinsam; ++i) {
        if (ausgaben[i] != erwartet[i])
            return u"Ausgabe " + zahl(std::int64_t(i + 1)) + u": " + ausgaben[i] + u" statt "
                + erwartet[i];
    }
    // A run keeps only its first outputs; one beyond them is one too many for any key that fits
    // into a file.
    const auto erwartetZahl = std::int64_t(erwartet.size());
    // Counts with gesamt and not with ausgaben.size(), because the list may hold fewer values than
    // the run put out.
    if (gesamt < erwartetZahl)
        return u"Ausgabe " + zahl(gesamt + 1) + u" fehlt";
    if (gesamt > erwartetZahl) {
        const std::size_t i = erwartet.size();
        Text t = u"Ausgabe " + zahl(std::int64_t(i + 1)) + u" ist zu viel";
        // The surplus output may have been counted but not kept; the text then goes without its
        // value.
        if (i < ausgaben.size())
            t += u": " + ausgaben[i];
        return t;
    }
    return Text();
}

Text SchritteText(std::int64_t n)
{
    return n == 1 ? Text(u"1 Phasenschritt") : zahl(n) + u" Phasenschritten";
}

// e.schritt is the later of the two equal states and e.laenge the distance between them, so 11 and
// 6 name the earlier step as 11 - 6 = 5.
Text EndlosText(const Endlosschleife& e)
{
    return u"Endlosschleife: nach Schritt " + zahl(e.schritt)
        + u" steht der Rechner genau wie nach Schritt " + zahl(e.schritt - e.laenge)
        + u" und wiederholt alle " + zahl(e.laenge) + u" Phasenschritte dasselbe";
}

Text MeldungsText(const Meldung& m)
{
    Text t
        = u"Schritt " + zahl(m.schritt) + u" (" + m.phase + u", Zelle " + m.zelle + u"): " + m.text;
    // The window's message for the empty answer does not say why the answer was empty.
    if (m.eingabeFehlte)
        t += u" – READ fand keine Eingabe mehr";
    return t;
}

Text KurzeListe(const std::vector<Text>& werte, std::int64_t gesamt)
{
    constexpr std::size_t Hoechstens = 8;
    if (werte.empty())
        return u"nichts";
    // gesamt decides whether the line is cut. Eight values are all listed; of 300 the first eight
    // appear, then "… (300 Werte)". The min below guards against a list that kept fewer than
    // eight.
    if (gesamt <= std::int64_t(Hoechstens))
        return verbunden(werte.begin(), werte.end(), u", ");
    return verbunden(werte.begin(),
               werte.begin() + std::ptrdiff_t(std::min(Hoechstens, werte.size())), u", ")
        + u", … (" + zahl(gesamt) + u" Werte)";
}

Text Einzelheit(const Fall& fall, const Fallergebnis& f, const Text* startfehler)
{
    const Laufergebnis& e = f.lauf;
    switch (f.urteil) {
    case Urteil::Bestanden:
        return Text();
    case Urteil::Falsch: {
        const Text unterschied = ErsterUnterschied(e.ausgaben, e.ausgabenGesamt, fall.erwartet);
        // With one value on either side the difference says it all.
        if (e.ausgabenGesamt <= 1 && fall.erwartet.size() <= 1)
            return unterschied;
        return unterschied + u" (gab " + ausgegeben(e) + u" aus, erwartet "
            + KurzeListe(fall.erwartet, std::int64_t(fall.erwartet.size())) + u")";
    }
    case Urteil::NichtAngehalten:
        return u"hielt nach " + SchritteText(e.schritte) + u" nicht an (bis dahin ausgegeben: "
            + ausgegeben(e) + u")";
    case Urteil::Endlosschleife:
        // The fallback keeps a result without a recorded loop from reading an empty optional.
        return EndlosText(e.endlos.value_or(Endlosschleife {})) + u" (bis dahin ausgegeben: "
            + ausgegeben(e) + u")";
    case Urteil::Verboten:
        return u"führte den verbotenen Befehl " + f.verbotenerBefehl + u" aus";
    case Urteil::BefehlFehlt:
        return NieAusgefuehrt(f.fehlendeBefehle);
    case Urteil::Meldung: {
        if (startfehler)
            return u"Meldung beim Start: " + *startfehler;
        if (e.meldungen.empty())
            return Text(); // a verdict given without a run to show
        // Only outputs before the first report belong here. The min keeps the range inside the
        // kept values, while davor goes on as the total, so the count stays true even when the
        // list is cut.
        const std::int64_t davor = e.meldungen.front().ausgabenDavor;
        Text dazu = davor == 0 ? Text(u"davor keine Ausgabe")
                               : u"davor ausgegeben: "
                + KurzeListe(
                    std::vector<Text>(e.ausgaben.begin(),
                        e.ausgaben.begin()
                            + std::ptrdiff_t(std::min(std::size_t(davor), e.ausgaben.size()))),
                    davor);
        // The total includes the report spelled out below, hence the minus one: 2 gives "1 weitere
        // Meldung", 5 gives "4 weitere Meldungen".
        if (e.meldungenGesamt == 2)
            dazu += u"; dazu 1 weitere Meldung";
        else if (e.meldungenGesamt > 2)
            dazu += u"; dazu " + zahl(e.meldungenGesamt - 1) + u" weitere Meldungen";
        return u"Meldung in " + MeldungsText(e.meldungen.front()) + u" (" + dazu + u")";
    }
    case Urteil::Leer:
    case Urteil::KeineListe:
    case Urteil::NichtGelesen:
        return Text(); // said once for the file
    }
    return Text();
}

Text MitWort(TextSicht wort, TextSicht einzelheit)
{
    if (einzelheit.empty())
        return Text(wort);
    // The length has to be checked first, since std::equal reads as many units from einzelheit as
    // wort has.
    const bool beginntDamit = einzelheit.size() >= wort.size()
        && std::equal(wort.begin(), wort.end(), einzelheit.begin(),
            [](char16_t a, char16_t b) { return klein(a) == klein(b); });
    if (beginntDamit)
        return Text(einzelheit);
    return Text(wort) + u": " + Text(einzelheit);
}

Pruefergebnis Pruefe(const std::shared_ptr<const maschine::Edition>& edition, TextSicht liste,
    const Schluessel& schluessel, const Grenzen& grenzen)
{
    Pruefergebnis p;
    // The result then looks like that of a key without cases, so a caller tells the two apart by
    // schluessel.fehler.
    if (schluessel.fehler)
        return p;
    // The listing becomes its lines once, for all cases; each run borrows them.
    Laufauftrag auftrag { edition, ZellenDerListe(liste) };
    auftrag.hoechstSchritte = grenzen.schritte;
    auftrag.abbruch = grenzen.abbruch;
    for (const Fall& fall : schluessel.faelle) {
        // Only the inputs change from case to case; the edition, lines, limit and stop flag stay
        // as set above.
        auftrag.eingaben = fall.eingaben;
        Laufergebnis lauf = Laufe(auftrag);
        // Has to come before judging, or a half-finished run would get a verdict. Cases judged
        // earlier stay in the result.
        if (lauf.abgebrochen) {
            p.abgebrochen = true;
            break;
        }
        p.faelle.push_back(
            Beurteile(fall, std::move(lauf), schluessel.verboten, schluessel.verlangt));
    }
    return p;
}

} // namespace uxa::pruefung
