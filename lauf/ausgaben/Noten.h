// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Points turned into German school grades, 1 (sehr gut) to 6 (ungenügend), by the least share of
// the points that each of the grades 1 to 5 needs: "87,73,59,45,18" gives a 1 from 87 % of the
// points on, a 5 from 18 %, and a 6 below that.

#include "lauf/pruefung/Urteil.h"

#include <QString>

#include <optional>

namespace uxa::lauf {

// A common key, which the manual page names and a grading worksheet with a scale of grades uses
// when no other is given.
inline constexpr char UeblicherNotenschluessel[] = "87,73,59,45,18";

// Reads five shares in percent, from the highest down, separated by commas ("87,73,59,45,18";
// a share may have decimals after a point: "87.5"). Returns the error's text in German, or none.
std::optional<QString> LeseNotenschluessel(const QString& text, Notenschluessel& schluessel);

// The grade for `punkte` of `hoechste` points; all of no points is a 1.
int Note(const Notenschluessel& schluessel, int punkte, int hoechste);

// The grade's word: "sehr gut" … "ungenügend".
QString Notenwort(int note);

} // namespace uxa::lauf
