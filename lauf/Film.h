// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A run as a page to step through: one HTML file that holds the window's picture after Start and
// after every phase step, with buttons, keys and a slider to move between them. The file needs
// nothing else (no network, no other file): it opens from a USB stick, a learning platform or a
// tablet's downloads. Only the first picture is whole; every later step keeps the regions of the
// window that changed in it, so a run of a hundred steps stays a few hundred kilobytes.

#include "window/Registerstand.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace uxa::lauf {

// The window after one phase step, or after Start (step 0).
struct Filmbild {
    std::int64_t schritt = 0;
    QString phase; // the phase that ran in this step ("Befehl holen", …); "Rechner Start" for 0
    QImage bild; // the window as the class sees it
    QList<Registerstand> register_; // in the trace's order
    qsizetype ausgaben = 0; // how many outputs the run had shown by then
    QString meldung; // the report's text when one came in this step
};

// What the page says about the run as a whole.
struct Filmkopf {
    QString datei; // the listing's name, as given
    QString ausgabe; // the edition, "1.0", "1.1" or "2.0"
    QString programm; // the listing that ran
    QStringList eingaben;
};

// How many pictures a film or a picture folder holds at most without a step list: a loop that never
// stops would otherwise fill a disk with a hundred thousand pictures.
inline constexpr std::int64_t MeisteBilder = 1000;

// Gathers the pictures of a run one at a time (each is compared with the one before and only its
// changes are kept) and writes the page at the end.
class Film {
public:
    explicit Film(Filmkopf kopf);

    void fuegeHinzu(const Filmbild& bild);
    qsizetype bilder() const { return m_schritte.size(); }

    // The page, UTF-8. `ausgaben`: every output of the run, in order; `ende`: how the run ended,
    // one German sentence.
    QByteArray html(const QStringList& ausgaben, const QString& ende) const;

private:
    struct Stueck {
        QPoint ort;
        QByteArray png;
    };
    struct Schritt {
        std::int64_t nummer = 0;
        QString phase;
        bool voll = false; // a whole picture: drawing may start here
        QList<Stueck> stuecke;
        QStringList texte;
        QList<QRect> marken; // the fields whose text changed
        QList<qsizetype> geaendert; // and their places in the trace's order
        qsizetype ausgaben = 0;
        QString meldung;
    };

    Filmkopf m_kopf;
    QImage m_vorher;
    QStringList m_namen;
    QStringList m_texteVorher;
    QList<Schritt> m_schritte;
};

// The regions in which two pictures of the same size differ, as few rectangles made of 16 × 16
// tiles; for pictures of different sizes, the whole of `nachher`.
QList<QRect> Unterschiede(const QImage& vorher, const QImage& nachher);

// A picture as PNG, as QImageWriter writes it.
QByteArray AlsPng(const QImage& bild);

} // namespace uxa::lauf
