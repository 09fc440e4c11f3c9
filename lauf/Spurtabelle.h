// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The trace table ("Schreibtischtest"): one row per phase step with every register after it.
// CSV: one header line, then one row per step, every file in one table with its name in the first
// column (RFC 4180: fields quoted where needed, CR LF line ends). Markdown: a table per file under
// a heading with its name, without the file column.

#include "lauf/Lauf.h"

#include <QString>

namespace uxa::lauf {

QString CsvKopf();
QString CsvZeile(const QString& datei, const Spurzeile& zeile);
QString MarkdownKopf(const QString& datei);
QString MarkdownZeile(const Spurzeile& zeile);

} // namespace uxa::lauf
