// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What became of a run, judged once: a plain run of a listing, and the check of listings against
// an answer key, case by case. The outputs (the summary for a person, the JSON document, the check
// table) only render these values; none of them judges again.

#include "lauf/Faelle.h"
#include "lauf/Lauf.h"

#include <QList>
#include <QString>

#include <optional>

namespace uxa::lauf {

// One listing file and what became of it.
struct Dateilauf {
    QString name; // as given on the command line
    std::optional<QString> lesefehler; // the file could not be read: nothing ran
    Ergebnis ergebnis;
};

// Whether a run counts as good: it stopped at STOP and no report came.
bool Gelungen(const Dateilauf& lauf);

// How a listing fared in one case.
enum class Urteil { Bestanden, Falsch, NichtAngehalten, Meldung };

// The word for a verdict, the same in every output.
QString UrteilWort(Urteil urteil);

// One case, judged: the verdict and the run it was judged from.
struct Fallurteil {
    Urteil urteil = Urteil::Bestanden;
    Ergebnis ergebnis;
};

// A run passes when it stops at STOP without a report and has shown exactly the expected outputs.
// A report outweighs a run that did not stop, and that outweighs wrong outputs.
Fallurteil Beurteile(const Fall& fall, Ergebnis ergebnis);

// One listing checked against every case of the key.
struct Abgabe {
    QString datei; // as given on the command line
    std::optional<QString> lesefehler; // the file could not be read: nothing ran
    QList<Fallurteil> faelle; // one per case, in the key's order
};

// The whole check: the key's cases and every listing's verdicts.
struct Pruefung {
    QList<Fall> faelle;
    QList<Abgabe> abgaben;
};

// How many cases passed in all, and how many listings passed every case.
struct Bilanz {
    qsizetype bestanden = 0;
    qsizetype dateienBestanden = 0;
};

// The cases a listing passed.
qsizetype Bestanden(const Abgabe& abgabe);
Bilanz Bilanziere(const Pruefung& pruefung);
// Whether every listing passed every case.
bool AllesBestanden(const Pruefung& pruefung);

} // namespace uxa::lauf
