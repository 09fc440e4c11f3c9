// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The students behind the files of a class's download: who handed in what, and which of several
// files counts for a student.

#include "lauf/Ordner.h"
#include "lauf/Urteil.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace uxa::lauf {

// A name as Moodle's bulk download writes it, a folder "Nachname Vorname_123456_assignsubmission_
// file_" or, in the older flat layout, a file "Nachname Vorname_123456_assignsubmission_file_
// abgabe.txt": the student's name (a group's name before it when the assignment is handed in by
// groups: "Gruppe A-Nachname Vorname"), the participant's number, and what follows the prefix.
// None for any other name. The Moodle-based platforms of the German states write the same.
struct Plattformname {
    QString name;
    QString nummer;
    QString rest;
};
std::optional<Plattformname> LesePlattformname(const QString& teil);

// The student of a file, from its path's components below the folder checked (`teile`, the file's
// own name last; for a file named on its own, all components of its name): the first component
// that the platform wrote, else the first component (a folder per student, or the file itself
// without ".txt" when it lies directly in the folder). A file named on its own with no platform's
// name in its path is its own student, named after the file.
Schueler SchuelerAus(const QStringList& teile, bool imOrdner);

// Which file counts for a student who handed in several.
enum class Zaehlregel {
    Neueste, // the one changed last (a platform keeps its time), the later in the list on a tie
    Name, // the one named like the assignment (the answer key's name without its ending), else the
          // newest
};

// Marks the file that counts for each student and says why, for a student with several files:
// "zählt für Becker Anna: die neueste von 2 Dateien" and "zählt nicht: für Becker Anna zählt …".
// `aufgabe` is the name that the rule Name looks for.
void WaehleZaehlende(QList<Abgabedatei>& dateien, Zaehlregel regel, const QString& aufgabe);

// The key by which a student's files are one student's: the platform's number, else the name; a
// file named on its own is a student of its own.
QString Schuelerschluessel(const Abgabedatei& d);

} // namespace uxa::lauf
