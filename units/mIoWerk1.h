// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/Bild.h"
#include "units/Registerfeld.h"

#include <cstdint>

namespace uxa {

// The input/output unit: the input register ER, which shows the last answer exactly as it was
// typed, and the output register.
class TIoWerk : public TBild {
    Q_OBJECT
public:
    explicit TIoWerk(QWidget* fenster);

    void PlaceAt(int x, int y);
    void Reset();

    void SetAusgabe(std::int32_t n);
    // Asks for a value in a modal dialog, shows the answer in the input register and returns it.
    // Throws EConvertError when the answer (the empty text after a cancel) is no number.
    std::int32_t ReadEingabe();

    Registerfeld* EdEingabe = nullptr;
    Registerfeld* EdAusgabe = nullptr;
};

} // namespace uxa
