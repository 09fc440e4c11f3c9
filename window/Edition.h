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
// to the window; nothing else in the code asks which edition it is.
struct Edition {
    QString version; // "1.0", "1.1", "2.0"
    QString titel; // window caption
    QSize clientGroesse; // below the menu bar, where there is one
    int zyklusHoehe; // height of the step button
    bool hatTakt; // speed bar, its label and the clock timer
    bool hatMenue; // the menu bar
    bool alphaBlend; // declared alpha blending at full opacity
    bool dateifehlerMitPfad; // picture failure with full path and system text
    QString registerBuchstaben; // fourth letters that mark register addressing
    Befehlssatz befehlssatz;
    QStringList startProgramm; // the memory listing at start

    // The report's text for a picture file that cannot be opened.
    QString dateiFehlerMeldung(const EFOpenError& fehler) const;

    static Edition V10();
    static Edition V11();
    static Edition V20();
    // The edition of a version text ("1.0", "1.1", "2.0"); none for any other text.
    static std::optional<Edition> ausVersion(const QString& version);
};

} // namespace uxa
