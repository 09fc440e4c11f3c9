// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Zahltext.h"

#include "units/Textbruecke.h"

namespace uxa {

// Passes number conversions on to the machine's own functions, changing only the text type, so
// parsing and formatting rules stay there.
std::int32_t ZahlAusText(const QString& text)
{
    return maschine::ZahlAusText(Sicht(text));
}

QString TextAusZahl(std::int32_t zahl)
{
    return AlsQString(maschine::TextAusZahl(zahl));
}

QString Dreistellig(std::int32_t zahl)
{
    return AlsQString(maschine::Dreistellig(zahl));
}

} // namespace uxa
