// SPDX-License-Identifier: GPL-3.0-or-later
// modellrechner-lauf: runs, traces and checks memory programs on the simulator's own machine,
// without showing a window.

#include "lauf/Hauptprogramm.h"
#include "units/Lage.h"
#include "window/Programm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

#include <unistd.h>

#ifndef UXA_BIN_ZU_DATEN
#error "UXA_BIN_ZU_DATEN must name the pictures' folder relative to the installed program"
#endif

namespace {

// Qt's own chatter (a missing runtime folder, font notes) is no business of a teacher's script;
// only Qt's serious messages reach standard error.
void nurErnstes(QtMsgType art, const QMessageLogContext&, const QString& text)
{
    if (art == QtCriticalMsg || art == QtFatalMsg) {
        const QByteArray zeile = text.toUtf8() + '\n';
        std::fwrite(zeile.constData(), 1, std::size_t(zeile.size()), stderr);
    }
}

// The four pictures lie beside the program in the build, and in the package's data folder when
// it is installed.
QString bilderOrdner()
{
    const QString hier = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(hier + u'/' + QString::fromLatin1(uxa::lage::SteuerwerkDatei)))
        return hier;
    // Without the data folder the program's own folder is named, never the caller's: the window
    // then reports the first missing picture where it was looked for.
    const QString daten = QDir::cleanPath(hier + QStringLiteral("/" UXA_BIN_ZU_DATEN));
    return QFileInfo(daten).isDir() ? daten : hier;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);

    // The machine runs in its window, which is never shown: no display is needed, over SSH as
    // in a school's CI. Qt sees only the program's name, so no argument (a file named
    // "-platform", say) can change how Qt itself starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(nurErnstes);
    int qtArgc = 1;
    char* qtArgv[] = { argv[0], nullptr };
    QApplication anwendung(qtArgc, qtArgv);
    uxa::LadeDeutscheUebersetzung(anwendung);

    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    uxa::lauf::Steuerung steuerung;
    steuerung.bilderOrdner = bilderOrdner();
    steuerung.fortschritt = isatty(STDERR_FILENO) == 1;
    steuerung.unterbrechbar = true;
    return uxa::lauf::Laufe(argumente, steuerung, aus, fehler);
}
