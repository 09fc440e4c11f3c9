// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/pruefung/Texte.h"

#include "pruefung/Urteil.h"
#include "units/Textbruecke.h"

#include <QFileInfo>

namespace uxa::lauf {

QString Listenname(const QString& datei)
{
    if (datei == u"-")
        return QStringLiteral("Standardeingabe");
    // A path that ends in a slash has no file name: "abgaben/" gives an empty text, and the path
    // is then shown as it was given.
    const QString name = QFileInfo(datei).fileName();
    return name.isEmpty() ? datei : name;
}

QString SchritteText(std::int64_t n)
{
    return AlsQString(pruefung::SchritteText(n));
}

QString EndlosText(const Endlosschleife& e)
{
    return AlsQString(pruefung::EndlosText(pruefung::Endlosschleife { e.schritt, e.laenge }));
}

QString EndeText(const Ergebnis& e)
{
    // The loop goes first because its text already names the steps. A run that hit its step limit
    // or was stopped from outside falls through to "nicht angehalten nach".
    if (e.endlos)
        return EndlosText(*e.endlos);
    return (e.angehalten ? QStringLiteral("angehalten bei STOP nach ")
                         : QStringLiteral("nicht angehalten nach "))
        + SchritteText(e.schritte);
}

QString MeldungsText(const Meldung& m)
{
    return AlsQString(pruefung::MeldungsText(pruefung::Meldung { m.schritt, AlsText(m.phase),
        AlsText(m.zelle), AlsText(m.text), m.eingabeFehlte, m.ausgabenDavor }));
}

QString KurzeListe(const QStringList& werte, std::int64_t gesamt)
{
    // The line shows at most the first eight of many; only those change their texts here.
    constexpr qsizetype Gezeigt = 8;
    // With 3000 outputs only eight texts are converted, while `gesamt` still passes on 3000 for
    // the count.
    return AlsQString(
        pruefung::KurzeListe(AlsTexte(gesamt <= Gezeigt ? werte : werte.mid(0, Gezeigt)), gesamt));
}

} // namespace uxa::lauf
