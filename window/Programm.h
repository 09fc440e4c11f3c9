// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;
class QCoreApplication;

namespace uxa {

struct Edition;

// Installs Qt's own German texts (context menus of the edit fields, standard buttons) in the
// application, whatever language the system speaks: the simulator is German throughout. Returns
// false when Qt's German translation is not installed; the program then runs with Qt's defaults.
bool LadeDeutscheUebersetzung(QCoreApplication& anwendung);

// What the program sets up in the application before it builds its window, the same for every
// edition: Qt's German texts (LadeDeutscheUebersetzung) and the program's icon. Anything that
// wants to start as the program does (the start-up benchmark, the screenshot tool) calls this too.
void RichteAnwendungEin(QApplication& anwendung);

// Program start, the same for every edition: the application, the main window and its event loop.
// A picture that cannot be read is reported before the window would show, and the program then
// ends with exit status 1.
int StarteProgramm(int argc, char** argv, const Edition& edition);

// The part after the application exists: builds the window, shows it and runs the event loop
// until it is closed. Returns 1 without ever showing the window when a picture cannot be read.
int ZeigeHauptfenster(const Edition& edition);

} // namespace uxa
