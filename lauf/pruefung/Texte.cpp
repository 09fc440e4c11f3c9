// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/pruefung/Texte.h"

#include <QFileInfo>

namespace uxa::lauf {

QString Listenname(const QString& datei)
{
    if (datei == u"-")
        return QStringLiteral("Standardeingabe");
    const QString name = QFileInfo(datei).fileName();
    return name.isEmpty() ? datei : name;
}

QString SchritteText(std::int64_t n)
{
    return n == 1 ? QStringLiteral("1 Phasenschritt") : QStringLiteral("%1 Phasenschritten").arg(n);
}

QString EndlosText(const Endlosschleife& e)
{
    return QStringLiteral("Endlosschleife: nach Schritt %1 steht der Rechner genau wie nach "
                          "Schritt %2 und wiederholt alle %3 Phasenschritte dasselbe")
        .arg(e.schritt)
        .arg(e.schritt - e.laenge)
        .arg(e.laenge);
}

QString EndeText(const Ergebnis& e)
{
    if (e.endlos)
        return EndlosText(*e.endlos);
    return (e.angehalten ? QStringLiteral("angehalten bei STOP nach ")
                         : QStringLiteral("nicht angehalten nach "))
        + SchritteText(e.schritte);
}

QString MeldungsText(const Meldung& m)
{
    QString t = QStringLiteral("Schritt %1 (%2, Zelle %3): %4")
                    .arg(m.schritt)
                    .arg(m.phase, m.zelle, m.text);
    // The window's message for the empty answer does not say why the answer was empty.
    if (m.eingabeFehlte)
        t += QStringLiteral(" – READ fand keine Eingabe mehr");
    return t;
}

QString KurzeListe(const QStringList& werte, std::int64_t gesamt)
{
    constexpr qsizetype Hoechstens = 8;
    if (werte.isEmpty())
        return QStringLiteral("nichts");
    if (gesamt <= Hoechstens)
        return werte.join(QStringLiteral(", "));
    return werte.mid(0, Hoechstens).join(QStringLiteral(", "))
        + QStringLiteral(", … (%1 Werte)").arg(gesamt);
}

} // namespace uxa::lauf
