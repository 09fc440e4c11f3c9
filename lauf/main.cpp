// SPDX-License-Identifier: GPL-3.0-or-later
// modellrechner-lauf: runs, traces and checks memory programs on the simulator's own machine,
// without a window; pictures of the window are made on no screen.

#include "lauf/Hauptprogramm.h"
#include "units/Lage.h"
#include "window/Programm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <memory>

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
QString bilderOrdner(const char* programm)
{
    // Where the program itself lies, without asking Qt's application object, which the runner
    // makes only when it needs a window.
    QString datei = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (datei.isEmpty())
        datei = QFileInfo(QString::fromLocal8Bit(programm)).absoluteFilePath();
    const QString hier = QFileInfo(datei).absolutePath();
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

    qInstallMessageHandler(nurErnstes);
    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    uxa::lauf::Steuerung steuerung;
    steuerung.bilderOrdner = bilderOrdner(argv[0]);
    // The machine runs bare and needs no application object, no platform and no fonts. Only
    // pictures of the window need them: then the window is made on no screen, so that no display
    // is needed, over SSH as in a school's CI. Qt sees only the program's name, so no argument (a
    // file named "-platform", say) can change how Qt itself starts.
    static int qtArgc = 1;
    static char* qtArgv[] = { argv[0], nullptr };
    std::unique_ptr<QApplication> anwendung;
    steuerung.fensterNoetig = [&anwendung] {
        if (anwendung)
            return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        anwendung = std::make_unique<QApplication>(qtArgc, qtArgv);
        uxa::LadeDeutscheUebersetzung(*anwendung);
    };
    steuerung.fortschritt = isatty(STDERR_FILENO) == 1;
    steuerung.unterbrechbar = true;
    return uxa::lauf::Laufe(argumente, steuerung, aus, fehler);
}
