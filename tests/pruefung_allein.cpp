// SPDX-License-Identifier: GPL-3.0-or-later
// The check's library on its own, in a program that links nothing but it, the machine and the C++
// standard library: no Qt, as in a browser. It reads answer keys as a teacher writes them, with
// their mistakes, and writes cases back as key lines. (tst_abgaben reads many more keys through
// the runner, which uses this library.)

#include "pruefung/Schluessel.h"

#include <cstdio>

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
    // Examples: "(Beispiel)" at the end, after the points, in any case and with blanks inside its
    // brackets; written back after the points, it reads as the same case.
    {
        const Schluessel b = LeseSchluessel(u"3 5 -> 5 (Beispiel)\n"
                                            u"-2 -7 -> -2 (2 Punkte) (beispiel)\n"
                                            u"9 1 -> 9 ( BEISPIEL )\n"
                                            u"1 -> 1\n");
        pruefe(
            !b.fehler && b.faelle.size() == 4, "ein Schlüssel mit Beispielen gilt als fehlerhaft");
        if (b.faelle.size() == 4) {
            pruefe(b.faelle[0].beispiel && b.faelle[1].beispiel && b.faelle[2].beispiel
                    && !b.faelle[3].beispiel,
                "Beispiele falsch erkannt");
            pruefe(b.faelle[1].punkte == 2 && b.faelle[1].erwartet == std::vector<Text> { u"-2" },
                "Punkte oder Ausgaben eines Beispiels falsch");
            pruefe(AlsZeile(b.faelle[1]) == u"-2 -7 -> -2 (2 Punkte) (Beispiel)",
                "AlsZeile eines Beispiels");
            pruefe(AlsZeile(b.faelle[3]) == u"1 -> 1", "AlsZeile ohne Beispiel");
            const Schluessel wieder = LeseSchluessel(AlsZeile(b.faelle[1]));
            pruefe(wieder.faelle.size() == 1 && wieder.faelle[0].beispiel
                    && wieder.faelle[0].punkte == 2
                    && wieder.faelle[0].erwartet == b.faelle[1].erwartet,
                "ein Beispiel liest sich nicht als derselbe Fall");
        }
    }

    // "a" is no number: a warning, the key still counts.
    pruefe(LeseSchluessel(u"a -> 1").warnungen.size() == 1, "keine Warnung für „a“");

    // A teacher's mistakes, each with its line and its German reason.
    struct Fehlerfall {
        const char16_t* schluessel;
        int zeile;
        const char16_t* text;
    };
    const char16_t* const Beispielform = u"ein Beispiel endet mit „(Beispiel)“, nach den Punkten, "
                                         u"etwa „3 5 -> 5 (Beispiel)“ oder „3 5 -> 5 (2 Punkte) "
                                         u"(Beispiel)“";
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
        // "(Beispiel)" before the points, twice, misspelt or without its brackets.
        { u"1 -> 1\n1 -> 1 (Beispiel) (2 Punkte)\n", 2, Beispielform },
        { u"1 -> 1 (Beispiel) (Beispiel)\n", 1, Beispielform },
        { u"1 -> 1 (Beispiele)\n", 1, Beispielform },
        { u"1 -> 1 Beispiel\n", 1, Beispielform },
    };
    for (const Fehlerfall& f : faelle) {
        const Schluessel k = LeseSchluessel(f.schluessel);
        pruefe(k.fehler && k.fehler->zeile == f.zeile && k.fehler->text == f.text,
            "ein fehlerhafter Schlüssel mit anderem Fehler");
        if (k.fehler && k.fehler->text != f.text)
            std::fprintf(stderr, "  (erwartet für Zeile %d: %s)\n", f.zeile,
                uxa::maschine::AlsUtf8(k.fehler->text).c_str());
    }
    return fehler == 0 ? 0 : 1;
}
