// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// No file the runner writes may be one it reads. A teacher who mistypes an option (the key's name
// after --notenliste, a student's file after --junit) would otherwise lose the file without a
// word: the key becomes a grade sheet, a hand-in becomes XML. Files are compared, not names: the
// same file reached as "./a.txt", through a link or by a second path is the same file.

#include <QDir>
#include <QList>
#include <QString>

#include <optional>

namespace uxa::lauf {

// A file the runner reads, and what it is to the teacher ("der Antwortschlüssel", "die Abgabe").
struct Quelle {
    QString rolle;
    QString name; // as given or as found in a folder
};

// A file the runner writes, and the option that names it ("--notenliste").
struct Ziel {
    QString option;
    QString name;
};

// Why the outputs may not be written, in German, naming both files: an output that is one of the
// inputs or the same file as another output, or a pictures' folder in which one of the inputs
// bears a name the pictures would take ("schritt-001.png"). None when every output is safe. Names
// count from `start`; standard input ("-") is no file. `bilder` is the folder of --bilder.
std::optional<QString> Ueberschneidung(const QList<Quelle>& quellen, const QList<Ziel>& ziele,
    const std::optional<QString>& bilder, const QDir& start);

} // namespace uxa::lauf
