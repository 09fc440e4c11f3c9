// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Inside the machine: its state with the one way to write it. Every write goes through here, so
// that the record of what a command changed and the state's fingerprint stay true. The units and
// the instruction cycle work on a Kern; nothing outside the machine does.

#include "maschine/Edition.h"
#include "maschine/Zustand.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace uxa::maschine::detail {

// A fingerprint of a text: FNV-1a over its code units, finished by a mix that spreads every bit.
std::uint64_t Abdruck(TextSicht text);

class Kern {
public:
    explicit Kern(std::shared_ptr<const Edition> e);

    // The edition's settings never change, so that copies of a machine share them.
    const Edition& edition() const { return *m_edition; }
    const std::shared_ptr<const Edition>& geteilteEdition() const { return m_edition; }
    Zustand z;
    Umgebung* umgebung = nullptr;
    // What the running command changed so far.
    Aenderung aenderung;

    const Text& text(Register r) const { return z.register_[std::size_t(r)]; }
    void schreibe(Register r, Text text);

    std::int32_t zellenzahl() const { return std::int32_t(z.zellen.size()); }
    bool zelleDa(std::int32_t i) const { return i >= 0 && i < zellenzahl(); }
    // A machine write of cell i, which must exist.
    void schreibeZelle(std::int32_t i, Text text);
    // All lines anew, and a person's edit of some of them.
    void setzeZellen(std::vector<Text> zellen);
    void ersetzeZellen(std::size_t von, std::size_t anzahl, std::vector<Text> neue);
    // The machine accessed cell i: marked when it exists.
    void markiere(std::int32_t i);
    void setzeMarke(std::int32_t i);

    void leereDekodierung();
    void zeigeDekodierung(TextSicht befehl, TextSicht adressierung, std::int32_t adresseWert);
    void setzeDekodierung(Text text);

    // The decoded instruction's texts.
    void setzeBefehl(Text text);
    void setzeAdressierung(Text text);
    void setzeDatum(Text text);

    void setzePhase(Phase phase);
    // Start: running; Stop and STOP: not.
    void setzeLauf(bool an);

    std::uint64_t fingerabdruck() const;

    // When kept: each cell the machine wrote since the listing was set, with its text before the
    // first write (see Maschine::merkeUrtexte).
    std::optional<std::unordered_map<std::int32_t, Text>> urtexte;
    // While on: each machine write of a cell adds the cell and its text before the write, in the
    // order of the writes (for going back a step, see Maschine::merkeSchritte).
    bool merkeAlteZellen = false;
    std::vector<std::pair<std::int32_t, Text>> alteZellen;

private:
    void zaehleZellen();

    std::shared_ptr<const Edition> m_edition;
    // The fingerprint's parts that change with the registers and the cells: a sum of one term per
    // register and per cell, each mixed with its place, so that one write changes one term.
    std::array<std::uint64_t, Registerzahl> m_registerAbdruck {};
    std::uint64_t m_registerSumme = 0;
    std::vector<std::uint64_t> m_zellenAbdruck;
    std::uint64_t m_zellenSumme = 0;
    std::uint64_t m_dekodierAbdruck = 0;
    std::uint64_t m_befehlAbdruck = 0;
    std::uint64_t m_adressierungAbdruck = 0;
    std::uint64_t m_datumAbdruck = 0;
};

} // namespace uxa::maschine::detail
