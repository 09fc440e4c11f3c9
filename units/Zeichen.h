// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace uxa {

// Characters as the user sees them in a memory cell or a register. A character outside the Basic
// Multilingual Plane (an emoji, a historic script) is one character, although the text stores it
// as two UTF-16 code units; cutting between the two would leave half a character in a register.
// A lone half, as pasted text may hold one, counts as one character of its own.

// The position (in code units) after the first `anzahl` characters of `text`; the text's length
// when it has fewer.
inline qsizetype NachZeichen(const QString& text, qsizetype anzahl)
{
    qsizetype i = 0;
    for (; anzahl > 0 && i < text.size(); --anzahl) {
        const bool paar
            = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        i += paar ? 2 : 1;
    }
    return i;
}

// The text without its first `anzahl` characters.
inline QString AbZeichen(const QString& text, qsizetype anzahl)
{
    return text.mid(NachZeichen(text, anzahl));
}

} // namespace uxa
