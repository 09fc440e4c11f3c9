// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The machine's texts. Every register and every memory cell holds text, in UTF-16 code units as
// the window's fields hold them, so that "the first four characters", lengths and comparisons
// count exactly as on the screen, whatever a student pasted.

#include <cstddef>
#include <string>
#include <string_view>

namespace uxa::maschine {

using Text = std::u16string;
using TextSicht = std::u16string_view;

constexpr bool IstHochSurrogat(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IstTiefSurrogat(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Characters as the user sees them. A character outside the Basic Multilingual Plane (an emoji,
// a historic script) is one character, although it takes two code units; cutting between the two
// would leave half a character in a register. A lone half, as pasted text may hold one, counts as
// one character of its own.
//
// The position (in code units) after the first `anzahl` characters of `text`; the text's length
// when it has fewer.
constexpr std::size_t NachZeichen(TextSicht text, std::size_t anzahl)
{
    std::size_t i = 0;
    for (; anzahl > 0 && i < text.size(); --anzahl) {
        const bool paar
            = IstHochSurrogat(text[i]) && i + 1 < text.size() && IstTiefSurrogat(text[i + 1]);
        i += paar ? 2 : 1;
    }
    return i;
}

// The text without its first `anzahl` characters.
inline Text AbZeichen(TextSicht text, std::size_t anzahl)
{
    return Text(text.substr(NachZeichen(text, anzahl)));
}

// The text in UTF-8, for a message that leaves the machine as bytes; a lone surrogate becomes
// U+FFFD.
std::string AlsUtf8(TextSicht text);

} // namespace uxa::maschine
