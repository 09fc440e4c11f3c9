// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lauf/material/Aufzeichnung.h"
#include "lauf/pruefung/Lauf.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTextStream;

namespace uxa::lauf {

struct Optionen;

// How the program around the runner wants it to behave.
struct Steuerung {
    QString bilderOrdner; // where the unit pictures are looked for
    // Standard error is a terminal: a check shows its progress there in one line.
    bool fortschritt = false;
    // A check stops at SIGINT (Ctrl-C) and reports what it has checked (exit status 130). Only
    // for the program's own process: it installs a signal handler for the check's duration.
    bool unterbrechbar = false;
    // Called before the runner builds a window (for pictures of it), so that the program can set
    // up what a window needs; the machine alone needs nothing of the kind.
    std::function<void()> fensterNoetig = [] {};
    // The window and the recorder of its pictures and film (lauf/material/Fensterlauf.h,
    // MitFenster). Without them --bilder and --film are refused: a program that lacks them hands
    // such a run to the one that has them.
    Fensterbau fensterbau = {};
    std::function<std::unique_ptr<Aufzeichnung>(
        const Optionen& optionen, const QDir& start, const QString& datei, const QString& programm)>
        aufzeichnung = {};
    // Where the built browser pages are looked for, in this order, when --seiten names no folder
    // (for --aufgabenseite): installed beside the program, or build-web/ of a build's sources.
    QStringList seitenOrdner = {};
};

// The runner as a whole, after the application exists: reads the arguments (without the program's
// name), runs every file and writes to the two streams. File names count from the working
// directory at the call. Returns the exit status: 0 all good, 1 a run or check failed or a file was
// unreadable, 2 a usage error, 130 a check stopped by SIGINT.
int Laufe(const QStringList& argumente, const Steuerung& steuerung, QTextStream& aus,
    QTextStream& fehler);

} // namespace uxa::lauf
