// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Hints to a hand-in: the causes a teacher otherwise looks for by hand when a listing fails in
// every case. They are said beside the verdicts and never change one.

#include "cycle/Edition.h"
#include "lauf/lesen/Datei.h"

#include <QStringList>

namespace uxa::lauf {

// The hints to a file as read, for a run on the given edition, in German, each naming its line,
// in a fixed order: no line holds an instruction of the edition; instructions in lowercase;
// instructions of another edition; mnemonics of no edition ("SUB#"); lines that do not begin with
// a three-digit address and a blank; addresses that are not the line's cell; more than one blank
// between the address and an instruction; a tab before an operand; a comment after an operand;
// a blank at the end of an operand or a number; a write to a cell beyond the listing's end (STO_,
// and JSR_ and PUSH into the stack cell); no STOP (these are pruefung::Hinweise); the encoding,
// when it was not UTF-8. None for a file that is no text: its verdict's reason says what it is.
QStringList Hinweise(const Textdatei& datei, const Edition& edition);

// Whether a hint only says which encoding the file was read in.
bool IstKodierungshinweis(const QString& hinweis);

} // namespace uxa::lauf
