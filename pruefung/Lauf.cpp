// SPDX-License-Identifier: GPL-3.0-or-later
#include "pruefung/Lauf.h"

#include "maschine/Maschine.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

namespace uxa::pruefung {

namespace {

using maschine::Maschine;
using maschine::Phase;

// How many steps of a run on a machine of its own (a window's) go between two calls of
// Laufauftrag::zwischendurch.
constexpr std::int64_t SchritteJeRunde = 1000;

// The fingerprint of a run's state: the machine's, and how many inputs READ has taken (the inputs
// still unread belong to the state: the same machine with other answers ahead runs differently).
std::uint64_t abdruck(const Maschine& m, std::size_t eingabe)
{
    return m.fingerabdruck() ^ (std::uint64_t(eingabe) * 0x9e3779b97f4a7c15ULL);
}

// The listing as the run was given it: the machine's cells now, each one it wrote put back to its
// first text (the run keeps them, Maschine::merkeUrtexte).
std::vector<Text> urliste(const Maschine& m)
{
    std::vector<Text> zellen = m.zustand().zellen;
    if (const auto* urtexte = m.urtexte()) {
        for (const auto& [zelle, text] : *urtexte)
            zellen[std::size_t(zelle)] = text;
    }
    return zellen;
}

// The same run once more from its start, on a bare machine of its own that reports nowhere: it
// answers READ as the run does, so that its state after step i is the run's state after step i.
// The loop check keeps only fingerprints; it looks at the full states here, where it needs them.
class Nachlauf {
public:
    Nachlauf(const Laufauftrag& auftrag, std::vector<Text> liste)
        : m_m(auftrag.edition)
        , m_eingaben(auftrag.eingaben)
    {
        m_m.setzeZellen(std::move(liste));
        m_m.modus();
    }

    void schritt()
    {
        m_m.schritt();
        if (m_m.zustand().eingabeOffen) {
            std::optional<Text> antwort;
            if (m_eingabe < m_eingaben.size())
                antwort = m_eingaben[m_eingabe++];
            m_m.eingabe(antwort);
        }
    }
    std::uint64_t fingerabdruck() const { return abdruck(m_m, m_eingabe); }
    bool gleich(const Maschine& m, std::size_t eingabe) const
    {
        return eingabe == m_eingabe && m.zustand() == m_m.zustand();
    }
    bool gleich(const Nachlauf& n) const { return gleich(n.m_m, n.m_eingabe); }

private:
    Maschine m_m;
    const std::vector<Text>& m_eingaben;
    std::size_t m_eingabe = 0;
};

// Finds the first repeat of the run's state, at the step where it happens: the fingerprint of
// every state goes into a hash set, and a state whose fingerprint is there already is the first
// repeat, unless two states merely share a fingerprint. So a hit is confirmed: the run goes once
// more from its start to find the earlier state and compares the two in full (every register, the
// phase, the decoded instruction, the listing, the arithmetic unit's result and the inputs still
// unread); a collision of fingerprints can never call a run endless that is not. A loop costs one
// run more up to where it closes; a run that never repeats costs a lookup a step.
//
// The set keeps the states before step SchleifenGedaechtnis, more than the default step limit
// allows, in a table of at most 2 MiB, so that a long run stays small. From that step on the check
// keeps one fingerprint at a time (Brent's method: it compares each new one with it and moves it
// forward at every power of two); it no longer looks into the set, whose lookups, one a step
// beyond the processor's nearest caches, would slow down every further step.
// Brent's method sees a loop only once the kept state lies inside it and the distance between two
// moves is at least the loop's length, so it finds a long loop later than the step where it began,
// or not at all before the limit; when it finds one, a second run goes from the start on two
// machines, one the loop's length ahead of the other, to where they first agree: the first repeat.
class Schleifenwache {
public:
    explicit Schleifenwache(const Laufauftrag& auftrag)
        : m_auftrag(auftrag)
    { }

    // Takes the state after the next step, beginning with the state after Start; true when it is
    // one the run has been in before. States are numbered from 0 (the state after Start), and the
    // state after step i is state i.
    bool pruefe(const Maschine& m, std::size_t eingabe)
    {
        const std::uint64_t f = abdruck(m, eingabe);
        const std::int64_t nummer = ++m_nummer;
        if (nummer < SchleifenGedaechtnis)
            return gesehen(f) && frueher(m, eingabe, f, nummer);
        if (m_brentNummer < 0) {
            std::vector<std::uint64_t>().swap(m_tafel); // done with
            std::vector<std::uint64_t>().swap(m_sieb);
            m_brent = f;
            m_brentNummer = nummer;
            return false;
        }
        if (f == m_brent && vonAnfang(m, nummer - m_brentNummer, m_brentNummer))
            return true;
        if (nummer - m_brentNummer == m_potenz) {
            m_potenz *= 2;
            m_brent = f;
            m_brentNummer = nummer;
        }
        return false;
    }

