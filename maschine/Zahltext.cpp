// SPDX-License-Identifier: GPL-3.0-or-later
#include "maschine/Zahltext.h"

#include "maschine/Fehler.h"

namespace uxa::maschine {

namespace {

int hexZiffer(char16_t u)
{
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The magnitude's digits, written from the end of a buffer that holds any 32-bit value; returns
// where they begin.
char16_t* ziffern(std::uint32_t betrag, char16_t* ende)
{
    do {
        *--ende = char16_t(u'0' + betrag % 10);
        betrag /= 10;
    } while (betrag != 0);
    return ende;
}

} // namespace

std::int32_t ZahlAusText(TextSicht text)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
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
        const char16_t u = text[i];
        if (u < u'0' || u > u'9')
            throw EConvertError(text);
        const std::uint32_t z = u - u'0';
        if (betrag > (grenze - z) / 10)
            throw EConvertError(text);
        betrag = betrag * 10 + z;
    }
    return static_cast<std::int32_t>(negativ ? 0u - betrag : betrag);
}

Text TextAusZahl(std::int32_t zahl)
{
    char16_t puffer[12];
    char16_t* ende = puffer + 12;
    // The magnitude in unsigned arithmetic: that of the smallest value does not fit 32 signed bits.
    const std::uint32_t betrag
        = zahl < 0 ? 0u - static_cast<std::uint32_t>(zahl) : static_cast<std::uint32_t>(zahl);
    char16_t* anfang = ziffern(betrag, ende);
    if (zahl < 0)
        *--anfang = u'-';
    return Text(anfang, ende);
}

Text Dreistellig(std::int32_t zahl)
{
    char16_t puffer[12];
    char16_t* ende = puffer + 12;
    const std::uint32_t betrag
        = zahl < 0 ? 0u - static_cast<std::uint32_t>(zahl) : static_cast<std::uint32_t>(zahl);
    char16_t* anfang = ziffern(betrag, ende);
    while (ende - anfang < 3)
        *--anfang = u'0';
    if (zahl < 0)
        *--anfang = u'-';
    return Text(anfang, ende);
}

} // namespace uxa::maschine
