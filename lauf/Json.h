// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The runner's results as JSON, for scripts (the keys are described in the manual page).

#include "lauf/Urteil.h"

#include <QJsonObject>

namespace uxa::lauf {

// One plain run.
QJsonObject AlsJson(const Dateilauf& lauf, bool mitListe);

// The check of listings against an answer key: the cases, every listing's verdicts, the totals.
QJsonObject PruefungAlsJson(const Pruefung& pruefung);

} // namespace uxa::lauf
