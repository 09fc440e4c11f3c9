// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editions' instruction tables (maschine/Befehlssatz.h) with Qt texts, for the runner's hints
// and key checks.

#include "maschine/Befehlssatz.h"

#include <QString>

#include <optional>
#include <vector>

namespace uxa {

using maschine::Befehlsart;
using maschine::Modus;

struct Mnemonik {
    QString text;
    Befehlsart art;
};

using Befehlssatz = std::vector<Mnemonik>;

Befehlssatz AlsQt(const maschine::Befehlssatz& satz);
Befehlssatz BefehlssatzV10();
Befehlssatz BefehlssatzV11();
Befehlssatz BefehlssatzV20();

// The instruction whose mnemonic equals the text exactly (case-sensitive), or none.
std::optional<Befehlsart> sucheBefehl(const Befehlssatz& satz, const QString& befehl);

QString modusWort(Modus modus);
std::optional<Modus> modusFuer(QChar viertes, const QString& registerBuchstaben);

} // namespace uxa
