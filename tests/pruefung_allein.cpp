// SPDX-License-Identifier: GPL-3.0-or-later
// The check's library on its own, in a program that links nothing but it, the machine and the C++
// standard library: no Qt, as in a browser. It reads answer keys as a teacher writes them, with
// their mistakes, and writes cases back as key lines; and it checks listings against keys through
// the one entry point, with every verdict and its detail. (tst_abgaben and tst_lauf check many
// more through the runner, which uses this library.)

#include "maschine/Edition.h"
#include "pruefung/Schluessel.h"
#include "pruefung/Urteil.h"

#include <atomic>
#include <cstdio>
#include <memory>

using namespace uxa::pruefung;

namespace {

int fehler = 0;

void pruefe(bool gut, const char* was)
{
    if (!gut) {
        std::fprintf(stderr, "pruefung_allein: %s\n", was);
        ++fehler;
    }
}

std::shared_ptr<const uxa::maschine::Edition> ausgabe(const char16_t* version)
{
    return std::make_shared<const uxa::maschine::Edition>(
        *uxa::maschine::Edition::ausVersion(version));
}

// Multiplication by repeated addition (beispiele/multiplikation.txt): the counter in cell 018 is
// written by every run, so the cases show whether each run gets the listing as it was given.
constexpr const char16_t* Multiplikation = u"000 READ\n001 STO_ 17\n002 READ\n003 STO_ 18\n"
                                           u"004 LDA# 0\n005 CMP_ 18\n006 BZE_ 14\n007 ADD_ 17\n"
                                           u"008 STO_ 19\n009 LDA_ 18\n010 SUB_ 20\n011 STO_ 18\n"
                                           u"012 LDA_ 19\n013 BPL_ 7\n014 WRIT\n015 STOP\n016\n"
                                           u"017\n018\n019\n020 1\n";

struct Erwartung {
    Urteil urteil;
    const char16_t* einzelheit;
    int punkte;
};

void vergleiche(const Pruefergebnis& p, const std::vector<Erwartung>& erwartet, const char* was)
{
    if (p.faelle.size() != erwartet.size()) {
        std::fprintf(stderr, "pruefung_allein: %s: %zu Fälle statt %zu\n", was, p.faelle.size(),
            erwartet.size());
        ++fehler;
        return;
    }
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        const Fallergebnis& f = p.faelle[i];
        if (f.urteil != erwartet[i].urteil || f.einzelheit != erwartet[i].einzelheit
            || f.punkte != erwartet[i].punkte) {
            std::fprintf(stderr, "pruefung_allein: %s, Fall %zu: „%s“, „%s“, %d Punkte\n", was,
                i + 1, uxa::maschine::AlsUtf8(Wort(f.urteil)).c_str(),
                uxa::maschine::AlsUtf8(f.einzelheit).c_str(), f.punkte);
            ++fehler;
        }
    }
}

// The one entry point, each verdict with its detail and its points, on the bare machine.
void pruefeListen()
{
    const auto v20 = ausgabe(u"2.0");
    Grenzen grenzen;
    grenzen.schritte = 2000;

    // Every case gets the listing as it was given: the second and third case would see the
    // counter the first left in cell 018 if the runs shared what they wrote.
    vergleiche(
        Pruefe(v20, Multiplikation,
            LeseSchluessel(u"6 7 -> 42\n5 0 -> 0 (2 Punkte)\n6 7 -> 42\n3 1 -> 4 (3 Punkte)\n"
                           u"6 7 -> 42 7\n-> 0\n"),
            grenzen),
        {
            { Urteil::Bestanden, u"", 1 },
            { Urteil::Bestanden, u"", 2 },
            { Urteil::Bestanden, u"", 1 },
            { Urteil::Falsch, u"Ausgabe 1: 3 statt 4", 0 },
            { Urteil::Falsch, u"Ausgabe 2 fehlt (gab 42 aus, erwartet 42, 7)", 0 },
            { Urteil::Meldung,
                u"Meldung in Schritt 3 (Befehl ausführen, Zelle 000): '' ist kein gültiger "
                u"Integerwert. – READ fand keine Eingabe mehr (davor keine Ausgabe; dazu 6 "
                u"weitere Meldungen)",
                0 },
        },
        "Multiplikation");

    // The chain of verdicts: a forbidden instruction before all, a required one missing only in a
    // run that stopped.
    vergleiche(Pruefe(v20, Multiplikation, LeseSchluessel(u"Verboten: CMP_\n6 7 -> 42\n"), grenzen),
        { { Urteil::Verboten, u"führte den verbotenen Befehl CMP_ aus", 0 } }, "Verboten");
    vergleiche(
        Pruefe(v20, Multiplikation, LeseSchluessel(u"Verlangt: MUL_ JSR_\n6 7 -> 42\n"), grenzen),
        { { Urteil::BefehlFehlt, u"MUL_ und JSR_ nie ausgeführt", 0 } }, "Verlangt");

    // A loop that never ends, found at its first repeat; one that only runs long, at the limit.
    vergleiche(Pruefe(v20, u"000 JMP_ 0\n", LeseSchluessel(u"-> 1\n"), grenzen),
        { { Urteil::Endlosschleife,
            u"Endlosschleife: nach Schritt 5 steht der Rechner genau wie nach Schritt 2 und "
            u"wiederholt alle 3 Phasenschritte dasselbe (bis dahin ausgegeben: nichts)",
            0 } },
        "Endlosschleife");
    grenzen.schritte = 40;
    vergleiche(
        Pruefe(v20, u"000 LDA_ 5\n001 ADD_ 6\n002 STO_ 5\n003 JMP_ 0\n004 STOP\n005 0\n006 1\n",
            LeseSchluessel(u"-> 1\n"), grenzen),
        { { Urteil::NichtAngehalten,
            u"hielt nach 40 Phasenschritten nicht an (bis dahin ausgegeben: nichts)", 0 } },
        "hält nicht");

    // A key with an error runs nothing; a check stopped from outside keeps what was done.
    vergleiche(Pruefe(v20, Multiplikation, LeseSchluessel(u"1 -> x\n"), grenzen), {}, "Fehler");
    std::atomic<bool> halt { true };
    grenzen.abbruch = &halt;
    const Pruefergebnis gestoppt
        = Pruefe(v20, Multiplikation, LeseSchluessel(u"6 7 -> 42\n"), grenzen);
    pruefe(gestoppt.abgebrochen && gestoppt.faelle.empty(), "ein abgebrochener Lauf zählt");

    // The word once, however the detail begins.
    pruefe(MitWort(u"falsch", u"Ausgabe 1: 3 statt 6") == u"falsch: Ausgabe 1: 3 statt 6"
            && MitWort(u"Meldung", u"Meldung in Schritt 6") == u"Meldung in Schritt 6"
            && MitWort(u"ok", u"") == u"ok",
        "MitWort");
}

} // namespace

