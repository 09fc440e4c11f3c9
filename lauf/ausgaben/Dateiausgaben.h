// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The files a check writes beside its table, listed once. Each names the option that asks for it
// and the file the command line gives, and makes its bytes from the finished check. The main
// program opens every file asked for before anything runs (one that cannot be written is said at
// once, not after a class's minutes of checking), keeps every one of them apart from the files it
// reads, and writes them after the check in this order. The table and the JSON document go to
// standard output and are no files of this list.

#include "cycle/Edition.h"
#include "lauf/Optionen.h"
#include "lauf/ausgaben/Bewertungstabelle.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <ctime>
#include <optional>

namespace uxa::lauf {

// What a check had to go on besides its result.
struct Pruefumstaende {
    const Optionen& optionen;
    // The platform's grading worksheet, read before the check (--bewertungstabelle).
    const std::optional<Bewertungstabelle>& bewertungstabelle;
    // Each hand-in's listing, in the order of the check's hand-ins (empty for one that did not
    // run), kept only when a file needs them (Dateiausgabe::listen).
    const QStringList& listen;
    const Edition& edition;
    std::int64_t hoechstSchritte; // the step limit the hand-ins had
    std::time_t zeit; // now, for what an archive stores as its files' time
};

// A file's bytes and what to tell the teacher about it, on standard error.
struct Dateiinhalt {
    std::optional<QByteArray> bytes = {}; // none: the file is not written, `bericht` says why
    // Whole lines, each ending in a line end; said after the file was written.
    QString bericht = {};
    // Why the file could not be made; the check then ends with status 2.
    std::optional<QString> fehler = {};
};

struct Dateiausgabe {
    QString option; // "--notenliste", as the teacher wrote it
    // The file it writes, when the command line asks for it.
    std::optional<QString> (*datei)(const Optionen& optionen);
    Dateiinhalt (*inhalt)(const Pruefung& pruefung, const Pruefumstaende& umstaende);
    // Whether it needs every hand-in's listing after the check (Pruefumstaende::listen).
    bool listen = false;
};

// Every file a check can write, in the order they are written.
const QList<Dateiausgabe>& Dateiausgaben();

// The grading worksheet's result beside it: "Bewertungen.csv" gives "Bewertungen-bewertet.csv".
QString BewertetName(const QString& name);

} // namespace uxa::lauf
