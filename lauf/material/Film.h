// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A run as a page to step through: one HTML file that holds the window's picture after Start and
// after every phase step, with buttons, keys, a slider and autoplay to move between them. The file
// needs nothing else (no network, no other file): it opens from a USB stick, a learning platform
// or a tablet's downloads.
//
// A run of thousands of steps shows the same few pictures again and again: a register field that
// shows the same text looks the same every time, and a loop shows the same fields in turn. So the
// page holds every distinct piece of the window once, and each step names the pieces that changed
// in it by their number. The pieces and steps go to a file in chunks as the run goes, so that the
// writer keeps no more than one chunk and the picture of the step before.

#include "lauf/pruefung/Lauf.h"
#include "window/Registerstand.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
class QTemporaryFile;

namespace uxa::lauf {

// A memory cell or the decode display whose text a step changed, and where it stands in the
// window's picture (an empty rectangle when it is scrolled out of view).
struct Aenderung {
    QString name; // "Zelle 011", "Dekodierung"
    QString text; // the cell's content without its address, or the display's text
    QRect feld;
};

// The window after one phase step, or after Start (step 0).
struct Filmbild {
    std::int64_t schritt = 0;
    QString phase; // the phase that ran in this step ("Befehl holen", …); "Rechner Start" for 0
    QImage bild; // the window as the class sees it
    QList<Registerstand> register_; // in the trace's order
    QList<Aenderung> weitere; // the cells and the decode display that changed in the step
    qsizetype ausgaben = 0; // how many outputs the run had shown by then
    QString meldung; // the report's text when one came in this step
    QImage meldungsbild; // and the report box as it opened over the window
};

// What the page says about the run as a whole before it runs.
struct Filmkopf {
    QString titel; // the heading
    QString datei; // the listing's name, without its folders
    QString ausgabe; // the edition, "1.0", "1.1" or "2.0"
    QString programm; // the listing that ran
    QStringList eingaben;
    QString auswahl; // the steps chosen for the film ("0–12, 66"); empty for every step
};

// Gathers the pictures of a run one at a time and writes the page at the end.
class Film {
public:
    explicit Film(Filmkopf kopf);
    ~Film();
    Film(const Film&) = delete;
    Film& operator=(const Film&) = delete;

    // Why the film cannot be made (its working file cannot be written); empty when all is well.
    QString fehler() const { return m_fehler; }

    void fuegeHinzu(const Filmbild& bild);
    std::int64_t bilder() const { return m_bilder; }

    // Writes the page, UTF-8, to `ziel`; the run's end (its steps, outputs and reports) comes from
    // `ergebnis`. Returns false when a write fails.
    bool schreibe(QIODevice& ziel, const Ergebnis& ergebnis);

private:
    // One use of a piece: where it is drawn, and when (for the order of drawing).
    struct Auftrag {
        int x = 0;
        int y = 0;
        int stueck = -1;
        std::int64_t folge = -1;
    };

    int stueck(const QImage& bild);
    int phase(const QString& name);
    void merke(const Auftrag& auftrag, const QRect& flaeche);
    QJsonArray schluesselbild() const;
    void schreibeTeil();

    Filmkopf m_kopf;
    QString m_fehler;
    std::unique_ptr<QTemporaryFile> m_teile;
    std::int64_t m_bilder = 0;
    std::int64_t m_folge = 0;

    QImage m_vorher; // the picture of the step before
    QByteArray m_erstesPng; // step 0's whole picture, which the page shows without its script
    QStringList m_erstesTexte;
    QStringList m_namen;
    QList<QRect> m_felder;
    QStringList m_texteVorher;
    QString m_erstePhase;
    std::int64_t m_schritteErster = 0;
    // The phases' names, which steps name by their place.
    QStringList m_phasen;

    // Each distinct piece once: its pixels' digest, and its number.
    QHash<QByteArray, int> m_stuecke;
    // Which use of a piece shows each tile of the window now, for the whole pictures that let the
    // page jump to a step without drawing every step before it.
    std::vector<Auftrag> m_kacheln;
    int m_kachelSpalten = 0;

    // The chunk that is being gathered: new pieces and steps.
    QJsonObject m_neueStuecke;
    QJsonArray m_schritte;
};

// The regions in which two pictures of the same size differ, as few rectangles made of 16 × 16
// tiles; for pictures of different sizes, the whole of `nachher`.
QList<QRect> Unterschiede(const QImage& vorher, const QImage& nachher);

// A picture as PNG, as QImageWriter writes it.
QByteArray AlsPng(const QImage& bild);

} // namespace uxa::lauf
