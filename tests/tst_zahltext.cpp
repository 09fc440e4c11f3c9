// SPDX-License-Identifier: GPL-3.0-or-later
// The number texts every register reader and writer goes through.

#include "Testhilfe.h"

#include "cycle/Edition.h"
#include "units/Fehler.h"
#include "units/Zahltext.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace uxa;

namespace {

using testhilfe::Groesster;
using testhilfe::Kleinster;

// Puts the rejected text between the quotes unchanged, blanks included, so "12 " must come back as
// '12 ' with its trailing blank. No full stop follows, because the comparison is with the message
// taken from the exception.
QString ungueltig(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text);
}

} // namespace

// Qt Test runs each test slot once per row of the slot with the same name plus _data, so a new
// case needs only a new row. No row depends on another, as the class holds no state.
class TstZahltext : public QObject {
    Q_OBJECT

private slots:
    void zahlAusText_data();
    void zahlAusText();
    void dreistellig_data();
    void dreistellig();
    void textAusZahl_data();
    void textAusZahl();
};

void TstZahltext::zahlAusText_data()
{
    // Both helpers below stream their values in this column order, and the types must match the
    // QFETCH calls in zahlAusText().
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gilt");
    QTest::addColumn<int>("wert");

    auto gut = [](const char* name, const QString& text, int wert) {
        QTest::newRow(name) << text << true << wert;
    };
    // The 0 only fills the third column; the test does not look at wert when gilt is false.
    auto schlecht
        = [](const char* name, const QString& text) { QTest::newRow(name) << text << false << 0; };

    // Decimal
    gut("null", QStringLiteral("0"), 0);
    gut("zahl", QStringLiteral("42"), 42);
    gut("plus", QStringLiteral("+7"), 7);
    gut("minus", QStringLiteral("-7"), -7);
    gut("minus null", QStringLiteral("-0"), 0);
    gut("fuehrende Nullen", QStringLiteral("007"), 7);
    gut("fuehrende Blanks", QStringLiteral("   12"), 12);
    gut("Blanks vor Vorzeichen", QStringLiteral("  -3"), -3);
    gut("groesste", QStringLiteral("2147483647"), Groesster);
    gut("kleinste", QStringLiteral("-2147483648"), Kleinster);
    // Twenty digits for a value that fits: the range check must go by the value, not by the length
    // of the text.
    gut("groesste mit vielen Nullen", QStringLiteral("00000000002147483647"), Groesster);

    // Hexadecimal: every prefix, both letter cases, a 32-bit pattern
    gut("dollar", QStringLiteral("$0A"), 10);
    gut("dollar klein", QStringLiteral("$a"), 10);
    gut("x", QStringLiteral("x1f"), 31);
    gut("X", QStringLiteral("X1F"), 31);
    gut("0x", QStringLiteral("0x10"), 16);
    gut("0X", QStringLiteral("0X10"), 16);
    gut("hex groesste", QStringLiteral("$7FFFFFFF"), Groesster);
    // Eight hex digits are read as a 32-bit two's complement pattern, so $FFFFFFFF is -1 and not
    // an overflow, although 4294967295 in decimal would be out of range.
    gut("hex muster minus eins", QStringLiteral("$FFFFFFFF"), -1);
    gut("hex muster kleinste", QStringLiteral("$80000000"), Kleinster);
    gut("hex fuehrende Nullen zaehlen nicht", QStringLiteral("$000000000FFFFFFFF"), -1);
    gut("hex mit minus", QStringLiteral("-$A"), -10);
    gut("hex mit plus", QStringLiteral("+$A"), 10);
    gut("0x mit minus", QStringLiteral("-0x10"), -16);
    gut("hex nach Blanks", QStringLiteral("  $10"), 16);
    // The pattern $80000000 is already -2147483648. Its negation, 2147483648, has no int, so the
    // expected result is the same smallest value.
    gut("minus hex kleinste", QStringLiteral("-$80000000"), Kleinster);
    // The sign applies to the value of the pattern: $FFFFFFFF is -1, and the minus turns it into
    // 1.
    gut("minus hex muster negiert", QStringLiteral("-$FFFFFFFF"), 1);

    // Nothing, or only the framing
    schlecht("leer", QString());
    schlecht("nur Blank", QStringLiteral(" "));
    schlecht("nur plus", QStringLiteral("+"));
    schlecht("nur minus", QStringLiteral("-"));
    schlecht("nur dollar", QStringLiteral("$"));
    schlecht("nur x", QStringLiteral("x"));
    // The leading 0 must not be taken as a complete number once an x follows it.
    schlecht("nur 0x", QStringLiteral("0x"));
    schlecht("minus dollar", QStringLiteral("-$"));
    schlecht("Blanks 0X", QStringLiteral("  0X"));

    // Only blanks may lead, nothing may follow
    schlecht("Blank danach", QStringLiteral("12 "));
    schlecht("Blank dazwischen", QStringLiteral("1 2"));
    schlecht("Tab davor", QStringLiteral("\t5"));
    // U+00A0 counts as white space in Unicode, so skipping with QChar::isSpace() would wrongly let
    // this text through.
    schlecht("geschuetztes Blank davor", QStringLiteral("\u00A05"));
    schlecht("Blank nach Vorzeichen", QStringLiteral("- 5"));
    schlecht("Blank nach dollar", QStringLiteral("$ A"));
    schlecht("hex Blank danach", QStringLiteral("$A "));

    // One sign, before the prefix
    schlecht("zwei Vorzeichen", QStringLiteral("+-5"));
    schlecht("doppeltes minus", QStringLiteral("--5"));
    schlecht("Vorzeichen nach dollar", QStringLiteral("$-1"));
    schlecht("Vorzeichen nach x", QStringLiteral("x-1"));
    schlecht("0x nicht nach Null", QStringLiteral("00x10"));

    // Foreign characters
    schlecht("hex Buchstabe dezimal", QStringLiteral("1a"));
    schlecht("kein hex Buchstabe", QStringLiteral("$G"));
    schlecht("0x mit G", QStringLiteral("0x1G"));
    schlecht("Komma", QStringLiteral("12.0"));
    schlecht("Exponent", QStringLiteral("1e3"));
    schlecht("Fragezeichen", QStringLiteral("???"));
    // U+0663 is a decimal digit in Unicode, so a test with QChar::isDigit() would accept it; only
    // 0 to 9 may count.
    schlecht("arabische Ziffer", QStringLiteral("\u0663"));

    // Range
    schlecht("groesste plus eins", QStringLiteral("2147483648"));
    schlecht("kleinste minus eins", QStringLiteral("-2147483649"));
    // The magnitude 2147483648 is valid only with a minus, so the limit depends on the sign.
    schlecht("plus 2 hoch 31", QStringLiteral("+2147483648"));
    schlecht("elf Stellen", QStringLiteral("99999999999"));
    // This is 2 to the power of 32, one more than the largest pattern $FFFFFFFF; it must be
    // refused, not cut down to 0.
    schlecht("hex 33 Bit", QStringLiteral("$100000000"));
    schlecht("0x 36 Bit", QStringLiteral("0xFFFFFFFFF"));
}

