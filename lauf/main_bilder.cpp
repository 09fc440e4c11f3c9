// SPDX-License-Identifier: GPL-3.0-or-later
// modellrechner-lauf-bilder: the teachers' runner with the simulator's window, for pictures of a
// run (--bilder) and its film (--film); modellrechner-lauf hands such runs to it. It does all the
// runner does, with the same arguments.

#include "lauf/Start.h"
#include "lauf/material/Fensterlauf.h"
#include "window/Programm.h"

#include <QApplication>

#include <memory>

#ifndef UXA_PROGRAMME_ZU_DATEN
#error "UXA_PROGRAMME_ZU_DATEN must name the pictures' folder relative to the installed program"
#endif

int main(int argc, char** argv)
{
    // The window is made on no screen, so that no display is needed, over SSH as in a school's
    // CI, and only when a run needs it. Qt sees only the program's name, so no argument (a file
    // named "-platform", say) can change how Qt itself starts.
    static int qtArgc = 1;
    static char* qtArgv[] = { argv[0], nullptr };
    std::unique_ptr<QApplication> anwendung;
    return uxa::lauf::StarteLauf(argc, argv,
        uxa::lauf::BilderOrdner(argv[0], QStringLiteral(UXA_PROGRAMME_ZU_DATEN)),
        [&anwendung](uxa::lauf::Steuerung& steuerung) {
            uxa::lauf::MitFenster(steuerung);
            steuerung.fensterNoetig = [&anwendung] {
                if (anwendung)
                    return;
                qputenv("QT_QPA_PLATFORM", "offscreen");
                anwendung = std::make_unique<QApplication>(qtArgc, qtArgv);
                uxa::LadeDeutscheUebersetzung(*anwendung);
            };
        });
}
