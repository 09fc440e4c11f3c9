// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Registerstand.h"

#include "units/Textbruecke.h"

namespace uxa {

const std::array<QString, Registerzahl>& Registernamen()
{
    // Filled once, on the first call; later calls return the same array, so references to it and
    // its strings stay valid until exit.
    static const std::array<QString, Registerzahl> namen = [] {
        std::array<QString, Registerzahl> n;
        for (std::size_t i = 0; i < Registerzahl; ++i)
            n[i] = AlsQString(maschine::RegisterName(maschine::Register(i)));
        return n;
    }();
    return namen;
}

} // namespace uxa
