// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Lauf.h"

#include "maschine/Maschine.h"
#include "units/Textbruecke.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace uxa::lauf {

namespace {

using maschine::Maschine;
using maschine::Phase;
using maschine::Text;

// How many steps of a window run between two rounds of the application's events: the rounds
// paint the window nowhere and keep posted events from piling up.
constexpr std::int64_t SchritteJeRunde = 1000;

// The name as a JSON key: lower case, umlauts and ß written out ("Befehlszähler" gives
// "befehlszaehler").
QString alsSchluessel(const QString& name)
{
    QString s = name.toLower();
    s.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    s.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    s.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    s.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return s;
}

Register alsRegister(const maschine::Zustand& z)
{
    Register r;
    for (std::size_t i = 0; i < Registerzahl; ++i)
        r[i] = AlsQString(z.register_[i]);
    return r;
}

// Finds the first repeat of the machine's state with Brent's cycle detection: it keeps one state
// and compares each new one with it, and moves the kept state forward at every power of two. The
// comparison is by fingerprint first and then by the full state (every register, the phase, the
// decoded instruction, the listing, the arithmetic unit's result) and the inputs still unread, so
// that a collision of fingerprints can never call a run endless that is not. Where the loop began
// is found from the fingerprints of all states seen, kept up to a bound (a loop that only shows
// after millions of steps is left to the step limit).
//
// The kept state is kept without its listing: a hand-in may have a million lines, and copying
// them at every power of two cost more than the run. A run changes the listing only where the
// machine writes a cell, so the kept state holds just the cells written since it was kept, each
// with the text it had then; every other cell is the same in both states.
class Schleifenwache {
public:
    // Takes in the cells a command wrote (call after every command of the run). The machine
    // keeps the first texts of the cells it wrote (Maschine::merkeUrtexte).
    void geschrieben(const maschine::Aenderung& a, const Maschine& m)
    {
        for (std::int32_t i = a.zellenVon; i < a.zellenBis; ++i) {
            const auto zelle = std::size_t(i);
            if (m_gemerkt && !m_gemerktZellen.count(zelle))
                m_gemerktZellen.emplace(zelle, vorher(m, i));
            m_geschrieben.insert_or_assign(zelle, m.zustand().zellen[zelle]);
        }
    }

    // Takes the state after the next step; true when it closes a loop.
    bool pruefe(const Maschine& m, qsizetype eingabe)
    {
        const std::uint64_t fingerabdruck
            = m.fingerabdruck() ^ (std::uint64_t(eingabe) * 0x9e3779b97f4a7c15ULL);
        const std::int64_t nummer = m_gesehen++;
        if (m_abdruecke.size() < GemerkteAbdruecke)
            m_abdruecke.push_back(fingerabdruck);
        else
            m_ohneAnfang = true;
        if (m_gemerkt && fingerabdruck == m_gemerktAbdruck && eingabe == m_gemerktEingabe
            && gleichGemerktem(m.zustand())) {
            m_laenge = nummer - m_gemerktNummer;
            return !m_ohneAnfang;
        }
        if (!m_gemerkt || nummer - m_gemerktNummer == m_potenz) {
            if (m_gemerkt)
                m_potenz *= 2;
            m_gemerkt = m.zustand().ohneZellen();
            m_gemerktZellen.clear();
            m_gemerktEingabe = eingabe;
            m_gemerktAbdruck = fingerabdruck;
            m_gemerktNummer = nummer;
        }
        return false;
    }

    // The loop that pruefe found: states are numbered from 0 (the state after Start), and the
    // state after step i is state i.
    Endlosschleife schleife() const
    {
        std::int64_t anfang = 0;
        while (m_abdruecke[std::size_t(anfang)] != m_abdruecke[std::size_t(anfang + m_laenge)])
            ++anfang;
        return Endlosschleife { anfang + m_laenge, m_laenge };
    }

private:
    static constexpr std::size_t GemerkteAbdruecke = std::size_t(1) << 22;

