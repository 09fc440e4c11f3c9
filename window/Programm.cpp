#include "window/Programm.h"

#include "window/Edition.h"
#include "window/FrmMain.h"
#include "window/Symbol.h"

#include <QApplication>
#include <QPixmap>

namespace uxa {

int StarteProgramm(int argc, char** argv, const Edition& edition)
{
    QApplication anwendung(argc, argv);
    anwendung.setWindowIcon(QIcon(QPixmap::fromImage(ZeichneSymbol())));
    return ZeigeHauptfenster(edition);
}

int ZeigeHauptfenster(const Edition& edition)
{
    TFrmMain fenster(edition);
    if (!fenster.bereit())
        return 1;
    fenster.show();
    return QApplication::exec();
}

} // namespace uxa
