// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic unit: its register fields, the operation table of Compute and what a failing
// computation leaves behind.

#include "Testhilfe.h"

#include "units/Fehler.h"
#include "units/Werkbilder.h"
#include "units/Zahltext.h"

#include <QFontMetrics>
#include <QTest>

#include <functional>
#include <limits>

using namespace uxa;

namespace {

using testhilfe::Groesster;
using testhilfe::Kleinster;

// Builds the exact message a register read must raise for unreadable text, without a closing full
// stop. The text goes in unchanged between the quotes, blanks included, so "4 " gives '4 ' and an
// empty register gives ''.
QString ungueltig(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text);
}

using testhilfe::fehlerVon;

// The unit on a plain window, placed where the main window places it.
using Aufbau = testhilfe::Rechenwerkprobe;

} // namespace

// Each test builds its own unit, so no register text, flag or result carries over between tests or
// table rows. The one shared object is the dialog guard. A slot ending in _data fills the table
// for the slot of the same name, and Qt Test runs that slot once per row.
class TstRechenwerk : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    // Qt Test calls this after every test function and every table row, so a finding of the guard
    // belongs to the row that just ran.
    void cleanup() { m_dialogwache.pruefe(); }

    void nachDemBau();
    void felderNachPlaceAt();
    void reset();
    void akkuUndOperand_data();
    void akkuUndOperand();
    void compute_data();
    void compute();
    void computeLiestDieTexteUndSchreibtSieNicht();
    void computeOhneTreffer_data();
    void computeOhneTreffer();
    void computeFehler_data();
    void computeFehler();
    void flaggen_data();
    void flaggen();
};

// Checks the unit in two early states: a bare panel that was never placed, and a placed one that
// was never reset.
void TstRechenwerk::nachDemBau()
{
    QWidget fenster;
    // The window owns the panel and deletes it, so the test must not.
    auto* bild = new TRechenwerkBild(&fenster);

    QCOMPARE(bild->parentWidget(), &fenster);
    QCOMPARE(bild->geometry(), QRect(0, 0, 250, 350));
    QCOMPARE(bild->bild().size(), QSize(250, 350));

    // Empty, read-only and not yet shown until the panel is placed.
    for (Registerfeld* f :
        { bild->EdOperand, bild->EdAkku, bild->EdOperation, bild->EdZFlag, bild->EdNFlag }) {
        QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName()));
        QVERIFY2(f->isReadOnly(), qPrintable(f->objectName()));
        QVERIFY2(f->isHidden(), qPrintable(f->objectName()));
        // The window becomes the parent of the fields only through placing, which
        // felderNachPlaceAt checks. Before that they must not be children of it.
        QVERIFY2(f->parentWidget() != &fenster, qPrintable(f->objectName()));
    }

    // The unit of a machine that never started.
    Aufbau a;
    auto* rw = a.werk;
    // Without a reset the flag fields are empty rather than "0". Both flag queries must still
    // answer no, and the result is 0 before any computation.
    QCOMPARE(rw->GetErgebnis(), 0);
    QVERIFY(!rw->ZFlagGesetzt());
    QVERIFY(!rw->NFlagGesetzt());

    QString meldung;
    // An empty register is an error and does not count as 0. The same holds for the operand below.
    QCOMPARE(fehlerVon([&] { rw->GetAkku(); }, &meldung), QStringLiteral("EConvertError"));
    QCOMPARE(meldung, ungueltig(QString()));
    QCOMPARE(fehlerVon([&] { rw->GetOperand(); }, &meldung), QStringLiteral("EConvertError"));
    QCOMPARE(meldung, ungueltig(QString()));
}

