// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Each student's feedback as a page of its own, back through the learning platform: a ZIP archive
// laid out as Moodle's "Mehrere Feedbackdateien in einer Zip-Datei hochladen" ("Upload multiple
// feedback files in a zip") takes it, a folder per participant with one page in it. The page
// shows every case with its inputs, the expected and the actual outputs, the verdict and what
// went wrong in the student's words (the same texts as the worksheet's feedback comment), the
// points, and the trace of the first case that failed.
//
// How Moodle finds the participant of a file in the archive (mod/assign/feedback/file/
// importziplib.php, assignfeedback_file_zip_importer::is_valid_filename_for_import):
//  - Moodle 4.1 and later take the components of the file's path one by one, split each at "_"
//    into at most five parts (PHP's explode('_', part, 5)) and use the first component with at
//    least four parts whose second is the number of one of the assignment's participants and
//    whose third and fourth name a plugin ("assignfeedback", "file"). What follows is the file's
//    name in the feedback.
//  - Moodle 3.x to 4.0 split the file's whole path (below the folder "/import/" it unpacks to) at
//    "_" into at most five parts and need all five. A folder "Anna Becker_1184203_assignfeedback_
//    file" leaves only four there ("file/Rueckmeldung.html" is no plugin), and the file is
//    passed over.
// A folder named as Moodle 3.1 to 4.0 name the download's folders, with a "_" at its end ("Anna
// Becker_1184203_assignfeedback_file_"), fits both rules, and so every folder is named so, at the
// top of the archive. The number is the download's participant number, which is the same under
// blind marking; the name before it is read by no version, and is the download's, every "_" in
// it a blank as Moodle writes names.

#include "cycle/Edition.h"
#include "lauf/material/Arbeitsblatt.h"
#include "lauf/pruefung/Urteil.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <ctime>
#include <optional>

namespace uxa::lauf {

// The page's name in each folder.
inline constexpr char Rueckmeldungsname[] = "Rueckmeldung.html";

// The folder of a hand-in's feedback: "Anna Becker_1184203_assignfeedback_file_", the name as the
// download's folder spelled it. Empty when the download gave the hand-in no participant number.
QString Rueckmeldungsordner(const Abgabe& abgabe);

// The trace table on the page: one row per instruction (its number, the program counter, the
// instruction register, the accumulator, input, output and the report), at most as many rows as
// the worksheet of --spur html --je-befehl has.
Tabellenform Rueckmeldungsform();

// The run of one case again, its trace taken as --spur html takes it, in the form above. None
// when the run could not start.
std::optional<Blatt> Fallspur(const QString& liste, const Fall& fall, const Edition& edition,
    const QString& ausgabe, std::int64_t hoechstSchritte);

// The page for one hand-in (the one that counts for its student), with `spur` the trace of its
// first failed case. A page for a phone as for a desktop: no script, nothing loaded, every text
// escaped.
QString Rueckmeldungsseite(
    const Abgabe& abgabe, const Pruefung& pruefung, const std::optional<Blatt>& spur);

// A ZIP archive of the files (path, bytes), deflated, every name in UTF-8 and flagged as such
// (bit 11 of the entry's flags), each changed at `zeit`. Empty, with the error in `fehler`, when
// it could not be made.
QByteArray Zip(const QList<QPair<QString, QByteArray>>& dateien, std::time_t zeit, QString& fehler);

// The whole archive for a check.
struct Rueckmeldungen {
    QByteArray zip; // empty when `fehler`
    QStringList schueler; // those with a page, "Name (Teilnehmer/in 123)", in the check's order
    // Hand-ins whose student the download does not number: no folder, as Moodle could not
    // match one.
    QStringList ohneNummer;
    // Students with a number who handed in nothing that was checked (only a PDF): no page.
    QStringList ohneGepruefte;
    std::optional<QString> fehler;
};

// Makes the archive: a page for each participant's hand-in that counts. `listen` holds the
// listing of each hand-in in the order of `pruefung.abgaben` (empty for one that did not run):
// the first failed case is run again from it for its trace, with the check's step limit.
Rueckmeldungen Rueckmeldungszip(const Pruefung& pruefung, const QStringList& listen,
    const Edition& edition, const QString& ausgabe, std::int64_t hoechstSchritte, std::time_t zeit);

// Whether the file is such an archive (every entry a page in a folder of this layout), as an
// earlier check may have left it in the download: it holds no hand-in. A student's own archive,
// or any other file, is none.
bool IstRueckmeldungsarchiv(const QString& pfad);

// What became of it, in German lines for standard error, `datei` the archive's name.
QStringList Rueckmeldungsbericht(const Rueckmeldungen& r, const QString& datei);

} // namespace uxa::lauf
