// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a run leaves as material besides its text: the window's pictures in a folder (--bilder),
// the film page (--film) and the memory cells a worksheet shows (--zellen). The recorder is told
// of the window after Start and after every phase step and takes what each output needs.

#include "lauf/Film.h"
#include "lauf/Lauf.h"
#include "lauf/Optionen.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace uxa {
class TFrmMain;
}

namespace uxa::lauf {

// The contents of the given cells as the listing shows them, without the line's address (the
// first four characters, which the machine skips as well).
QHash<int, QString> Zelleninhalte(const maschine::Zustand& zustand, const QList<int>& zellen);

// The picture's file name: "schritt-007.png", with at least `stellen` digits; a report's picture
// is "schritt-007-meldung.png", which sorts before the step's own: the box came first, and after
// "OK" the window looks as in the step's picture.
QString Bildname(std::int64_t schritt, int stellen, bool meldung);
// Whether a file name is one that Bildname gives (and so one that --bilder may replace).
bool IstBildname(const QString& name);

class Aufzeichnung {
public:
    // Prepares the outputs the options ask for: makes the pictures' folder and opens the film's
    // file, so that a folder or file that cannot be written stops the runner before the run.
    // Their names count from `start`, the working directory of the call.
    Aufzeichnung(
        const Optionen& optionen, const QDir& start, const QString& datei, const QString& programm);

    // Why an output cannot be written (German, names the file); none when all is well.
    const std::optional<QString>& fehler() const { return m_fehler; }
    // Whether the recorder needs the window at all.
    bool aktiv() const { return m_bilder.has_value() || m_film != nullptr; }

    void nachStart(const TFrmMain& fenster);
    void nachSchritt(const TFrmMain& fenster, const Spurzeile& zeile);
    // Writes the film and settles the pictures' names. Returns notes for standard error (steps of
    // the list that never came, pictures left out) and sets fehler() when a file cannot be written.
    QStringList beende(const Ergebnis& ergebnis);

private:
    bool bildGewuenscht(std::int64_t schritt) const;
    void nimmAuf(const TFrmMain& fenster, std::int64_t schritt, const QString& phase,
        const QString& meldung);
    void schreibeBild(const QString& name, const QImage& bild);

    QString m_ausgabe;
    std::optional<QString> m_bilder;
    QString m_bilderName; // as given, for messages
    QString m_filmName;
    QList<Schrittbereich> m_auswahl;
    std::unique_ptr<Film> m_film;
    std::unique_ptr<QSaveFile> m_filmDatei;
    std::optional<QString> m_fehler;
    QStringList m_geschrieben; // the pictures' names, in order
    qsizetype m_ausgaben = 0;
    bool m_gekappt = false; // a picture or film step was left out past MeisteBilder
};

} // namespace uxa::lauf
