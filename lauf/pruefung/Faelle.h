// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answer key of an exercise, with Qt's texts for the runner. The key's format, and the one
// reader of it, are in pruefung/Schluessel.h, which a browser page uses as well.

#include "lauf/pruefung/Lauf.h"
#include "pruefung/Schluessel.h"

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

// The most points a single case may carry.
inline constexpr int MeistePunkte = pruefung::MeistePunkte;

// A line of a key and what is wrong with it, or worth a warning (German).
struct Schluesselfehler {
    int zeile = 0;
    QString text;
};

struct Schluessel {
    QList<Fall> faelle;
    std::optional<QString> ausgabe; // the edition the key is written for ("1.0", "1.1", "2.0")
    QStringList verboten; // mnemonics that no case may execute, each once, in the key's order
    QStringList verlangt; // mnemonics that every case must execute, each once, in the key's order
    // Inputs that the machine does not read as a number: READ reports an error there. That may be
    // what the exercise wants, so they are warnings, said before anything runs.
    QList<Schluesselfehler> warnungen;
    std::optional<Schluesselfehler> fehler; // the first malformed line; the key is not used then
};

Schluessel LeseSchluessel(const QString& text);

// A case as a line of a key, quoting only where needed, with its points when they are not one
// (LeseSchluessel reads it as the same case).
QString AlsZeile(const Fall& fall);

// A case, and the cases with the instructions forbidden and required, as the check takes them
// (pruefung::Pruefe).
pruefung::Fall AlsStd(const Fall& fall);
pruefung::Schluessel AlsSchluessel(
    const QList<Fall>& faelle, const QStringList& verboten, const QStringList& verlangt);

} // namespace uxa::lauf