// Once placed, the fields are children of the window and not of the panel, so their positions
// count from the window's corner. With the panel at (10, 10), the operand field at (40, 76) lies
// at (30, 66) within the picture.
void TstRechenwerk::felderNachPlaceAt()
{
    Aufbau a;
    auto* rw = a.werk;
    QCOMPARE(rw->geometry(), QRect(10, 10, 250, 350));

    // What one field must look like: its place in the window, its width in pixels and its font
    // size in points.
    struct Soll {
        Registerfeld* feld;
        QPoint ort;
        int breite;
        int punkte;
    };
    const Soll soll[] = {
        { rw->EdOperand, QPoint(40, 76), 80, 11 },
        { rw->EdAkku, QPoint(140, 76), 80, 11 },
        { rw->EdOperation, QPoint(110, 156), 40, 10 },
        { rw->EdZFlag, QPoint(35, 165), 20, 11 },
        { rw->EdNFlag, QPoint(60, 165), 20, 11 },
    };
    // The window has to be shown first: isVisible is false for children of a hidden window, and
    // childAt, used at the end of the loop, finds visible children only.
    QVERIFY(a.zeige());

    for (const Soll& s : soll) {
        Registerfeld* f = s.feld;
        // The byte array must stay alive as long as name is used, because name points into its
        // data.
        const QByteArray kennung = f->objectName().toLatin1();
        const char* name = kennung.constData();
        QVERIFY2(f->parentWidget() == a.fenster, name);
        QVERIFY2(f->isVisible(), name);
        QCOMPARE(f->pos(), s.ort);
        QCOMPARE(f->width(), s.breite);
        // One line of the field's font plus the border, for the self-sizing fields and the flags
        // alike.
        QCOMPARE(f->height(), QFontMetrics(f->font()).height() + 8);
        QCOMPARE(f->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(f->font().pointSize(), s.punkte);
        QVERIFY2(f->font().bold(), name);
        QVERIFY2(f->isReadOnly(), name);
        // In front of the picture
        QCOMPARE(a.fenster->childAt(f->geometry().center()), static_cast<QWidget*>(f));
    }
}

void TstRechenwerk::reset()
{
    Aufbau a;
    auto* rw = a.werk;
    rw->Reset();
    QCOMPARE(rw->EdOperand->text(), QStringLiteral("???"));
    QCOMPARE(rw->EdAkku->text(), QStringLiteral("???"));
    QCOMPARE(rw->EdOperation->text(), QStringLiteral(" =0"));
    QCOMPARE(rw->EdZFlag->text(), QStringLiteral("0"));
    QCOMPARE(rw->EdNFlag->text(), QStringLiteral("0"));

    QString meldung;
    QCOMPARE(fehlerVon([&] { rw->GetAkku(); }, &meldung), QStringLiteral("EConvertError"));
    QCOMPARE(meldung, ungueltig(QStringLiteral("???")));

    // The result of the last computation outlives a reset.
    rw->SetAkku(5);
    rw->SetOperand(7);
    // 5 - 7 gives -2, which also sets the negative flag, so the second reset has something to
    // clear.
    rw->Compute(QStringLiteral("-"));
    QCOMPARE(rw->GetErgebnis(), -2);
    rw->Reset();
    // The result stays at -2 while the negative flag goes back to "0". After a reset the flags
    // therefore need not match GetErgebnis.
    QCOMPARE(rw->GetErgebnis(), -2);
    QCOMPARE(rw->EdAkku->text(), QStringLiteral("???"));
    QCOMPARE(rw->EdNFlag->text(), QStringLiteral("0"));
}

// Registers hold plain decimal text over the whole 32-bit range. Nothing is padded with zeros, and
// 5000 stays 5000: the remainder by 4096 belongs to Compute, not to the registers.
void TstRechenwerk::akkuUndOperand_data()
{
    QTest::addColumn<int>("zahl");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << QStringLiteral("0");
    QTest::newRow("7 ohne Nullen") << 7 << QStringLiteral("7");
    QTest::newRow("-5") << -5 << QStringLiteral("-5");
    QTest::newRow("ueber 4095") << 5000 << QStringLiteral("5000");
    QTest::newRow("groesste") << Groesster << QStringLiteral("2147483647");
    QTest::newRow("kleinste") << Kleinster << QStringLiteral("-2147483648");
}

// Writes a number, compares the text shown and reads the number back from the register.
void TstRechenwerk::akkuUndOperand()
{
    QFETCH(int, zahl);
    QFETCH(QString, text);
    Aufbau a;
    auto* rw = a.werk;
    rw->Reset();

    rw->SetAkku(zahl);
    QCOMPARE(rw->EdAkku->text(), text);
    // Loading the accumulator must leave the operand at its reset text.
    QCOMPARE(rw->EdOperand->text(), QStringLiteral("???"));
    QCOMPARE(rw->GetAkku(), zahl);

    rw->SetOperand(zahl);
    QCOMPARE(rw->EdOperand->text(), text);
    QCOMPARE(rw->GetOperand(), zahl);
}

// One row per computation: operator, both registers, then the expected result, flag texts and
// display. The display is the operator with blanks in front, two before a sign and one before mod.
void TstRechenwerk::compute_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("akku");
    QTest::addColumn<int>("operand");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("anzeige");

    const QString plus = QStringLiteral("+");
    const QString minus = QStringLiteral("-");
    const QString mal = QStringLiteral("*");
    const QString durch = QStringLiteral("/");
    const QString mod = QStringLiteral("mod");
    const QString dPlus = QStringLiteral("  +");
    const QString dMinus = QStringLiteral("  -");
    const QString dMal = QStringLiteral("  *");
    const QString dDurch = QStringLiteral("  /");
    const QString dMod = QStringLiteral(" mod");
    const QString eins = QStringLiteral("1");
    const QString null = QStringLiteral("0");

    // Sum: wrapped to 32 bits, then the remainder by 4096 with the sign of the sum
    QTest::newRow("+ 4095 1") << plus << 4095 << 1 << 0 << eins << null << dPlus;
    // 4200 - 4096 = 104.
    QTest::newRow("+ 4000 200") << plus << 4000 << 200 << 104 << null << null << dPlus;
    // The sum is -4097, and its remainder keeps the sign: -1, not 4095.
    QTest::newRow("+ -1 -4096 bleibt negativ")
        << plus << -1 << -4096 << -1 << null << eins << dPlus;
    QTest::newRow("+ 2 3") << plus << 2 << 3 << 5 << null << null << dPlus;
    // 2147483647 + 2 wraps to -2147483647. As 2147483648 is a multiple of 4096, the remainder is
    // -4095. Taking the remainder of the unwrapped sum would give 1 instead, so this row fixes the
    // order of the two steps.
    QTest::newRow("+ Umbruch vor Rest") << plus << Groesster << 2 << -4095 << null << eins << dPlus;
    QTest::newRow("+ groesste doppelt")
        << plus << Groesster << Groesster << -2 << null << eins << dPlus;
    // The sum of two negative numbers wraps to 2147483647, whose remainder is 4095. The negative
    // flag follows the final result and stays clear.
    QTest::newRow("+ kleinste -1") << plus << Kleinster << -1 << 4095 << null << null << dPlus;

    // Difference: wrapped, never reduced
    QTest::newRow("- 5 7") << minus << 5 << 7 << -2 << null << eins << dMinus;
    QTest::newRow("- gleich") << minus << 9 << 9 << 0 << eins << null << dMinus;
    // 9999 is above 4095 and stays as it is, unlike a sum or product of that size.
    QTest::newRow("- ohne Rest") << minus << 10000 << 1 << 9999 << null << null << dMinus;
    // Leaving the range at either end wraps to the other end without an error, and the negative
    // flag follows the wrapped value.
    QTest::newRow("- kleinste 1") << minus << Kleinster << 1 << Groesster << null << null << dMinus;
    QTest::newRow("- groesste -1")
        << minus << Groesster << -1 << Kleinster << null << eins << dMinus;

    // Product: the low 32 bits, then the remainder by 4096
    QTest::newRow("* 100 100") << mal << 100 << 100 << 1808 << null << null << dMal;
    QTest::newRow("* 64 64") << mal << 64 << 64 << 0 << eins << null << dMal;
    QTest::newRow("* -100 100") << mal << -100 << 100 << -1808 << null << eins << dMal;
    // 46341 * 46341 = 2147488281 is just beyond the range and wraps to -2147479015, whose
    // remainder by 4096 is -3559.
    QTest::newRow("* Umbruch vor Rest") << mal << 46341 << 46341 << -3559 << null << eins << dMal;
    // The product is 2^32 + 131073. The low 32 bits leave 131073 = 32 * 4096 + 1, so the result is
    // 1.
    QTest::newRow("* 65537 65537") << mal << 65537 << 65537 << 1 << null << null << dMal;
    // The product 2^31 wraps back to the smallest value, a multiple of 4096, so the result is 0.
    // Dividing the same two numbers is an error instead, see computeFehler_data.
    QTest::newRow("* kleinste -1") << mal << Kleinster << -1 << 0 << eins << null << dMal;

    // Quotient and remainder, truncated toward zero
    QTest::newRow("/ 7 2") << durch << 7 << 2 << 3 << null << null << dDurch;
    // -3.5 becomes -3, not -4.
    QTest::newRow("/ -7 2") << durch << -7 << 2 << -3 << null << eins << dDurch;
    QTest::newRow("/ 7 -2") << durch << 7 << -2 << -3 << null << eins << dDurch;
    // The zero flag looks at the truncated quotient, so it is set although the division leaves a
    // remainder.
    QTest::newRow("/ 1 2") << durch << 1 << 2 << 0 << eins << null << dDurch;
    QTest::newRow("/ kleinste 1") << durch << Kleinster << 1 << Kleinster << null << eins << dDurch;
    QTest::newRow("/ kleinste 2") << durch << Kleinster << 2 << -1073741824 << null << eins
                                  << dDurch;
    QTest::newRow("/ groesste -1")
        << durch << Groesster << -1 << -Groesster << null << eins << dDurch;
    // The remainder takes the sign of the accumulator, not of the divisor: -7 mod 2 is -1, while 7
    // mod -2 is 1.
    QTest::newRow("mod -7 2") << mod << -7 << 2 << -1 << null << eins << dMod;
    QTest::newRow("mod 7 -2") << mod << 7 << -2 << 1 << null << null << dMod;
    QTest::newRow("mod 8 4") << mod << 8 << 4 << 0 << eins << null << dMod;
    QTest::newRow("mod kleinste 3") << mod << Kleinster << 3 << -2 << null << eins << dMod;
    QTest::newRow("mod kleinste 1") << mod << Kleinster << 1 << 0 << eins << null << dMod;
}

