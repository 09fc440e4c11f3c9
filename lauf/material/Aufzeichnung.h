// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a run leaves as material besides its text, as the run sees it: a recorder that is told of
// the window after Start and after every phase step. The recorder that takes the window's
// pictures (lauf/material/Bilder.h) needs the window and Qt's widgets; the runner's core knows only
// this interface, so that a run without pictures needs no window at all.

#include "lauf/pruefung/Lauf.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace uxa {
class TFrmMain;
}

namespace uxa::maschine {
struct Zustand;
}

namespace uxa::lauf {

class Aufzeichnung {
public:
    virtual ~Aufzeichnung() = default;

    // Why an output cannot be written (German, names the file); none when all is well.
    virtual const std::optional<QString>& fehler() const = 0;
    // Whether the recorder needs the window at all.
    virtual bool aktiv() const = 0;
    virtual void nachStart(const TFrmMain& fenster) = 0;
    virtual void nachSchritt(const TFrmMain& fenster, const Spurzeile& zeile) = 0;
    // Writes what it made and returns notes for standard error; sets fehler() when a file cannot
    // be written.
    virtual QStringList beende(const Ergebnis& ergebnis) = 0;
};

// The contents of the given cells as the listing shows them, without the line's address (the
// first four characters, which the machine skips as well). A cell the listing does not have is
// left out.
QHash<int, QString> Zelleninhalte(const maschine::Zustand& zustand, const QList<int>& zellen);

// The picture's file name: "schritt-007.png", with at least `stellen` digits; a report's picture
// is "schritt-007-meldung.png", which sorts before the step's own: the box came first, and after
// "OK" the window looks as in the step's picture.
QString Bildname(std::int64_t schritt, int stellen, bool meldung);
// Whether a file name is one that Bildname gives (and so one that --bilder may replace).
bool IstBildname(const QString& name);

} // namespace uxa::lauf
