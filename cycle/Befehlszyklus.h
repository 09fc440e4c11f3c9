// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cycle/Edition.h"
#include "cycle/Phase.h"

#include <QString>

#include <array>
#include <cstdint>

namespace uxa {

class TIoWerk;
class TRechenwerk;
class TSpeicherwerk;
class TSteuerwerk;

// What the instruction cycle needs of the window it runs in: the step button's caption, which is
// where the phase is kept, the decode display, and the three things an instruction does to the
// window's controls (STOP ends the run; READ pauses the clock around its dialog).
class Schaltpult {
public:
    virtual QString schrittBeschriftung() const = 0;
    virtual void setzeSchrittBeschriftung(const QString& text) = 0;

    // Empties the decode display (every fetch does).
    virtual void leereDekodierung() = 0;
    // Appends a decode's three lines to the decode display, in this order.
    virtual void zeigeDekodierung(const std::array<QString, 3>& zeilen) = 0;

    // STOP: the same three steps as the Stop button, in the same order.
    virtual void halt() = 0;
    // READ: the clock's timer off while the input dialog is open, and on again afterwards at
    // the speed bar's position (nothing in an edition without a clock).
    virtual void pausiereTakt() = 0;
    virtual void setzeTaktFort() = 0;

protected:
    ~Schaltpult() = default;
};

// The instruction cycle behind the step button: one call of Schritt performs one phase, the
// fetch, the decode or the execute step, on the four units. Each phase sets the next caption as
// its very first action, before anything can fail, so a failure leaves the cycle at the next
// phase. A failure is an exception that ends the step where it happened; whatever the step
// changed before stays changed.
//
// Besides the units' registers, the cycle keeps the decoded instruction: set only by the steps,
// never reset by Start or Stop, so each keeps its value across runs until a step overwrites it.
class TBefehlszyklus {
public:
    TBefehlszyklus(const Edition& edition, TRechenwerk& rechenwerk, TSteuerwerk& steuerwerk,
        TSpeicherwerk& speicherwerk, TIoWerk& ioWerk, Schaltpult& pult);
    TBefehlszyklus(const TBefehlszyklus&) = delete;
    TBefehlszyklus& operator=(const TBefehlszyklus&) = delete;

    // One phase step: the phase the step button's caption names.
    void Schritt();
    // The execute step: carries out the instruction that fetch and decode left in Befehl and
    // AdresseWert.
    void BefehlAusfuehren();

    // The phase the next step performs.
    Phase phase() const;

    // The data word the last execute step took from memory, or the return address a subroutine
    // call stored.
    QString Datum;
    // The mnemonic of the last decode: the first four characters of the instruction register.
    QString Befehl;
    // The addressing-mode word of the last decode that recognized a mode; only shown.
    QString Adressierung;
    // The operand: after a fetch the address of the fetched instruction; after a decode the
    // operand value, or -1 for none.
    std::int32_t AdresseWert = 0;

private:
    void holen();
    void dekodieren();
    std::int32_t speicherLesen(std::int32_t adresse);
    void rechne(const QString& op);
    void sprungWenn(bool bedingung);

    const Edition& m_edition;
    TRechenwerk& m_rechenwerk;
    TSteuerwerk& m_steuerwerk;
    TSpeicherwerk& m_speicherwerk;
    TIoWerk& m_ioWerk;
    Schaltpult& m_pult;
};

} // namespace uxa
