// SPDX-License-Identifier: GPL-3.0-or-later
#include "cycle/Phase.h"

namespace uxa {

// The captions are literals, not objects built at start-up: other files' objects that are built at
// start-up may take them (the tests' named captions).
QString Beschriftung(Phase phase)
{
    switch (phase) {
    case Phase::Holen:
        return QStringLiteral("Befehl holen");
    case Phase::Dekodieren:
        return QStringLiteral("Befehl dekodieren");
    case Phase::Ausfuehren:
        break;
    }
    return QStringLiteral("Befehl ausführen");
}

Phase PhaseDerBeschriftung(const QString& beschriftung)
{
    if (beschriftung == Beschriftung(Phase::Holen))
        return Phase::Holen;
    if (beschriftung == Beschriftung(Phase::Dekodieren))
        return Phase::Dekodieren;
    return Phase::Ausfuehren;
}

} // namespace uxa
