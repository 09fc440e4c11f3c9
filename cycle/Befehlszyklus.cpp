// SPDX-License-Identifier: GPL-3.0-or-later
// The instruction cycle: fetch, decode and execute. The phase lives nowhere but in the step
// button's caption, and every phase sets the next caption before anything can fail, so a failure
// leaves the cycle at the following phase.

#include "cycle/Befehlszyklus.h"

#include "units/Zahltext.h"
#include "units/Zeichen.h"
#include "units/mIoWerk1.h"
#include "units/mRechenwerk1.h"
#include "units/mSpeicherwerk1.h"
#include "units/mSteuerwerk1.h"

namespace uxa {

namespace {

const QString Lesen = QStringLiteral("lesen");
const QString Schreiben = QStringLiteral("schreiben");

} // namespace

TBefehlszyklus::TBefehlszyklus(const Edition& edition, TRechenwerk& rechenwerk,
    TSteuerwerk& steuerwerk, TSpeicherwerk& speicherwerk, TIoWerk& ioWerk, Schaltpult& pult)
    : m_edition(edition)
    , m_rechenwerk(rechenwerk)
    , m_steuerwerk(steuerwerk)
    , m_speicherwerk(speicherwerk)
    , m_ioWerk(ioWerk)
    , m_pult(pult)
{ }

Phase TBefehlszyklus::phase() const
{
    return PhaseDerBeschriftung(m_pult.schrittBeschriftung());
}

void TBefehlszyklus::Schritt()
{
    switch (phase()) {
    case Phase::Holen:
        holen();
        break;
    case Phase::Dekodieren:
        dekodieren();
        break;
    case Phase::Ausfuehren:
        m_pult.setzeSchrittBeschriftung(Beschriftung(Phase::Holen));
        BefehlAusfuehren();
        break;
    }
}

void TBefehlszyklus::holen()
{
    m_pult.setzeSchrittBeschriftung(Beschriftung(Phase::Dekodieren));
    const std::int32_t n = m_steuerwerk.GetBefehlszaehler();
    AdresseWert = n;
    m_speicherwerk.SetAdresse(n);
    m_speicherwerk.Zugriff(Lesen, QString());
    const QString befehl = m_speicherwerk.GetDaten();
    m_steuerwerk.SetBefehl(befehl);
    m_steuerwerk.IncBefehlszaehler();
    m_pult.leereDekodierung();
}

void TBefehlszyklus::dekodieren()
{
    m_pult.setzeSchrittBeschriftung(Beschriftung(Phase::Ausfuehren));
    const QString t = m_steuerwerk.GetBefehl();
    const qsizetype drei = NachZeichen(t, 3);
    const qsizetype vier = NachZeichen(t, 4);
    Befehl = t.left(vier);
    // The fourth character of the mnemonic marks the addressing mode; a character that marks
    // none (a character outside the BMP marks none), or a mnemonic shorter than four characters,
    // leaves mode and operand as they were.
    if (vier - drei == 1) {
        if (const auto modus = modusFuer(t[drei], m_edition.registerBuchstaben)) {
            Adressierung = modusWort(*modus);
            if (*modus == Modus::Absolut || *modus == Modus::Unmittelbar)
                AdresseWert = ZahlAusText(t.mid(vier));
            else
                AdresseWert = -1;
        }
    }
    m_pult.zeigeDekodierung(
        { QStringLiteral("Befehl:  ") + Befehl, QStringLiteral("Adressierung:  ") + Adressierung,
            AdresseWert == -1 ? QStringLiteral("Adresse/Wert:   ---")
                              : QStringLiteral("Adresse/Wert:  ") + TextAusZahl(AdresseWert) });
}

std::int32_t TBefehlszyklus::speicherLesen(std::int32_t adresse)
{
    m_speicherwerk.SetAdresse(adresse);
    m_speicherwerk.Zugriff(Lesen, QString());
    Datum = m_speicherwerk.GetDaten();
    return ZahlAusText(Datum);
}

void TBefehlszyklus::rechne(const QString& op)
{
    const std::int32_t m = speicherLesen(AdresseWert);
    m_rechenwerk.SetOperand(m);
    m_rechenwerk.Compute(op);
    m_rechenwerk.SetAkku(m_rechenwerk.GetErgebnis());
}

void TBefehlszyklus::sprungWenn(bool bedingung)
{
    if (bedingung)
        m_steuerwerk.SetBefehlszaehler(AdresseWert);
}

void TBefehlszyklus::BefehlAusfuehren()
{
    const auto art = sucheBefehl(m_edition.befehlssatz, Befehl);
    if (!art)
        return; // no mnemonic of this edition: the step does nothing

    switch (*art) {
    case Befehlsart::Stop:
        m_pult.halt();
        break;
    case Befehlsart::Noop:
        break;
    case Befehlsart::Read: {
        // The clock pauses while the dialog is open; a failed input leaves it paused.
        m_pult.pausiereTakt();
        const std::int32_t v = m_ioWerk.ReadEingabe();
        m_rechenwerk.SetAkku(v);
        m_pult.setzeTaktFort();
        break;
    }
    case Befehlsart::Writ:
        m_ioWerk.SetAusgabe(m_rechenwerk.GetAkku());
        break;
    case Befehlsart::LdaAbsolut:
        m_rechenwerk.SetAkku(speicherLesen(AdresseWert));
        break;
    case Befehlsart::LdaUnmittelbar:
        m_rechenwerk.SetAkku(AdresseWert);
        break;
    case Befehlsart::Sto: {
        // The address register is set before the accumulator is read: an accumulator that holds
        // no number fails with the new address already shown.
        m_speicherwerk.SetAdresse(AdresseWert);
        const std::int32_t v = m_rechenwerk.GetAkku();
        m_speicherwerk.Zugriff(Schreiben, TextAusZahl(v));
        break;
    }
    case Befehlsart::Add:
        rechne(QStringLiteral("+"));
        break;
    case Befehlsart::Sub:
        rechne(QStringLiteral("-"));
        break;
    case Befehlsart::Mul:
        rechne(QStringLiteral("*"));
        break;
    case Befehlsart::Div:
        rechne(QStringLiteral("/"));
        break;
    case Befehlsart::Mod:
        rechne(QStringLiteral("mod"));
        break;
    case Befehlsart::Jmp:
        // A jump target is taken as it is; only the fetch's increment counts modulo 256.
        m_steuerwerk.SetBefehlszaehler(AdresseWert);
        break;
    case Befehlsart::Cmp: {
        // A compare is a subtraction whose result only the flags keep.
        const std::int32_t m = speicherLesen(AdresseWert);
        m_rechenwerk.SetOperand(m);
        m_rechenwerk.Compute(QStringLiteral("-"));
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
        Datum = TextAusZahl(m_steuerwerk.GetBefehlszaehler());
        m_speicherwerk.SetAdresse(Stapelzelle);
        m_speicherwerk.Zugriff(Schreiben, Datum);
        m_steuerwerk.SetBefehlszaehler(AdresseWert);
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

} // namespace uxa
