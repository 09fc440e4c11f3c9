// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cycle/Befehlssatz.h"
#include "maschine/Edition.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace uxa {

class EFOpenError;

// An edition (maschine/Edition.h) as the window and the runner read it, with Qt's texts: the
// machine's own settings, and each of them for Qt code. Nothing here is set but from those.
struct Edition {
    // The machine's own settings, shared by every copy and every machine of this edition.
    std::shared_ptr<const maschine::Edition> maschine;

    QString version; // "1.0", "1.1", "2.0"
    QString programm; // "pUXA1", "pUxa11", "pUxa2"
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

    explicit Edition(maschine::Edition e);

    // The report's text for a picture file that cannot be opened.
    QString dateiFehlerMeldung(const EFOpenError& fehler) const;

    static Edition V10();
    static Edition V11();
    static Edition V20();
    // The edition of a version text ("1.0", "1.1", "2.0"); none for any other text.
    static std::optional<Edition> ausVersion(const QString& version);
    // The version texts of all editions, oldest first.
    static QStringList versionen();

    static QStringList ProgrammA();
    static QStringList ProgrammB();
};

} // namespace uxa
