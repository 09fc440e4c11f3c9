// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Formung.h"

#include <QFont>
#include <QWidget>

#include <algorithm>

namespace uxa {

bool GleichOhneFormung(QChar zeichen)
{
    // The range alone would let in the controls U+007F to U+009F and the soft hyphen U+00AD;
    // isPrint turns them away.
    return zeichen.unicode() >= 0x20 && zeichen.unicode() <= 0x17f && zeichen.isPrint();
}

bool GleichOhneFormung(QStringView text)
{
    // Empty text counts as plain, so clearing a field returns it to drawing without shaping.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return GleichOhneFormung(c); });
}

bool ZeilenGleichOhneFormung(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || GleichOhneFormung(c);
    });
}

bool ZeichnetOhneFormung(const QWidget& feld)
{
    return feld.font().styleStrategy() & QFont::PreferNoShaping;
}

void ZeichneOhneFormung(QWidget& feld, bool ohne)
{
    if (ohne == ZeichnetOhneFormung(feld))
        return;
    QFont f = feld.font();
    // This replaces the whole strategy, so no other strategy flag of the font survives a switch.
    f.setStyleStrategy(ohne ? QFont::PreferNoShaping : QFont::PreferDefault);
    feld.setFont(f);
}

} // namespace uxa