void TstZahltext::zahlAusText()
{
    QFETCH(QString, text);
    QFETCH(bool, gilt);
    QFETCH(int, wert);

    if (gilt) {
        QCOMPARE(ZahlAusText(text), wert);
        return;
    }
    // Without this flag a bad text that is quietly accepted would pass, since the checks in the
    // handler would never run.
    bool geworfen = false;
    try {
        ZahlAusText(text);
    } catch (const EConvertError& e) {
        geworfen = true;
        QCOMPARE(uxa::Meldung(e), ungueltig(text));
    }
    QVERIFY2(geworfen, "no EConvertError");
}

void TstZahltext::dreistellig_data()
{
    QTest::addColumn<int>("zahl");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << QStringLiteral("000");
    QTest::newRow("5") << 5 << QStringLiteral("005");
    QTest::newRow("22") << 22 << QStringLiteral("022");
    QTest::newRow("999") << 999 << QStringLiteral("999");
    QTest::newRow("1000") << 1000 << QStringLiteral("1000");
    // The sign does not count towards the three digits: -5 becomes -005, where a printf format of
    // %03d would give -05.
    QTest::newRow("-5") << -5 << QStringLiteral("-005");
    QTest::newRow("-99") << -99 << QStringLiteral("-099");
    QTest::newRow("-1000") << -1000 << QStringLiteral("-1000");
    QTest::newRow("groesste") << Groesster << QStringLiteral("2147483647");
    // The magnitude of this value does not fit an int, so padding that first negates the number
    // would overflow here.
    QTest::newRow("kleinste") << Kleinster << QStringLiteral("-2147483648");
}

// Reading back also proves that the padding zeros are harmless: 22 becomes 022 and must return as
// decimal 22, not as octal 18.
void TstZahltext::dreistellig()
{
    QFETCH(int, zahl);
    QFETCH(QString, text);
    QCOMPARE(Dreistellig(zahl), text);
    // The counter and the address register read their own text back.
    QCOMPARE(ZahlAusText(Dreistellig(zahl)), zahl);
}

void TstZahltext::textAusZahl_data()
{
    QTest::addColumn<int>("zahl");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << QStringLiteral("0");
    QTest::newRow("5") << 5 << QStringLiteral("5");
    QTest::newRow("-5") << -5 << QStringLiteral("-5");
    QTest::newRow("4096") << 4096 << QStringLiteral("4096");
    QTest::newRow("groesste") << Groesster << QStringLiteral("2147483647");
    QTest::newRow("kleinste") << Kleinster << QStringLiteral("-2147483648");
}

void TstZahltext::textAusZahl()
{
    QFETCH(int, zahl);
    QFETCH(QString, text);
    QCOMPARE(TextAusZahl(zahl), text);
    // Writer and reader must agree over the whole int range, both limits included.
    QCOMPARE(ZahlAusText(TextAusZahl(zahl)), zahl);
}

// The moc file included below is needed because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_MAIN(TstZahltext)
#include "tst_zahltext.moc"
