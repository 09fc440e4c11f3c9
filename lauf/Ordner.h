// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hand-ins named on the command line. A learning platform's bulk download puts each student's
// file into a folder of its own, so a folder is searched through; the files in it that are no
// hand-in are named, so that nobody's work disappears unseen.

#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>

namespace uxa::lauf {

struct Abgaben {
    QStringList dateien; // the hand-ins, in the order in which they are checked
    // Everything in the folders that is not checked, each once with why: a file whose name does
    // not end in ".txt", a folder that cannot be read, a link to a folder (not followed).
    QStringList uebersprungen;
    QStringList ohneAbgabe; // folders that held no hand-in at all
};

// A name that is no folder stays as it is ("-" too), whatever it ends in: a file named explicitly
// is always checked. A folder is searched through, and every regular file in it whose name ends
// in ".txt", in any case, is a hand-in; they follow in the order of their paths, compared as a
// person sorts names ("Abgabe 2" before "Abgabe 10"). Names are written as given, below the
// folder's name as given; names relative to `start` are read from there. A file in a folder that is
// one of `ausser` (canonical paths, each with its reason in German: "der Antwortschlüssel") is
// skipped with that reason: the teacher's own key or model solution may lie beside the hand-ins.
Abgaben SammleAbgaben(
    const QStringList& namen, const QDir& start, const QHash<QString, QString>& ausser = {});

} // namespace uxa::lauf
