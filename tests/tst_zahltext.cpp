// SPDX-License-Identifier: GPL-3.0-or-later
// The number texts every register reader and writer goes through, and the small pure helpers of the
// error report and the instruction table.

#include "Testhilfe.h"

#include "cycle/Befehlssatz.h"
#include "cycle/Edition.h"
#include "units/Fehler.h"
#include "units/Zahltext.h"
#include "window/Fehlerbericht.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace uxa;

namespace {

using testhilfe::Groesster;
using testhilfe::Kleinster;

QString ungueltig(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text);
}

} // namespace

class TstZahltext : public QObject {
    Q_OBJECT

private slots:
    void zahlAusText_data();
    void zahlAusText();
    void dreistellig_data();
    void dreistellig();
    void textAusZahl_data();
    void textAusZahl();
    void mitPunkt_data();
    void mitPunkt();
    void anwendungsTitel_data();
    void anwendungsTitel();
    void anwendungsTitelDesLaufendenProgramms();
    void modusFuer_data();
    void modusFuer();
    void sucheBefehl_data();
    void sucheBefehl();
};

void TstZahltext::zahlAusText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gilt");
    QTest::addColumn<int>("wert");

    auto gut = [](const char* name, const QString& text, int wert) {
        QTest::newRow(name) << text << true << wert;
    };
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
    gut("groesste mit vielen Nullen", QStringLiteral("00000000002147483647"), Groesster);

    // Hexadecimal: every prefix, both letter cases, a 32-bit pattern
    gut("dollar", QStringLiteral("$0A"), 10);
    gut("dollar klein", QStringLiteral("$a"), 10);
    gut("x", QStringLiteral("x1f"), 31);
    gut("X", QStringLiteral("X1F"), 31);
    gut("0x", QStringLiteral("0x10"), 16);
    gut("0X", QStringLiteral("0X10"), 16);
    gut("hex groesste", QStringLiteral("$7FFFFFFF"), Groesster);
    gut("hex muster minus eins", QStringLiteral("$FFFFFFFF"), -1);
    gut("hex muster kleinste", QStringLiteral("$80000000"), Kleinster);
    gut("hex fuehrende Nullen zaehlen nicht", QStringLiteral("$000000000FFFFFFFF"), -1);
    gut("hex mit minus", QStringLiteral("-$A"), -10);
    gut("hex mit plus", QStringLiteral("+$A"), 10);
    gut("0x mit minus", QStringLiteral("-0x10"), -16);
    gut("hex nach Blanks", QStringLiteral("  $10"), 16);
    gut("minus hex kleinste", QStringLiteral("-$80000000"), Kleinster);
    gut("minus hex muster negiert", QStringLiteral("-$FFFFFFFF"), 1);

    // Nothing, or only the framing
    schlecht("leer", QString());
    schlecht("nur Blank", QStringLiteral(" "));
    schlecht("nur plus", QStringLiteral("+"));
    schlecht("nur minus", QStringLiteral("-"));
    schlecht("nur dollar", QStringLiteral("$"));
    schlecht("nur x", QStringLiteral("x"));
    schlecht("nur 0x", QStringLiteral("0x"));
    schlecht("minus dollar", QStringLiteral("-$"));
    schlecht("Blanks 0X", QStringLiteral("  0X"));

    // Only blanks may lead, nothing may follow
    schlecht("Blank danach", QStringLiteral("12 "));
    schlecht("Blank dazwischen", QStringLiteral("1 2"));
    schlecht("Tab davor", QStringLiteral("\t5"));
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
    schlecht("arabische Ziffer", QStringLiteral("\u0663"));

    // Range
    schlecht("groesste plus eins", QStringLiteral("2147483648"));
    schlecht("kleinste minus eins", QStringLiteral("-2147483649"));
    schlecht("plus 2 hoch 31", QStringLiteral("+2147483648"));
    schlecht("elf Stellen", QStringLiteral("99999999999"));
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
    bool geworfen = false;
    try {
        ZahlAusText(text);
    } catch (const EConvertError& e) {
        geworfen = true;
        QCOMPARE(e.meldung(), ungueltig(text));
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
    QTest::newRow("-5") << -5 << QStringLiteral("-005");
    QTest::newRow("-99") << -99 << QStringLiteral("-099");
    QTest::newRow("-1000") << -1000 << QStringLiteral("-1000");
    QTest::newRow("groesste") << Groesster << QStringLiteral("2147483647");
    QTest::newRow("kleinste") << Kleinster << QStringLiteral("-2147483648");
}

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
    QCOMPARE(ZahlAusText(TextAusZahl(zahl)), zahl);
}

void TstZahltext::mitPunkt_data()
{
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("bericht");

    QTest::newRow("leer") << QString() << QString();
    QTest::newRow("Buchstabe") << QStringLiteral("Division durch Null")
                               << QStringLiteral("Division durch Null.");
    QTest::newRow("Umlaut") << QStringLiteral("Integerüberlauf")
                            << QStringLiteral("Integerüberlauf.");
    QTest::newRow("Ziffer") << QStringLiteral("Wert 0") << QStringLiteral("Wert 0.");
    QTest::newRow("Schraegstrich gleich nach Punkt")
        << QStringLiteral("a/") << QStringLiteral("a/.");
    QTest::newRow("Doppelpunkt") << QStringLiteral("a:") << QStringLiteral("a:.");
    QTest::newRow("Punkt") << QStringLiteral("Fertig.") << QStringLiteral("Fertig.");
    QTest::newRow("Bindestrich gleich vor Punkt") << QStringLiteral("a-") << QStringLiteral("a-");
    QTest::newRow("Ausrufezeichen") << QStringLiteral("Achtung!") << QStringLiteral("Achtung!");
    QTest::newRow("Klammer") << QStringLiteral("(x)") << QStringLiteral("(x)");
    QTest::newRow("Apostroph") << QStringLiteral("'x'") << QStringLiteral("'x'");
    QTest::newRow("Blank") << QStringLiteral("Text ") << QStringLiteral("Text ");
    QTest::newRow("Integerwert") << ungueltig(QStringLiteral("???"))
                                 << ungueltig(QStringLiteral("???")) + u'.';
}

