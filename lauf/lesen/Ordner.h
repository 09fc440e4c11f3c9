// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hand-ins named on the command line. A learning platform's bulk download puts each student's
// files into a folder of their own, so a folder is searched through, and a ZIP archive in it is
// opened (Archiv.h); every file that is no hand-in is named with what it is, so that nobody's work
// disappears unseen. Each hand-in knows its student (Klasse.h).

#include "lauf/pruefung/Urteil.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace uxa::lauf {

// One file to check: a file on the disk, or an archive's entry already read into memory.
struct Abgabedatei {
    QString name; // as shown: as given, below a folder as given, an entry after its archive's name
    QString pfad; // the file to read ("-": standard input); for an entry, its archive on the disk
    std::optional<QByteArray> inhalt; // an archive's entry
    std::optional<QString> fehler; // an archive's entry that could not be read
    Schueler schueler;
    QDateTime geaendert;
    QString aufgabenname; // the file's name without the platform's prefix and without ".txt"
    // Named on its own, with no platform's name in its path: a student of its own, whatever its
    // name ("klasse/anna/a.txt" and "klasse/ben/a.txt" are two students named "a").
    bool einzeln = false;
    // The platform's online text ("onlinetext.html"): the listing typed into the platform's
    // editor, read as a hand-in once its HTML is made a text again (Onlinetext.h).
    bool onlinetext = false;
    bool zaehlt = true; // see Klasse.h
    QString wahl;
};

struct Abgaben {
    QList<Abgabedatei> dateien; // the hand-ins, in the order in which they are checked
    // Everything in the folders and archives that is not checked, each once with why: what it is
    // ("PDF", "Bild"), a folder that cannot be read, a link to a folder (not followed), the key.
    QList<Uebersprungen> uebersprungen;
    QStringList ohneAbgabe; // folders that held no hand-in at all
    QStringList archive; // the archives on the disk that were opened, named as the hand-ins are
};

// A name that is no folder stays as it is ("-" too), whatever it ends in: a file named explicitly
// is always checked, and an archive named explicitly (".zip") is opened. A folder is searched
// through: every regular file in it whose name ends in ".txt", in any case, is a hand-in, and so
// is the platform's online text; every ".zip" is opened and its ".txt" entries are hand-ins. They
// follow in the order of their paths, compared as a person sorts names ("Abgabe 2" before "Abgabe
// 10"), a student's files together. Names are written as given, below the folder's name as given;
// names relative to `start` are read from there. A file in a folder that is one of `ausser`
// (canonical paths, each with its reason in German: "der Antwortschlüssel") is skipped with that
// reason: the teacher's own key or model solution may lie beside the hand-ins.
Abgaben SammleAbgaben(
    const QStringList& namen, const QDir& start, const QHash<QString, QString>& ausser = {});

} // namespace uxa::lauf
