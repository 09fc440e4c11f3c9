// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/material/Aufzeichnung.h"

#include "maschine/Zustand.h"
#include "units/Textbruecke.h"

#include <QRegularExpression>

namespace uxa::lauf {

QHash<int, QString> Zelleninhalte(const maschine::Zustand& zustand, const QList<int>& zellen)
{
    // A cell number the listing does not have gets no entry, so the result can be shorter than the
    // list asked for.
    QHash<int, QString> inhalt;
    for (const int z : zellen) {
        // The sign is tested before the cast: -1 as std::size_t would be a huge number.
        if (z >= 0 && std::size_t(z) < zustand.zellen.size())
            inhalt.insert(z, AlsQString(maschine::AbZeichen(zustand.zellen[std::size_t(z)], 4)));
    }
    return inhalt;
}

QString Bildname(std::int64_t schritt, int stellen, bool meldung)
{
    // The width only pads: with three digits 7 becomes 007, and 1234 keeps its four.
    return QStringLiteral("schritt-%1%2.png")
        .arg(schritt, stellen, 10, QLatin1Char('0'))
        .arg(meldung ? QStringLiteral("-meldung") : QString());
}

bool IstBildname(const QString& name)
{
    // Digits match in whatever number, so names widened for a long run are recognised too; the
    // anchors keep out a name such as schritt-007-alt.png.
    static const QRegularExpression eigene(QStringLiteral("^schritt-\\d+(-meldung)?\\.png$"));
    return eigene.match(name).hasMatch();
}

} // namespace uxa::lauf