// Loads both registers, computes once and checks everything Compute may change, then the
// registers, which it may not. The flags are checked both as text and through their queries, so
// the two views cannot drift apart.
void TstRechenwerk::compute()
{
    QFETCH(QString, op);
    QFETCH(int, akku);
    QFETCH(int, operand);
    QFETCH(int, ergebnis);
    QFETCH(QString, z);
    QFETCH(QString, n);
    QFETCH(QString, anzeige);

    Aufbau a;
    auto* rw = a.werk;
    rw->Reset();
    rw->SetAkku(akku);
    rw->SetOperand(operand);
    rw->Compute(op);

    QCOMPARE(rw->EdOperation->text(), anzeige);
    QCOMPARE(rw->GetErgebnis(), ergebnis);
    QCOMPARE(rw->EdZFlag->text(), z);
    QCOMPARE(rw->EdNFlag->text(), n);
    QCOMPARE(rw->ZFlagGesetzt(), z == u"1");
    QCOMPARE(rw->NFlagGesetzt(), n == u"1");
    // Compute never writes either register: a compare leaves the accumulator as it was.
    QCOMPARE(rw->EdAkku->text(), TextAusZahl(akku));
    QCOMPARE(rw->EdOperand->text(), TextAusZahl(operand));
}

void TstRechenwerk::computeLiestDieTexteUndSchreibtSieNicht()
{
    // The registers are read from whatever text they hold at that moment.
    Aufbau a;
    auto* rw = a.werk;
    rw->Reset();
    // " $0A" is read as hexadecimal 10 despite the leading blank, and "+3" as 3, which makes 13.
    // Afterwards the registers must show these same spellings, not "10" and "3".
    rw->setze(rw->EdAkku, QStringLiteral(" $0A"));
    rw->setze(rw->EdOperand, QStringLiteral("+3"));
    rw->Compute(QStringLiteral("+"));
    QCOMPARE(rw->GetErgebnis(), 13);
    QCOMPARE(rw->EdAkku->text(), QStringLiteral(" $0A"));
    QCOMPARE(rw->EdOperand->text(), QStringLiteral("+3"));
}

