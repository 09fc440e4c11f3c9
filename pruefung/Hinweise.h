// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Hints to a hand-in: the causes a teacher otherwise looks for by hand when a listing fails in
// every case. They are said beside the verdicts and never change one.

#include "maschine/Edition.h"
#include "maschine/Text.h"

#include <vector>

namespace uxa::pruefung {

using maschine::Text;
using maschine::TextSicht;

// The hints to a listing's text, for a run on the given edition, in German, each naming its line,
// in a fixed order: no line holds an instruction of the edition; instructions in lowercase;
// instructions of another edition; mnemonics of no edition ("SUB#"); lines that do not begin with
// a three-digit address and a blank; addresses that are not the line's cell; more than one blank
// between the address and an instruction; a tab before an operand; a comment after an operand;
// a blank at the end of an operand or a number; a write to a cell beyond the listing's end (STO_,
// and JSR_ and PUSH into the stack cell); no STOP. (How the file's bytes were read is the
// runner's to say: a page has no file.)
std::vector<Text> Hinweise(TextSicht text, const maschine::Edition& edition);

// The characters as a hint treats them, the same as the runner's Qt gives for every code unit of
// the Basic Multilingual Plane. A blank: a space, a tab, a line end, U+0085, a no-break space and
// every Unicode separator (U+1680, U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000); the
// byte-order mark is none.
bool IstLeerzeichen(char16_t c);
// In upper case, as far as a mnemonic can come of it: a–z, the dotless i and the long s become
// ASCII capitals, ß and the Latin ligatures (ﬆ) two or three; every other code unit stays as it
// is, which no mnemonic holds.
Text Gross(TextSicht text);
// A text without the blanks at its ends.
TextSicht Getrimmt(TextSicht text);

} // namespace uxa::pruefung
