// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/lesen/Dateitext.h"

#include <algorithm>

#include <optional>

namespace uxa::lauf {

namespace {

using maschine::Text;

// The first bytes by which the files that students hand in by mistake show what they are.
struct Kennung {
    std::string_view anfang;
    const char16_t* art;
};

constexpr Kennung Kennungen[] = {
    { "PK\x03\x04", u"eine ZIP-Datei (etwa ein Word- oder LibreOffice-Dokument, .docx oder .odt)" },
    { "PK\x05\x06", u"eine leere ZIP-Datei" },
    { "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", u"ein altes Office-Dokument (etwa Word, .doc)" },
    { "{\\rtf", u"ein RTF-Dokument (WordPad oder Word)" },
    { "%PDF", u"ein PDF-Dokument" },
    { "\x89PNG", u"ein PNG-Bild" },
    { "\xFF\xD8\xFF", u"ein JPEG-Bild" },
    { "GIF8", u"ein GIF-Bild" },
    { "\x1F\x8B", u"ein gzip-Archiv" },
    { "Rar!", u"ein RAR-Archiv" },
    { "7z\xBC\xAF", u"ein 7z-Archiv" },
    { "\x7F"
      "ELF",
        u"ein Programm" },
};

// Windows-1252's characters for the bytes 0x80 to 0x9F; the five bytes it leaves free stand for
// the control characters of the same number, as in every browser.
constexpr char16_t Ansi80[32]
    = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
          0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
          0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

// Strict UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
std::optional<Text> ausUtf8(std::string_view b)
{
    Text t;
    t.reserve(b.size());
    std::size_t i = 0;
    while (i < b.size()) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        if (c < 0x80) {
            t += char16_t(c);
            ++i;
            continue;
        }
        int n;
        char32_t wert;
        char32_t kleinster;
        if ((c & 0xE0) == 0xC0) {
            n = 1, wert = c & 0x1F, kleinster = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, wert = c & 0x0F, kleinster = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, wert = c & 0x07, kleinster = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + std::size_t(n) >= b.size())
            return std::nullopt;
        for (int k = 1; k <= n; ++k) {
            const unsigned char f = static_cast<unsigned char>(b[i + std::size_t(k)]);
            if ((f & 0xC0) != 0x80)
                return std::nullopt;
            wert = (wert << 6) | (f & 0x3F);
        }
        if (wert < kleinster || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF))
            return std::nullopt;
        if (wert >= 0x10000) {
            wert -= 0x10000;
            t += char16_t(0xD800 + (wert >> 10));
            t += char16_t(0xDC00 + (wert & 0x3FF));
        } else {
            t += char16_t(wert);
        }
        i += std::size_t(n) + 1;
    }
    return t;
}

Text ausAnsi(std::string_view b)
{
    Text t;
    t.reserve(b.size());
    for (const char z : b) {
        const unsigned char c = static_cast<unsigned char>(z);
        t += (c >= 0x80 && c < 0xA0) ? Ansi80[c - 0x80] : char16_t(c);
    }
    return t;
}

// UTF-16 as the bytes come, the mark included; an odd last byte becomes U+FFFD.
Text ausUtf16(std::string_view b, bool le)
{
    Text t;
    t.reserve(b.size() / 2 + 1);
    std::size_t i = 0;
    for (; i + 1 < b.size(); i += 2) {
        const unsigned a = static_cast<unsigned char>(b[i]);
        const unsigned z = static_cast<unsigned char>(b[i + 1]);
        t += char16_t(le ? (z << 8 | a) : (a << 8 | z));
    }
    if (i < b.size())
        t += char16_t(0xFFFD);
    return t;
}

// Blanks and line ends as Unicode counts them (and the byte-order mark).
bool istLeerraum(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000 || c == 0xFEFF;
}

} // namespace

Dateitext DateitextAus(std::string_view bytes)
{
    Dateitext datei;
    for (const Kennung& k : Kennungen) {
        if (bytes.starts_with(k.anfang)) {
            datei.inhalt = Inhalt::KeineListe;
            datei.art = k.art;
        }
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool le = bytes.starts_with("\xFF\xFE");
        datei.kodierung = le ? Kodierung::Utf16Le : Kodierung::Utf16Be;
        datei.text = ausUtf16(bytes, le);
    } else {
        // Files pasted together carry a mark at every seam; those at the start are all dropped,
        // also before bytes that are read as Windows-1252, where they would become "ï»¿".
        std::string_view rest = bytes;
        while (rest.starts_with("\xEF\xBB\xBF"))
            rest.remove_prefix(3);
        std::optional<Text> utf8 = ausUtf8(rest);
        if (utf8) {
            datei.text = std::move(*utf8);
        } else {
            // Not UTF-8: a German Windows editor's default. Every byte is a character there.
            datei.kodierung = Kodierung::Windows1252;
            datei.text = ausAnsi(rest);
        }
    }
    // A mark is no character of the listing: every one at the start goes, whatever the encoding
    // (a first cell "\uFEFF000 STOP" would not be STOP).
    std::size_t marken = 0;
    while (marken < datei.text.size() && datei.text[marken] == 0xFEFF)
        ++marken;
    datei.text.erase(0, marken);
    // An office document is a ZIP archive whose entries' names stand uncompressed in its bytes:
    // say which, so that the verdict's reason tells the teacher what the student saved.
    if (bytes.starts_with("PK\x03\x04")) {
        if (bytes.find("word/document.xml") != std::string_view::npos)
            datei.art = u"ein Word-Dokument (.docx), kein reiner Text";
        else if (bytes.find("application/vnd.oasis.opendocument.text") != std::string_view::npos)
            datei.art = u"ein LibreOffice-Dokument (.odt), kein reiner Text";
    }
    if (datei.inhalt == Inhalt::Text && datei.text.find(u'\0') != Text::npos) {
        // No editor writes a NUL into a text; a binary file of any kind is full of them.
        datei.inhalt = Inhalt::KeineListe;
        datei.art = u"eine Binärdatei (mit Null-Bytes, die kein Texteditor schreibt)";
    }
    if (datei.inhalt == Inhalt::Text && NurLeerraum(datei.text))
        datei.inhalt = Inhalt::Leer;
    return datei;
}

bool NurLeerraum(maschine::TextSicht text)
{
    return std::all_of(text.begin(), text.end(), istLeerraum);
}

} // namespace uxa::lauf