// Operators match only exactly: case counts, and a blank before or after spoils the match. Even "
// +", which the display shows for a sum, is not accepted as an operator.
void TstRechenwerk::computeOhneTreffer_data()
{
    QTest::addColumn<QString>("op");

    QTest::newRow("MOD gross") << QStringLiteral("MOD");
    QTest::newRow("Mod") << QStringLiteral("Mod");
    QTest::newRow("Blank vor +") << QStringLiteral(" +");
    QTest::newRow("Blank nach +") << QStringLiteral("+ ");
    QTest::newRow("mod mit Blank") << QStringLiteral("mod ");
    QTest::newRow("Anzeigetext") << QStringLiteral("  +");
    QTest::newRow("leer") << QString();
    QTest::newRow("add") << QStringLiteral("add");
    QTest::newRow("Geteiltzeichen") << QStringLiteral("÷");
}

void TstRechenwerk::computeOhneTreffer()
{
    QFETCH(QString, op);
    Aufbau a;
    auto* rw = a.werk;

    // A result other than 0 before, and both registers at their reset text, which nothing reads.
    rw->Reset();
    rw->SetAkku(5);
    rw->SetOperand(7);
    rw->Compute(QStringLiteral("-"));
    QCOMPARE(rw->GetErgebnis(), -2);
    rw->Reset();

    QCOMPARE(fehlerVon([&] { rw->Compute(op); }), QString());
    QCOMPARE(rw->EdOperation->text(), QStringLiteral(" ???"));
    QCOMPARE(rw->GetErgebnis(), 0);
    QCOMPARE(rw->EdZFlag->text(), QStringLiteral("1"));
    QCOMPARE(rw->EdNFlag->text(), QStringLiteral("0"));
    QCOMPARE(rw->EdAkku->text(), QStringLiteral("???"));
    QCOMPARE(rw->EdOperand->text(), QStringLiteral("???"));
}

