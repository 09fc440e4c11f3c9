// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window as the class sees it, taken as a picture: the real window rendered at its own size,
// and the error report as it appears over it.

#include "lauf/material/Film.h"

#include <QImage>
#include <QString>

namespace uxa {
class TFrmMain;
}

namespace uxa::lauf {

// The window's picture at its own size, marked as 96 dpi (the offscreen screen's, and a classroom
// screen's, resolution).
QImage Fensterbild(const TFrmMain& fenster);

// The error report as the window shows it: the same message box (error icon, "OK", the text with
// its full stop), with the title of the edition's program.
QImage Berichtsbild(const QString& meldung, const QString& ausgabe);

// The error report over the window's picture, centred on it as the box opens over its window.
QImage MitBericht(const QImage& fensterbild, const QString& meldung, const QString& ausgabe);

} // namespace uxa::lauf
