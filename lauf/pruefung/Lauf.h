// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One run of a memory program, with no one at the screen, for the runner: the run itself, on the
// machine and by the check's rules, is pruefung/Lauf.h's, in plain C++; here it takes and gives
// Qt's texts, and the trace rows of the runner's tables. The machine runs bare; only a run whose
// window is asked for (its pictures) builds the window, which then shows the machine after every
// step.

#include "cycle/Edition.h"
#include "maschine/Text.h"
#include "pruefung/Lauf.h"
#include "window/Registerstand.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace uxa {
class TFrmMain;
}

namespace uxa::maschine {
struct Zustand;
struct Aenderung;
class Maschine;
} // namespace uxa::maschine

namespace uxa::lauf {

// The registers the machine shows, in the order of a trace table's columns.
using uxa::Registerzahl;
using Register = std::array<QString, Registerzahl>;

// The registers' names as column headers ("Befehlszähler", …, "Ausgabe"), the window's own table,
// and the same names as keys of the JSON document ("befehlszaehler", …, "ausgabe"): in lower case,
// umlauts written out.
const std::array<QString, Registerzahl>& Registernamen();
const std::array<QString, Registerzahl>& Registerschluessel();

// An error report the machine showed.
struct Meldung {
    std::int64_t schritt = 0; // the phase step (1, 2, …) in which it came; 0 for Start
    QString phase; // the step button's caption before that step: the phase that failed
    QString zelle; // the program counter as shown when the instruction was fetched
    QString text; // the report's text, exactly as the box shows it
    // READ found no input left, so its dialog was cancelled: the report is the window's message
    // for the empty answer.
    bool eingabeFehlte = false;
    // How many values WRIT had shown before the report.
    std::int64_t ausgabenDavor = 0;
};

// One row of the trace: the registers after one phase step.
struct Spurzeile {
    std::int64_t schritt = 0;
    QString phase;
    Register register_;
    QString meldung; // the report's text when the step failed, else empty
    std::int64_t ausgaben = 0; // how many values WRIT has shown up to here
    // The machine's whole state after the step, for the call that takes the row (not kept).
    const maschine::Zustand* zustand = nullptr;
};

// A window that shows the run's machine, for what is taken from the window itself (its pictures).
// The runner's core only asks for one through a Fensterbau; the window itself
// (lauf/material/Fensterlauf.h) needs Qt's widgets, which a run without pictures never loads.
class Fensteransicht {
public:
    virtual ~Fensteransicht() = default;
    virtual const TFrmMain& fenster() const = 0;
    // The machine the window shows; the run commands it and passes every change to zeige().
    virtual maschine::Maschine& maschine() = 0;
    virtual void zeige(const maschine::Aenderung& aenderung) = 0;
    // Lets the window handle what piled up (once every thousand steps, and at the end).
    virtual void zwischendurch() = 0;
};

// Builds the window of an edition for a run; none when it cannot be built (a picture is missing),
// with the report the window showed in `startfehler`.
using Fensterbau
    = std::function<std::unique_ptr<Fensteransicht>(const Edition& edition, QString& startfehler)>;

struct Auftrag {
    Edition edition;
    QString programm = {}; // the memory listing, as pasted into the window
    // The same listing's lines, when they were made once for many runs (ZellenDerListe); then
    // `programm` is not read. A run without a window borrows them: it moves them into its
    // machine and gives them back as they were, so that a long listing is not copied for every
    // case. Two runs must not share them at the same time.
    std::shared_ptr<std::vector<maschine::Text>> zellen = {};
    QStringList eingaben = {}; // READ's answers, in order
    std::int64_t hoechstSchritte = 100000;
    bool mitListe = false;
    // Stops a run as soon as the machine's whole state repeats (see Ergebnis::endlos).
    bool schleifenErkennung = true;
    // When set, the run stops before the next step once it is true (the user stopped a check).
    const std::atomic<bool>* abbruch = nullptr;
    // Called after Start (step 0, no phase), when set.
    std::function<void(const Spurzeile&)> start = {};
    // Called after every phase step, when set.
    std::function<void(const Spurzeile&)> spur = {};
    // Called with the window after Start (step 0, no phase) and after every phase step, when set:
    // for what is taken from the window itself, such as its picture. Only then is a window built,
    // by `fensterbau`, which must be given with it.
    std::function<void(const TFrmMain&, const Spurzeile&)> imFenster = {};
    Fensterbau fensterbau = {};
};

// A listing's lines as a paste over the whole listing makes them, for runs that share them.
std::shared_ptr<std::vector<maschine::Text>> ZellenDerListe(const QString& programm);

// A run that can never halt (see pruefung::Endlosschleife).
struct Endlosschleife {
    std::int64_t schritt = 0; // the first step after which the state was one seen before
    std::int64_t laenge = 0; // the loop's length in phase steps
};

// How far the loop check finds the first repeat at once, and how many outputs and reports a run
// keeps (see pruefung/Lauf.h).
inline constexpr std::int64_t SchleifenGedaechtnis = pruefung::SchleifenGedaechtnis;
inline constexpr qsizetype GemerkteEintraege = qsizetype(pruefung::GemerkteEintraege);

struct Ergebnis {
    // The window that was asked for could not be built (a picture is missing): the report it
    // showed. Nothing ran.
    std::optional<QString> startfehler;
    QStringList ausgaben; // every value WRIT showed, in order (the first GemerkteEintraege)
    std::int64_t ausgabenGesamt = 0;
    bool angehalten = false; // ended by STOP
    std::int64_t schritte = 0;
    // The run was stopped from outside (Auftrag::abbruch) before it ended.
    bool abgebrochen = false;
    // The run was stopped because its state repeated; it would never have halted.
    std::optional<Endlosschleife> endlos;
    // Every mnemonic of the edition that an execute step carried out, in the order of first use.
    QStringList befehle;
    QList<Meldung> meldungen; // the first GemerkteEintraege
    std::int64_t meldungenGesamt = 0;
    Register register_;
    QStringList liste; // the listing's cells at the end, when asked for
};

Ergebnis FuehreAus(const Auftrag& auftrag);

// The check's values as the runner's, and back: the one place where a run's results change their
// texts.
Ergebnis AlsErgebnis(const pruefung::Laufergebnis& lauf);
pruefung::Laufergebnis AlsLaufergebnis(const Ergebnis& ergebnis);

} // namespace uxa::lauf
