// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start of the runner's two programs: modellrechner-lauf, which runs, traces and checks on the
// machine alone, and modellrechner-lauf-bilder, which has the window for pictures and films too.

#include "lauf/Hauptprogramm.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace uxa::lauf {

// The folder with the unit pictures: beside the program in the build, else the data folder at
// `zuDaten` (relative to the program's own folder), as the installed launchers find it.
QString BilderOrdner(const char* programm, const QString& zuDaten);

// Where the built browser pages lie: in a build (the program in bin/ of a build folder) in
// build-web/ of its sources, where scripts/web.sh puts them; installed in web/ of the data folder
// at `zuDaten`.
QStringList SeitenOrdner(const char* programm, const QString& zuDaten);

// The program's own file, without asking Qt's application object (which the runner makes only
// when it needs a window).
QString EigeneDatei(const char* programm);

// Reads the arguments, sets up the streams and the runner (with `einrichten` for what only one of
// the programs has), and runs it. Returns the exit status.
int StarteLauf(int argc, char** argv, const QString& bilderOrdner,
    const std::function<void(Steuerung&)>& einrichten);

} // namespace uxa::lauf
