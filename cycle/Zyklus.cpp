// SPDX-License-Identifier: GPL-3.0-or-later
// The instruction cycle: the step button's handler and its three phases. The phase lives nowhere
// but in the step button's caption, and every phase sets the next caption before anything can
// fail, so a failure leaves the cycle at the following phase.

#include "units/Fehler.h"
#include "units/Zahltext.h"
#include "units/Zeichen.h"
#include "units/mIoWerk1.h"
#include "units/mRechenwerk1.h"
#include "units/mSpeicherwerk1.h"
#include "units/mSteuerwerk1.h"
#include "window/FrmMain.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace uxa {

namespace {

const QString Holen = QStringLiteral("Befehl holen");
const QString Dekodieren = QStringLiteral("Befehl dekodieren");
const QString Ausfuehren = QStringLiteral("Befehl ausführen");

// Cell 22, the last cell of the 2.0 listing, holds the return address of a subroutine call. There
// is only the one cell, so calls do not nest.
constexpr std::int32_t Ruecksprungzelle = 22;

// Marks the step that runs, so that no clock tick starts a step inside it.
class SchrittMarke {
public:
    explicit SchrittMarke(bool& laeuft)
        : m_laeuft(laeuft)
    {
        m_laeuft = true;
    }
    ~SchrittMarke() { m_laeuft = false; }
    SchrittMarke(const SchrittMarke&) = delete;
    SchrittMarke& operator=(const SchrittMarke&) = delete;

private:
    bool& m_laeuft;
};

} // namespace

void TFrmMain::BtZyklusClick()
{
    const SchrittMarke marke(m_schrittLaeuft);
    const QString phase = BtZyklus->text();
    if (phase == Holen) {
        holen();
    } else if (phase == Dekodieren) {
        dekodieren();
    } else {
        BtZyklus->setText(Holen);
        BefehlAusfuehren();
    }
}

void TFrmMain::holen()
{
    BtZyklus->setText(Dekodieren);
    const std::int32_t n = Steuerwerk->GetBefehlszaehler();
    AdresseWert = n;
    Speicherwerk->SetAdresse(n);
    Speicherwerk->Zugriff(QStringLiteral("lesen"), QString());
    const QString befehl = Speicherwerk->GetDaten();
    Steuerwerk->SetBefehl(befehl);
    Steuerwerk->IncBefehlszaehler();
    MemDekodierung->clear();
}

void TFrmMain::dekodieren()
{
    BtZyklus->setText(Ausfuehren);
    const QString t = Steuerwerk->GetBefehl();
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
    MemDekodierung->appendPlainText(QStringLiteral("Befehl:  ") + Befehl);
    MemDekodierung->appendPlainText(QStringLiteral("Adressierung:  ") + Adressierung);
    MemDekodierung->appendPlainText(AdresseWert == -1
            ? QStringLiteral("Adresse/Wert:   ---")
            : QStringLiteral("Adresse/Wert:  ") + TextAusZahl(AdresseWert));
}

std::int32_t TFrmMain::speicherLesen(std::int32_t adresse)
{
    Speicherwerk->SetAdresse(adresse);
    Speicherwerk->Zugriff(QStringLiteral("lesen"), QString());
    Datum = Speicherwerk->GetDaten();
    return ZahlAusText(Datum);
}

void TFrmMain::rechne(const QString& op)
{
    const std::int32_t m = speicherLesen(AdresseWert);
    Rechenwerk->SetOperand(m);
    Rechenwerk->Compute(op);
    Rechenwerk->SetAkku(Rechenwerk->GetErgebnis());
}

void TFrmMain::sprungWenn(bool bedingung)
{
    if (bedingung)
        Steuerwerk->SetBefehlszaehler(AdresseWert);
}

void TFrmMain::BefehlAusfuehren()
{
    const auto art = sucheBefehl(m_edition.befehlssatz, Befehl);
    if (!art)
        return; // no mnemonic of this edition: the step does nothing

    switch (*art) {
    case Befehlsart::Stop:
        halt();
        break;
    case Befehlsart::Noop:
        break;
    case Befehlsart::Read: {
        // The clock pauses while the dialog is open; a failed input leaves it paused.
        if (TiTakt)
            schalteTakt(false);
        const std::int32_t v = IoWerk->ReadEingabe();
        Rechenwerk->SetAkku(v);
        if (SbTakt)
            starteTaktNachPosition();
        break;
    }
    case Befehlsart::Writ:
        IoWerk->SetAusgabe(Rechenwerk->GetAkku());
        break;
    case Befehlsart::LdaAbsolut:
        Rechenwerk->SetAkku(speicherLesen(AdresseWert));
        break;
    case Befehlsart::LdaUnmittelbar:
        Rechenwerk->SetAkku(AdresseWert);
        break;
    case Befehlsart::Sto: {
        Speicherwerk->SetAdresse(AdresseWert);
        const std::int32_t v = Rechenwerk->GetAkku();
        Speicherwerk->Zugriff(QStringLiteral("schreiben"), TextAusZahl(v));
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
        Steuerwerk->SetBefehlszaehler(AdresseWert);
        break;
    case Befehlsart::Cmp: {
        // A compare is a subtraction whose result only the flags keep.
        const std::int32_t m = speicherLesen(AdresseWert);
        Rechenwerk->SetOperand(m);
        Rechenwerk->Compute(QStringLiteral("-"));
        break;
    }
    case Befehlsart::Bze:
        sprungWenn(Rechenwerk->ZFlagGesetzt());
        break;
    case Befehlsart::Bpl:
        sprungWenn(!Rechenwerk->ZFlagGesetzt() && !Rechenwerk->NFlagGesetzt());
        break;
    case Befehlsart::SprungWennNegativ:
        sprungWenn(Rechenwerk->NFlagGesetzt());
        break;
    case Befehlsart::Jsr:
        Datum = TextAusZahl(Steuerwerk->GetBefehlszaehler());
        Speicherwerk->SetAdresse(Ruecksprungzelle);
        Speicherwerk->Zugriff(QStringLiteral("schreiben"), Datum);
        Steuerwerk->SetBefehlszaehler(AdresseWert);
        break;
    case Befehlsart::Rtsr:
        Steuerwerk->SetBefehlszaehler(speicherLesen(Ruecksprungzelle));
        break;
    case Befehlsart::Push: {
        // The accumulator goes to the stack cell, the cell of the return address.
        Speicherwerk->SetAdresse(Ruecksprungzelle);
        const std::int32_t v = Rechenwerk->GetAkku();
        Speicherwerk->Zugriff(QStringLiteral("schreiben"), TextAusZahl(v));
        break;
    }
    case Befehlsart::Pull:
        Rechenwerk->SetAkku(speicherLesen(Ruecksprungzelle));
        break;
    }
}

} // namespace uxa