// Registers are given as text here, so that unreadable contents can be tested too. The display
// column holds the operator's usual display, because it is written before the failure.
void TstRechenwerk::computeFehler_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("akku");
    QTest::addColumn<QString>("operand");
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("anzeige");

    const QString konv = QStringLiteral("EConvertError");
    const QString null = QStringLiteral("EDivByZero");
    const QString ueber = QStringLiteral("EIntOverflow");
    const QString durchNull = QStringLiteral("Division durch Null");
    const QString ueberlauf = QStringLiteral("Integerüberlauf");
    const QString frage = QStringLiteral("???");
    const QString kleinste = QStringLiteral("-2147483648");

    // The accumulator is read first: with both registers bad, the message names the accumulator.
    QTest::newRow("+ Akku nach Reset") << QStringLiteral("+") << frage << QStringLiteral("5")
                                       << konv << ungueltig(frage) << QStringLiteral("  +");
    QTest::newRow("- Akku vor Operand") << QStringLiteral("-") << frage << QStringLiteral("abc")
                                        << konv << ungueltig(frage) << QStringLiteral("  -");
    QTest::newRow("* Akku leer") << QStringLiteral("*") << QString() << QStringLiteral("3") << konv
                                 << ungueltig(QString()) << QStringLiteral("  *");
    QTest::newRow("+ Operand") << QStringLiteral("+") << QStringLiteral("12") << frage << konv
                               << ungueltig(frage) << QStringLiteral("  +");
    // A blank after the number makes it unreadable, whereas one in front is accepted, as
    // computeLiestDieTexteUndSchreibtSieNicht shows.
    QTest::newRow("mod Operand mit Blank")
        << QStringLiteral("mod") << QStringLiteral("12") << QStringLiteral("4 ") << konv
        << ungueltig(QStringLiteral("4 ")) << QStringLiteral(" mod");
    // Both registers are read before the divisor is looked at.
    QTest::newRow("/ Akku vor Nullteiler") << QStringLiteral("/") << frage << QStringLiteral("0")
                                           << konv << ungueltig(frage) << QStringLiteral("  /");

    QTest::newRow("/ durch 0") << QStringLiteral("/") << QStringLiteral("7") << QStringLiteral("0")
                               << null << durchNull << QStringLiteral("  /");
    QTest::newRow("/ 0 durch 0") << QStringLiteral("/") << QStringLiteral("0")
                                 << QStringLiteral("0") << null << durchNull
                                 << QStringLiteral("  /");
    QTest::newRow("mod durch 0") << QStringLiteral("mod") << QStringLiteral("7")
                                 << QStringLiteral("0") << null << durchNull
                                 << QStringLiteral(" mod");
    // The quotient would be 2147483648, one more than the largest value. Division reports this,
    // while sum, difference and product wrap silently.
    QTest::newRow("/ kleinste durch -1") << QStringLiteral("/") << kleinste << QStringLiteral("-1")
                                         << ueber << ueberlauf << QStringLiteral("  /");
    // The mathematical remainder would be 0, yet mod reports the same overflow as the division.
    QTest::newRow("mod kleinste durch -1")
        << QStringLiteral("mod") << kleinste << QStringLiteral("-1") << ueber << ueberlauf
        << QStringLiteral(" mod");
}

