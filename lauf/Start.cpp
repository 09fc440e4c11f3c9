// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Start.h"

#include "units/Lage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

#include <unistd.h>

namespace uxa::lauf {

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

} // namespace

QString EigeneDatei(const char* programm)
{
    const QString datei = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return datei.isEmpty() ? QFileInfo(QString::fromLocal8Bit(programm)).absoluteFilePath() : datei;
}

QString BilderOrdner(const char* programm, const QString& zuDaten)
{
    const QString hier = QFileInfo(EigeneDatei(programm)).absolutePath();
    if (QFileInfo::exists(hier + u'/' + QString::fromLatin1(lage::SteuerwerkDatei)))
        return hier;
    // Without the data folder the program's own folder is named, never the caller's: the window
    // then reports the first missing picture where it was looked for.
    const QString daten = QDir::cleanPath(hier + u'/' + zuDaten);
    return QFileInfo(daten).isDir() ? daten : hier;
}

QStringList SeitenOrdner(const char* programm, const QString& zuDaten)
{
    const QString hier = QFileInfo(EigeneDatei(programm)).absolutePath();
    // A build folder's cache names its sources. Read there, the sources' place stays out of the
    // program, which the package builds in a folder of its own and installs elsewhere.
    QFile cache(hier + QStringLiteral("/../CMakeCache.txt"));
    if (cache.open(QIODevice::ReadOnly)) {
        const QByteArray schluessel("CMAKE_HOME_DIRECTORY:INTERNAL=");
        while (!cache.atEnd()) {
            const QByteArray zeile = cache.readLine().trimmed();
            if (zeile.startsWith(schluessel))
                return { QFile::decodeName(zeile.mid(schluessel.size()))
                    + QStringLiteral("/build-web") };
        }
    }
    return { QDir::cleanPath(hier + u'/' + zuDaten + QStringLiteral("/web")) };
}

int StarteLauf(int argc, char** argv, const QString& bilderOrdner,
    const std::function<void(Steuerung&)>& einrichten)
{
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);

    qInstallMessageHandler(nurErnstes);
    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    Steuerung steuerung;
    steuerung.bilderOrdner = bilderOrdner;
    steuerung.fortschritt = isatty(STDERR_FILENO) == 1;
    steuerung.unterbrechbar = true;
    if (einrichten)
        einrichten(steuerung);
    return Laufe(argumente, steuerung, aus, fehler);
}

} // namespace uxa::lauf
