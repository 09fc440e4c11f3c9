// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace uxa::lauf {

// A listing or an answer key is a small text: a file larger than this is refused before it is
// read, so that a wrong file (a video, a disk image) gives a clear answer instead of filling the
// memory.
inline constexpr std::int64_t GroessteDatei = 16 * 1024 * 1024;

struct Textdatei {
    QString text;
    // Why the file could not be read, in German; the run does not happen then.
    std::optional<QString> fehler;
    // The bytes were no valid UTF-8; each invalid sequence became U+FFFD.
    bool ungueltigesUtf8 = false;
};

// Reads a text file as UTF-8 ("-" is standard input). A leading byte-order mark, which a Windows
// editor writes but no editor copies to the clipboard, is dropped.
Textdatei LeseText(const QString& pfad);

// The text of bytes as UTF-8, as LeseText decodes a file.
Textdatei AlsText(const QByteArray& bytes);

} // namespace uxa::lauf
