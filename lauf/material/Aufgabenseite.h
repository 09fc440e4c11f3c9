// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exercise page: the edition's browser page (scripts/web.sh builds it, the package installs
// it) with the task text above the window, the template in the listing and the answer key's
// examples, so that students check their listing against them in the browser before they hand it
// in. The page holds only the examples: every other case of the key stays with the teacher, who
// grades with the whole key. Like the plain page it loads nothing and sends nothing.
//
// The plain page marks the place for the exercise with the comment <!--AUFGABE--> right after
// <body>. It becomes the task text, <section id="Aufgabentext">, and the data the page's script
// reads, <script type="application/json" id="Aufgabendaten">:
//
//     {"titel": "Maximum zweier Zahlen", "datei": "maximum.txt", "ausgabe": "2.0",
//      "vorlage": "000 READ\n…" or null, "schluessel": "Ausgabe: 2.0\n3 5 -> 5 (Beispiel)\n",
//      "grenze": 100000, "beispiele": 1}
//
// The page's <title> names the exercise; <html data-seite="maximum"> keeps the student's work in
// the browser apart from the plain page's and from other exercises'.

#include "lauf/pruefung/Faelle.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace uxa::lauf {

// The largest page the runner writes: as large as a learning platform takes a file readily, and
// the limit scripts/web.sh keeps the plain pages under.
inline constexpr qint64 GroessteAufgabenseite = 1536 * 1024;

// The comment in the plain page where the exercise goes.
inline constexpr char AufgabenStelle[] = "<!--AUFGABE-->";

struct Aufgabe {
    QString titel;
    QString name; // the key's name without ".faelle": the page's name in the browser's storage
    QString ausgabe; // the edition
    std::optional<QString> vorlage; // the listing the page begins with; none: an empty one
    QString schluessel; // the key's examples with its Ausgabe:, Verboten: and Verlangt: lines
    std::int64_t grenze = 0; // the step limit of a check in the page
    int beispiele = 0;
    QByteArray aufgabentext; // the task text as HTML (AufgabentextAlsHtml), UTF-8
};

// The key a page may hold: its examples, each written back as a key line, after the edition and
// the forbidden and required instructions, which they are checked with.
QString Beispielschluessel(const QString& ausgabe, const Schluessel& schluessel);

// The exercise's title: the task text's first heading, else the key's first comment line (in the
// comments above its first case), else the key's name. A student sees the task text; the key's
// comment is the teacher's, and may be a note meant for no student.
QString Aufgabentitel(
    const QString& aufgabentextUeberschrift, const QString& schluesselText, const QString& name);

struct Seitenbau {
    QByteArray seite;
    QString fehler; // German, when the page cannot be made: the plain page has no place for it
};

// The exercise page from the plain page's bytes.
Seitenbau BaueAufgabenseite(const QByteArray& grundseite, const Aufgabe& aufgabe);

} // namespace uxa::lauf
