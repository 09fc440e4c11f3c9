// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window and a bare machine, side by side: the run of Maschinenlauf.h drives the real window
// through a fuzzed sequence of events, and a machine of the same edition without any window (the
// twin) is given the same events as commands. After every event, everything the window shows must
// be what the twin holds:
//
// - the text of each of the eleven register fields, the decode display's text, the memory
//   listing line by line, and the marked line;
// - the step button's caption (the phase) and whether it is enabled, the Start/Stop button's
//   caption, and where the speed bar stands (the twin's own clock: set by the bar, 0 after STOP
//   and Stop);
// - the values WRIT showed and the reports the event brought, in order.
//
// The twin hears what the person does as the person does it: Start/Stop, a step by the button or
// a clock tick that really ran one, READ's answer or its cancel, the speed bar. What a person
// typed into the listing, an editable register or the decode display reaches the twin as the
// edited text, the listing as the lines that differ (with the line the editor marks now); after
// any other event nothing may differ at all. The clock fires only on the input's ticks, so that
// every step the window runs is one the twin hears of.

#include "fuzz/Maschinenlauf.h"
#include "maschine/Maschine.h"
#include "units/Speicherliste.h"
#include "units/Textbruecke.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace uxafuzz {

namespace zwilling {

namespace m = uxa::maschine;

// The twin's surroundings: what it showed and reported, and its clock's speed.
class Umgebung : public m::Umgebung {
public:
    void ausgabe(m::TextSicht wert) override { ausgaben.emplace_back(wert); }
    void halt() override { tempo = 0; }
    void bericht(m::TextSicht text) override { berichte.emplace_back(text); }

    std::vector<m::Text> ausgaben;
    std::vector<m::Text> berichte;
    int tempo = 0;
};

inline std::string zeige(const m::Text& text)
{
    return detail::zeige(uxa::AlsQString(text));
}

// The listing's lines, or the decode display's, as their blocks hold them.
inline std::vector<m::Text> zeilen(const QPlainTextEdit& feld)
{
    std::vector<m::Text> z;
    for (QTextBlock b = feld.document()->begin(); b.isValid(); b = b.next())
        z.push_back(uxa::AlsText(b.text()));
    return z;
}

inline m::Text verbunden(const std::vector<m::Text>& zeilen)
{
    m::Text t;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (i > 0)
            t += u'\n';
        t += zeilen[i];
    }
    return t;
}

class Zwilling {
public:
    // Before the first event: the twin starts as the window's edition starts, with the window's
    // clock speed.
    void beginne(const uxa::TFrmMain& fenster)
    {
        m_maschine.emplace(fenster.edition().maschine, &m_umgebung);
        m_umgebung.tempo = fenster.SbTakt ? fenster.SbTakt->value() : 0;
        QObject::connect(&fenster, &uxa::TFrmMain::ausgegeben,
            [this](const QString& wert) { m_fensterAusgaben.push_back(uxa::AlsText(wert)); });
    }

    void handle(const Handlung& h)
    {
        if (!m_maschine)
            return;
        switch (h.art) {
        case Handlung::Art::StartStop:
            m_maschine->modus();
            break;
        case Handlung::Art::Schritt:
            if (m_maschine->zustand().eingabeOffen) {
                m_fehler = "ein Schritt, waehrend READ auf seine Antwort wartet";
                return;
            }
            m_maschine->schritt();
            break;
        case Handlung::Art::Antwort:
            if (!m_maschine->zustand().eingabeOffen) {
                m_fehler = "der Eingabedialog oeffnete sich, doch der Zwilling wartet auf nichts";
                return;
            }
            m_maschine->eingabe(
                h.abgebrochen ? std::nullopt : std::optional(uxa::AlsText(h.antwort)));
            break;
        case Handlung::Art::Tempo:
            m_umgebung.tempo = h.tempo;
            break;
        }
    }

    // After an event: takes in what the person typed, then compares. Returns what differs.
    std::string vergleiche(const uxa::TFrmMain& w, const Beobachtung& b)
    {
        if (!m_fehler.empty())
            return m_fehler;
        if (!m_maschine)
            beginne(w);
        if (b.bearbeitet)
            nimmBearbeitung(w);
        std::string fehler = vergleicheAnzeige(w);
        if (fehler.empty())
            fehler = vergleicheFolgen(b);
        m_umgebung.ausgaben.clear();
        m_umgebung.berichte.clear();
        m_fensterAusgaben.clear();
        return fehler;
    }

private:
    void nimmBearbeitung(const uxa::TFrmMain& w)
    {
        const m::Zustand& z = m_maschine->zustand();
        for (const m::Register r :
            { m::Register::Adressregister, m::Register::Datenregister, m::Register::Eingabe }) {
            const m::Text text = uxa::AlsText(w.feld(r)->text());
            if (text != z.text(r))
                m_maschine->tippeRegister(r, text);
        }
        const m::Text dekodierung = verbunden(zeilen(*w.MemDekodierung));
        if (dekodierung != z.dekodierung)
            m_maschine->tippeDekodierung(dekodierung);

        // The lines that differ: all between what both listings begin and end with.
        const std::vector<m::Text> neu = zeilen(*w.Speicherwerk->MemSpeicher);
        const std::vector<m::Text>& alt = z.zellen;
        std::size_t vorn = 0;
        while (vorn < neu.size() && vorn < alt.size() && neu[vorn] == alt[vorn])
            ++vorn;
        std::size_t hinten = 0;
        while (hinten < neu.size() - vorn && hinten < alt.size() - vorn
            && neu[neu.size() - 1 - hinten] == alt[alt.size() - 1 - hinten])
            ++hinten;
        if (vorn == neu.size() && neu.size() == alt.size())
            return;
        m_maschine->ersetzeZellen(vorn, alt.size() - vorn - hinten,
            std::vector<m::Text>(
                neu.begin() + std::ptrdiff_t(vorn), neu.end() - std::ptrdiff_t(hinten)),
            w.Speicherwerk->MemSpeicher->markierteZeile());
    }