    // The loop that pruefe found.
    Endlosschleife schleife() const { return m_schleife; }

private:
    // How many steps a second run goes between two looks at whether the check was stopped.
    static constexpr std::int64_t SchritteJeBlick = 1 << 16;

    bool abgebrochen() const
    {
        return m_auftrag.abbruch && m_auftrag.abbruch->load(std::memory_order_relaxed);
    }

    // The hash set: open addressing with linear probing over a power of two of slots, at most
    // half of them used; 0 marks a free slot, so a fingerprint 0 is kept as 1 (a collision more,
    // which the confirmation sees through).
    //
    // A long run's table outgrows the processor's second-level cache, and a lookup there stalls
    // the run for longer than a step of the machine takes. So once the table is that large, a
    // sieve of one bit per fingerprint (a Bloom filter with one hash, 128 KiB, which stays in that
    // cache) answers first: a fingerprint whose bit is clear is certainly new, and it goes into the
    // table at the next step, when its slot, fetched ahead meanwhile, is at hand. Only when the bit
    // is set (at most one step in eight, with all the states the set keeps) does the lookup wait
    // for the table.
    static std::uint64_t schluessel(std::uint64_t f) { return f == 0 ? 1 : f; }

    static constexpr int SiebBits = 20;
    static constexpr std::size_t SiebAb = std::size_t(1) << 16; // slots of the table: 512 KiB

    // Whether the fingerprint is in the set; takes it in when it is not.
    bool gesehen(std::uint64_t f)
    {
        const std::uint64_t s = schluessel(f);
        if (m_offen != 0) {
            setze(m_offen);
            m_offen = 0;
        }
        if (!m_sieb.empty()) {
            const std::uint64_t bit = s >> (64 - SiebBits);
            std::uint64_t& wort = m_sieb[std::size_t(bit / 64)];
            const std::uint64_t maske = std::uint64_t(1) << (bit % 64);
            if ((wort & maske) == 0) {
                wort |= maske;
                m_offen = s;
                __builtin_prefetch(&m_tafel[std::size_t(s) & (m_tafel.size() - 1)], 1);
                return false;
            }
        }
        const std::size_t maske = m_tafel.size() - 1;
        for (std::size_t i = std::size_t(s) & maske; !m_tafel.empty() && m_tafel[i] != 0;
             i = (i + 1) & maske) {
            if (m_tafel[i] == s)
                return true;
        }
        setze(s);
        return false;
    }

    // Takes a fingerprint (as its key) into the table and the sieve.
    void setze(std::uint64_t s)
    {
        if ((m_belegt + 1) * 2 > m_tafel.size())
            wachse();
        const std::size_t maske = m_tafel.size() - 1;
        std::size_t i = std::size_t(s) & maske;
        while (m_tafel[i] != 0) {
            if (m_tafel[i] == s)
                return;
            i = (i + 1) & maske;
        }
        m_tafel[i] = s;
        ++m_belegt;
        if (!m_sieb.empty())
            siebe(s);
    }

    void siebe(std::uint64_t s)
    {
        const std::uint64_t bit = s >> (64 - SiebBits);
        m_sieb[std::size_t(bit / 64)] |= std::uint64_t(1) << (bit % 64);
    }

    // Doubles the table; once the sieve answers first, the table's size no longer matters to a
    // lookup, and it goes straight to the size for every state the run may still take in, so that
    // a long run moves its fingerprints only once more.
    void wachse()
    {
        std::size_t groesse = std::max<std::size_t>(m_tafel.size() * 2, 256);
        if (groesse >= SiebAb)
            groesse = std::max(groesse,
                std::bit_ceil(2
                    * std::size_t(std::min(m_auftrag.hoechstSchritte + 1, SchleifenGedaechtnis))));
        std::vector<std::uint64_t> alt(groesse, 0);
        alt.swap(m_tafel);
        const std::size_t maske = m_tafel.size() - 1;
        for (const std::uint64_t s : alt) {
            if (s == 0)
                continue;
            std::size_t i = std::size_t(s) & maske;
            while (m_tafel[i] != 0)
                i = (i + 1) & maske;
            m_tafel[i] = s;
        }
        if (m_sieb.empty() && m_tafel.size() >= SiebAb) {
            m_sieb.assign((std::size_t(1) << SiebBits) / 64, 0);
            for (const std::uint64_t s : m_tafel) {
                if (s != 0)
                    siebe(s);
            }
        }
    }

