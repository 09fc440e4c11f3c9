// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The four functional units of the machine, each with the operations on its registers. A unit
// never calls another; the instruction cycle drives them. Every register holds text: writers
// store numbers as TextAusZahl or Dreistellig give them, or raw text (an instruction), and readers
// convert with ZahlAusText at every use, so whatever a register holds (the reset text "???", a
// person's edit) is what the next reader gets.

#include "maschine/Kern.h"

#include <cstdint>
#include <optional>

namespace uxa::maschine {

// The control unit: the instruction register (the text of the instruction last fetched) and the
// program counter (the address of the next instruction, three digits).
class TSteuerwerk {
public:
    explicit TSteuerwerk(detail::Kern& kern)
        : m(kern)
    { }
    void Reset();
    void SetBefehl(Text text);
    const Text& GetBefehl() const;
    void SetBefehlszaehler(std::int32_t n);
    std::int32_t GetBefehlszaehler() const;
    // Counts on by one, modulo 256 with the remainder's sign.
    void IncBefehlszaehler();

private:
    detail::Kern& m;
};

// The memory unit: the address and the data register, and the memory listing in which line i is
// cell i.
class TSpeicherwerk {
public:
    explicit TSpeicherwerk(detail::Kern& kern)
        : m(kern)
    { }
    void Reset();
    void SetAdresse(std::int32_t n);
    // One access to the cell the address register names: "lesen" copies the cell's content into
    // the data register, "schreiben" writes the given data into the cell and the data register;
    // any other command puts "???" into the data register.
    void Zugriff(TextSicht kommando, TextSicht daten);
    const Text& GetDaten() const;

private:
    detail::Kern& m;
};

// The arithmetic unit: operand register, accumulator, operation display, the zero and negative
// flags, and the result of its last computation.
class TRechenwerk {
public:
    explicit TRechenwerk(detail::Kern& kern)
        : m(kern)
    { }
    void Reset();
    void SetAkku(std::int32_t n);
    std::int32_t GetAkku() const;
    void SetOperand(std::int32_t n);
    std::int32_t GetOperand() const;
    // Computes "+", "-", "*", "/" or "mod" of accumulator and operand into the result and the
    // flags; any other text shows " ???" and gives 0. Never writes accumulator or operand.
    void Compute(TextSicht op);
    std::int32_t GetErgebnis() const { return m.z.ergebnis; }
    bool ZFlagGesetzt() const;
    bool NFlagGesetzt() const;

private:
    detail::Kern& m;
};

// The input/output unit: the input register ER, which shows the last answer exactly as it was
// typed, and the output register.
class TIoWerk {
public:
    explicit TIoWerk(detail::Kern& kern)
        : m(kern)
    { }
    void Reset();
    void SetAusgabe(std::int32_t n);
    // READ's answer (none: the dialog was cancelled, which answers the empty text), shown in the
    // input register as typed; returns its number. Throws EConvertError when it is none.
    std::int32_t NimmEingabe(const std::optional<Text>& antwort);

private:
    detail::Kern& m;
};

} // namespace uxa::maschine
