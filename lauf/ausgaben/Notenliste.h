// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grade sheet: one row per hand-in with the student's name and participant number, whether
// it is the file that counts for the student, the verdict of every case, the cases passed, the
// points, the grade (with a Notenschlüssel) and the hints; one row per skipped file, with its
// student's; as German Excel and LibreOffice open it by a double-click: UTF-8 with a byte-order
// mark, ";" between the fields, CR LF line ends, a header row.

#include "lauf/pruefung/Urteil.h"

#include <QByteArray>

namespace uxa::lauf {

QByteArray Notenliste(const Pruefung& pruefung);

} // namespace uxa::lauf
