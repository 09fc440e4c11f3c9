// SPDX-License-Identifier: GPL-3.0-or-later
#include "maschine/Werke.h"

#include "maschine/Fehler.h"
#include "maschine/Zahltext.h"

#include <limits>

namespace uxa::maschine {

using R = Register;

void TSteuerwerk::Reset()
{
    m.schreibe(R::Befehlsregister, u"???");
    SetBefehlszaehler(0);
}

void TSteuerwerk::SetBefehl(Text text)
{
    m.schreibe(R::Befehlsregister, std::move(text));
}

const Text& TSteuerwerk::GetBefehl() const
{
    return m.text(R::Befehlsregister);
}

void TSteuerwerk::SetBefehlszaehler(std::int32_t n)
{
    m.schreibe(R::Befehlszaehler, Dreistellig(n));
}

std::int32_t TSteuerwerk::GetBefehlszaehler() const
{
    return ZahlAusText(m.text(R::Befehlszaehler));
}

void TSteuerwerk::IncBefehlszaehler()
{
    // The counter counts modulo 256 with the remainder's sign (a truncating division), so a
    // negative counter climbs back towards zero: -005 becomes -004, -001 becomes 000.
    const std::int32_t n = ZahlAusText(m.text(R::Befehlszaehler));
    const std::int32_t s = Umbruch32(std::int64_t(n) + 1);
    SetBefehlszaehler(s % 256);
}

void TSpeicherwerk::Reset()
{
    m.schreibe(R::Adressregister, u"???");
    m.schreibe(R::Datenregister, u"???");
}

void TSpeicherwerk::SetAdresse(std::int32_t n)
{
    m.schreibe(R::Adressregister, Dreistellig(n));
}

void TSpeicherwerk::Zugriff(TextSicht kommando, TextSicht daten)
{
    if (kommando == u"lesen") {
        const std::int32_t a = ZahlAusText(m.text(R::Adressregister));
        // The first four characters are the address as the user sees it; the machine skips them
        // whatever they hold, since only the line's position makes its address. A line that does
        // not exist reads as the empty text.
        m.schreibe(
            R::Datenregister, m.zelleDa(a) ? AbZeichen(m.z.zellen[std::size_t(a)], 4) : Text());
        m.markiere(a);
    } else if (kommando == u"schreiben") {
        const std::int32_t a = ZahlAusText(m.text(R::Adressregister));
        m.schreibe(R::Datenregister, Text(daten));
        // A line that does not exist is left alone: the listing never grows by a write, but the
        // empty line after a final line break is a line and takes it.
        if (m.zelleDa(a)) {
            Text zeile = Dreistellig(a);
            zeile += u' ';
            zeile += daten;
            m.schreibeZelle(a, std::move(zeile));
            m.markiere(a);
        }
    } else {
        m.schreibe(R::Datenregister, u"???");
    }
}

const Text& TSpeicherwerk::GetDaten() const
{
    return m.text(R::Datenregister);
}

void TRechenwerk::Reset()
{
    m.schreibe(R::Operand, u"???");
    m.schreibe(R::Akku, u"???");
    m.schreibe(R::Operation, u" =0");
    m.schreibe(R::ZFlag, u"0");
    m.schreibe(R::NFlag, u"0");
}

void TRechenwerk::SetAkku(std::int32_t n)
{
    m.schreibe(R::Akku, TextAusZahl(n));
}

std::int32_t TRechenwerk::GetAkku() const
{
    return ZahlAusText(m.text(R::Akku));
}

void TRechenwerk::SetOperand(std::int32_t n)
{
    m.schreibe(R::Operand, TextAusZahl(n));
}

std::int32_t TRechenwerk::GetOperand() const
{
    return ZahlAusText(m.text(R::Operand));
}

void TRechenwerk::Compute(TextSicht op)
{
    enum class Art { Plus, Minus, Mal, Durch, Rest, Keine };
    Art art = Art::Keine;
    TextSicht anzeige = u" ???";
    if (op == u"+") {
        art = Art::Plus;
        anzeige = u"  +";
    } else if (op == u"-") {
        art = Art::Minus;
        anzeige = u"  -";
    } else if (op == u"*") {
        art = Art::Mal;
        anzeige = u"  *";
    } else if (op == u"/") {
        art = Art::Durch;
        anzeige = u"  /";
    } else if (op == u"mod") {
        art = Art::Rest;
        anzeige = u" mod";
    }

    // The display changes first: a failure while reading or dividing leaves it showing the
    // operation, while the result and the flags keep the values of the last computation.
    m.schreibe(R::Operation, Text(anzeige));

    std::int32_t ergebnis = 0;
    if (art != Art::Keine) {
        const std::int64_t a = GetAkku();
        const std::int64_t o = GetOperand();
        constexpr std::int64_t kleinster = std::numeric_limits<std::int32_t>::min();
        switch (art) {
        case Art::Plus:
            // Sum and product wrap to 32 bits first, then reduce modulo 4096 keeping their sign.
            ergebnis = Umbruch32(a + o) % 4096;
            break;
        case Art::Minus:
            ergebnis = Umbruch32(a - o);
            break;
        case Art::Mal:
            // Both factors fit 32 bits, so their product fits 64 bits exactly.
            ergebnis = Umbruch32(a * o) % 4096;
            break;
        case Art::Durch:
        case Art::Rest:
            if (o == 0)
                throw EDivByZero();
            if (a == kleinster && o == -1)
                throw EIntOverflow();
            ergebnis = static_cast<std::int32_t>(art == Art::Durch ? a / o : a % o);
            break;
        case Art::Keine:
            break;
        }
    }

    m.z.ergebnis = ergebnis;
    m.schreibe(R::ZFlag, ergebnis == 0 ? u"1" : u"0");
    m.schreibe(R::NFlag, ergebnis < 0 ? u"1" : u"0");
}

bool TRechenwerk::ZFlagGesetzt() const
{
    return m.text(R::ZFlag) == u"1";
}

bool TRechenwerk::NFlagGesetzt() const
{
    return m.text(R::NFlag) == u"1";
}

void TIoWerk::Reset()
{
    m.schreibe(R::Eingabe, u"0");
    m.schreibe(R::Ausgabe, u"0");
}

void TIoWerk::SetAusgabe(std::int32_t n)
{
    m.schreibe(R::Ausgabe, TextAusZahl(n));
    if (m.umgebung)
        m.umgebung->ausgabe(m.text(R::Ausgabe));
}

std::int32_t TIoWerk::NimmEingabe(const std::optional<Text>& antwort)
{
    // A cancelled dialog answers with the empty text, which is no number. A longer answer is cut
    // where the dialog's field cuts it.
    m.schreibe(R::Eingabe, antwort ? antwort->substr(0, Eingabelaenge) : Text());
    return ZahlAusText(m.text(R::Eingabe));
}

} // namespace uxa::maschine
