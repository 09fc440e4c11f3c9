// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/pruefung/Hinweise.h"

#include "cycle/Edition.h"
#include "pruefung/Hinweise.h"
#include "units/Textbruecke.h"

namespace uxa::lauf {

// The hints to a listing are the check's (pruefung/Hinweise.h); how the file's bytes were read is
// the runner's to add.
QStringList Hinweise(const Textdatei& datei, const Edition& edition)
{
    QStringList hinweise;
    // A file that is no text says what it is in its verdict's reason.
    if (datei.inhalt == Inhalt::KeineListe)
        return hinweise;
    if (datei.inhalt == Inhalt::Text)
        hinweise = AlsQStringList(pruefung::Hinweise(Sicht(datei.text), *edition.maschine));
    if (datei.kodierung == Kodierung::Windows1252)
        hinweise
            << QStringLiteral("kein UTF-8, gelesen als %1").arg(Kodierungsname(datei.kodierung));
    else if (datei.kodierung != Kodierung::Utf8)
        hinweise << QStringLiteral("gelesen als %1").arg(Kodierungsname(datei.kodierung));
    return hinweise;
}

bool IstKodierungshinweis(const QString& hinweis)
{
    return hinweis.startsWith(QStringLiteral("kein UTF-8, gelesen als "))
        || hinweis.startsWith(QStringLiteral("gelesen als "));
}

} // namespace uxa::lauf
