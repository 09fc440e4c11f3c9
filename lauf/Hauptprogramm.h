// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace uxa::lauf {

// The runner as a whole, after the application exists: reads the arguments (without the program's
// name), runs every file and writes to the two streams. `bilderOrdner` is where the unit pictures
// are looked for; file names count from the working directory at the call. Returns the exit
// status: 0 all good, 1 a run or check failed or a file was unreadable, 2 a usage error.
int Laufe(const QStringList& argumente, const QString& bilderOrdner, QTextStream& aus,
    QTextStream& fehler);

} // namespace uxa::lauf
