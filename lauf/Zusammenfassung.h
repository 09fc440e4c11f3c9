// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A plain run told to a person: the outputs, how the run ended, the reports and the registers.

#include "lauf/Urteil.h"

#include <QString>

namespace uxa::lauf {

// The summary of one run, several lines, each ending in a line break.
QString Zusammenfassung(const Dateilauf& lauf, bool mitListe);

} // namespace uxa::lauf
