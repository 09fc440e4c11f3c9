// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state of the model computer, what a command changed of it, and what the machine asks of the
// place it runs in (see maschine/Maschine.h).

#include "maschine/Phase.h"
#include "maschine/Text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace uxa::maschine {

// The registers of the four units, in the order of a trace table's columns.
enum class Register : std::uint8_t {
    Befehlszaehler,
    Befehlsregister,
    Adressregister,
    Datenregister,
    Operand,
    Akku,
    Operation,
    ZFlag,
    NFlag,
    Eingabe,
    Ausgabe,
};
inline constexpr std::size_t Registerzahl = 11;

// The register's name as a trace table's column header: "Befehlszähler", "Befehlsregister",
// "Adressregister", "Datenregister", "Operand", "Akkumulator", "Operation", "Z", "N", "Eingabe",
// "Ausgabe".
TextSicht RegisterName(Register r);

// Whether a person may type into the register (the address, data and input registers).
constexpr bool Editierbar(Register r)
{
    return r == Register::Adressregister || r == Register::Datenregister || r == Register::Eingabe;
}

// Cell 22, the last cell of the 2.0 listing, is the machine's one stack cell: JSR_ keeps the
// return address there and RTSR takes it back, and PUSH and PULL keep the accumulator there. So
// calls do not nest, and a PUSH inside a subroutine overwrites its return address.
inline constexpr std::int32_t Stapelzelle = 22;

// READ's dialog takes at most this many characters (UTF-16 code units, as its field counts).
inline constexpr std::size_t Eingabelaenge = 255;

struct Zustand {
    // Every register's text, exactly as shown; all empty before the first Start.
    std::array<Text, Registerzahl> register_;
    // The memory listing's lines: line i is cell i. A listing whose text ends with a line break has
    // one more, empty line after its last cell, which a write can fill; there is always one line.
    std::vector<Text> zellen { Text() };
    // The decode display's lines, joined by "\n"; empty when the display is.
    Text dekodierung;
    // The phase the next step performs, named on the step button.
    Phase phase = Phase::Holen;
    // The step button is enabled; the Start/Stop button reads "Rechner Stop". Start sets both,
    // Stop and STOP clear both.
    bool schrittAn = false;
    bool laeuft = false;
    // The cell the machine accessed last, marked in the listing; -1 for none. Always a cell that
    // exists.
    std::int32_t markiert = -1;
    // The arithmetic unit's result of its last completed computation.
    std::int32_t ergebnis = 0;
    // The decoded instruction: the mnemonic, the addressing-mode word and the operand (after a
    // fetch the address of the fetched instruction; after a decode the operand, -1 for none), and
    // the data word the last execute step took from memory or the return address JSR_ stored.
    // Set only by the steps, never reset by Start or Stop.
    Text befehl;
    Text adressierung;
    std::int32_t adresseWert = 0;
    Text datum;
    // READ waits for its answer (see Maschine::eingabe).
    bool eingabeOffen = false;

    bool operator==(const Zustand&) const = default;
    const Text& text(Register r) const { return register_[std::size_t(r)]; }

    // Everything but the listing (which is left empty), for code that keeps many states of one
    // run: their listings differ only in the cells the machine wrote, and a hand-in may have a
    // million lines. A field added above belongs here too.
    Zustand ohneZellen() const
    {
        Zustand k;
        k.register_ = register_;
        k.zellen.clear();
        k.dekodierung = dekodierung;
        k.phase = phase;
        k.schrittAn = schrittAn;
        k.laeuft = laeuft;
        k.markiert = markiert;
        k.ergebnis = ergebnis;
        k.befehl = befehl;
        k.adressierung = adressierung;
        k.adresseWert = adresseWert;
        k.datum = datum;
        k.eingabeOffen = eingabeOffen;
        return k;
    }
};

// What a command changed, for a view that shows the machine: it updates exactly this.
struct Aenderung {
    // The registers the command wrote (one bit each, by Register), also where the text stayed the
    // same: a view may skip a write only by its own rule.
    std::uint16_t register_ = 0;
    // Cells written by the machine: lines von up to bis (excluded); none when von == bis.
    std::int32_t zellenVon = 0;
    std::int32_t zellenBis = 0;
    // The whole listing was replaced (its number of lines may have changed).
    bool listeErsetzt = false;
    // The mark was set (the machine accessed a cell): a view marks it and brings it into view,
    // also when it is the line marked before.
    bool markiert = false;
    // The decode display: emptied by a fetch, three lines appended by a decode, or (where one
    // event ran several commands) to be shown anew.
    enum class Dekodierung { Gleich, Geleert, Angehaengt, Neu } dekodierung = Dekodierung::Gleich;
    // The step button's caption (the phase), its enabled state and the Start/Stop button.
    bool phase = false;
    bool knoepfe = false;

    bool geschrieben(Register r) const { return register_ & (1u << unsigned(r)); }
    bool leer() const
    {
        return register_ == 0 && zellenVon == zellenBis && !listeErsetzt && !markiert
            && dekodierung == Dekodierung::Gleich && !phase && !knoepfe;
    }
    // Takes in what a later command of the same event changed.
    void dazu(const Aenderung& spaeter);
};

// What the machine asks of the place it runs in. Each call comes while a command runs, in the order
// the instruction causes it.
class Umgebung {
public:
    // WRIT showed this value in the output register (also when it equals the last).
    virtual void ausgabe(TextSicht wert);
    // STOP and the Stop button: the clock's speed goes to 0, which switches the clock off.
    virtual void halt();
    // READ waits for its answer: the clock pauses, so that no tick comes meanwhile.
    virtual void pausiereTakt();
    // READ has put its value into the accumulator: the clock runs again at its speed.
    virtual void setzeTaktFort();
    // A failure ended the command; the text is the report's, exactly as the box shows it. It comes
    // last, when the command's changes are complete.
    virtual void bericht(TextSicht text);

protected:
    ~Umgebung() = default;
};

} // namespace uxa::maschine
