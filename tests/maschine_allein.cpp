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

// A listing run many times is handed back as it was set: each cell the machine wrote (cell 5,
// twice, and cell 7) with its first text, every other line untouched.
void urtexte()
{
    const std::vector<Text> liste = ZellenAusText(u"000 LDA_ 5\n001 ADD_ 6\n002 STO_ 5\n"
                                                  u"003 STO_ 5\n004 STO_ 7\n005 1\n006 1\n"
                                                  u"007 0\n008 STOP\n");
    Maschine m(Edition::V20());
    m.setzeZellen(liste);
    m.merkeUrtexte();
    m.modus();
    for (int i = 0; i < 200 && m.zustand().laeuft; ++i)
        m.schritt();
    pruefe(!m.zustand().laeuft, "das Programm der ersten Texte hält nicht");
    pruefe(m.zustand().zellen[5] == u"005 2", "STO_ schrieb nicht in Zelle 5");
    pruefe(m.urtexte() && m.urtexte()->size() == 2 && m.urtexte()->at(5) == u"005 1"
            && m.urtexte()->at(7) == u"007 0",
        "die ersten Texte sind nicht die der geschriebenen Zellen");
    pruefe(m.gibZellen() == liste, "die Liste kam nicht zurück, wie sie gesetzt war");

    // A person's edit makes the listing another: no first texts are kept for it.
    Maschine n(Edition::V20());
    n.setzeZellen(liste);
    n.merkeUrtexte();
    n.ersetzeZellen(1, 1, { Text(u"001 ADD_ 5") });
    pruefe(n.urtexte() == nullptr, "eine Bearbeitung ließ die ersten Texte stehen");
}

} // namespace

int main()
{
    // Program A reads 7, shows it, adds 2 and shows 9; program B adds 1 three times.
    laufe(Edition::V10(), { u"7", u"9" });
    laufe(Edition::V11(), { u"7", u"9" });
    laufe(Edition::V20(), { u"10" });
    urtexte();
    return fehler == 0 ? 0 : 1;
}
