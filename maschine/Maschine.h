// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The model computer as a value. Its whole state is what a person sees on the screen: the texts of
// the eleven registers, the memory listing line by line, the decode display, the phase named on
// the step button, whether the machine runs, the marked cell, and the few values no field shows
// (the arithmetic unit's last result and the decoded instruction). Every rule of the machine acts
// on this state and nowhere else; a window, the teachers' runner and the browser page only show it
// and pass on what a person does.
//
// A command (Start/Stop, a phase step, READ's answer, a person's edit) changes the state and tells
// what it wrote, so that a view updates exactly that. A failure ends the command where it happened,
// as on the screen: what the command changed before stays changed, and the report's text goes to
// the surroundings.

#include "maschine/Edition.h"
#include "maschine/Kern.h"
#include "maschine/Zustand.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace uxa::maschine {

struct Werke;

class Maschine {
public:
    // A machine of the edition as the program starts it: the start listing in memory, every
    // register empty, not running. A copy is a machine of its own with the same state.
    explicit Maschine(Edition edition, Umgebung* umgebung = nullptr);
    explicit Maschine(std::shared_ptr<const Edition> edition, Umgebung* umgebung = nullptr);

    const Edition& edition() const { return m_kern.edition(); }
    const Zustand& zustand() const { return m_kern.z; }
    // The surroundings' calls go here from now on (none: nowhere).
    void setzeUmgebung(Umgebung* umgebung) { m_kern.umgebung = umgebung; }

    // A number that two equal states always share and unequal ones almost never: kept up to date
    // as the commands write, so that asking costs next to nothing.
    std::uint64_t fingerabdruck() const { return m_kern.fingerabdruck(); }

    // The Start/Stop button: Start when the machine does not run (the units reset, the step button
    // enabled at "Befehl holen"), else Stop (the step button disabled, the clock's speed to 0).
    Aenderung modus();
    // One phase step: the phase the step button names. Also when the machine does not run: the
    // clock ticks whenever its speed is above 0. READ's execute step stops at its request, with
    // zustand().eingabeOffen set; eingabe() completes it. No step may be asked for meanwhile.
    Aenderung schritt();
    // READ's answer as typed and confirmed with "OK" (at most 255 characters are taken), or none
    // for "Abbrechen": the input register shows it, and its number goes into the accumulator.
    Aenderung eingabe(const std::optional<Text>& antwort);

    // Replaces the whole listing as a paste over all of it does: each line end ("\n", "\r\n", a
    // lone "\r", U+2029, U+2028 and the two characters a text document takes for frame borders)
    // ends a cell, and a final line end leaves the empty line after the last cell. The empty text
    // leaves one empty line.
    Aenderung setzeListe(TextSicht text);
    // The same with the lines given.
    Aenderung setzeZellen(std::vector<Text> zellen);

    // A person's edit of the listing: `anzahl` lines from `von` on became the lines `neue`. The
    // mark follows the edit: to `marke` where the editor shows it, else as the lines moved.
    void ersetzeZellen(std::size_t von, std::size_t anzahl, std::vector<Text> neue,
        std::optional<std::int32_t> marke = std::nullopt);
    // A person typed into one of the editable registers (the others take no typing: nothing
    // happens), or into the decode display.
    void tippeRegister(Register r, Text text);
    void tippeDekodierung(Text text);

    // For a caller that runs one listing many times (a class check runs each hand-in once per
    // case): from now on the machine keeps, for each cell it writes, the text the cell had when
    // the listing was set, until the next setzeListe or setzeZellen starts afresh; a person's edit
    // ends it (urtexte() is none then). With gibZellen() the caller takes the listing back as it
    // was set, instead of copying a long listing for every run.
    void merkeUrtexte() { m_kern.urtexte.emplace(); }
    const std::unordered_map<std::int32_t, Text>* urtexte() const
    {
        return m_kern.urtexte ? &*m_kern.urtexte : nullptr;
    }
    // Hands the listing's lines out, for a machine that is done, with each cell it wrote put back
    // to its first text when it kept them (merkeUrtexte). The machine keeps one empty line and no
    // fingerprint of the old ones: it is fit only to be destroyed or given a listing anew.
    std::vector<Text> gibZellen();

    // Going back step by step: from now on the machine keeps, for each phase step (READ's answer
    // belongs to its step), what the step overwrote: the registers, the decode display, the
    // decoded instruction, the phase, the buttons, the mark and the cells it wrote; for at most
    // `hoechstens` steps, the oldest given up first (0: none kept). Start and Stop, a new listing,
    // a person's edit and typing end the history: they are no steps, and going back never undoes
    // what a person did.
    void merkeSchritte(std::size_t hoechstens);
    std::size_t schritteZurueck() const { return m_schritte.size(); }
    // Puts the machine back exactly as it was before its last kept step and forgets that step;
    // nothing while READ waits for its answer or when no step is kept.
    Aenderung schrittZurueck();

    // The units' single operations (maschine/Befehlszyklus.h, Werke), run on this machine as
    // one command, for a lesson or a test that works with one unit at a time. Unlike the
    // commands above it lets a failure through; `geaendert` holds what changed up to the failure
    // or the end.
    void werke(const std::function<void(Werke&)>& arbeit, Aenderung& geaendert);

private:
    // Runs a command: collects what it changes, and turns a failure into the report.
    template <typename Befehl> Aenderung fuehreAus(Befehl&& befehl);

    // What one step overwrote. The last kept step holds every field, as the state was before
    // it: READ's answer may still change more. When the next step begins, it keeps only the
    // fields that the step really changed, which for most steps is two or three short texts.
    struct Rueckschritt {
        // Field k: register k (k < Registerzahl), then the decode display, the mnemonic, the
        // addressing-mode word and the data word; each with its text before the step.
        std::vector<std::pair<std::uint8_t, Text>> texte;
        // The cells in the order the step wrote them, each with its text before that write.
        std::vector<std::pair<std::int32_t, Text>> zellen;
        std::int32_t markiert = -1;
        std::int32_t ergebnis = 0;
        std::int32_t adresseWert = 0;
        Phase phase = Phase::Holen;
        bool laeuft = false;
    };
    void vergissSchritte();
    void beginneSchritt();
    void schliesseSchritt();

    detail::Kern m_kern;
    std::size_t m_hoechstensSchritte = 0;
    std::deque<Rueckschritt> m_schritte;
};

// The lines a text becomes when it is pasted over a whole listing (see Maschine::setzeListe).
std::vector<Text> ZellenAusText(TextSicht text);

// The report's text for a failure's message: with a "." added when the message is not empty and
// its last character sorts after "." (so "Division durch Null" gains one, a text ending in "!",
// ")" or a blank not); a message too long for any screen (one that names a pasted text of a
// megabyte, say) keeps its beginning and its end with "…" between them, neither end keeping half
// of a character outside the BMP.
Text MitPunkt(TextSicht meldung);
Text BerichtsText(TextSicht meldung);
// The longest text the report shows unshortened.
inline constexpr std::size_t BerichtsLaenge = 2000;

} // namespace uxa::maschine