    // A cell's text before the command just run: what the run wrote there last, else its first
    // text, else (a cell inside the command's range that it did not write) its text now.
    const Text& vorher(const Maschine& m, std::int32_t i) const
    {
        if (const auto zuletzt = m_geschrieben.find(std::size_t(i)); zuletzt != m_geschrieben.end())
            return zuletzt->second;
        if (const auto* urtexte = m.urtexte()) {
            if (const auto erster = urtexte->find(i); erster != urtexte->end())
                return erster->second;
        }
        return m.zustand().zellen[std::size_t(i)];
    }

    bool gleichGemerktem(const maschine::Zustand& z) const
    {
        if (z.ohneZellen() != *m_gemerkt)
            return false;
        for (const auto& [zelle, text] : m_gemerktZellen) {
            if (z.zellen[zelle] != text)
                return false;
        }
        return true;
    }

    // The text of every cell the run wrote, as it stands now.
    std::unordered_map<std::size_t, Text> m_geschrieben;
    // The kept state: all but the listing, and the cells written since, with their texts then.
    std::optional<maschine::Zustand> m_gemerkt;
    std::unordered_map<std::size_t, Text> m_gemerktZellen;
    qsizetype m_gemerktEingabe = 0; // the next input READ takes
    std::uint64_t m_gemerktAbdruck = 0;
    std::int64_t m_gemerktNummer = 0;
    std::int64_t m_potenz = 1;
    std::int64_t m_gesehen = 0;
    std::int64_t m_laenge = 0;
    bool m_ohneAnfang = false;
    std::vector<std::uint64_t> m_abdruecke;
};

// What the machine hands out during a run: WRIT's values and the reports, each written down with
// where the run stood.
class Mitschrift : public maschine::Umgebung {
public:
    explicit Mitschrift(Ergebnis& ergebnis)
        : m_ergebnis(ergebnis)
    { }

    std::int64_t schritt = 0;
    Phase phase = Phase::Holen;
    Text zelle; // the program counter as it stood when the instruction was fetched
    bool eingabeFehlte = false;
    std::optional<QString> berichtImSchritt;

    void ausgabe(maschine::TextSicht wert) override
    {
        if (m_ergebnis.ausgaben.size() < GemerkteEintraege)
            m_ergebnis.ausgaben.append(AlsQString(wert));
        ++m_ergebnis.ausgabenGesamt;
    }

