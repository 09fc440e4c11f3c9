// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace uxa {

// The program's icon: 32 x 32 pixels in the 16 colours of the classic palette, the same in all
// editions. A small computer: a screen showing a memory cell, on a base with a key row.
QImage ZeichneSymbol();

} // namespace uxa
