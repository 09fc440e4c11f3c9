// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A Moodle assignment's grading worksheet ("Bewertungstabelle herunterladen"), filled in with the
// check's grades and feedback, ready for "Bewertungstabelle hochladen". Only two cells of a
// participant's row change, the grade and the feedback comment; every other cell keeps its very
// characters, every row and column its place, the file its encoding, byte-order mark, separator
// and line ends.
//
// What Moodle's importer (mod/assign/feedback/offline, importgradeslib.php with lib/csvlib's
// csv_import_reader) requires, and so what is read and written here:
//  - Columns are found by their header, compared exactly, in the course's language: the
//    identifier get_string('recordid', 'assign') ("ID", "Identifier"), the grade
//    get_string('gradenoun') ("Bewertung", "Grade"), the time the grade was last changed
//    get_string('lastmodifiedgrade', 'assign') ("Zuletzt geändert (Bewertung)", "Last modified
//    (grade)"), and each feedback plugin's editor field by its name, for the comments
//    ("Feedback als Kommentar", "Feedback comments"). Without the first three it refuses the file.
//  - The participant is the number after get_string('hiddenuser', 'assign') in the identifier
//    ("Teilnehmer/in123456", "Participant 123456"): the number in the folder names of the bulk
//    download.
//  - The file is read in the encoding and with the separator chosen on upload (UTF-8 and "," by
//    default, as the download is written); a UTF-8 byte-order mark is dropped, CR LF and CR count
//    as line ends, blank lines are passed over, and every row must have as many fields as the
//    header, or the whole file is refused.
//  - A grade is a number as the download writes it (format_float: "7,00" in a German course) up to
//    the maximum grade of the "Bestwertung"/"Maximum grade" column; for an assignment graded on a
//    scale, the text of one of the scale's items, which the "Skala"/"Scale" column lists one per
//    line. An empty grade changes nothing.
//  - A row whose grade was changed in Moodle more than a minute after the time in "Zuletzt
//    geändert (Bewertung)" is not imported ("modified since download"). That cell is kept exactly
//    as downloaded, so a worksheet filled in here imports like the teacher's own.
//  - The feedback comment is stored as HTML: its lines are joined by <br>, its text escaped.

#include "lauf/lesen/Datei.h"
#include "lauf/pruefung/Urteil.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace uxa::lauf {

struct Bewertungstabelle {
    // A field of the text and where it stands in it, quotes included.
    struct Feld {
        QString wert;
        qsizetype anfang = 0;
        qsizetype ende = 0;
    };
    QString text; // the decoded text, without a leading byte-order mark
    bool mitMarke = false; // began with a UTF-8 byte-order mark
    Kodierung kodierung = Kodierung::Utf8;
    QChar trenner = u',';
    QList<QList<Feld>> zeilen; // the header first
    qsizetype id = -1;
    qsizetype bewertung = -1;
    qsizetype geaendert = -1;
    qsizetype kommentar = -1; // -1: the assignment has no feedback comments
    qsizetype bestwertung = -1; // -1: graded on a scale, or an older Moodle's sheet
    qsizetype skala = -1;
    QStringList stufen; // the scale's items, when graded on a scale
};

// Reads a downloaded worksheet. Returns the error in German when it is no worksheet Moodle would
// take back.
std::optional<QString> LeseBewertungstabelle(const QByteArray& bytes, Bewertungstabelle& tabelle);

// The participant's number at the end of an identifier, empty when there is none.
QString Teilnehmernummer(const QString& kennung);

// Points as this row's maximum grade is written ("10,00" gives "7,00"; "10" gives "7").
QString PunkteText(int punkte, const QString& bestwertung);

// The item of a scale that means the German grade (1 to 6): the item "2", one that names the
// number alone ("gut (2)", "2 - gut"), or the grade's word ("gut"). None when no item does.
std::optional<QString> Skalenstufe(const QStringList& stufen, int note);

// Whether the check's grades fit the worksheet, before anything runs: on a scale, an item for each
// of the grades 1 to 6; in points, at most the worksheet's maximum grade (Moodle would pass over a
// larger one). Returns the error in German.
std::optional<QString> PasstZu(const Bewertungstabelle& tabelle, const Pruefung& pruefung);

// What filling in the worksheet came to.
struct Eintragung {
    QByteArray datei; // the worksheet, filled in
    int bewertet = 0; // rows that got a grade
    QStringList ohneAbgabe; // rows with no hand-in: left as they were
    QStringList vonHand; // students whose files were none that could be checked: feedback only
    QStringList ohneZeile; // students with hand-ins but a number that has no row
    QStringList ohneNummer; // files whose student the platform's download does not number
    // Rows the teacher had graded before (a grade, or a time in "Zuletzt geändert (Bewertung)"):
    // kept as they were, grade and comment, unless the check may replace them.
    QStringList vonLehrkraft;
};

// Fills in a grade and a feedback comment for every participant who handed in a file that was
// checked (the one that counts for them), as points or, on a scale, as the grade that the check's
// Notenschlüssel gives. A row that already holds a grade, or whose grade Moodle says was changed
// (a time other than "-" in "Zuletzt geändert (Bewertung)"), is the teacher's own grading: it
// keeps grade and comment unless `ueberschreiben`.
Eintragung TrageEin(
    const Bewertungstabelle& tabelle, const Pruefung& pruefung, bool ueberschreiben = false);

// The feedback for a hand-in, in a few lines of plain text, for the student: the points, one line
// per finding with the cases it holds, the hints as advice. The grade sheet keeps the technical
// detail for the teacher.
QStringList Rueckmeldung(const Abgabe& abgabe, const Pruefung& pruefung);

// What went wrong in one case, in the student's words, as the feedback says it: "Bei den Eingaben
// 3 und 4 sollte das Programm 12 ausgeben, es gab aber 3 aus." Empty for a case passed, and for a
// file that did not run (the feedback says that once for the file).
QString Befund(const Fall& fall, const Fallurteil& urteil);

} // namespace uxa::lauf