    // A state whose fingerprint was seen: runs again from the start up to it and looks for the
    // earlier state that equals it in full.
    bool frueher(const Maschine& m, std::size_t eingabe, std::uint64_t f, std::int64_t nummer)
    {
        Nachlauf n(m_auftrag, urliste(m));
        for (std::int64_t i = 0; i < nummer; ++i) {
            if (n.fingerabdruck() == f && n.gleich(m, eingabe)) {
                m_schleife = Endlosschleife { nummer, nummer - i };
                return true;
            }
            if ((i + 1) % SchritteJeBlick == 0 && abgebrochen())
                return false;
            n.schritt();
        }
        return false;
    }

    // Brent's method saw the fingerprint of the state `laenge` steps before: runs two machines from
    // the start, one `laenge` steps ahead, until their states agree in full, at the latest by the
    // kept state `bis`.
    bool vonAnfang(const Maschine& m, std::int64_t laenge, std::int64_t bis)
    {
        Nachlauf hinten(m_auftrag, urliste(m));
        Nachlauf vorn(m_auftrag, urliste(m));
        for (std::int64_t i = 0; i < laenge; ++i) {
            if ((i + 1) % SchritteJeBlick == 0 && abgebrochen())
                return false;
            vorn.schritt();
        }
        for (std::int64_t i = 0; i <= bis; ++i) {
            if (hinten.fingerabdruck() == vorn.fingerabdruck() && hinten.gleich(vorn)) {
                m_schleife = Endlosschleife { i + laenge, laenge };
                return true;
            }
            if ((i + 1) % SchritteJeBlick == 0 && abgebrochen())
                return false;
            hinten.schritt();
            vorn.schritt();
        }
        return false;
    }

    const Laufauftrag& m_auftrag;
    std::vector<std::uint64_t> m_tafel;
    std::size_t m_belegt = 0;
    std::vector<std::uint64_t> m_sieb; // the sieve's bits, once the table is large
    std::uint64_t m_offen = 0; // a key certainly new, not yet in the table (0: none)
    std::int64_t m_nummer = -1; // the number of the state taken last
    // Brent's kept fingerprint beyond the set's bound, its state's number (-1 before the bound)
    // and the distance at which it moves on.
    std::uint64_t m_brent = 0;
    std::int64_t m_brentNummer = -1;
    std::int64_t m_potenz = 1;
    Endlosschleife m_schleife;
};

// What the machine hands out during a run: WRIT's values and the reports, each written down with
// where the run stood.
class Mitschrift : public maschine::Umgebung {
public:
    explicit Mitschrift(Laufergebnis& ergebnis)
        : m_ergebnis(ergebnis)
    { }

    std::int64_t schritt = 0;
    Phase phase = Phase::Holen;
    Text zelle; // the program counter as it stood when the instruction was fetched
    bool eingabeFehlte = false;
    std::optional<Text> berichtImSchritt;

    void ausgabe(TextSicht wert) override
    {
        if (m_ergebnis.ausgaben.size() < GemerkteEintraege)
            m_ergebnis.ausgaben.emplace_back(wert);
        ++m_ergebnis.ausgabenGesamt;
    }

