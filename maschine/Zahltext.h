// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maschine/Text.h"

#include <cstdint>

namespace uxa::maschine {

// Number texts. Every register holds text; a reader converts it at the moment it reads it.

// Text to 32-bit signed integer, as the classic Pascal/Delphi StrToInt reads it: leading blanks,
// an optional sign, then decimal digits or a hexadecimal number after "$", "x", "X", "0x" or "0X";
// nothing may follow. Throws EConvertError naming the text for anything else.
std::int32_t ZahlAusText(TextSicht text);

// Plain decimal text: "-" before negatives, no leading zeros.
Text TextAusZahl(std::int32_t zahl);

// Decimal text of at least three digits, zero-filled; "-" before a negative value ("-005").
Text Dreistellig(std::int32_t zahl);

// The wrapping 32-bit arithmetic of the machine, in unsigned arithmetic so that nothing overflows.
constexpr std::int32_t Umbruch32(std::int64_t wert)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wert));
}

} // namespace uxa::maschine
