// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maschine/Maschine.h"

#include <QString>

class QWidget;

namespace uxa {

// The report's text: the message, with a "." added when it is not empty and its last character
// sorts after "." (so "Division durch Null" gains one, a text ending in "!", ")" or a blank not).
QString MitPunkt(const QString& meldung);

// The text the error report shows: MitPunkt of the message, and for a message too long for any
// screen (one that names a pasted text of a megabyte, say) its beginning and its end with "…"
// between them, so that the box stays readable and opens at once.
QString BerichtsText(const QString& meldung);

// The longest text the error report shows unshortened.
constexpr qsizetype BerichtsLaenge = qsizetype(maschine::BerichtsLaenge);

// The application title, taken from the program file's name: without its folder and everything
// from its first "." on, every letter after the first in lower case ("pUxa2" gives "puxa2").
QString AnwendungsTitel(const QString& programmDatei);

// The title of the running program.
QString AnwendungsTitel();

// Shows the error report: a modal message box with the error icon, one "OK" button, the
// application title as caption and the report's text (BerichtsText of the message). Returns when
// it is closed.
void ZeigeFehlerbericht(QWidget* fenster, const QString& text);

} // namespace uxa
