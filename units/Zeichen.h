// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The machine's count of characters (maschine/Text.h) for Qt's texts: a character outside the
// Basic Multilingual Plane is one character, a lone half of one counts as one of its own.

#include "maschine/Text.h"
#include "units/Textbruecke.h"

#include <QString>

namespace uxa {

// The position (in code units) after the first `anzahl` characters of `text`; the text's length
// when it has fewer.
inline qsizetype NachZeichen(const QString& text, qsizetype anzahl)
{
    return qsizetype(maschine::NachZeichen(Sicht(text), std::size_t(anzahl)));
}

// The text without its first `anzahl` characters.
inline QString AbZeichen(const QString& text, qsizetype anzahl)
{
    return text.mid(NachZeichen(text, anzahl));
}

} // namespace uxa
