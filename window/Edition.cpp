// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Edition.h"

#include "units/Fehler.h"
#include "units/mSpeicherwerk1.h"

namespace uxa {

// An edition without dateifehlerMitPfad names the file by its relative name alone and leaves the
// system's reason out.
QString Edition::dateiFehlerMeldung(const EFOpenError& fehler) const
{
    if (!dateifehlerMitPfad)
        return QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(fehler.relativerName());
    // The system's text loses its trailing blanks, line breaks and full stops; the report adds
    // the one final full stop.
    QString text = fehler.systemText();
    // The empty test comes first because back() needs at least one character; "Zugriff verweigert.
    // \n" loses the line break, the blank and the full stop in three rounds.
    while (!text.isEmpty()
        && (text.back() == u' ' || text.back() == u'\n' || text.back() == u'\r'
            || text.back() == u'.'))
        text.chop(1);
    // Both values go in with one arg call, so a "%2" inside the path stays as it is and isn't
    // replaced by the system text.
    return QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(fehler.vollerPfad(), text);
}

std::optional<Edition> Edition::ausVersion(const QString& version)
{
    // The comparison is exact: "1" or "1.0 " falls through to nullopt, which the caller has to
    // check.
    if (version == u"1.0")
        return V10();
    if (version == u"1.1")
        return V11();
    if (version == u"2.0")
        return V20();
    return std::nullopt;
}

Edition Edition::V10()
{
    // The values are matched to the members by position, so the order must follow the struct's
    // declaration; two swapped flags would still compile.
    return Edition { QStringLiteral("1.0"), QStringLiteral("Modellrechner (UXA 1.0)"),
        QSize(779, 495), 65, false, false, false, false, QStringLiteral("DTdt"), BefehlssatzV10(),
        TSpeicherwerk::ProgrammA() };
}

Edition Edition::V11()
{
    return Edition { QStringLiteral("1.1"), QStringLiteral("Modellrechner (UXA 1.1)"),
        QSize(779, 517), 25, true, false, true, true, QStringLiteral("DRTdrt"), BefehlssatzV11(),
        TSpeicherwerk::ProgrammA() };
}

Edition Edition::V20()
{
    // The only edition here with the second flag, hatMenue, set and with ProgrammB as its start
    // listing.
    return Edition { QStringLiteral("2.0"), QStringLiteral("Modellrechner (UXA 2.0)"),
        QSize(779, 497), 25, true, true, true, true, QStringLiteral("DRTdrt"), BefehlssatzV20(),
        TSpeicherwerk::ProgrammB() };
}

} // namespace uxa
