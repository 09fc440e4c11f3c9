// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maschine/Werke.h"

#include <cstdint>
#include <optional>

namespace uxa::maschine {

// The instruction cycle behind the step button: one call of Schritt performs one phase, the
// fetch, the decode or the execute step, on the four units. Each phase sets the next phase as its
// very first action, before anything can fail, so a failure leaves the cycle at the next phase. A
// failure is an exception that ends the step where it happened; whatever the step changed before
// stays changed.
class TBefehlszyklus {
public:
    explicit TBefehlszyklus(detail::Kern& kern)
        : m(kern)
        , m_steuerwerk(kern)
        , m_speicherwerk(kern)
        , m_rechenwerk(kern)
        , m_ioWerk(kern)
    { }

    // One phase step: the phase the step button names. READ stops at its request for input.
    void Schritt();
    // The execute step: carries out the instruction that fetch and decode left in Befehl and
    // AdresseWert.
    void BefehlAusfuehren();
    // Completes READ with its answer.
    void Eingabe(const std::optional<Text>& antwort);

private:
    void holen();
    void dekodieren();
    std::int32_t speicherLesen(std::int32_t adresse);
    void rechne(TextSicht op);
    void sprungWenn(bool bedingung);

    detail::Kern& m;
    TSteuerwerk m_steuerwerk;
    TSpeicherwerk m_speicherwerk;
    TRechenwerk m_rechenwerk;
    TIoWerk m_ioWerk;
};

// The four units and the cycle on one machine's state, for work with single operations.
struct Werke {
    explicit Werke(detail::Kern& kern)
        : steuerwerk(kern)
        , speicherwerk(kern)
        , rechenwerk(kern)
        , ioWerk(kern)
        , zyklus(kern)
        , m_kern(kern)
    { }
    TSteuerwerk steuerwerk;
    TSpeicherwerk speicherwerk;
    TRechenwerk rechenwerk;
    TIoWerk ioWerk;
    TBefehlszyklus zyklus;

    // A register's text as it is, whatever it holds: a situation set up by hand, as a person
    // may type into the editable registers.
    void setzeText(Register r, Text text) { m_kern.schreibe(r, std::move(text)); }

private:
    detail::Kern& m_kern;
};

} // namespace uxa::maschine
