// SPDX-License-Identifier: GPL-3.0-or-later
#include "cycle/Phase.h"

namespace uxa {

namespace {

const QString Holen = QStringLiteral("Befehl holen");
const QString Dekodieren = QStringLiteral("Befehl dekodieren");
const QString Ausfuehren = QStringLiteral("Befehl ausführen");

} // namespace

QString Beschriftung(Phase phase)
{
    switch (phase) {
    case Phase::Holen:
        return Holen;
    case Phase::Dekodieren:
        return Dekodieren;
    case Phase::Ausfuehren:
        return Ausfuehren;
    }
    return Ausfuehren;
}

Phase PhaseDerBeschriftung(const QString& beschriftung)
{
    if (beschriftung == Holen)
        return Phase::Holen;
    if (beschriftung == Dekodieren)
        return Phase::Dekodieren;
    return Phase::Ausfuehren;
}

} // namespace uxa
