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

#include "lauf/Lauf.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace uxa::lauf {

struct Fall {
    int zeile = 0; // where it stands in the key, counted from 1
    QStringList eingaben;
    QStringList erwartet; // each as the output register shows it ("255", "-2")
    int punkte = 1; // what passing the case is worth on the grade sheet
};

// The first malformed line of a key: which line, and what is wrong with it (German).
struct Schluesselfehler {
    int zeile = 0;
    QString text;
};

struct Schluessel {
    QList<Fall> faelle;
    std::optional<Schluesselfehler> fehler; // the key is not used then
};

Schluessel LeseSchluessel(const QString& text);

// A case as a line of a key, quoting only where needed (LeseSchluessel reads it as the same case).
QString AlsZeile(const Fall& fall);

} // namespace uxa::lauf
