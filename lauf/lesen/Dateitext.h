// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a listing file's bytes become its text: the rules the runner and the browser page share.
// Plain C++ with its standard library, so that the same rules run in the browser.

#include "maschine/Text.h"

#include <cstdint>
#include <string_view>

namespace uxa::lauf {

// A listing or an answer key is a small text: a file larger than this is refused before it is
// read, so that a wrong file (a video, a disk image) gives a clear answer instead of filling the
// memory.
inline constexpr std::int64_t GroessteDatei = 16 * 1024 * 1024;

// How the bytes of a file became its text. School computers write all of these: a current editor
// UTF-8, Windows Notepad's "Unicode" UTF-16 with a byte-order mark, an older German Windows editor
// Windows-1252 ("ANSI").
enum class Kodierung { Utf8, Utf16Le, Utf16Be, Windows1252 };

// What a file holds, before anything runs: a text to paste into the listing, nothing but blanks
// and line ends, or plainly no text at all (a Word document, a picture, a PDF saved as .txt).
enum class Inhalt { Text, Leer, KeineListe };

struct Dateitext {
    maschine::Text text;
    Kodierung kodierung = Kodierung::Utf8;
    Inhalt inhalt = Inhalt::Text;
    // For a file that is no text: what it is instead, in German ("eine ZIP-Datei …").
    maschine::Text art;
};

// The text of a file's bytes: UTF-16 when a UTF-16 byte-order mark begins them, UTF-8 when they
// are valid UTF-8, else Windows-1252. The byte-order marks at the start, which a Windows editor
// writes but no editor copies to the clipboard, are dropped, however many files pasted together
// left there. Bytes that are plainly no text (NUL bytes, the header of an archive, a PDF, an RTF
// or Word document, a picture) are Inhalt::KeineListe; a text of nothing but blanks and line ends
// is Inhalt::Leer.
Dateitext DateitextAus(std::string_view bytes);

// Whether a text is nothing but blanks, line ends and byte-order marks: a hand-in of no listing
// ("leer"), whether it came as a file or from a page's field.
bool NurLeerraum(maschine::TextSicht text);

} // namespace uxa::lauf
