// SPDX-License-Identifier: GPL-3.0-or-later
// The machine on its own, in a program that links nothing but the machine's library and the C++
// standard library: no Qt, as in a browser. It runs each edition's start program as the window
// does (Start, steps, READ answered with 7) and checks the outputs and the end.

#include "maschine/Maschine.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace uxa::maschine;

namespace {

struct Mitschrift : Umgebung {
    std::vector<Text> ausgaben;
    std::vector<Text> berichte;
    int halte = 0;
    void ausgabe(TextSicht wert) override { ausgaben.emplace_back(wert); }
    void bericht(TextSicht text) override { berichte.emplace_back(text); }
    void halt() override { ++halte; }
};

int fehler = 0;

void pruefe(bool gut, const char* was)
{
    if (!gut) {
        std::fprintf(stderr, "maschine_allein: %s\n", was);
        ++fehler;
    }
}

void laufe(const Edition& edition, const std::vector<Text>& erwartet)
{
    Mitschrift umgebung;
    Maschine m(edition, &umgebung);
    m.modus();
    int schritte = 0;
    while (m.zustand().laeuft && schritte < 1000) {
        m.schritt();
        if (m.zustand().eingabeOffen)
            m.eingabe(Text(u"7"));
        ++schritte;
    }
    pruefe(!m.zustand().laeuft, "das Startprogramm hält nicht");
    pruefe(umgebung.ausgaben == erwartet, "andere Ausgaben");
    pruefe(umgebung.berichte.empty(), "eine Meldung");
    pruefe(umgebung.halte == 1, "STOP hielt den Takt nicht genau einmal an");
    // A copy is a machine of its own: stepping it leaves the original as it was.
    Maschine kopie = m;
    pruefe(kopie.zustand() == m.zustand() && kopie.fingerabdruck() == m.fingerabdruck(),
        "die Kopie ist nicht gleich");
    kopie.schritt();
    pruefe(!(kopie.zustand() == m.zustand()), "der Schritt der Kopie änderte nichts");
}

} // namespace

int main()
{
    // Program A reads 7, shows it, adds 2 and shows 9; program B adds 1 three times.
    laufe(Edition::V10(), { u"7", u"9" });
    laufe(Edition::V11(), { u"7", u"9" });
    laufe(Edition::V20(), { u"10" });
    return fehler == 0 ? 0 : 1;
}
