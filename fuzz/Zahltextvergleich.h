// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A second reading of number texts, written from the rules alone and not from units/Zahltext.cpp,
// against which ZahlAusText, TextAusZahl and Dreistellig are held for every input: both readings
// must agree on the value or on failing, and a failure must carry its exact message, which the
// error report shows as it should (fuzz/Berichtstext.h).

#include "fuzz/Berichtstext.h"
#include "units/Fehler.h"
#include "units/Zahltext.h"
#include "window/Fehlerbericht.h"

#include <QString>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace uxafuzz {

// The rules: leading blanks, an optional "+" or "-", then either decimal digits or a hexadecimal
// number after "$", "x", "X", "0x" or "0X"; nothing may follow. A decimal value must lie in the
// 32-bit range. A hexadecimal number is a 32-bit pattern (at most eight significant digits, so
// "$FFFFFFFF" is -1, as the classic StrToInt reads it), and a "-" before it negates the pattern.
inline std::optional<std::int32_t> ReferenzZahl(const QString& text)
{
    // Every character the rules allow is ASCII; anything else fails wherever it stands.
    std::string s;
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        s += char(c.unicode());
    }
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt; // empty, or blanks only
    bool minus = false;
    if (s[i] == '+' || s[i] == '-') {
        minus = s[i] == '-';
        ++i;
    }
    int basis = 10;
    if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
        basis = 16;
        i += 2;
    } else if (s.compare(i, 1, "$") == 0 || s.compare(i, 1, "x") == 0
        || s.compare(i, 1, "X") == 0) {
        basis = 16;
        i += 1;
    }
    const std::string ziffern = s.substr(i);
    const char* erlaubt = basis == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (ziffern.empty() || ziffern.find_first_not_of(erlaubt) != std::string::npos)
        return std::nullopt;

    if (basis == 10) {
        const std::string mitVorzeichen = (minus ? "-" : "") + ziffern;
        errno = 0;
        const long long wert = std::strtoll(mitVorzeichen.c_str(), nullptr, 10);
        if (errno == ERANGE || wert < INT32_MIN || wert > INT32_MAX)
            return std::nullopt;
        return std::int32_t(wert);
    }
    const std::size_t erste = ziffern.find_first_not_of('0');
    const std::string bedeutend = erste == std::string::npos ? "0" : ziffern.substr(erste);
    if (bedeutend.size() > 8)
        return std::nullopt;
    const auto muster = std::uint32_t(std::strtoull(bedeutend.c_str(), nullptr, 16));
    return std::int32_t(minus ? 0u - muster : muster);
}

// Decimal text of at least three digits, as the rules ask for the program counter.
inline std::string ReferenzDreistellig(std::int32_t zahl)
{
    char puffer[32];
    const long long wert = zahl;
    std::snprintf(puffer, sizeof puffer, "%s%03lld", wert < 0 ? "-" : "", wert < 0 ? -wert : wert);
    return puffer;
}

// The text of a fuzz input: UTF-16 code units in little-endian order (lone surrogates and NUL
// included) after a first byte 0xFF, else the bytes as UTF-8, invalid sequences included.
inline QString ZahltextAusEingabe(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse >= 1 && daten[0] == 0xFF) {
        QString text;
        for (std::size_t i = 1; i + 1 < groesse; i += 2)
            text += QChar(char16_t(daten[i] | (daten[i + 1] << 8)));
        return text;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(daten), qsizetype(groesse));
}

// Holds the machine's number texts against the reference for one text. Returns an empty string
// when they agree, else what went wrong.
inline std::string PruefeZahltext(const QString& text)
{
    const auto erwartet = ReferenzZahl(text);
    const std::string zeige = text.toStdString();
    std::optional<std::int32_t> gelesen;
    try {
        gelesen = uxa::ZahlAusText(text);
    } catch (const uxa::EConvertError& e) {
        const QString meldung
            = QStringLiteral("'") + text + QStringLiteral("' ist kein gültiger Integerwert");
        if (uxa::Meldung(e) != meldung)
            return "falsche Meldung fuer '" + zeige + "': " + uxa::Meldung(e).toStdString();
        // What the error report shows of it: the message with its full stop, shortened when
        // the text is long.
        const std::string bericht
            = PruefeBerichtstext(meldung + QLatin1Char('.'), uxa::BerichtsText(uxa::Meldung(e)));
        if (!bericht.empty())
            return bericht + " (Text '" + zeige.substr(0, 200) + "')";
    } catch (...) {
        return "andere Ausnahme als EConvertError fuer '" + zeige + "'";
    }
    if (gelesen != erwartet) {
        const auto wie = [](const std::optional<std::int32_t>& w) {
            return w ? std::to_string(*w) : std::string("Fehler");
        };
        return "'" + zeige + "': ZahlAusText " + wie(gelesen) + ", Referenz " + wie(erwartet);
    }
    if (!gelesen)
        return {};

    // The writers: plain decimal and the three-digit form, each read back to the same value.
    const std::int32_t wert = *gelesen;
    const QString dezimal = uxa::TextAusZahl(wert);
    if (dezimal.toStdString() != std::to_string(wert))
        return "TextAusZahl(" + std::to_string(wert) + ") = " + dezimal.toStdString();
    const QString drei = uxa::Dreistellig(wert);
    if (drei.toStdString() != ReferenzDreistellig(wert))
        return "Dreistellig(" + std::to_string(wert) + ") = " + drei.toStdString();
    try {
        if (uxa::ZahlAusText(dezimal) != wert || uxa::ZahlAusText(drei) != wert)
            return "Rueckweg liest einen anderen Wert fuer " + std::to_string(wert);
    } catch (...) {
        return "Rueckweg scheitert fuer " + std::to_string(wert);
    }
    return {};
}

} // namespace uxafuzz
