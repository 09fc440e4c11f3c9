// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answer key of an exercise: a plain text with one case per line, the inputs typed into READ's
// dialog in order, then "->", then the outputs the program must show (every value of WRIT, in
// order) before it stops at STOP:
//
//     # Maximum zweier Zahlen
//     3 5     -> 5
//     -2 -7   -> -2
//     "$FF" 0 -> 255
//
// Inputs and outputs are separated by blanks or tabs. An input is a text exactly as typed; one
// that holds a blank, a "#", "->" or a quote, or the empty answer, is written in double quotes
// (a quote inside them doubled: "a""b"). An expected output is a number as the machine reads it
// ("$FF", "+5" and "255" are the same output). "#" begins a comment outside quotes; blank lines
// and comments are ignored. A case with no inputs begins with "->", one that expects no output
// ends with it.
//
// A case is worth one point unless it says otherwise at its end; lines without an arrow name the
// edition the key is written for, the instructions that no case may execute and those that every
// case must execute at least once (an exercise on subroutines is not solved without JSR_):
//
//     # Multiplikation durch wiederholte Addition
//     Ausgabe: 2.0
//     Verboten: MUL_
//     3 4  -> 12
//     0 5  -> 0   (2 Punkte)
//     7 1  -> 7   (1 Punkt)
//
//     # Quadratsumme mit einem Unterprogramm
//     Verlangt: JSR_ RTSR
//
// A case that ends with "(Beispiel)", after its points if it has any, is an example: the exercise
// page (modellrechner-lauf --aufgabenseite) shows it to the students and lets them check their
// listing against it, while every other case stays the teacher's. The runner checks an example
// like any other case.
//
//     3 5   -> 5              (Beispiel)
//     -2 -7 -> -2 (2 Punkte)  (Beispiel)
//     9 1   -> 9
//
// "Ausgabe:", "Verboten:" and "Verlangt:" may be written in any case; a mnemonic after "Verboten:"
// or "Verlangt:" is written as the machine knows it (a "#" inside it, as in LDA#, begins no
// comment), several separated by blanks or commas, and none may be both. A line with an arrow is
// always a case, so every key written before these lines existed still reads the same.
//
// Plain C++ with its standard library, beside the machine: the teachers' runner and a browser page
// read a key by the same rules. Texts are UTF-16, as the machine's.

#include "maschine/Text.h"

#include <optional>
#include <vector>

namespace uxa::pruefung {

using maschine::Text;
using maschine::TextSicht;

struct Fall {
    int zeile = 0; // where it stands in the key, counted from 1
    std::vector<Text> eingaben;
    std::vector<Text> erwartet; // each as the output register shows it ("255", "-2")
    int punkte = 1; // what passing the case is worth on the grade sheet
    bool beispiel = false; // marked "(Beispiel)": shown on the exercise page
};

// The most points a single case may carry.
inline constexpr int MeistePunkte = 1000;

// A line of a key and what is wrong with it, or worth a warning (German).
struct Schluesselfehler {
    int zeile = 0;
    Text text;
};

struct Schluessel {
    std::vector<Fall> faelle;
    std::optional<Text> ausgabe; // the edition the key is written for ("1.0", "1.1", "2.0")
    std::vector<Text> verboten; // mnemonics that no case may execute, each once, in the key's order
    std::vector<Text> verlangt; // mnemonics that every case must execute, each once, in that order
    // Inputs that the machine does not read as a number: READ reports an error there. That may be
    // what the exercise wants, so they are warnings, said before anything runs.
    std::vector<Schluesselfehler> warnungen;
    std::optional<Schluesselfehler> fehler; // the first malformed line; the key is not used then
};

Schluessel LeseSchluessel(TextSicht text);

// A case as a line of a key, quoting only where needed, with its points when they are not one and
// "(Beispiel)" after them for an example (LeseSchluessel reads it as the same case).
Text AlsZeile(const Fall& fall);

} // namespace uxa::pruefung
