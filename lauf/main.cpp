// SPDX-License-Identifier: GPL-3.0-or-later
// modellrechner-lauf: runs, traces and checks memory programs on the simulator's own machine,
// without a window, without Qt's widgets, a display or fonts. A run that asks for pictures of the
// window (--bilder, --film) is handed to modellrechner-lauf-bilder, which has the window.

#include "lauf/Optionen.h"
#include "lauf/Start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#ifndef UXA_BIN_ZU_DATEN
#error "UXA_BIN_ZU_DATEN must name the pictures' folder relative to the installed program"
#endif
#ifndef UXA_BIN_ZU_PROGRAMMEN
#error "UXA_BIN_ZU_PROGRAMMEN must name the programs' folder relative to the installed program"
#endif

namespace {

// Whether the arguments ask for pictures of the window. A usage error is not decided here: the
// runner itself reports it, as for any other.
bool willBilder(int argc, char** argv)
{
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    const uxa::lauf::Aufruf aufruf = uxa::lauf::LeseAufruf(argumente);
    return aufruf.optionen && !aufruf.optionen->hilfe && !aufruf.optionen->version
        && (aufruf.optionen->bilder || aufruf.optionen->film);
}

// The program with the window: beside this one in the build, in the package's program folder
// when installed.
QString bilderProgramm(const char* programm)
{
    const QString hier = QFileInfo(uxa::lauf::EigeneDatei(programm)).absolutePath();
    const QString name = QStringLiteral("modellrechner-lauf-bilder");
    if (QFileInfo(hier + u'/' + name).isExecutable())
        return hier + u'/' + name;
    return QDir::cleanPath(hier + QStringLiteral("/" UXA_BIN_ZU_PROGRAMMEN "/") + name);
}

} // namespace

int main(int argc, char** argv)
{
    if (willBilder(argc, argv)) {
        // The same arguments, exactly as given: the other program reads them as this one would.
        const QByteArray pfad = QFile::encodeName(bilderProgramm(argv[0]));
        argv[0] = const_cast<char*>(pfad.constData());
        ::execv(pfad.constData(), argv);
        std::fprintf(stderr,
            "modellrechner-lauf: --bilder und --film brauchen %s, das nicht startet (%s)\n",
            pfad.constData(), std::strerror(errno));
        return 2;
    }
    const QStringList seiten = uxa::lauf::SeitenOrdner(argv[0], QStringLiteral(UXA_BIN_ZU_DATEN));
    return uxa::lauf::StarteLauf(argc, argv,
        uxa::lauf::BilderOrdner(argv[0], QStringLiteral(UXA_BIN_ZU_DATEN)),
        [&seiten](uxa::lauf::Steuerung& s) { s.seitenOrdner = seiten; });
}
