// SPDX-License-Identifier: GPL-3.0-or-later
#include "maschine/Maschine.h"

#include "maschine/Befehlszyklus.h"
#include "maschine/Fehler.h"

#include <algorithm>
#include <new>
#include <utility>

namespace uxa::maschine {

TextSicht RegisterName(Register r)
{
    switch (r) {
    case Register::Befehlszaehler:
        return u"Befehlszähler";
    case Register::Befehlsregister:
        return u"Befehlsregister";
    case Register::Adressregister:
        return u"Adressregister";
    case Register::Datenregister:
        return u"Datenregister";
    case Register::Operand:
        return u"Operand";
    case Register::Akku:
        return u"Akkumulator";
    case Register::Operation:
        return u"Operation";
    case Register::ZFlag:
        return u"Z";
    case Register::NFlag:
        return u"N";
    case Register::Eingabe:
        return u"Eingabe";
    case Register::Ausgabe:
        break;
    }
    return u"Ausgabe";
}

void Aenderung::dazu(const Aenderung& spaeter)
{
    register_ |= spaeter.register_;
    if (spaeter.zellenVon != spaeter.zellenBis) {
        if (zellenVon == zellenBis) {
            zellenVon = spaeter.zellenVon;
            zellenBis = spaeter.zellenBis;
        } else {
            zellenVon = std::min(zellenVon, spaeter.zellenVon);
            zellenBis = std::max(zellenBis, spaeter.zellenBis);
        }
    }
    listeErsetzt = listeErsetzt || spaeter.listeErsetzt;
    markiert = markiert || spaeter.markiert;
    if (spaeter.dekodierung != Dekodierung::Gleich)
        dekodierung = dekodierung == Dekodierung::Gleich ? spaeter.dekodierung : Dekodierung::Neu;
    phase = phase || spaeter.phase;
    knoepfe = knoepfe || spaeter.knoepfe;
}

void Umgebung::ausgabe(TextSicht) { }
void Umgebung::halt() { }
void Umgebung::pausiereTakt() { }
void Umgebung::setzeTaktFort() { }
void Umgebung::bericht(TextSicht) { }

Maschine::Maschine(Edition edition, Umgebung* umgebung)
    : Maschine(std::make_shared<const Edition>(std::move(edition)), umgebung)
{ }

Maschine::Maschine(std::shared_ptr<const Edition> edition, Umgebung* umgebung)
    : m_kern(std::move(edition))
{
    m_kern.umgebung = umgebung;
}

template <typename Befehl> Aenderung Maschine::fuehreAus(Befehl&& befehl)
{
    m_kern.aenderung = Aenderung();
    std::optional<Text> bericht;
    try {
        befehl();
    } catch (const Ausnahme& e) {
        bericht = BerichtsText(e.meldung());
    } catch (const std::bad_alloc&) {
        bericht = BerichtsText(u"Zu wenig Arbeitsspeicher");
    }
    Aenderung a = std::exchange(m_kern.aenderung, Aenderung());
    if (bericht && m_kern.umgebung)
        m_kern.umgebung->bericht(*bericht);
    return a;
}

Aenderung Maschine::modus()
{
    vergissSchritte();
    return fuehreAus([this] {
        if (!m_kern.z.laeuft) {
            // Start: the four units reset in this order; the listing, the decode display and the
            // decoded instruction stay as they are.
            TRechenwerk(m_kern).Reset();
            TSteuerwerk(m_kern).Reset();
            TSpeicherwerk(m_kern).Reset();
            TIoWerk(m_kern).Reset();
            m_kern.setzePhase(Phase::Holen);
            m_kern.setzeLauf(true);
        } else {
            // Stop: no register, no line and not the phase change.
            m_kern.setzeLauf(false);
            if (m_kern.umgebung)
                m_kern.umgebung->halt();
        }
    });
}

Aenderung Maschine::schritt()
{
    // While READ waits for its answer, nothing steps: the dialog is modal and the clock paused.
    if (m_kern.z.eingabeOffen)
        return Aenderung();
    if (m_hoechstensSchritte == 0)
        return fuehreAus([this] { TBefehlszyklus(m_kern).Schritt(); });
    beginneSchritt();
    Aenderung a = fuehreAus([this] { TBefehlszyklus(m_kern).Schritt(); });
    schliesseSchritt();
    return a;
}

Aenderung Maschine::eingabe(const std::optional<Text>& antwort)
{
    if (!m_kern.z.eingabeOffen)
        return Aenderung();
    // The answer completes the step that asked for it: what it writes belongs to that step.
    m_kern.merkeAlteZellen = !m_schritte.empty();
    Aenderung a = fuehreAus([this, &antwort] { TBefehlszyklus(m_kern).Eingabe(antwort); });
    schliesseSchritt();
    return a;
}

namespace {

// The fields a step may change besides the cells and the small values: the registers, then the
// decode display, the mnemonic, the addressing-mode word and the data word.
constexpr std::size_t Feldzahl = Registerzahl + 4;

const Text& Feld(const Zustand& z, std::size_t k)
{
    if (k < Registerzahl)
        return z.register_[k];
    switch (k - Registerzahl) {
    case 0:
        return z.dekodierung;
    case 1:
        return z.befehl;
    case 2:
        return z.adressierung;
    default:
        break;
    }
    return z.datum;
}

} // namespace

void Maschine::merkeSchritte(std::size_t hoechstens)
{
    m_hoechstensSchritte = hoechstens;
    while (m_schritte.size() > hoechstens)
        m_schritte.pop_front();
}

void Maschine::vergissSchritte()
{
    m_schritte.clear();
    m_kern.merkeAlteZellen = false;
    m_kern.alteZellen.clear();
}

void Maschine::beginneSchritt()
{
    const Zustand& z = m_kern.z;
    if (!m_schritte.empty()) {
        // The step before is complete (its READ answered): it keeps what it changed.
        Rueckschritt& fertig = m_schritte.back();
        std::erase_if(fertig.texte, [&z](const auto& f) { return f.second == Feld(z, f.first); });
        fertig.texte.shrink_to_fit();
        fertig.zellen.shrink_to_fit();
    }
    Rueckschritt r;
    r.texte.reserve(Feldzahl);
    for (std::size_t k = 0; k < Feldzahl; ++k)
        r.texte.emplace_back(std::uint8_t(k), Feld(z, k));
    r.markiert = z.markiert;
    r.ergebnis = z.ergebnis;
    r.adresseWert = z.adresseWert;
    r.phase = z.phase;
    r.laeuft = z.laeuft;
    m_schritte.push_back(std::move(r));
    if (m_schritte.size() > m_hoechstensSchritte)
        m_schritte.pop_front();
    m_kern.merkeAlteZellen = true;
}

void Maschine::schliesseSchritt()
{
    m_kern.merkeAlteZellen = false;
    if (m_kern.alteZellen.empty())
        return;
    if (!m_schritte.empty()) {
        auto& zellen = m_schritte.back().zellen;
        zellen.insert(zellen.end(), std::make_move_iterator(m_kern.alteZellen.begin()),
            std::make_move_iterator(m_kern.alteZellen.end()));
    }
    m_kern.alteZellen.clear();
}

Aenderung Maschine::schrittZurueck()
{
    if (m_schritte.empty() || m_kern.z.eingabeOffen)
        return Aenderung();
    Rueckschritt r = std::move(m_schritte.back());
    m_schritte.pop_back();
    return fuehreAus([this, &r] {
        detail::Kern& k = m_kern;
        // The cells last written first, so that a cell written twice gets its first text.
        for (auto it = r.zellen.rbegin(); it != r.zellen.rend(); ++it) {
            if (k.zelleDa(it->first))
                k.schreibeZelle(it->first, std::move(it->second));
        }
        for (auto& [feld, text] : r.texte) {
            if (feld < Registerzahl) {
                k.schreibe(Register(feld), std::move(text));
                continue;
            }
            switch (feld - Registerzahl) {
            case 0:
                k.setzeDekodierung(std::move(text));
                k.aenderung.dekodierung = Aenderung::Dekodierung::Neu;
                break;
            case 1:
                k.setzeBefehl(std::move(text));
                break;
            case 2:
                k.setzeAdressierung(std::move(text));
                break;
            default:
                k.setzeDatum(std::move(text));
                break;
            }
        }
        k.setzePhase(r.phase);
        k.setzeLauf(r.laeuft);
        k.setzeMarke(r.markiert);
        k.aenderung.markiert = true;
        k.z.ergebnis = r.ergebnis;
        k.z.adresseWert = r.adresseWert;
    });
}

std::vector<Text> Maschine::gibZellen()
{
    vergissSchritte();
    std::vector<Text> zellen = std::move(m_kern.z.zellen);
    m_kern.z.zellen.assign(1, Text());
    if (m_kern.urtexte) {
        for (auto& [zelle, text] : *m_kern.urtexte)
            zellen[std::size_t(zelle)] = std::move(text);
        m_kern.urtexte.reset();
    }
    return zellen;
}

Aenderung Maschine::setzeListe(TextSicht text)
{
    return setzeZellen(ZellenAusText(text));
}

Aenderung Maschine::setzeZellen(std::vector<Text> zellen)
{
    vergissSchritte();
    return fuehreAus([this, &zellen] {
        // A paste over the whole listing moves the mark, which stands at the start of its line,
        // to the end of the pasted text: to the last line.
        const bool markiert = m_kern.z.markiert >= 0;
        m_kern.setzeZellen(std::move(zellen));
        if (markiert)
            m_kern.setzeMarke(m_kern.zellenzahl() - 1);
    });
}

void Maschine::ersetzeZellen(
    std::size_t von, std::size_t anzahl, std::vector<Text> neue, std::optional<std::int32_t> marke)
{
    vergissSchritte();
    const std::int32_t vorher = m_kern.z.markiert;
    const std::size_t neuZahl = neue.size();
    m_kern.ersetzeZellen(von, anzahl, std::move(neue));
    if (marke) {
        m_kern.setzeMarke(*marke);
        return;
    }
    // Without an editor to say where the mark went, it stays with its line: before the edit it
    // stays, after it it moves with the lines, and in the edited lines it keeps its place as far
    // as they reach.
    if (vorher < 0 || std::size_t(vorher) < von) {
        m_kern.setzeMarke(vorher);
    } else if (std::size_t(vorher) >= von + anzahl) {
        m_kern.setzeMarke(std::int32_t(vorher + std::ptrdiff_t(neuZahl) - std::ptrdiff_t(anzahl)));
    } else if (neuZahl > 0) {
        m_kern.setzeMarke(std::int32_t(von + std::min(std::size_t(vorher) - von, neuZahl - 1)));
    } else {
        m_kern.setzeMarke(std::int32_t(von));
    }
}

void Maschine::tippeRegister(Register r, Text text)
{
    if (!Editierbar(r))
        return;
    vergissSchritte();
    m_kern.schreibe(r, std::move(text));
    m_kern.aenderung = Aenderung();
}

void Maschine::tippeDekodierung(Text text)
{
    vergissSchritte();
    m_kern.setzeDekodierung(std::move(text));
}

void Maschine::werke(const std::function<void(Werke&)>& arbeit, Aenderung& geaendert)
{
    vergissSchritte();
    m_kern.aenderung = Aenderung();
    struct Abschluss {
        detail::Kern& kern;
        Aenderung& geaendert;
        ~Abschluss() { geaendert = std::exchange(kern.aenderung, Aenderung()); }
    } abschluss { m_kern, geaendert };
    Werke werke(m_kern);
    arbeit(werke);
}

std::vector<Text> ZellenAusText(TextSicht text)
{
    std::vector<Text> zellen;
    Text zeile;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool ende
            = c == u'\n' || c == u'\r' || c == 0x2029 || c == 0x2028 || c == 0xFDD0 || c == 0xFDD1;
        if (!ende) {
            zeile += c;
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        zellen.push_back(std::move(zeile));
        zeile.clear();
    }
    zellen.push_back(std::move(zeile));
    return zellen;
}

Text MitPunkt(TextSicht meldung)
{
    Text text(meldung);
    if (!text.empty() && text.back() > u'.')
        text += u'.';
    return text;
}

Text BerichtsText(TextSicht meldung)
{
    const Text text = MitPunkt(meldung);
    if (text.size() <= BerichtsLaenge)
        return text;
    // Laying out a text of this length takes a box seconds, and all but a line of it would be
    // cut off anyway.
    std::size_t vorn = BerichtsLaenge / 2;
    if (IstHochSurrogat(text[vorn - 1]))
        --vorn;
    std::size_t hinten = text.size() - BerichtsLaenge / 2;
    if (IstTiefSurrogat(text[hinten]))
        ++hinten;
    return text.substr(0, vorn) + u'\u2026' + text.substr(hinten);
}

} // namespace uxa::maschine
