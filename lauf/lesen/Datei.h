// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lauf/lesen/Dateitext.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace uxa::lauf {

// GroessteDatei, Kodierung and Inhalt come from lauf/lesen/Dateitext.h, whose rules the browser
// page shares.

struct Textdatei {
    QString text;
    // Why the file could not be read, in German; the run does not happen then.
    std::optional<QString> fehler;
    Kodierung kodierung = Kodierung::Utf8;
    Inhalt inhalt = Inhalt::Text;
    // For a file that is no text: what it is instead, in German ("eine ZIP-Datei …").
    QString art;
};

// Reads a text file ("-" is standard input) and decodes it as AlsText does.
Textdatei LeseText(const QString& pfad);

// The text of a file's bytes by the rules of DateitextAus (lauf/lesen/Dateitext.h).
Textdatei AlsText(const QByteArray& bytes);

// What a file that is no hand-in is, in a word or two that a teacher knows ("PDF", "Bild",
// "Word-Dokument", "HTML"), by the ending of its name and else by its first bytes; "keine
// .txt-Datei" when neither tells.
QString Dateiart(const QString& name, QByteArrayView anfang);

// The system's reason why a file could not be opened, read or written, in German. Qt and the C
// library give it in English ("No such file or directory"); a reason not known here keeps its
// English words after a German lead.
QString Systemfehler(const QString& text);

// The encoding's name as a teacher knows it ("UTF-16 (Windows-Editor „Unicode“)").
QString Kodierungsname(Kodierung kodierung);

} // namespace uxa::lauf
