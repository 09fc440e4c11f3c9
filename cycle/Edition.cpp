// SPDX-License-Identifier: GPL-3.0-or-later
#include "cycle/Edition.h"

#include "units/Fehler.h"
#include "units/Textbruecke.h"

#include <utility>

namespace uxa {

// Builds the Qt view of an edition from the machine's own settings, and words the report for a
// picture file that cannot be opened. The constructor moves the settings into a shared constant
// object and fills the other fields from it, so that member must stay declared first: members are
// initialized in declaration order. The factories fetch a machine edition and pass it through this
// constructor.
Edition::Edition(maschine::Edition e)
    : maschine(std::make_shared<const maschine::Edition>(std::move(e)))
    , version(AlsQString(maschine->version))
    , programm(AlsQString(maschine->programm))
    , titel(AlsQString(maschine->titel))
    , clientGroesse(maschine->clientBreite, maschine->clientHoehe)
    , zyklusHoehe(maschine->zyklusHoehe)
    , hatTakt(maschine->hatTakt)
    , hatMenue(maschine->hatMenue)
    , alphaBlend(maschine->alphaBlend)
    , dateifehlerMitPfad(maschine->dateifehlerMitPfad)
    , registerBuchstaben(AlsQString(maschine->registerBuchstaben))
    , befehlssatz(AlsQt(maschine->befehlssatz))
    , startProgramm(AlsQStringList(maschine->startProgramm))
{ }

QString Edition::dateiFehlerMeldung(const EFOpenError& fehler) const
{
    if (!dateifehlerMitPfad)
        return QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(fehler.relativerName());
    // The system's text loses its trailing blanks, line breaks and full stops; the report adds
    // the one final full stop.
    QString text = fehler.systemText();
    // The emptiness test must come first, since back() needs a character. "Zugriff
    // verweigert.\r\n" loses the line feed, the carriage return and the full stop, in that order.
    while (!text.isEmpty()
        && (text.back() == u' ' || text.back() == u'\n' || text.back() == u'\r'
            || text.back() == u'.'))
        text.chop(1);
    // Both texts go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    return QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(fehler.vollerPfad(), text);
}

std::optional<Edition> Edition::ausVersion(const QString& version)
{
    if (auto e = maschine::Edition::ausVersion(Sicht(version)))
        return Edition(std::move(*e));
    return std::nullopt;
}

QStringList Edition::versionen()
{
    return AlsQStringList(maschine::Edition::versionen());
}

Edition Edition::V10()
{
    return Edition(maschine::Edition::V10());
}

Edition Edition::V11()
{
    return Edition(maschine::Edition::V11());
}

Edition Edition::V20()
{
    return Edition(maschine::Edition::V20());
}

QStringList Edition::ProgrammA()
{
    return AlsQStringList(maschine::Edition::ProgrammA());
}

QStringList Edition::ProgrammB()
{
    return AlsQStringList(maschine::Edition::ProgrammB());
}

} // namespace uxa
