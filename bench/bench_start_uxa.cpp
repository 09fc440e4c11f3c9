// Start-up of edition 2.0 as the program pUxa2 does it (the application with its icon, the main
// window with its four units, shown), up to the window's first complete frame. Started by
// bench_start, once per round.

#include "Startmessung.h"

#include "window/Edition.h"
#include "window/FrmMain.h"
#include "window/Symbol.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv)
{
    const long long start = startmessung::startzeit(argc, argv);
    messhilfe::stilleBekannteMeldungen();
    QApplication anwendung(argc, argv);
    anwendung.setWindowIcon(QIcon(QPixmap::fromImage(uxa::ZeichneSymbol())));
    uxa::TFrmMain fenster(uxa::Edition::V20());
    if (!fenster.bereit())
        return 1;
    startmessung::Malwaechter waechter(&fenster, start);
    fenster.show();
    return QApplication::exec();
}
