// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small German texts that the runner's outputs for a person share.

#include "lauf/pruefung/Lauf.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace uxa::lauf {

// A listing's name for a page a class sees: the file's name without the teacher's folders;
// "Standardeingabe" for "-".
QString Listenname(const QString& datei);

// "1 Phasenschritt", "300 Phasenschritten" (as in "nach …").
QString SchritteText(std::int64_t n);

// A run stopped at the repeat of its state: "Endlosschleife: nach Schritt 11 steht der Rechner
// genau wie nach Schritt 5 und wiederholt alle 6 Phasenschritte dasselbe".
QString EndlosText(const Endlosschleife& endlos);

// How a run ended, for the summary and the film: "angehalten bei STOP nach 42 Phasenschritten",
// "nicht angehalten nach …" or the loop it was stopped in.
QString EndeText(const Ergebnis& e);

// A report with where it came: "Schritt 6 (Befehl ausführen, Zelle 001): Division durch Null.";
// for a READ that found no input left, that is said beside the window's own message.
QString MeldungsText(const Meldung& meldung);

// Outputs in one line: a program that loops through WRIT shows thousands, and the line shows the
// first few and how many there were ("nichts" for none).
QString KurzeListe(const QStringList& werte, std::int64_t gesamt);

} // namespace uxa::lauf
