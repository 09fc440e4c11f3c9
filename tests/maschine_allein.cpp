// SPDX-License-Identifier: GPL-3.0-or-later
// The machine on its own, in a program that links nothing but the machine's library and the C++
// standard library: no Qt, as in a browser. It runs each edition's start program as the window
// does (Start, steps, READ answered with 7) and checks the outputs and the end.

#include "maschine/Maschine.h"

#include <cstdint>
#include <cstdio>
#include <optional>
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

// A random listing: instructions with every addressing letter, data, numbers in several
// notations, now and then nonsense, so that steps write cells, ask READ and end in reports.
std::vector<Text> zufallsListe(std::uint32_t& x, int zellen)
{
    const auto zufall = [&x](std::uint32_t n) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x % n;
    };
    static const char* const befehle[] = { "LDA", "STO", "ADD", "SUB", "MUL", "DIV", "MOD", "CMP",
        "JMP", "BZE", "BMI", "BNE", "BPL", "JSR" };
    static const char* const einzeln[] = { "READ", "WRIT", "NOOP", "STOP", "RTSR", "PUSH", "PULL" };
    std::vector<Text> liste;
    for (int i = 0; i < zellen; ++i) {
        std::string zeile = (i < 10 ? "00" : "0") + std::to_string(i) + " ";
        const std::uint32_t art = zufall(10);
        if (art < 6) {
            zeile += befehle[zufall(14)];
            zeile += "_#DRT"[zufall(5)];
            zeile += " " + std::to_string(zufall(std::uint32_t(zellen) + 3));
        } else if (art < 8) {
            zeile += einzeln[zufall(7)];
        } else if (art < 9) {
            zeile += std::to_string(int(zufall(600)) - 100);
        } else {
            zeile += "???";
        }
        liste.emplace_back(zeile.begin(), zeile.end());
    }
    return liste;
}

// Going back: each step undone gives exactly the state (and fingerprint) before it, over READ and
// reports, back to the state after Start; stepping on afterwards takes the same path again. A
// person's typing ends the history, and no more steps are kept than asked for.
void zurueck()
{
    std::uint32_t x = 2463534242u;
    const Edition editionen[] = { Edition::V10(), Edition::V11(), Edition::V20() };
    for (const Edition& edition : editionen) {
        for (int programm = 0; programm < 40; ++programm) {
            Mitschrift umgebung;
            Maschine m(edition, &umgebung);
            m.setzeZellen(zufallsListe(x, 23));
            m.merkeSchritte(1000);
            m.modus();
            std::vector<Zustand> vorher;
            std::vector<std::uint64_t> abdruecke;
            const auto vorwaerts = [&](std::size_t schritte) {
                int antwort = 0;
                for (std::size_t s = 0; s < schritte; ++s) {
                    vorher.push_back(m.zustand());
                    abdruecke.push_back(m.fingerabdruck());
                    m.schritt();
                    if (m.zustand().eingabeOffen)
                        m.eingabe(antwort++ % 3 == 2 ? std::nullopt : std::optional(Text(u"5")));
                }
            };
            vorwaerts(150);
            const Zustand ende = m.zustand();
            pruefe(m.schritteZurueck() == 150, "nicht jeder Schritt ist gemerkt");
            for (std::size_t s = vorher.size(); s-- > 0;) {
                m.schrittZurueck();
                pruefe(m.zustand() == vorher[s] && m.fingerabdruck() == abdruecke[s],
                    "ein Schritt zurück gab nicht den Stand davor");
            }
            pruefe(m.schritteZurueck() == 0 && m.schrittZurueck().leer(),
                "nach dem Start ist noch ein Schritt zurück möglich");
            const std::vector<Zustand> erster = std::move(vorher);
            vorher.clear();
            vorwaerts(150);
            pruefe(vorher == erster && m.zustand() == ende,
                "der zweite Weg nach vorn ist ein anderer");
        }
    }

    Maschine m(Edition::V20());
    m.setzeListe(u"000 NOOP\n001 JMP_ 0");
    m.merkeSchritte(4);
    m.modus();
    for (int s = 0; s < 10; ++s)
        m.schritt();
    pruefe(m.schritteZurueck() == 4, "mehr Schritte gemerkt als verlangt");
    m.tippeRegister(Register::Datenregister, Text(u"12"));
    pruefe(m.schritteZurueck() == 0, "Getipptes ließ die gemerkten Schritte stehen");
    m.schritt();
    m.modus();
    pruefe(m.schritteZurueck() == 0, "Stop ließ die gemerkten Schritte stehen");
}

} // namespace

int main()
{
    // Program A reads 7, shows it, adds 2 and shows 9; program B adds 1 three times.
    laufe(Edition::V10(), { u"7", u"9" });
    laufe(Edition::V11(), { u"7", u"9" });
    laufe(Edition::V20(), { u"10" });
    urtexte();
    zurueck();
    return fehler == 0 ? 0 : 1;
}
