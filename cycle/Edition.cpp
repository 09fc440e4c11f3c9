// SPDX-License-Identifier: GPL-3.0-or-later
#include "cycle/Edition.h"

#include "units/Fehler.h"
#include "units/Zahltext.h"

namespace uxa {

QString Edition::dateiFehlerMeldung(const EFOpenError& fehler) const
{
    if (!dateifehlerMitPfad)
        return QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(fehler.relativerName());
    // The system's text loses its trailing blanks, line breaks and full stops; the report adds
    // the one final full stop.
    QString text = fehler.systemText();
    while (!text.isEmpty()
        && (text.back() == u' ' || text.back() == u'\n' || text.back() == u'\r'
            || text.back() == u'.'))
        text.chop(1);
    return QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(fehler.vollerPfad(), text);
}

std::optional<Edition> Edition::ausVersion(const QString& version)
{
    if (version == u"1.0")
        return V10();
    if (version == u"1.1")
        return V11();
    if (version == u"2.0")
        return V20();
    return std::nullopt;
}

QStringList Edition::versionen()
{
    return { QStringLiteral("1.0"), QStringLiteral("1.1"), QStringLiteral("2.0") };
}

Edition Edition::V10()
{
    return Edition {
        .version = QStringLiteral("1.0"),
        .titel = QStringLiteral("Modellrechner (UXA 1.0)"),
        .clientGroesse = QSize(779, 495),
        .zyklusHoehe = 65,
        .hatTakt = false,
        .hatMenue = false,
        .alphaBlend = false,
        .dateifehlerMitPfad = false,
        .registerBuchstaben = QStringLiteral("DTdt"),
        .befehlssatz = BefehlssatzV10(),
        .startProgramm = ProgrammA(),
    };
}

Edition Edition::V11()
{
    return Edition {
        .version = QStringLiteral("1.1"),
        .titel = QStringLiteral("Modellrechner (UXA 1.1)"),
        .clientGroesse = QSize(779, 517),
        .zyklusHoehe = 25,
        .hatTakt = true,
        .hatMenue = false,
        .alphaBlend = true,
        .dateifehlerMitPfad = true,
        .registerBuchstaben = QStringLiteral("DRTdrt"),
        .befehlssatz = BefehlssatzV11(),
        .startProgramm = ProgrammA(),
    };
}

Edition Edition::V20()
{
    return Edition {
        .version = QStringLiteral("2.0"),
        .titel = QStringLiteral("Modellrechner (UXA 2.0)"),
        .clientGroesse = QSize(779, 497),
        .zyklusHoehe = 25,
        .hatTakt = true,
        .hatMenue = true,
        .alphaBlend = true,
        .dateifehlerMitPfad = true,
        .registerBuchstaben = QStringLiteral("DRTdrt"),
        .befehlssatz = BefehlssatzV20(),
        .startProgramm = ProgrammB(),
    };
}

QStringList Edition::ProgrammA()
{
    QStringList p { QStringLiteral("000 READ"), QStringLiteral("001 WRIT"),
        QStringLiteral("002 STO_ 9"), QStringLiteral("003 LDA# 2"), QStringLiteral("004 ADD_ 9"),
        QStringLiteral("005 STO_ 10"), QStringLiteral("006 WRIT"), QStringLiteral("007 STO_ 11"),
        QStringLiteral("008 STOP") };
    for (int i = 9; i <= 20; ++i)
        p << Dreistellig(i);
    return p;
}

QStringList Edition::ProgrammB()
{
    QStringList p { QStringLiteral("000 READ"), QStringLiteral("001 STO_ 10"),
        QStringLiteral("002 JSR_ 15"), QStringLiteral("003 JSR_ 15"), QStringLiteral("004 JSR_ 15"),
        QStringLiteral("005 NOOP"), QStringLiteral("006 NOOP"), QStringLiteral("007 LDA_ 10"),
        QStringLiteral("008 WRIT"), QStringLiteral("009 STOP") };
    for (int i = 10; i <= 14; ++i)
        p << Dreistellig(i);
    p << QStringLiteral("015 LDA# 1") << QStringLiteral("016 ADD_ 10")
      << QStringLiteral("017 STO_ 10") << QStringLiteral("018 RTSR");
    for (int i = 19; i <= 22; ++i)
        p << Dreistellig(i);
    return p;
}

} // namespace uxa
