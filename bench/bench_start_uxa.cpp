// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of edition 2.0 exactly as the program pUxa2 runs it: its main() is the program's,
// uxa::StarteProgramm (the application set up by RichteAnwendungEin, the main window with its
// four units, shown, the event loop). The measurement joins as the application is created and
// ends the program right after the main window's first complete frame. Started by bench_start,
// once per round.

#include "bench/Startmessung.h"

#include "cycle/Edition.h"
#include "window/FrmMain.h"
#include "window/Programm.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

long long startNs = 0;

// Runs inside the application's constructor: from then on every paint event is watched, and the
// first one for the main window or one of its controls is the start of its first frame.
void beobachteHauptfenster()
{
    new startmessung::Malwaechter(
        [](QWidget* w) { return qobject_cast<uxa::TFrmMain*>(w->window()) != nullptr; }, startNs,
        QCoreApplication::instance());
}

Q_COREAPP_STARTUP_FUNCTION(beobachteHauptfenster)

} // namespace

int main(int argc, char** argv)
{
    startNs = startmessung::startzeit(argc, argv);
    messhilfe::stilleBekannteMeldungen();
    return uxa::StarteProgramm(argc, argv, uxa::Edition::V20());
}
