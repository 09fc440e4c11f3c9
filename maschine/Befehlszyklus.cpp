// SPDX-License-Identifier: GPL-3.0-or-later
// The instruction cycle: fetch, decode and execute. Every phase sets the next phase before
// anything can fail, so a failure leaves the cycle at the following phase.

#include "maschine/Befehlszyklus.h"

#include "maschine/Zahltext.h"

namespace uxa::maschine {

namespace {

constexpr TextSicht Lesen = u"lesen";
constexpr TextSicht Schreiben = u"schreiben";

} // namespace

void TBefehlszyklus::Schritt()
{
    switch (m.z.phase) {
    case Phase::Holen:
        holen();
        break;
    case Phase::Dekodieren:
        dekodieren();
        break;
    case Phase::Ausfuehren:
        m.setzePhase(Phase::Holen);
        BefehlAusfuehren();
        break;
    }
}

void TBefehlszyklus::holen()
{
    m.setzePhase(Phase::Dekodieren);
    const std::int32_t n = m_steuerwerk.GetBefehlszaehler();
    m.z.adresseWert = n;
    m_speicherwerk.SetAdresse(n);
    m_speicherwerk.Zugriff(Lesen, TextSicht());
    m_steuerwerk.SetBefehl(m_speicherwerk.GetDaten());
    m_steuerwerk.IncBefehlszaehler();
    m.leereDekodierung();
}

void TBefehlszyklus::dekodieren()
{
    m.setzePhase(Phase::Ausfuehren);
    const Text& t = m_steuerwerk.GetBefehl();
    const std::size_t drei = NachZeichen(t, 3);
    const std::size_t vier = NachZeichen(t, 4);
    m.setzeBefehl(t.substr(0, vier));
    // The fourth character of the mnemonic marks the addressing mode; a character that marks
    // none (a character outside the BMP marks none), or a mnemonic shorter than four characters,
    // leaves mode and operand as they were.
    if (vier - drei == 1) {
        if (const auto modus = ModusFuer(t[drei], m.edition().registerBuchstaben)) {
            m.setzeAdressierung(Text(ModusText(*modus)));
            if (*modus == Modus::Absolut || *modus == Modus::Unmittelbar)
                m.z.adresseWert = ZahlAusText(TextSicht(t).substr(vier));
            else
                m.z.adresseWert = -1;
        }
    }
    m.zeigeDekodierung(m.z.befehl, m.z.adressierung, m.z.adresseWert);
}

std::int32_t TBefehlszyklus::speicherLesen(std::int32_t adresse)
{
    m_speicherwerk.SetAdresse(adresse);
    m_speicherwerk.Zugriff(Lesen, TextSicht());
    m.setzeDatum(m_speicherwerk.GetDaten());
    return ZahlAusText(m.z.datum);
}

void TBefehlszyklus::rechne(TextSicht op)
{
    const std::int32_t wert = speicherLesen(m.z.adresseWert);
    m_rechenwerk.SetOperand(wert);
    m_rechenwerk.Compute(op);
    m_rechenwerk.SetAkku(m_rechenwerk.GetErgebnis());
}

void TBefehlszyklus::sprungWenn(bool bedingung)
{
    if (bedingung)
        m_steuerwerk.SetBefehlszaehler(m.z.adresseWert);
}

void TBefehlszyklus::BefehlAusfuehren()
{
    const auto art = SucheBefehl(m.edition().befehlssatz, m.z.befehl);
    if (!art)
        return; // no mnemonic of this edition: the step does nothing

    const std::int32_t adresse = m.z.adresseWert;
    switch (*art) {
    case Befehlsart::Stop:
        // The same three steps as the Stop button, in the same order.
        m.setzeLauf(false);
        if (m.umgebung)
            m.umgebung->halt();
        break;
    case Befehlsart::Noop:
        break;
    case Befehlsart::Read:
        // The clock pauses while the answer is awaited; Eingabe goes on from here. A failed input
        // leaves the clock paused.
        if (m.umgebung)
            m.umgebung->pausiereTakt();
        m.z.eingabeOffen = true;
        break;
    case Befehlsart::Writ:
        m_ioWerk.SetAusgabe(m_rechenwerk.GetAkku());
        break;
    case Befehlsart::LdaAbsolut:
        m_rechenwerk.SetAkku(speicherLesen(adresse));
        break;
    case Befehlsart::LdaUnmittelbar:
        m_rechenwerk.SetAkku(adresse);
        break;
    case Befehlsart::Sto: {
        // The address register is set before the accumulator is read: an accumulator that holds
        // no number fails with the new address already shown.
        m_speicherwerk.SetAdresse(adresse);
        const std::int32_t v = m_rechenwerk.GetAkku();
        m_speicherwerk.Zugriff(Schreiben, TextAusZahl(v));
        break;
    }
    case Befehlsart::Add:
        rechne(u"+");
        break;
    case Befehlsart::Sub:
        rechne(u"-");
        break;
    case Befehlsart::Mul:
        rechne(u"*");
        break;
    case Befehlsart::Div:
        rechne(u"/");
        break;
    case Befehlsart::Mod:
        rechne(u"mod");
        break;
    case Befehlsart::Jmp:
        // A jump target is taken as it is; only the fetch's increment counts modulo 256.
        m_steuerwerk.SetBefehlszaehler(adresse);
        break;
    case Befehlsart::Cmp: {
        // A compare is a subtraction whose result only the flags keep.
        const std::int32_t wert = speicherLesen(adresse);
        m_rechenwerk.SetOperand(wert);
        m_rechenwerk.Compute(u"-");
        break;
    }
    case Befehlsart::Bze:
        sprungWenn(m_rechenwerk.ZFlagGesetzt());
        break;
    case Befehlsart::Bpl:
        sprungWenn(!m_rechenwerk.ZFlagGesetzt() && !m_rechenwerk.NFlagGesetzt());
        break;
    case Befehlsart::SprungWennNegativ:
        sprungWenn(m_rechenwerk.NFlagGesetzt());
        break;
    case Befehlsart::Jsr:
        m.setzeDatum(TextAusZahl(m_steuerwerk.GetBefehlszaehler()));
        m_speicherwerk.SetAdresse(Stapelzelle);
        m_speicherwerk.Zugriff(Schreiben, m.z.datum);
        m_steuerwerk.SetBefehlszaehler(adresse);
        break;
    case Befehlsart::Rtsr:
        m_steuerwerk.SetBefehlszaehler(speicherLesen(Stapelzelle));
        break;
    case Befehlsart::Push: {
        m_speicherwerk.SetAdresse(Stapelzelle);
        const std::int32_t v = m_rechenwerk.GetAkku();
        m_speicherwerk.Zugriff(Schreiben, TextAusZahl(v));
        break;
    }
    case Befehlsart::Pull:
        m_rechenwerk.SetAkku(speicherLesen(Stapelzelle));
        break;
    }
}

void TBefehlszyklus::Eingabe(const std::optional<Text>& antwort)
{
    m.z.eingabeOffen = false;
    const std::int32_t v = m_ioWerk.NimmEingabe(antwort);
    m_rechenwerk.SetAkku(v);
    if (m.umgebung)
        m.umgebung->setzeTaktFort();
}

} // namespace uxa::maschine