// Compute writes the display, reads the accumulator, then the operand, and stores result and flags
// last. A failure on the way therefore leaves a new display beside the old result and flags.
void TstRechenwerk::computeFehler()
{
    QFETCH(QString, op);
    QFETCH(QString, akku);
    QFETCH(QString, operand);
    QFETCH(QString, art);
    QFETCH(QString, meldung);
    QFETCH(QString, anzeige);

    Aufbau a;
    auto* rw = a.werk;
    rw->Reset();
    // A computation that completed: result -2, zero flag clear, negative flag set. The display is
    // then put back to its reset text so that the failing computation's own display shows.
    rw->SetAkku(5);
    rw->SetOperand(7);
    rw->Compute(QStringLiteral("-"));
    rw->setze(rw->EdOperation, QStringLiteral(" =0"));

    rw->setze(rw->EdAkku, akku);
    rw->setze(rw->EdOperand, operand);
    QString text;
    QCOMPARE(fehlerVon([&] { rw->Compute(op); }, &text), art);
    QCOMPARE(text, meldung);

    // Changed before the failure
    QCOMPARE(rw->EdOperation->text(), anzeige);
    // Not changed
    QCOMPARE(rw->GetErgebnis(), -2);
    // The values come from 5 - 7 above. They differ from what a reset writes for the negative flag
    // and from the initial result 0, so clearing them on failure would show.
    QCOMPARE(rw->EdZFlag->text(), QStringLiteral("0"));
    QCOMPARE(rw->EdNFlag->text(), QStringLiteral("1"));
    QCOMPARE(rw->EdAkku->text(), akku);
    QCOMPARE(rw->EdOperand->text(), operand);
}

// A flag counts as set only if its text is exactly "1". It is compared as text and not read as a
// number, so " 1", "01" and "$1" do not count, and an empty field raises no error.
void TstRechenwerk::flaggen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gesetzt");

    QTest::newRow("leer") << QString() << false;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("Blank 1") << QStringLiteral(" 1") << false;
    QTest::newRow("1 Blank") << QStringLiteral("1 ") << false;
    QTest::newRow("01") << QStringLiteral("01") << false;
    QTest::newRow("$1") << QStringLiteral("$1") << false;
}

// Tries the same text in each flag field in turn, with the other at "0", so that a query reading
// the wrong field is noticed.
void TstRechenwerk::flaggen()
{
    QFETCH(QString, text);
    QFETCH(bool, gesetzt);
    Aufbau a;
    auto* rw = a.werk;
    rw->Reset();

    rw->setze(rw->EdZFlag, text);
    QCOMPARE(rw->ZFlagGesetzt(), gesetzt);
    QVERIFY(!rw->NFlagGesetzt());

    // The zero flag must go back to "0" first, or the last check would still see the text from the
    // first half.
    rw->setze(rw->EdZFlag, QStringLiteral("0"));
    rw->setze(rw->EdNFlag, text);
    QCOMPARE(rw->NFlagGesetzt(), gesetzt);
    QVERIFY(!rw->ZFlagGesetzt());
}

// The fields and panels are widgets and need a QApplication, which this main function creates.
QTEST_MAIN(TstRechenwerk)
#include "tst_rechenwerk.moc"
