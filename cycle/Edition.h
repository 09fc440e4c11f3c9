// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cycle/Befehlssatz.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace uxa {

class EFOpenError;

// Everything in which the three editions of the simulator differ. Each program passes one of these
// to the window; nothing else in the code asks which edition it is. It is a plain value, reached by
// the instruction cycle, the window and the programs' mains alike.
struct Edition {
    QString version; // "1.0", "1.1", "2.0"
    QString titel; // window caption
    QSize clientGroesse; // below the menu bar, where there is one
    int zyklusHoehe = 25; // height of the step button
    bool hatTakt = false; // speed bar, its label and the clock timer
    bool hatMenue = false; // the menu bar
    bool alphaBlend = false; // declared alpha blending at full opacity
    bool dateifehlerMitPfad = false; // picture failure with full path and system text
    QString registerBuchstaben; // fourth letters that mark register addressing
    Befehlssatz befehlssatz;
    QStringList startProgramm; // the memory listing at start, one cell a line

    // The report's text for a picture file that cannot be opened.
    QString dateiFehlerMeldung(const EFOpenError& fehler) const;

    static Edition V10();
    static Edition V11();
    static Edition V20();
    // The edition of a version text ("1.0", "1.1", "2.0"); none for any other text.
    static std::optional<Edition> ausVersion(const QString& version);
    // The version texts of all editions, oldest first.
    static QStringList versionen();

    // The initial listings: program A of editions 1.0 and 1.1 (21 cells, 000 to 020), program B
    // of 2.0 (23 cells, 000 to 022).
    static QStringList ProgrammA();
    static QStringList ProgrammB();
};

} // namespace uxa
