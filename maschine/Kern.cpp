// SPDX-License-Identifier: GPL-3.0-or-later
#include "maschine/Kern.h"

#include "maschine/Zahltext.h"

#include <cstring>
#include <utility>

namespace uxa::maschine::detail {

namespace {

// Spreads every bit of a word over the whole word (the finaliser of MurmurHash3).
constexpr std::uint64_t mische(std::uint64_t x)
{
    // Each step can be undone (a shift-xor or a product with an odd number), so different words
    // stay different. Zero stays zero.
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// A term of the sum: the text's fingerprint bound to its place.
constexpr std::uint64_t anStelle(std::uint64_t abdruck, std::uint64_t stelle)
{
    // Without the place, swapping two lines would leave the sum unchanged.
    return mische(abdruck ^ (stelle * 0x9e3779b97f4a7c15ULL));
}

} // namespace

std::uint64_t Abdruck(TextSicht text)
{
    // Four code units at a time, each word multiplied in, the rest one by one.
    std::uint64_t h = 0xcbf29ce484222325ULL ^ text.size();
    std::size_t i = 0;
    // A text of 10 code units goes in as two words and two single units.
    for (; i + 4 <= text.size(); i += 4) {
        std::uint64_t wort;
        // The copy avoids an unaligned read. The word's value follows the byte order of the
        // platform, and so does the fingerprint.
        std::memcpy(&wort, text.data() + i, sizeof wort);
        h = (h ^ wort) * 0x9e3779b97f4a7c15ULL;
        // A product carries bits only upwards; this brings the high ones back down.
        h ^= h >> 29;
    }
    for (; i < text.size(); ++i)
        h = (h ^ text[i]) * 0x100000001b3ULL;
    return mische(h);
}

Kern::Kern(std::shared_ptr<const Edition> e)
    : m_edition(std::move(e))
{
    // Each line of the start listing is followed by a line break, so one empty line follows the
    // last cell.
    std::vector<Text> zellen = m_edition->startProgramm;
    zellen.emplace_back();
    z.zellen = std::move(zellen);
    for (std::size_t r = 0; r < Registerzahl; ++r) {
        // The sums are later only corrected by differences, so they must start with the terms of
        // the empty registers.
        m_registerAbdruck[r] = anStelle(Abdruck(Text()), r);
        m_registerSumme += m_registerAbdruck[r];
    }
    m_dekodierAbdruck = Abdruck(Text());
    m_befehlAbdruck = m_adressierungAbdruck = m_datumAbdruck = Abdruck(Text());
    zaehleZellen();
}

void Kern::schreibe(Register r, Text text)
{
    const std::size_t i = std::size_t(r);
    aenderung.register_ |= std::uint16_t(1u << i);
    const std::uint64_t neu = anStelle(Abdruck(text), i);
    // Unsigned arithmetic wraps modulo 2^64, so swapping the old term for the new one is exact
    // even when the difference is negative.
    m_registerSumme += neu - m_registerAbdruck[i];
    m_registerAbdruck[i] = neu;
    z.register_[i] = std::move(text);
}

// The cost does not depend on the length of the listing, since only one term of the sum changes.
// The index is not checked here; callers make sure with zelleDa.
void Kern::schreibeZelle(std::int32_t i, Text text)
{
    const std::size_t s = std::size_t(i);
    const std::uint64_t neu = anStelle(Abdruck(text), s);
    m_zellenSumme += neu - m_zellenAbdruck[s];
    m_zellenAbdruck[s] = neu;
    // This copy has to come before the next step, which may move the old text out of the cell.
    if (merkeAlteZellen)
        alteZellen.emplace_back(i, z.zellen[s]);
    // try_emplace leaves its argument alone when the key exists, so the text before the first
    // write is the one kept.
    if (urtexte)
        urtexte->try_emplace(i, std::move(z.zellen[s]));
    z.zellen[s] = std::move(text);
    // The range is half-open, and equal ends mean that no cell was written. Writes to cells 9 and
    // 11 give 9 to 12, which also takes in the untouched cell 10.
    if (aenderung.zellenVon == aenderung.zellenBis) {
        aenderung.zellenVon = i;
        aenderung.zellenBis = i + 1;
    } else {
        aenderung.zellenVon = std::min(aenderung.zellenVon, i);
        aenderung.zellenBis = std::max(aenderung.zellenBis, i + 1);
    }
}

// Computes all terms anew, which is needed whenever lines change their places or the whole listing
// is replaced.
void Kern::zaehleZellen()
{
    m_zellenAbdruck.resize(z.zellen.size());
    m_zellenSumme = 0;
    for (std::size_t i = 0; i < z.zellen.size(); ++i) {
        m_zellenAbdruck[i] = anStelle(Abdruck(z.zellen[i]), i);
        m_zellenSumme += m_zellenAbdruck[i];
    }
}

void Kern::setzeZellen(std::vector<Text> zellen)
{
    // The listing always keeps at least one line, even if that line is empty.
    if (zellen.empty())
        zellen.emplace_back();
    z.zellen = std::move(zellen);
    zaehleZellen();
    // Clearing keeps the record switched on for the new listing, whereas ersetzeZellen switches it
    // off.
    if (urtexte)
        urtexte->clear();
    aenderung.listeErsetzt = true;
}

void Kern::ersetzeZellen(std::size_t von, std::size_t anzahl, std::vector<Text> neue)
{
    // The listing is another now: what it was set to no longer counts.
    urtexte.reset();
    // The start is limited first, so that the subtraction in the next line cannot wrap. With 22
    // cells, a start of 30 becomes 22 and the count 0, and the new lines are appended.
    von = std::min(von, z.zellen.size());
    anzahl = std::min(anzahl, z.zellen.size() - von);
    const auto anfang = z.zellen.begin() + std::ptrdiff_t(von);
    if (neue.size() == anzahl) {
        // Lines edited in place: only their terms change.
        for (std::size_t k = 0; k < anzahl; ++k) {
            const std::size_t s = von + k;
            const std::uint64_t neu = anStelle(Abdruck(neue[k]), s);
            m_zellenSumme += neu - m_zellenAbdruck[s];
            m_zellenAbdruck[s] = neu;
            z.zellen[s] = std::move(neue[k]);
        }
        return;
    }
    // Erasing invalidates the iterator anfang, so the insertion works out its position again.
    z.zellen.erase(anfang, anfang + std::ptrdiff_t(anzahl));
    z.zellen.insert(z.zellen.begin() + std::ptrdiff_t(von), std::make_move_iterator(neue.begin()),
        std::make_move_iterator(neue.end()));
    if (z.zellen.empty())
        z.zellen.emplace_back();
    // Lines inserted or removed move every later line to another place.
    zaehleZellen();
}

void Kern::markiere(std::int32_t i)
{
    // An access outside the listing leaves the old mark standing; setzeMarke removes it in that
    // case.
    if (!zelleDa(i))
        return;
    z.markiert = i;
    aenderung.markiert = true;
}

void Kern::setzeMarke(std::int32_t i)
{
    // The change is not recorded here; schrittZurueck sets the flag itself.
    z.markiert = zelleDa(i) ? i : -1;
}

void Kern::leereDekodierung()
{
    z.dekodierung.clear();
    m_dekodierAbdruck = Abdruck(z.dekodierung);
    aenderung.dekodierung = Aenderung::Dekodierung::Geleert;
}

void Kern::zeigeDekodierung(TextSicht befehl, TextSicht adressierung, std::int32_t adresseWert)
{
    // Below whatever a person typed into the display, as appended lines go.
    Text& d = z.dekodierung;
    d.reserve(d.size() + 48 + befehl.size() + adressierung.size());
    if (!d.empty())
        d += u'\n';
    d += u"Befehl:  ";
    d += befehl;
    d += u"\nAdressierung:  ";
    d += adressierung;
    // dekodieren stores -1 for the modes that have no operand.
    if (adresseWert == -1) {
        d += u"\nAdresse/Wert:   ---";
    } else {
        d += u"\nAdresse/Wert:  ";
        d += TextAusZahl(adresseWert);
    }
    m_dekodierAbdruck = Abdruck(d);
    aenderung.dekodierung = Aenderung::Dekodierung::Angehaengt;
}

void Kern::setzeDekodierung(Text text)
{
    // Unlike the two methods above, this records no change, so schrittZurueck marks the display as
    // new itself.
    z.dekodierung = std::move(text);
    m_dekodierAbdruck = Abdruck(z.dekodierung);
}

void Kern::setzeBefehl(Text text)
{
    // The fingerprint must be taken before the text is moved away.
    m_befehlAbdruck = Abdruck(text);
    z.befehl = std::move(text);
}

void Kern::setzeAdressierung(Text text)
{
    m_adressierungAbdruck = Abdruck(text);
    z.adressierung = std::move(text);
}

void Kern::setzeDatum(Text text)
{
    m_datumAbdruck = Abdruck(text);
    z.datum = std::move(text);
}

void Kern::setzePhase(Phase phase)
{
    z.phase = phase;
    aenderung.phase = true;
}

void Kern::setzeLauf(bool an)
{
    z.schrittAn = an;
    z.laeuft = an;
    aenderung.knoepfe = true;
}

// Combines the parts kept up to date by the writing methods, so no text is read again. A direct
// write to a text in z would leave the result out of date.
std::uint64_t Kern::fingerabdruck() const
{
    // Mixing one sum before the xor keeps equal changes in registers and cells from cancelling
    // out.
    std::uint64_t h = m_registerSumme ^ mische(m_zellenSumme + 0x243f6a8885a308d3ULL);
    h = mische(h ^ m_dekodierAbdruck);
    h = mische(h ^ m_befehlAbdruck);
    h = mische(h ^ (m_adressierungAbdruck * 3));
    h = mische(h ^ (m_datumAbdruck * 5));
    // The casts to 32 bits come first because a negative ergebnis would otherwise be sign-extended
    // over the half that holds adresseWert.
    h = mische(h ^ (std::uint64_t(std::uint32_t(z.adresseWert)) << 32 | std::uint32_t(z.ergebnis)));
    // Each small value has its own bits: the phase 0 and 1, the flags 2 to 4, the mark 8 to 39.
    // Phase value 0 on a running machine with cell 3 marked gives 4 + 8 + 768 = 780.
    const std::uint64_t klein = std::uint64_t(z.phase) | std::uint64_t(z.schrittAn) << 2
        | std::uint64_t(z.laeuft) << 3 | std::uint64_t(z.eingabeOffen) << 4
        | std::uint64_t(std::uint32_t(z.markiert)) << 8;
    return mische(h ^ klein);
}

} // namespace uxa::maschine::detail
