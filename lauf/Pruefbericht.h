// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The check of listings against an answer key, for a person: a table of listings against cases,
// the cases themselves, what went wrong where, and the total.

#include "lauf/Urteil.h"

#include <QString>

namespace uxa::lauf {

QString Pruefbericht(const Pruefung& pruefung);

} // namespace uxa::lauf
