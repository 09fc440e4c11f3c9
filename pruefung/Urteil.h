// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What became of a case, judged once, and said in German: the verdict, the detail of a case that
// failed, the points. The teachers' runner and a browser page judge by these rules alone.

#include "pruefung/Lauf.h"
#include "pruefung/Schluessel.h"

#include <cstdint>
#include <vector>

namespace uxa::pruefung {

// How a hand-in fared in one case. The first seven judge a run; the last three a file that did not
// run at all, and then every case of the file has that verdict. When several apply to one run,
// the first in this chain wins:
//   verboten > Meldung > Endlosschleife > hält nicht > Befehl fehlt > falsch > ok
// A forbidden instruction makes the answer void whatever it printed; a report is the machine's
// own word on what went wrong; a loop that provably never ends says more than a run that merely
// reached the step limit. A required instruction is missing for certain only in a run that ended
// properly: one that did not stop, or was derailed by a report, may simply not have reached it
// yet, and then what stopped it is the better news. A run that ended without it has not solved the
// exercise, whatever it printed, as with a forbidden one; only a run that stopped properly and did
// what the exercise asks can have wrong outputs.
enum class Urteil {
    Bestanden, // "ok": stopped at STOP, no report, exactly the expected outputs
    Falsch, // "falsch": stopped properly, other outputs
    BefehlFehlt, // "Befehl fehlt": stopped properly, but never executed an instruction the key
                 // requires
    NichtAngehalten, // "hält nicht": still running at the step limit
    Endlosschleife, // "Endlosschleife": the machine's whole state repeated, it can never stop
    Meldung, // "Meldung": the machine showed an error report (or the window could not start)
    Verboten, // "verboten": the run executed an instruction the key forbids
    Leer, // "leer": nothing but blanks, line ends and a byte-order mark
    KeineListe, // "keine Liste": plainly no text (a word processor's file, an archive)
    NichtGelesen, // "nicht gelesen": the file could not be read
};

// Every verdict in the order of the enum, for the manual page and the tests.
inline constexpr Urteil AlleUrteile[] = { Urteil::Bestanden, Urteil::Falsch, Urteil::BefehlFehlt,
    Urteil::NichtAngehalten, Urteil::Endlosschleife, Urteil::Meldung, Urteil::Verboten,
    Urteil::Leer, Urteil::KeineListe, Urteil::NichtGelesen };

// The word for a verdict, the same in every output of the runner and on the page.
Text Wort(Urteil urteil);
// Whether the verdict is a file's that did not run.
bool NichtGelaufen(Urteil urteil);

// One case, judged: the verdict, what it was judged from, and what it is worth.
struct Fallergebnis {
    Urteil urteil = Urteil::Bestanden;
    Laufergebnis lauf;
    Text verbotenerBefehl; // verboten: the first forbidden mnemonic the run executed
    // Befehl fehlt: the required mnemonics the run never executed, in the key's order.
    std::vector<Text> fehlendeBefehle;
    Text einzelheit; // what went wrong (Einzelheit), empty for a case that passed
    int punkte = 0; // the case's points when it passed, else 0
};

// A run passes when it stops at STOP without a report, has executed every mnemonic in `verlangt`
// and has shown exactly the expected outputs; otherwise the verdict that wins (see Urteil).
// `verboten` are the mnemonics the key forbids. `startfehler`: the run could not start at all
// (the runner's window is missing a picture), which is a report.
Fallergebnis Beurteile(const Fall& fall, Laufergebnis lauf, const std::vector<Text>& verboten,
    const std::vector<Text>& verlangt, bool startfehler = false);

// What a run lacked that did not execute required instructions, for the detail of the verdict
// "Befehl fehlt": "JSR_ nie ausgeführt", "JSR_ und RTSR nie ausgeführt", "JSR_, RTSR und PUSH nie
// ausgeführt". Empty for none.
Text NieAusgefuehrt(const std::vector<Text>& befehle);

// Where the outputs of a wrong run first differ from the expected ones: "Ausgabe 11 fehlt",
// "Ausgabe 3: 7 statt 8", "Ausgabe 4 ist zu viel: 9". Empty when they are the same.
Text ErsterUnterschied(
    const std::vector<Text>& ausgaben, std::int64_t gesamt, const std::vector<Text>& erwartet);

// "1 Phasenschritt", "300 Phasenschritten" (as in "nach …").
Text SchritteText(std::int64_t n);

// A run stopped at the repeat of its state: "Endlosschleife: nach Schritt 11 steht der Rechner
// genau wie nach Schritt 5 und wiederholt alle 6 Phasenschritte dasselbe".
Text EndlosText(const Endlosschleife& endlos);

// A report with where it came: "Schritt 6 (Befehl ausführen, Zelle 001): Division durch Null.";
// for a READ that found no input left, that is said beside the window's own message.
Text MeldungsText(const Meldung& meldung);

// Outputs in one line: a program that loops through WRIT shows thousands, and the line shows the
// first few and how many there were ("nichts" for none).
Text KurzeListe(const std::vector<Text>& werte, std::int64_t gesamt);

// What went wrong in a case that failed, in one line (empty for a case that passed, and for a
// file that did not run, whose reason is said once for the file). `startfehler`: the report of
// a run that could not start.
Text Einzelheit(const Fall& fall, const Fallergebnis& ergebnis, const Text* startfehler = nullptr);

// A verdict's word with what went wrong, the word once: "falsch: Ausgabe 1: 3 statt 6", but
// "Endlosschleife: nach Schritt 11 …" and "Meldung in Schritt 6 …", which begin with it.
Text MitWort(TextSicht wort, TextSicht einzelheit);

// The limits of a check.
struct Grenzen {
    std::int64_t schritte = 100000; // the most phase steps of a case
    // When set, the check stops before the next step once it is true (the user stopped it).
    const std::atomic<bool>* abbruch = nullptr;
};

struct Pruefergebnis {
    // One per case run, in the key's order: fewer than the key has when the check was stopped
    // (the case that was running is left out).
    std::vector<Fallergebnis> faelle;
    bool abgebrochen = false;
};

// The check of a listing against a key: each case run on a bare machine of the edition, from the
// listing's text as pasted into the window, and judged. The one way any caller checks a listing,
// so that one question gets one verdict wherever it is asked. A key with an error is not used:
// no case runs.
Pruefergebnis Pruefe(const std::shared_ptr<const maschine::Edition>& edition, TextSicht liste,
    const Schluessel& schluessel, const Grenzen& grenzen);

} // namespace uxa::pruefung