    void bericht(maschine::TextSicht text) override
    {
        const QString t = AlsQString(text);
        if (m_ergebnis.meldungen.size() < GemerkteEintraege)
            m_ergebnis.meldungen.append(Meldung { schritt,
                schritt == 0 ? QString() : AlsQString(maschine::PhasenText(phase)),
                AlsQString(zelle), t, eingabeFehlte, m_ergebnis.ausgabenGesamt });
        ++m_ergebnis.meldungenGesamt;
        berichtImSchritt = t;
    }

private:
    Ergebnis& m_ergebnis;
};

Ergebnis laufe(const Auftrag& auftrag)
{
    Ergebnis ergebnis;
    Mitschrift mitschrift(ergebnis);

    // The machine runs bare, unless its window is asked for: then the window's own machine runs,
    // and the window shows what every command changed.
    std::optional<Maschine> bare;
    std::unique_ptr<Fensteransicht> fenster;
    if (auftrag.imFenster) {
        QString startbericht;
        fenster = auftrag.fensterbau ? auftrag.fensterbau(auftrag.edition, startbericht) : nullptr;
        if (!fenster) {
            ergebnis.startfehler = startbericht;
            return ergebnis;
        }
    } else {
        bare.emplace(auftrag.edition.maschine);
    }
    Maschine& m = fenster ? fenster->maschine() : *bare;
    m.setzeUmgebung(&mitschrift);
    auto zeige = [&fenster](const maschine::Aenderung& a) {
        if (fenster)
            fenster->zeige(a);
    };

    // The listing: a bare machine borrows the shared lines and gives them back at the end, as
    // they were, however the run ends; a window's machine takes a copy.
    const std::shared_ptr<std::vector<Text>> liste
        = auftrag.zellen ? auftrag.zellen : ZellenDerListe(auftrag.programm);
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
    if (fenster) {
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
    if (auftrag.start || auftrag.imFenster) {
        const Spurzeile zeile { 0, QString(), alsRegister(z),
            mitschrift.berichtImSchritt.value_or(QString()), ergebnis.ausgabenGesamt, &z };
        if (auftrag.start)
            auftrag.start(zeile);
        if (auftrag.imFenster)
            auftrag.imFenster(fenster->fenster(), zeile);
    }

    qsizetype naechsteEingabe = 0;
    std::vector<Text> befehle; // the edition's mnemonics executed so far
    Schleifenwache wache;
    if (auftrag.schleifenErkennung)
        wache.pruefe(m, naechsteEingabe);
    // A command of the run: shown in the window, if there is one, and its writes to the listing
    // told to the loop check.
    const auto ausgefuehrt = [&](const maschine::Aenderung& a) {
        zeige(a);
        if (auftrag.schleifenErkennung)
            wache.geschrieben(a, m);
    };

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
            && std::find(befehle.begin(), befehle.end(), z.befehl) == befehle.end()
            && maschine::SucheBefehl(m.edition().befehlssatz, z.befehl)) {
            befehle.push_back(z.befehl);
            ergebnis.befehle.append(AlsQString(z.befehl));
        }
        mitschrift.schritt = ++ergebnis.schritte;
        mitschrift.berichtImSchritt.reset();
        mitschrift.eingabeFehlte = false;
        ausgefuehrt(m.schritt());
        if (z.eingabeOffen) {
            // READ's dialog, answered with the next input, or cancelled when none is left.
            std::optional<Text> antwort;
            if (naechsteEingabe < auftrag.eingaben.size())
                antwort = AlsText(auftrag.eingaben[naechsteEingabe++]);
            else
                mitschrift.eingabeFehlte = true;
            ausgefuehrt(m.eingabe(antwort));
        }
        if (auftrag.spur || auftrag.imFenster) {
            const Spurzeile zeile { mitschrift.schritt, AlsQString(maschine::PhasenText(phase)),
                alsRegister(z), mitschrift.berichtImSchritt.value_or(QString()),
                ergebnis.ausgabenGesamt, &z };
            if (auftrag.spur)
                auftrag.spur(zeile);
            if (auftrag.imFenster)
                auftrag.imFenster(fenster->fenster(), zeile);
        }
        if (auftrag.schleifenErkennung && z.schrittAn && wache.pruefe(m, naechsteEingabe)) {
            ergebnis.endlos = wache.schleife();
            break;
        }
        if (fenster && ergebnis.schritte % SchritteJeRunde == 0)
            fenster->zwischendurch();
    }
    ergebnis.angehalten = !z.schrittAn;
    ergebnis.register_ = alsRegister(z);
    if (auftrag.mitListe) {
        ergebnis.liste = AlsQStringList(z.zellen);
        if (!ergebnis.liste.isEmpty() && ergebnis.liste.constLast().isEmpty())
            ergebnis.liste.removeLast();
    }
    m.setzeUmgebung(nullptr);
    // A window is gone after this; what its widgets left for later goes now, not piled up over
    // a class set.
    if (fenster) {
        fenster->zwischendurch();
        fenster.reset();
    }
    return ergebnis;
}

} // namespace

const std::array<QString, Registerzahl>& Registernamen()
{
    return uxa::Registernamen();
}

const std::array<QString, Registerzahl>& Registerschluessel()
{
    static const std::array<QString, Registerzahl> schluessel = [] {
        std::array<QString, Registerzahl> s;
        for (std::size_t i = 0; i < Registerzahl; ++i)
            s[i] = alsSchluessel(Registernamen()[i]);
        return s;
    }();
    return schluessel;
}

std::shared_ptr<std::vector<maschine::Text>> ZellenDerListe(const QString& programm)
{
    return std::make_shared<std::vector<maschine::Text>>(maschine::ZellenAusText(Sicht(programm)));
}

Ergebnis FuehreAus(const Auftrag& auftrag)
{
    return laufe(auftrag);
}

} // namespace uxa::lauf
