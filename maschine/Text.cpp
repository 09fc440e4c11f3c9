// SPDX-License-Identifier: GPL-3.0-or-later
#include "maschine/Text.h"
#include "maschine/Fehler.h"

namespace uxa::maschine {

// Encodes UTF-16 text as UTF-8, which the exceptions use: they hold their message in UTF-16 and
// convert it when what() is first asked.
std::string AlsUtf8(TextSicht text)
{
    std::string aus;
    aus.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (IstHochSurrogat(text[i]) && i + 1 < text.size() && IstTiefSurrogat(text[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IstHochSurrogat(text[i]) || IstTiefSurrogat(text[i])) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            aus += char(c);
        } else if (c < 0x800) {
            aus += char(0xC0 | (c >> 6));
            aus += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            aus += char(0xE0 | (c >> 12));
            aus += char(0x80 | ((c >> 6) & 0x3F));
            aus += char(0x80 | (c & 0x3F));
        } else {
            aus += char(0xF0 | (c >> 18));
            aus += char(0x80 | ((c >> 12) & 0x3F));
            aus += char(0x80 | ((c >> 6) & 0x3F));
            aus += char(0x80 | (c & 0x3F));
        }
    }
    return aus;
}

const char* Ausnahme::what() const noexcept
{
    try {
        // The bytes stay in the object, since the returned pointer must outlive this call.
        if (m_utf8.empty())
            m_utf8 = AlsUtf8(m_meldung);
        return m_utf8.c_str();
    } catch (...) {
        // Allocation may fail, and an exception leaving a noexcept function ends the program; a
        // literal needs no memory.
        return "uxa::maschine::Ausnahme";
    }
}

EConvertError::EConvertError(TextSicht text)
    : Ausnahme(u"'" + Text(text) + u"' ist kein gültiger Integerwert")
{ }

} // namespace uxa::maschine
