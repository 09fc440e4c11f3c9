// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace uxa {

// The environment variable that turns on the self-report of a program's start. Tests and the
// package check use it to see, from outside, that a built or installed program comes up as its own
// edition; users never set it, and the program shows nothing of it.
inline constexpr char SelbstauskunftVariable[] = "UXA_SELBSTAUSKUNFT";

// When the variable is set: as soon as the main window is on screen, the program writes what it
// is to standard output, one "Name: Wert" line each (window caption, edition, clock, menu bar,
// a sample of Qt's own texts, icon, working directory), and closes the window, so that it ends as
// it does when the user closes it. An error report that opens instead (a picture is missing) is
// written as "Bericht: …" with its caption and closed by its OK button. Does nothing otherwise.
void RichteSelbstauskunftEin(QApplication& anwendung);

} // namespace uxa
