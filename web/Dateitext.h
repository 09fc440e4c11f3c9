// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A listing file's bytes as the page reads them, by the runner's rules (lauf/Datei.h): UTF-16
// when a UTF-16 byte-order mark begins them, UTF-8 when they are valid UTF-8, else Windows-1252;
// the marks at the start dropped; bytes that are plainly no text (an archive, an office document,
// a PDF, a picture, NUL bytes) are no listing; nothing but blanks and line ends is empty. Plain
// C++ with its standard library, so that it runs in the browser.

#include "maschine/Text.h"

#include <cstdint>
#include <string_view>

namespace uxa::web {

inline constexpr std::int64_t GroessteDatei = 16 * 1024 * 1024;

enum class Inhalt { Text, Leer, KeineListe, ZuGross };

struct Dateitext {
    maschine::Text text;
    Inhalt inhalt = Inhalt::Text;
    // For a file that is no listing: what it is instead ("ein PDF-Dokument").
    maschine::Text art;
};

Dateitext AlsText(std::string_view bytes);

} // namespace uxa::web
