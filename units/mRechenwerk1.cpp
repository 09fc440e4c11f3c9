// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/mRechenwerk1.h"

#include "units/Fehler.h"
#include "units/Zahltext.h"

#include <limits>

namespace uxa {

// Builds the arithmetic panel and computes on the numbers its register fields show. The fields'
// texts are the registers' storage: SetAkku and SetOperand write decimal text, GetAkku and
// GetOperand parse it again. Compute takes the accumulator as the left side and the operand as the
// right, and changes neither; the outcome goes to Ergebnis and the two flag fields, so the
// accumulator holds it only after a separate SetAkku.
TRechenwerk::TRechenwerk(QWidget* fenster)
    : TBild(fenster, lage::GrossesPanel.breite, lage::GrossesPanel.hoehe)
{
    setObjectName(QStringLiteral("Rechenwerk"));
    ladeBild(QString::fromLatin1(lage::RechenwerkDatei));

    EdOperand = new Registerfeld(this, QStringLiteral("EdOperand"),
        QStringLiteral("Operandenregister"), lage::FeldPunkte, true);
    EdAkku = new Registerfeld(
        this, QStringLiteral("EdAkku"), QStringLiteral("Akkumulator"), lage::FeldPunkte, true);
    EdOperation = new Registerfeld(this, QStringLiteral("EdOperation"), QStringLiteral("Operation"),
        lage::OperationPunkte, true);
    // The flags take their font's height once and keep it.
    EdZFlag = new Registerfeld(
        this, QStringLiteral("EdZFlag"), QStringLiteral("Nullflag Z"), lage::FeldPunkte, true);
    EdZFlag->setzeSelbstGroesse(false);
    EdNFlag = new Registerfeld(
        this, QStringLiteral("EdNFlag"), QStringLiteral("Negativflag N"), lage::FeldPunkte, true);
    EdNFlag->setzeSelbstGroesse(false);
}

void TRechenwerk::PlaceAt(int x, int y)
{
    move(x, y);
    QWidget* fenster = parentWidget();
    EdOperand->platziere(fenster, x, y, lage::Operand);
    EdAkku->platziere(fenster, x, y, lage::Akku);
    EdOperation->platziere(fenster, x, y, lage::Operation);
    EdZFlag->platziere(fenster, x, y, lage::ZFlag);
    EdNFlag->platziere(fenster, x, y, lage::NFlag);
}

void TRechenwerk::Reset()
{
    EdOperand->setzeText(QStringLiteral("???"));
    EdAkku->setzeText(QStringLiteral("???"));
    EdOperation->setzeText(QStringLiteral(" =0"));
    EdZFlag->setzeText(QStringLiteral("0"));
    EdNFlag->setzeText(QStringLiteral("0"));
}

void TRechenwerk::SetAkku(std::int32_t n)
{
    EdAkku->setzeText(TextAusZahl(n));
}

std::int32_t TRechenwerk::GetAkku() const
{
    return ZahlAusText(EdAkku->text());
}

void TRechenwerk::SetOperand(std::int32_t n)
{
    EdOperand->setzeText(TextAusZahl(n));
}

std::int32_t TRechenwerk::GetOperand() const
{
    return ZahlAusText(EdOperand->text());
}

void TRechenwerk::Compute(const QString& op)
{
    enum class Art { Plus, Minus, Mal, Durch, Rest, Keine };
    Art art = Art::Keine;
    QString anzeige = QStringLiteral(" ???");
    if (op == u"+") {
        art = Art::Plus;
        anzeige = QStringLiteral("  +");
    } else if (op == u"-") {
        art = Art::Minus;
        anzeige = QStringLiteral("  -");
    } else if (op == u"*") {
        art = Art::Mal;
        anzeige = QStringLiteral("  *");
    } else if (op == u"/") {
        art = Art::Durch;
        anzeige = QStringLiteral("  /");
    } else if (op == u"mod") {
        art = Art::Rest;
        anzeige = QStringLiteral(" mod");
    }

    // The display changes first: a failure while reading or dividing leaves it showing the
    // operation, while the result and the flags keep the values of the last computation.
    EdOperation->setzeText(anzeige);

    // An unknown operation reads no register and ends with result 0, which sets Z to 1 and N to 0.
    std::int32_t ergebnis = 0;
    if (art != Art::Keine) {
        // Widened to 64 bits so that sum, difference and product are exact before Umbruch32 cuts
        // them.
        const std::int64_t a = GetAkku();
        const std::int64_t o = GetOperand();
        constexpr std::int64_t kleinster = std::numeric_limits<std::int32_t>::min();
        switch (art) {
        case Art::Plus:
            // Sum and product wrap to 32 bits first, then reduce modulo 4096 keeping their sign.
            ergebnis = Umbruch32(a + o) % 4096;
            break;
        case Art::Minus:
            // The difference wraps but is not reduced: 5000 - 1 gives 4999, while 5000 + 1 gives
            // 905.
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
            // 2147483648 does not fit 32 bits; the remainder throws here too, although its value
            // would be 0.
            if (a == kleinster && o == -1)
                throw EIntOverflow();
            // Division truncates towards zero and the remainder takes the accumulator's sign: -7 /
            // 2 gives -3, -7 mod 2 gives -1.
            ergebnis = static_cast<std::int32_t>(art == Art::Durch ? a / o : a % o);
            break;
        case Art::Keine:
            break;
        }
    }

    // Reached only when nothing threw. The flags follow the reduced result: 4095 + 1 becomes 0 and
    // sets Z, 3 - 5 becomes -2 and sets N.
    Ergebnis = ergebnis;
    EdZFlag->setzeText(Ergebnis == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    EdNFlag->setzeText(Ergebnis < 0 ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TRechenwerk::ZFlagGesetzt() const
{
    return EdZFlag->text() == u"1";
}

bool TRechenwerk::NFlagGesetzt() const
{
    return EdNFlag->text() == u"1";
}

} // namespace uxa
