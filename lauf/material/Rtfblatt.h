// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The trace table as an RTF document: a word processor (Word, LibreOffice Writer, WordPad) opens
// it as a real table with a header row that repeats on every page, and a teacher copies the table
// from there into a worksheet of their own. The same sections as the worksheet page: a heading,
// the inputs, the table and the note on how the run ended.

#include "lauf/material/Arbeitsblatt.h"

#include <QList>
#include <QString>

namespace uxa::lauf {

// A text in RTF: the three characters RTF uses for itself escaped, every other character beyond
// ASCII as a Unicode escape with "?" for a reader that knows none, line breaks as blanks.
QString RtfText(const QString& text);

// The document, one section per listing, each on pages of its own.
QString Rtfblatt(const Blattkopf& kopf, const QList<Blatt>& blaetter);

} // namespace uxa::lauf