    std::string vergleicheAnzeige(const uxa::TFrmMain& w) const
    {
        const m::Zustand& z = m_maschine->zustand();
        for (std::size_t i = 0; i < m::Registerzahl; ++i) {
            const auto r = m::Register(i);
            const m::Text fenster = uxa::AlsText(w.feld(r)->text());
            if (fenster != z.text(r))
                return uxa::AlsQString(m::RegisterName(r)).toStdString() + ": Fenster "
                    + zeige(fenster) + ", Zwilling " + zeige(z.text(r));
        }
        const m::Text dekodierung = verbunden(zeilen(*w.MemDekodierung));
        if (dekodierung != z.dekodierung)
            return "Dekodierung: Fenster " + zeige(dekodierung) + ", Zwilling "
                + zeige(z.dekodierung);
        const std::vector<m::Text> liste = zeilen(*w.Speicherwerk->MemSpeicher);
        if (liste.size() != z.zellen.size())
            return "Speicherliste: Fenster " + std::to_string(liste.size()) + " Zeilen, Zwilling "
                + std::to_string(z.zellen.size());
        for (std::size_t i = 0; i < liste.size(); ++i) {
            if (liste[i] != z.zellen[i])
                return "Zeile " + std::to_string(i) + ": Fenster " + zeige(liste[i]) + ", Zwilling "
                    + zeige(z.zellen[i]);
        }
        const int marke = w.Speicherwerk->MemSpeicher->markierteZeile();
        if (marke != z.markiert)
            return "markierte Zeile: Fenster " + std::to_string(marke) + ", Zwilling "
                + std::to_string(z.markiert);
        const m::Text phase = uxa::AlsText(w.BtZyklus->text());
        if (phase != m::PhasenText(z.phase))
            return "Schrittknopf: Fenster " + zeige(phase) + ", Zwilling "
                + zeige(m::Text(m::PhasenText(z.phase)));
        if (w.BtZyklus->isEnabled() != z.schrittAn)
            return std::string("Schrittknopf im Fenster ")
                + (w.BtZyklus->isEnabled() ? "frei" : "gesperrt") + ", beim Zwilling nicht";
        const QString modus = z.laeuft ? detail::Stop : detail::Start;
        if (w.BtModus->text() != modus)
            return "Start/Stop-Knopf: Fenster " + detail::zeige(w.BtModus->text()) + ", Zwilling "
                + detail::zeige(modus);
        const int tempo = w.SbTakt ? w.SbTakt->value() : 0;
        if (tempo != m_umgebung.tempo)
            return "Takt: Fenster " + std::to_string(tempo) + ", Zwilling "
                + std::to_string(m_umgebung.tempo);
        return {};
    }

    std::string vergleicheFolgen(const Beobachtung& b) const
    {
        if (m_fensterAusgaben != m_umgebung.ausgaben)
            return "Ausgaben: Fenster " + std::to_string(m_fensterAusgaben.size()) + ", Zwilling "
                + std::to_string(m_umgebung.ausgaben.size())
                + (m_fensterAusgaben.empty() ? std::string()
                                             : ", zuletzt " + zeige(m_fensterAusgaben.back()));
        std::vector<m::Text> berichte;
        for (const QString& t : b.berichte)
            berichte.push_back(uxa::AlsText(t));
        if (berichte != m_umgebung.berichte)
            return "Berichte: Fenster " + std::to_string(berichte.size()) + " ("
                + (berichte.empty() ? std::string() : zeige(berichte.front())) + "), Zwilling "
                + std::to_string(m_umgebung.berichte.size()) + " ("
                + (m_umgebung.berichte.empty() ? std::string() : zeige(m_umgebung.berichte.front()))
                + ")";
        return {};
    }

    Umgebung m_umgebung;
    std::optional<m::Maschine> m_maschine;
    std::vector<m::Text> m_fensterAusgaben;
    std::string m_fehler;
};

} // namespace zwilling

// Runs one input (the layout of Maschinenlauf.h) through the window and its twin; returns an empty
// string when both agreed after every event and the window's own checks held, else the first thing
// that went wrong.
inline std::string PruefeZwilling(const std::uint8_t* daten, std::size_t groesse, Laufart art = {})
{
    zwilling::Zwilling zwilling;
    std::string abweichung;
    art.echterTakt = false;
    art.handlung = [&zwilling](const Handlung& h) { zwilling.handle(h); };
    art.beobachter = [&](const uxa::TFrmMain& w, const Beobachtung& b) {
        if (!abweichung.empty())
            return;
        const std::string fehler = zwilling.vergleiche(w, b);
        if (!fehler.empty())
            abweichung
                = "nach Ereignis " + std::to_string(b.nummer) + " (" + b.was + "): " + fehler;
    };
    const std::string fehler = PruefeMaschine(daten, groesse, art);
    return fehler.empty() ? abweichung : fehler;
}

} // namespace uxafuzz