    void bericht(TextSicht text) override
    {
        if (m_ergebnis.meldungen.size() < GemerkteEintraege)
            m_ergebnis.meldungen.push_back(
                Meldung { schritt, schritt == 0 ? Text() : Text(maschine::PhasenText(phase)), zelle,
                    Text(text), eingabeFehlte, m_ergebnis.ausgabenGesamt });
        ++m_ergebnis.meldungenGesamt;
        berichtImSchritt = Text(text);
    }

private:
    Laufergebnis& m_ergebnis;
};

} // namespace

std::shared_ptr<std::vector<Text>> ZellenDerListe(TextSicht liste)
{
    return std::make_shared<std::vector<Text>>(maschine::ZellenAusText(liste));
}

Laufergebnis Laufe(const Laufauftrag& auftrag)
{
    Laufergebnis ergebnis;
    Mitschrift mitschrift(ergebnis);

    // The machine runs bare, unless the caller gives one of its own (a window's), which then
    // reports every change to `zeige`.
    std::optional<Maschine> bare;
    if (!auftrag.maschine)
        bare.emplace(auftrag.edition);
    Maschine& m = auftrag.maschine ? *auftrag.maschine : *bare;
    m.setzeUmgebung(&mitschrift);
    const auto zeige = [&auftrag](const maschine::Aenderung& a) {
        if (auftrag.zeige)
            auftrag.zeige(a);
    };

    // The listing: a bare machine borrows the shared lines and gives them back at the end, as
    // they were, however the run ends; a machine of the caller's takes a copy.
    const std::shared_ptr<std::vector<Text>> liste
        = auftrag.zellen ? auftrag.zellen : std::make_shared<std::vector<Text>>();
    struct Rueckgabe {
        Maschine* m = nullptr;
        std::vector<Text>* liste = nullptr;
        Rueckgabe() = default;
        Rueckgabe(const Rueckgabe&) = delete;
        Rueckgabe& operator=(const Rueckgabe&) = delete;
        ~Rueckgabe()
        {
            if (m)
                *liste = m->gibZellen();
        }
    } rueckgabe;
    if (auftrag.maschine) {
        zeige(m.setzeZellen(*liste));
    } else {
        m.setzeZellen(std::move(*liste));
        rueckgabe.m = &m;
        rueckgabe.liste = liste.get();
    }
    // The cells' first texts, for the loop check and for giving the listing back.
    m.merkeUrtexte();
    zeige(m.modus());
    const maschine::Zustand& z = m.zustand();
    if (auftrag.start)
        auftrag.start(Schritt { 0, std::nullopt, mitschrift.berichtImSchritt.value_or(Text()),
            ergebnis.ausgabenGesamt, z });

    std::size_t naechsteEingabe = 0;
    Schleifenwache wache(auftrag);
    if (auftrag.schleifenErkennung)
        wache.pruefe(m, naechsteEingabe);

    while (ergebnis.schritte < auftrag.hoechstSchritte && z.schrittAn) {
        if (auftrag.abbruch && auftrag.abbruch->load(std::memory_order_relaxed)) {
            ergebnis.abgebrochen = true;
            break;
        }
        const Phase phase = z.phase;
        mitschrift.phase = phase;
        if (phase == Phase::Holen)
            mitschrift.zelle = z.text(maschine::Register::Befehlszaehler);
        if (phase == Phase::Ausfuehren
            && std::find(ergebnis.befehle.begin(), ergebnis.befehle.end(), z.befehl)
                == ergebnis.befehle.end()
            && maschine::SucheBefehl(m.edition().befehlssatz, z.befehl))
            ergebnis.befehle.push_back(z.befehl);
        mitschrift.schritt = ++ergebnis.schritte;
        mitschrift.berichtImSchritt.reset();
        mitschrift.eingabeFehlte = false;
        zeige(m.schritt());
        if (z.eingabeOffen) {
            // READ's dialog, answered with the next input, or cancelled when none is left.
            std::optional<Text> antwort;
            if (naechsteEingabe < auftrag.eingaben.size())
                antwort = auftrag.eingaben[naechsteEingabe++];
            else
                mitschrift.eingabeFehlte = true;
            zeige(m.eingabe(antwort));
        }
        if (auftrag.spur)
            auftrag.spur(Schritt { mitschrift.schritt, phase,
                mitschrift.berichtImSchritt ? TextSicht(*mitschrift.berichtImSchritt) : TextSicht(),
                ergebnis.ausgabenGesamt, z });
        if (auftrag.schleifenErkennung && z.schrittAn && wache.pruefe(m, naechsteEingabe)) {
            ergebnis.endlos = wache.schleife();
            break;
        }
        if (auftrag.zwischendurch && ergebnis.schritte % SchritteJeRunde == 0)
            auftrag.zwischendurch();
    }
    ergebnis.angehalten = !z.schrittAn;
    ergebnis.register_ = z.register_;
    if (auftrag.mitListe) {
        ergebnis.liste = z.zellen;
        if (!ergebnis.liste.empty() && ergebnis.liste.back().empty())
            ergebnis.liste.pop_back();
    }
    m.setzeUmgebung(nullptr);
    if (auftrag.zwischendurch)
        auftrag.zwischendurch();
    return ergebnis;
}

} // namespace uxa::pruefung
