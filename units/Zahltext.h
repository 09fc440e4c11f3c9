// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The machine's number texts (maschine/Zahltext.h) for Qt's texts.

#include "maschine/Zahltext.h"

#include <QString>
#include <cstdint>

namespace uxa {

// Text to 32-bit signed integer as the machine reads a register; throws EConvertError.
std::int32_t ZahlAusText(const QString& text);

// Plain decimal text: "-" before negatives, no leading zeros.
QString TextAusZahl(std::int32_t zahl);

// Decimal text of at least three digits, zero-filled; "-" before a negative value ("-005").
QString Dreistellig(std::int32_t zahl);

using maschine::Umbruch32;

} // namespace uxa
