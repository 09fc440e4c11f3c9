// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The students behind the files of a class's download: who handed in what, and which of several
// files counts for a student.

#include "lauf/lesen/Ordner.h"
#include "lauf/pruefung/Urteil.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace uxa::lauf {

// A name as Moodle's bulk download writes it. Moodle itself reads such names back (its feedback
// upload, assignfeedback_file's importer) by splitting a folder or file name at "_" into at most
// five parts: the full name (Moodle wrote every "_" of it as a blank), the participant's number,
// the plugin's type ("assignsubmission", "assignfeedback"), the plugin ("file", "onlinetext") and
// the rest. Every form of the download fits that rule:
//   "Anna Becker_1184203_assignsubmission_file/maximum.txt"      (folders, Moodle 4.1 and later)
//   "Anna Becker_1184203_assignsubmission_file_/maximum.txt"     (folders, Moodle 3.1 to 4.0)
//   "Anna Becker_1184203_assignsubmission_file_maximum.txt"      (no folders, the older download)
//   "Anna Becker_1184203_assignsubmission_onlinetext/onlinetext.html" (an online text)
// With blind marking the name part is the word for a participant ("Participant", in a German
// course "Teilnehmer/in", which Moodle's clean_filename makes "Teilnehmerin"); a group's name
// stands before the student's when the assignment is handed in by groups ("Gruppe A-Anna Becker").
// The Moodle-based platforms of the German states write the same. None for any other name.
struct Plattformname {
    QString name; // empty under blind marking
    QString nummer;
    QString plugin; // "file", "onlinetext"
    QString rest; // what follows the plugin's name and its "_", if anything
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
