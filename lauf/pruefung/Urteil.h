// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What became of a run, judged once: a plain run of a listing, and the check of hand-ins against
// an answer key, case by case. The outputs (the summary for a person, the JSON document, the check
// table, the grade sheet, the JUnit report) only render these values; none of them judges again.

#include "lauf/pruefung/Faelle.h"
#include "lauf/pruefung/Lauf.h"
#include "pruefung/Urteil.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace uxa::lauf {

// One listing file and what became of it.
struct Dateilauf {
    QString name; // as given on the command line
    std::optional<QString> lesefehler; // the file could not be read: nothing ran
    Ergebnis ergebnis;
};

// Whether a run counts as good: it stopped at STOP and no report came.
bool Gelungen(const Dateilauf& lauf);

// How a hand-in fared in one case, and the rules that judge it: pruefung/Urteil.h.
using pruefung::AlleUrteile;
using pruefung::NichtGelaufen;
using pruefung::Urteil;

// The word for a verdict, the same in the table, the JSON, the grade sheet and the JUnit report.
QString UrteilWort(Urteil urteil);
// The longest of the words, for the table's columns.
qsizetype LaengstesUrteilWort();

// One case, judged: the verdict and what it was judged from.
struct Fallurteil {
    Urteil urteil = Urteil::Bestanden;
    Ergebnis ergebnis; // empty when the file did not run
    QString verbotenerBefehl; // verboten: the first forbidden mnemonic the run executed
    // Befehl fehlt: the required mnemonics the run never executed, in the key's order.
    QStringList fehlendeBefehle;
    // What went wrong, as the check said it when it judged the run (see Einzelheit).
    std::optional<QString> einzelheit;
};

// A case judged by the check (pruefung::Pruefe), as the runner keeps it.
Fallurteil AlsFallurteil(const pruefung::Fallergebnis& ergebnis);

// A run passes when it stops at STOP without a report, has executed every mnemonic in `verlangt`
// and has shown exactly the expected outputs; otherwise the verdict that wins (see Urteil).
// `verboten` are the mnemonics the key forbids.
Fallurteil Beurteile(const Fall& fall, Ergebnis ergebnis, const QStringList& verboten,
    const QStringList& verlangt = {});

// What a run lacked that did not execute required instructions, for the detail of the verdict
// "Befehl fehlt": "JSR_ nie ausgeführt", "JSR_ und RTSR nie ausgeführt", "JSR_, RTSR und PUSH nie
// ausgeführt". Empty for none.
QString NieAusgefuehrt(const QStringList& befehle);

// Where the outputs of a wrong run first differ from the expected ones: "Ausgabe 11 fehlt",
// "Ausgabe 3: 7 statt 8", "Ausgabe 4 ist zu viel: 9". Empty when they are the same.
QString ErsterUnterschied(
    const QStringList& ausgaben, std::int64_t gesamt, const QStringList& erwartet);

// What went wrong in a case that failed, in one line (empty for a case that passed): the check's
// own words (pruefung::Einzelheit).
QString Einzelheit(const Fall& fall, const Fallurteil& urteil);

// A verdict's word with what went wrong, the word once: "falsch: Ausgabe 1: 3 statt 6", but
// "Endlosschleife: nach Schritt 11 …" and "Meldung in Schritt 6 …", which begin with it.
QString MitWort(const QString& wort, const QString& einzelheit);

// Who handed a file in, as a learning platform's bulk download names it: Moodle puts each
// student's files into a folder "Nachname Vorname_123456_assignsubmission_file_", whose number is
// the participant's number in the assignment's grading worksheet. Other downloads name the
// student by the first folder below the folder checked.
struct Schueler {
    QString name; // empty for a file that belongs to nobody known (standard input)
    QString nummer; // the platform's participant number, empty when the folder names none
    bool operator==(const Schueler&) const = default;
};

// One hand-in checked against every case of the key.
struct Abgabe {
    QString datei; // as given, or as found in a folder (an archive's entry after its archive)
    // The check table's first column: the student's name, with the file's own name where the
    // student handed in several; the file as given where no student is known. Empty: `datei`.
    QString zeilenname;
    Schueler schueler;
    // Whether it is the file that counts for its student: a student who handed in several files
    // is graded by one of them (see Klasse.h).
    bool zaehlt = true;
    QString wahl; // for a student with several files: which one counts, and why (German)
    // Leer, KeineListe or NichtGelesen: the file did not run, every case has this verdict.
    std::optional<Urteil> dateiurteil;
    QString grund; // why it did not run, in German (the system's reason for an unreadable file)
    QStringList hinweise; // German notes shown with its row; they never change a verdict
    // One per case checked, in the key's order: fewer than the key has when the check was stopped.
    QList<Fallurteil> faelle;
};

// A hand-in that did not run: every case gets the file's verdict.
Abgabe Ungelaufen(const QString& datei, Urteil urteil, const QString& grund, qsizetype faelle);

// A file found in a folder or an archive that is not checked, and why: what it is ("PDF",
// "Bild"), or the teacher's own key or solution, a link, an unreadable folder.
struct Uebersprungen {
    QString name;
    QString grund;
    Schueler schueler;
    // It may hold a hand-in that could not be reached (an archive's entry without a readable
    // name, a damaged archive): the check then did not check every hand-in.
    bool unerreicht = false;
};

// The thresholds that turn points into German school grades (see Noten.h).
struct Notenschluessel {
    // The least share of the points for the grades 1 to 5, in hundredths of a percent, from the
    // highest down; less than the last is a 6.
    std::array<int, 5> grenzen {};
    QString text; // as the teacher wrote it ("87,73,59,45,18")
};

// The whole check.
struct Pruefung {
    QList<Fall> faelle; // the key's cases
    QStringList verboten; // the mnemonics the key forbids
    QStringList verlangt; // the mnemonics every case must execute
    QList<Abgabe> abgaben;
    QList<Uebersprungen> uebersprungen; // files found that are no hand-in, each once
    std::optional<Notenschluessel> notenschluessel; // given: every hand-in gets its grade
    bool abgebrochen = false; // stopped by the user: only what was checked is here
    qsizetype abgabenGesamt = 0; // the hand-ins there were to check
};

// A check stopped by the user says so in every file it leaves: "Abgebrochen: 2 von 35 Abgaben
// ganz geprüft, die übrigen fehlen hier". A hand-in whose cases were not all run counts as not
// checked. Empty for a check that ran to its end.
QString AbbruchText(const Pruefung& pruefung);

// The cases a hand-in passed, and the points they are worth.
qsizetype Bestanden(const Abgabe& abgabe);
int Punkte(const Abgabe& abgabe, const QList<Fall>& faelle);
int HoechstePunkte(const QList<Fall>& faelle);

// How many cases were checked and passed in all, and how many hand-ins passed every case.
struct Bilanz {
    qsizetype faelle = 0;
    qsizetype bestanden = 0;
    qsizetype dateienBestanden = 0;
};
Bilanz Bilanziere(const Pruefung& pruefung);
// Whether every hand-in passed every case.
bool AllesBestanden(const Pruefung& pruefung);

// A skipped file as the check's outputs name it: "übersprungen: PDF".
QString UebersprungenWort(const Uebersprungen& u);
// "name (grund)", as the list of skipped files shows it.
QString UebersprungenText(const Uebersprungen& u);

} // namespace uxa::lauf