int main()
{
    // A key with all its kinds of lines, CR LF line ends, a comment, quotes, points.
    const Schluessel s = LeseSchluessel(u"# Quadratsumme\r\nAusgabe: 2.0\r\n"
                                        u"verlangt: jsr_, RTSR # ein Unterprogramm\r\n"
                                        u"Verboten: MUL_\r\n"
                                        u"3 4 -> 25\r\n"
                                        u"\"$FF\" \"a b\" -> $10 (2 Punkte)\r\n"
                                        u"-> \r\n");
    pruefe(!s.fehler, "ein guter Schlüssel gilt als fehlerhaft");
    pruefe(s.ausgabe == Text(u"2.0"), "die Ausgabe fehlt");
    pruefe(s.verlangt == std::vector<Text> { u"JSR_", u"RTSR" }, "Verlangt falsch gelesen");
    pruefe(s.verboten == std::vector<Text> { u"MUL_" }, "Verboten falsch gelesen");
    pruefe(s.faelle.size() == 3, "nicht drei Fälle");
    if (s.faelle.size() == 3) {
        pruefe(s.faelle[1].zeile == 6 && s.faelle[1].punkte == 2, "Zeile oder Punkte falsch");
        pruefe(s.faelle[1].eingaben == std::vector<Text> { u"$FF", u"a b" },
            "Eingaben in Anführungszeichen falsch gelesen");
        // Outputs as the output register shows them.
        pruefe(s.faelle[1].erwartet == std::vector<Text> { u"16" }, "$10 ist nicht 16");
        pruefe(AlsZeile(s.faelle[1]) == u"$FF \"a b\" -> 16 (2 Punkte)", "AlsZeile");
        pruefe(s.faelle[2].eingaben.empty() && s.faelle[2].erwartet.empty(), "leerer Fall");
        // A case written back reads as the same case.
        const Schluessel wieder = LeseSchluessel(AlsZeile(s.faelle[1]));
        pruefe(wieder.faelle.size() == 1 && wieder.faelle[0].eingaben == s.faelle[1].eingaben
                && wieder.faelle[0].punkte == 2,
            "AlsZeile liest sich nicht als derselbe Fall");
    }
    // "a" is no number: a warning, the key still counts.
    pruefe(LeseSchluessel(u"a -> 1").warnungen.size() == 1, "keine Warnung für „a“");

    // A teacher's mistakes, each with its line and its German reason.
    struct Fehlerfall {
        const char16_t* schluessel;
        int zeile;
        const char16_t* text;
    };
    const Fehlerfall faelle[] = {
        { u"1 -> 1\n3 4\n", 2, u"„->“ fehlt zwischen den Eingaben und den erwarteten Ausgaben" },
        { u"Ausgabe 1.1\n", 1, u"nach „Ausgabe“ fehlt der Doppelpunkt („Ausgabe: 1.1“)" },
        { u"1 -> x\n", 1, u"die erwartete Ausgabe „x“ ist keine Zahl" },
        { u"1 -> 1 (2 Punkte\n", 1,
            u"die Punkte eines Falls stehen in Klammern am Zeilenende, etwa „(2 Punkte)“" },
        { u"1 -> 1 (1001 Punkte)\n", 1, u"mehr als 1000 Punkte für einen Fall" },
        { u"Ausgabe: 1.0\nVerboten: BMI_\n", 2, u"„BMI_“ gibt es in Ausgabe 1.0 nicht" },
        { u"Verboten: MUL_\nVerlangt: mul_\n", 2, u"„mul_“ ist zugleich verboten und verlangt" },
        { u"\"a -> 1\n", 1, u"das Anführungszeichen wird nicht geschlossen" },
    };
    for (const Fehlerfall& f : faelle) {
        const Schluessel k = LeseSchluessel(f.schluessel);
        pruefe(k.fehler && k.fehler->zeile == f.zeile && k.fehler->text == f.text,
            "ein fehlerhafter Schlüssel mit anderem Fehler");
        if (k.fehler && k.fehler->text != f.text)
            std::fprintf(stderr, "  (erwartet für Zeile %d: %s)\n", f.zeile,
                uxa::maschine::AlsUtf8(k.fehler->text).c_str());
    }

    pruefeListen();
    return fehler == 0 ? 0 : 1;
}
