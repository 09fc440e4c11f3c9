// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Zahltext.h"

#include "units/Fehler.h"

namespace uxa {

namespace {

int hexZiffer(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

std::int32_t ZahlAusText(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;

    bool negativ = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negativ = text[i] == u'-';
        ++i;
    }

    bool hex = false;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }

    if (i >= n)
        throw EConvertError(text); // empty, a lone sign, or a prefix without digits

    if (hex) {
        // A 32-bit pattern of at most 32 significant bits; a sign before it negates the pattern.
        std::uint32_t muster = 0;
        for (; i < n; ++i) {
            const int z = hexZiffer(text[i]);
            if (z < 0 || muster > 0x0FFFFFFFu)
                throw EConvertError(text);
            muster = (muster << 4) | static_cast<std::uint32_t>(z);
        }
        return static_cast<std::int32_t>(negativ ? 0u - muster : muster);
    }

    // Decimal: the magnitude may reach 2^31 only with a minus sign before it.
    const std::uint32_t grenze = negativ ? 0x80000000u : 0x7FFFFFFFu;
    std::uint32_t betrag = 0;
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < u'0' || u > u'9')
            throw EConvertError(text);
        const std::uint32_t z = u - u'0';
        if (betrag > (grenze - z) / 10)
            throw EConvertError(text);
        betrag = betrag * 10 + z;
    }
    return static_cast<std::int32_t>(negativ ? 0u - betrag : betrag);
}

QString TextAusZahl(std::int32_t zahl)
{
    return QString::number(zahl);
}

QString Dreistellig(std::int32_t zahl)
{
    // Widen first: the magnitude of the smallest 32-bit value does not fit 32 bits.
    const std::int64_t wert = zahl;
    const QString ziffern = QStringLiteral("%1").arg(wert < 0 ? -wert : wert, 3, 10, QChar(u'0'));
    return wert < 0 ? QStringLiteral("-") + ziffern : ziffern;
}

} // namespace uxa