void TstZahltext::mitPunkt()
{
    QFETCH(QString, meldung);
    QFETCH(QString, bericht);
    QCOMPARE(MitPunkt(meldung), bericht);
}

void TstZahltext::anwendungsTitel_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("titel");

    QTest::newRow("2.0") << QStringLiteral("pUxa2") << QStringLiteral("puxa2");
    QTest::newRow("1.0 mit Ordner und Endung")
        << QStringLiteral("/x/y/pUXA1.exe") << QStringLiteral("puxa1");
    QTest::newRow("1.1 relativ") << QStringLiteral("bin/pUxa11") << QStringLiteral("puxa11");
    QTest::newRow("grosser Anfang bleibt")
        << QStringLiteral("/opt/PUXA2") << QStringLiteral("Puxa2");
    QTest::newRow("ab dem ersten Punkt") << QStringLiteral("tst.x.y") << QStringLiteral("tst");
    QTest::newRow("Punkt im Ordner zaehlt nicht")
        << QStringLiteral("/a.b/Prog") << QStringLiteral("Prog");
    QTest::newRow("Umlaute") << QStringLiteral("/x/ÄÖÜ.bin") << QStringLiteral("Äöü");
    QTest::newRow("nur Endung") << QStringLiteral("/x/.exe") << QString();
}

void TstZahltext::anwendungsTitel()
{
    QFETCH(QString, datei);
    QFETCH(QString, titel);
    QCOMPARE(AnwendungsTitel(datei), titel);
}

void TstZahltext::anwendungsTitelDesLaufendenProgramms()
{
    // This program's own file name: tst_zahltext
    QCOMPARE(AnwendungsTitel(), QStringLiteral("tst_zahltext"));
}

void TstZahltext::modusFuer_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QChar>("viertes");
    QTest::addColumn<int>("modus"); // -1: no mode

    const int absolut = int(Modus::Absolut);
    const int unmittelbar = int(Modus::Unmittelbar);
    const int reg = int(Modus::Register);
    const int keine = int(Modus::Keine);

    for (const char* v : { "1.0", "1.1", "2.0" }) {
        const QString version = QString::fromLatin1(v);
        auto zeile = [&](const char* was, QChar c, int modus) {
            QTest::addRow("%s %s", v, was) << version << c << modus;
        };
        const bool mitR = version != u"1.0";
        zeile("_", u'_', absolut);
        zeile("#", u'#', unmittelbar);
        zeile("P", u'P', keine);
        zeile("p", u'p', keine);
        zeile("D", u'D', reg);
        zeile("T", u'T', reg);
        zeile("d", u'd', reg);
        zeile("t", u't', reg);
        zeile("R", u'R', mitR ? reg : -1);
        zeile("r", u'r', mitR ? reg : -1);
        zeile("H", u'H', -1);
        zeile("L", u'L', -1);
        zeile("Blank", u' ', -1);
        zeile("Ziffer", u'1', -1);
    }
}

void TstZahltext::modusFuer()
{
    QFETCH(QString, version);
    QFETCH(QChar, viertes);
    QFETCH(int, modus);

    const std::optional<Modus> m
        = uxa::modusFuer(viertes, testhilfe::editionAus(version).registerBuchstaben);
    QCOMPARE(m.has_value() ? int(*m) : -1, modus);
}

void TstZahltext::sucheBefehl_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<int>("art"); // -1: no instruction

    const int negativ = int(Befehlsart::SprungWennNegativ);
    for (const char* v : { "1.0", "1.1", "2.0" }) {
        const QString version = QString::fromLatin1(v);
        auto zeile = [&](const char* befehl, int art) {
            QTest::addRow("%s '%s'", v, befehl) << version << QString::fromLatin1(befehl) << art;
        };
        const bool v10 = version == u"1.0";
        const bool v20 = version == u"2.0";
        zeile("STOP", int(Befehlsart::Stop));
        zeile("LDA_", int(Befehlsart::LdaAbsolut));
        zeile("LDA#", int(Befehlsart::LdaUnmittelbar));
        zeile("MOD_", int(Befehlsart::Mod));
        zeile("BNE_", v10 ? negativ : -1);
        zeile("BMI_", v10 ? -1 : negativ);
        zeile("JSR_", v20 ? int(Befehlsart::Jsr) : -1);
        zeile("RTSR", v20 ? int(Befehlsart::Rtsr) : -1);
        zeile("PUSH", v20 ? int(Befehlsart::Push) : -1);
        zeile("PULL", v20 ? int(Befehlsart::Pull) : -1);
        // Exact comparison: no case folding, no trimming
        zeile("lda_", -1);
        zeile("Stop", -1);
        zeile("LDA_ ", -1);
        zeile("LDA", -1);
        zeile("", -1);
    }
}

void TstZahltext::sucheBefehl()
{
    QFETCH(QString, version);
    QFETCH(QString, befehl);
    QFETCH(int, art);

    const std::optional<Befehlsart> a
        = uxa::sucheBefehl(testhilfe::editionAus(version).befehlssatz, befehl);
    QCOMPARE(a.has_value() ? int(*a) : -1, art);
}

QTEST_MAIN(TstZahltext)
#include "tst_zahltext.moc"
