// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Programm.h"

#include "cycle/Edition.h"
#include "window/FrmMain.h"
#include "window/Selbstauskunft.h"
#include "window/Symbol.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

namespace uxa {

bool LadeDeutscheUebersetzung(QCoreApplication& anwendung)
{
    // Loaded by file name, not by the system's locale, so the texts are German on any system.
    auto* uebersetzung = new QTranslator(&anwendung);
    if (!uebersetzung->load(
            QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application already owns the translator as its parent; deleting it here keeps an
        // empty one from staying until exit.
        delete uebersetzung;
        return false;
    }
    return QCoreApplication::installTranslator(uebersetzung);
}

void RichteAnwendungEin(QApplication& anwendung)
{
    LadeDeutscheUebersetzung(anwendung);
    // QPixmap needs an existing GUI application, so this cannot run before the QApplication is
    // constructed.
    anwendung.setWindowIcon(QIcon(QPixmap::fromImage(ZeichneSymbol())));
}

int StarteProgramm(int argc, char** argv, const Edition& edition)
{
    QApplication anwendung(argc, argv);
    RichteAnwendungEin(anwendung);
    // Set up before the window because a missing picture opens its report while the window is
    // being built, and the timer must already be running to answer it.
    RichteSelbstauskunftEin(anwendung);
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
