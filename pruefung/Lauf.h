// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One run of a listing on the machine, with no one at the screen, as a student runs it: the
// listing pasted into the memory, "Rechner Start", then the step button, phase by phase, until
// STOP or a given number of steps. READ is answered from a list of texts, typed as into the
// dialog; when they run out, the dialog is cancelled. Every error report is written down and
// closed with OK, and the run goes on as it does on the screen.
//
// Plain C++ with its standard library, beside the machine: the teachers' runner and a browser page
// run a hand-in by the same rules. The runner's window (for its pictures) watches a run through
// the calls below; nothing here knows it.

#include "maschine/Phase.h"
#include "maschine/Text.h"
#include "maschine/Zustand.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace uxa::maschine {
struct Aenderung;
struct Edition;
class Maschine;
} // namespace uxa::maschine

namespace uxa::pruefung {

using maschine::Text;
using maschine::TextSicht;

// An error report the machine showed.
struct Meldung {
    std::int64_t schritt = 0; // the phase step (1, 2, …) in which it came; 0 for Start
    Text phase; // the step button's caption before that step: the phase that failed
    Text zelle; // the program counter as shown when the instruction was fetched
    Text text; // the report's text, exactly as the box shows it
    // READ found no input left, so its dialog was cancelled: the report is the window's message
    // for the empty answer.
    bool eingabeFehlte = false;
    // How many values WRIT had shown before the report.
    std::int64_t ausgabenDavor = 0;
};

// A run that can never halt: the machine is deterministic, so once its whole state (every
// register, the phase, the decoded instruction, the listing, the arithmetic unit's result and the
// inputs still unread) is what it was some steps before, it goes round the same loop for ever.
struct Endlosschleife {
    std::int64_t schritt = 0; // the first step after which the state was one seen before
    std::int64_t laenge = 0; // the loop's length in phase steps
};

// A run ends at the first step whose state it has been in before, whenever that step comes before
// this one (the loop check keeps the fingerprints of the states up to here: 2 MiB). A loop that
// closes later is found by a method that needs no memory, some steps after it closed, or not at
// all when the step limit comes first; its first repeat is named all the same.
inline constexpr std::int64_t SchleifenGedaechtnis = std::int64_t(1) << 17;

// A run may be allowed a billion steps; of its outputs and reports it keeps this many, and counts
// the rest, so that a loop that writes or fails in every turn cannot fill the memory. The default
// step limit never reaches it.
inline constexpr std::size_t GemerkteEintraege = 100000;

// Where a run stands: after Start (step 0, no phase) or after a phase step.
struct Schritt {
    std::int64_t schritt = 0;
    std::optional<maschine::Phase> phase; // the phase the step carried out
    TextSicht meldung; // the report's text when the step failed, else empty
    std::int64_t ausgaben = 0; // how many values WRIT has shown up to here
    const maschine::Zustand& zustand; // the machine's whole state after the step
};

struct Laufauftrag {
    std::shared_ptr<const maschine::Edition> edition;
    // The listing's lines, as a paste over the whole listing makes them (ZellenDerListe), made
    // once for all the cases of a hand-in. A run on a bare machine borrows them: it moves them
    // into its machine and gives them back as they were, so that a long listing is not copied for
    // every case. Two runs must not share them at the same time.
    std::shared_ptr<std::vector<Text>> zellen;
    std::vector<Text> eingaben = {}; // READ's answers, in order
    std::int64_t hoechstSchritte = 100000;
    // Stops a run as soon as the machine's whole state repeats (see Laufergebnis::endlos).
    bool schleifenErkennung = true;
    // When set, the run stops before the next step once it is true (the user stopped a check).
    const std::atomic<bool>* abbruch = nullptr;
    bool mitListe = false; // keep the listing's cells at the end
    // A machine of the same edition to run on in place of a bare one (a window's): it takes a
    // copy of the listing, and every change it makes goes to `zeige`.
    maschine::Maschine* maschine = nullptr;
    std::function<void(const maschine::Aenderung&)> zeige = {};
    // Called every thousand steps and at the end, when set (a window handles what piled up).
    std::function<void()> zwischendurch = {};
    // Called after Start and after every phase step, when set.
    std::function<void(const Schritt&)> start = {};
    std::function<void(const Schritt&)> spur = {};
};

struct Laufergebnis {
    std::vector<Text> ausgaben; // every value WRIT showed, in order (the first GemerkteEintraege)
    std::int64_t ausgabenGesamt = 0;
    bool angehalten = false; // ended by STOP
    std::int64_t schritte = 0;
    // The run was stopped from outside (Laufauftrag::abbruch) before it ended.
    bool abgebrochen = false;
    // The run was stopped because its state repeated; it would never have halted.
    std::optional<Endlosschleife> endlos;
    // Every mnemonic of the edition that an execute step carried out, in the order of first use.
    std::vector<Text> befehle;
    std::vector<Meldung> meldungen; // the first GemerkteEintraege
    std::int64_t meldungenGesamt = 0;
    std::array<Text, maschine::Registerzahl> register_; // as the machine shows them at the end
    std::vector<Text> liste; // the listing's cells at the end, when asked for
};

// A listing's lines as a paste over the whole listing makes them, for runs that share them.
std::shared_ptr<std::vector<Text>> ZellenDerListe(TextSicht liste);

Laufergebnis Laufe(const Laufauftrag& auftrag);

} // namespace uxa::pruefung
