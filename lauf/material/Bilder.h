// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a run leaves as material besides its text: the window's pictures in a folder (--bilder),
// the film page (--film) and the memory cells a worksheet shows (--zellen). The recorder is told
// of the window after Start and after every phase step and takes what each output needs; what a
// step changed beyond the registers (a memory cell, the decode display) it finds by comparing the
// window with what it showed after the step before.

#include "lauf/Optionen.h"
#include "lauf/material/Aufzeichnung.h"
#include "lauf/material/Film.h"
#include "lauf/pruefung/Lauf.h"
#include "maschine/Zustand.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace uxa {
class TFrmMain;
}

namespace uxa::lauf {

// How many pictures a picture folder holds at most without a step list: a loop that never stops
// would otherwise fill a disk with a hundred thousand files. A film holds every step: its pictures
// share their pieces.
inline constexpr std::int64_t MeisteBilder = 1000;

// The steps of a list as a reader writes them: "0–12, 66".
QString Schrittliste(const QList<Schrittbereich>& bereiche);

// The recorder of the window's pictures (--bilder) and the film page (--film).
class Bildaufzeichnung : public Aufzeichnung {
public:
    // Prepares the outputs the options ask for: makes the pictures' folder and opens the film's
    // file, so that a folder or file that cannot be written stops the runner before the run.
    // Their names count from `start`, the working directory of the call.
    Bildaufzeichnung(
        const Optionen& optionen, const QDir& start, const QString& datei, const QString& programm);

    const std::optional<QString>& fehler() const override { return m_fehler; }
    bool aktiv() const override { return m_bilder.has_value() || m_film != nullptr; }

    void nachStart(const TFrmMain& fenster) override;
    void nachSchritt(const TFrmMain& fenster, const Spurzeile& zeile) override;
    // Writes the film and settles the pictures' names. Returns notes for standard error (steps of
    // the list that never came, pictures left out) and sets fehler() when a file cannot be written.
    QStringList beende(const Ergebnis& ergebnis) override;

private:
    bool bildGewuenscht(std::int64_t schritt) const;
    void nimmAuf(const TFrmMain& fenster, std::int64_t schritt, const QString& phase,
        const QString& meldung);
    void schreibeBild(const QString& name, const QImage& bild);
    // The cells and the decode display whose text changed since the last picture.
    QList<Aenderung> weitereAenderungen(const TFrmMain& fenster);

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
    bool m_gekappt = false; // a picture was left out past MeisteBilder

    // What the machine held at the last picture, to find what changed since.
    std::int64_t m_bilderGesehen = 0;
    std::vector<maschine::Text> m_zellen;
    maschine::Text m_dekodierung;
};

} // namespace uxa::lauf
