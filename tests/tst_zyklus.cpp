// SPDX-License-Identifier: GPL-3.0-or-later
// The phase sequencer on the real window: the step button's caption as the phase, the fetch, the
// decode with its display, and the failures of both, each reported through the real error box.

#include "Testhilfe.h"

#include "cycle/Befehlssatz.h"
#include "units/Werkbilder.h"
#include "units/Zahltext.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

using testhilfe::Maschine;
using testhilfe::pruefeBericht;
using uxa::Befehlsart;
using uxa::Edition;
using uxa::Modus;
using uxa::TFrmMain;

using testhilfe::Ausfuehren;
using testhilfe::Dekodieren;
using testhilfe::Holen;

// Drives the machine through its three-phase cycle one phase at a time and compares the captions,
// registers, decoded fields and display it leaves behind. Most tests build a Maschine, write a
// short program into its listing, advance by single phases or whole instructions, and then read
// the window's widgets. State carries over between phases: the fetch stores its address as the
// operand, and a decode that recognizes no mode leaves mode and operand as they were, so many
// tests first run an instruction with known values. The last two tests bypass the window and query
// the mode and instruction lookups directly for each edition.
class TstZyklus : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    // Qt Test calls this after each test function and after each data row, so the dialog check
    // applies to every row separately.
    void cleanup() { m_dialogwache.pruefe(); }

    // Qt Test finds the tests through these private slots and pairs a function with its table by
    // the _data suffix, so both names must change together.
    void phasenfolge();
    void ersterHolschritt();
    void dekodieren_data();
    void dekodieren();
    void operandFehler_data();
    void operandFehler();
    void fehlgeschlagenerOperandWirdAusgefuehrt();
    void holenOhneZaehler_data();
    void holenOhneZaehler();
    void laufUeberDasEnde();
    void zaehlerUmbruch();
    void bearbeiteteZeile();
    void modusFuer_data();
    void modusFuer();
    void sucheBefehl_data();
    void sucheBefehl();
};

// The caption names the next phase and cycles through the three; Stop leaves it, Start resets
// it, and neither touches the decoded fields nor the display, which only the next fetch
// empties.
void TstZyklus::phasenfolge()
{
    Maschine m(QStringLiteral("2.0"));
    // The third cell ends in X, which marks no addressing mode. The two instructions before it
    // leave "unmittelbar" and the value 4 behind, so whatever survives from them can be told apart
    // from what the third fetch writes.
    m.schreibe(
        { QStringLiteral("000 NOOP"), QStringLiteral("001 LDA# 4"), QStringLiteral("002 ABCX") });
    QCOMPARE(m.w->BtZyklus->text(), Holen);
    QVERIFY(m.w->BtZyklus->isEnabled());
    const QStringList folge { Dekodieren, Ausfuehren, Holen, Dekodieren, Ausfuehren, Holen };
    // Six phases are two whole instructions: NOOP, then LDA# 4. That gives 4 in the accumulator
    // and 002 in the counter.
    for (const QString& naechste : folge) {
        m.schritte(1);
        QCOMPARE(m.w->BtZyklus->text(), naechste);
    }
    QCOMPARE(m.w->Rechenwerk->EdAkku->text(), QStringLiteral("4"));
    QCOMPARE(m.w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("002"));

    m.schritte(2); // fetch and decode cell 2, whose mnemonic marks no mode
    const QString anzeige = m.anzeige();
    // The two lower lines come from different sources: "unmittelbar" is left over from LDA# 4,
    // while 2 is the address that the fetch of this cell stored.
    QCOMPARE(
        anzeige, QStringLiteral("Befehl:  ABCX\nAdressierung:  unmittelbar\nAdresse/Wert:  2"));

    // The machine is stopped between decode and execute, the point at which the caption, the
    // decoded fields and the display all hold something that could get lost.
    m.w->BtModus->click(); // Stop
    QCOMPARE(m.w->BtZyklus->text(), Ausfuehren);
    QVERIFY(!m.w->BtZyklus->isEnabled());
    m.w->BtModus->click(); // Start
    QCOMPARE(m.w->BtZyklus->text(), Holen);
    QVERIFY(m.w->BtZyklus->isEnabled());
    QCOMPARE(testhilfe::Dekodiert(*m.w).Befehl, QStringLiteral("ABCX"));
    QCOMPARE(testhilfe::Dekodiert(*m.w).Adressierung, QStringLiteral("unmittelbar"));
    QCOMPARE(testhilfe::Dekodiert(*m.w).AdresseWert, 2);
    QCOMPARE(m.anzeige(), anzeige);

    // Start has put the counter back to 000, so this fetch reads cell 0 again. The decoded value
    // goes from 2 to 0, the new address, and the display is emptied.
    m.schritte(1);
    QCOMPARE(m.anzeige(), QString());
    QCOMPARE(testhilfe::Dekodiert(*m.w).AdresseWert, 0);
    QCOMPARE(m.w->BtZyklus->text(), Dekodieren);
}

// No program is written here, so the fetch meets the listing the window starts with. The counter's
// 000 becomes the address, the text of that cell goes to both the data and the instruction
// register, and the counter moves on to 001.
void TstZyklus::ersterHolschritt()
{
    Maschine m(QStringLiteral("2.0"));
    m.schritte(1);
    QCOMPARE(m.w->Speicherwerk->EdAdressregister->text(), QStringLiteral("000"));
    QCOMPARE(m.w->Speicherwerk->EdDatenregister->text(), QStringLiteral("READ"));
    QCOMPARE(m.w->Steuerwerk->EdBefehlsregister->text(), QStringLiteral("READ"));
    QCOMPARE(m.w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("001"));
    QCOMPARE(testhilfe::Dekodiert(*m.w).AdresseWert, 0);
    QCOMPARE(m.anzeige(), QString());
    QCOMPARE(m.w->BtZyklus->text(), Dekodieren);
    // The fetch neither decodes nor touches the other units.
    QCOMPARE(testhilfe::Dekodiert(*m.w).Befehl, QString());
    // These are still the texts that Start puts in: READ has been fetched but not executed, so no
    // input has been asked for.
    QCOMPARE(m.w->Rechenwerk->EdAkku->text(), QStringLiteral("???"));
    QCOMPARE(m.w->IoWerk->EdEingabe->text(), QStringLiteral("0"));
}

// Cell 0 holds "BZE_ 9" (absolut, 9; no jump right after Start), cell 1 the instruction under
// test. A decode that recognizes no mode therefore keeps "absolut" and the fetch's address 1.
void TstZyklus::dekodieren_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("erwBefehl");
    QTest::addColumn<QString>("modus");
    QTest::addColumn<int>("wert");
    QTest::addColumn<QString>("wertZeile");

    const QString ohne = QStringLiteral("Adresse/Wert:   ---");
    const QString eins = QStringLiteral("Adresse/Wert:  1");
    const QString abs = QStringLiteral("absolut");
    const QString unm = QStringLiteral("unmittelbar");
    const QString reg = QStringLiteral("Register");
    const QString kein = QStringLiteral("keine");
    auto zeile = [](const char* name, const char* v, const char* b, const char* eb,
                     const QString& mo, int w, const QString& wz) {
        QTest::newRow(name) << QString::fromUtf8(v) << QString::fromUtf8(b) << QString::fromUtf8(eb)
                            << mo << w << wz;
    };
    // A wert of -1 stands for "no operand", and the display then shows dashes in place of a
    // number.
    zeile("READ", "2.0", "READ", "READ", reg, -1, ohne);
    zeile("READ 1.0", "1.0", "READ", "READ", reg, -1, ohne);
    zeile("WRIT 1.0", "1.0", "WRIT", "WRIT", reg, -1, ohne);
    // The mode decides whether an operand is read at all: with "Register" the 7 is ignored and the
    // value becomes -1.
    zeile("READ mit Operand", "2.0", "READ 7", "READ", reg, -1, ohne);
    zeile("STO_ 10", "2.0", "STO_ 10", "STO_", abs, 10, QStringLiteral("Adresse/Wert:  10"));
    zeile("LDA# 1", "2.0", "LDA# 1", "LDA#", unm, 1, eins);
    // An operand written as -1 cannot be told apart from the marker for a missing one, so the
    // display shows dashes although a number was given.
    zeile("LDA# -1 wie kein Operand", "2.0", "LDA# -1", "LDA#", unm, -1, ohne);
    // Negative operands other than -1 are decoded and displayed as they stand; the decode does not
    // limit them to the range of addresses.
    zeile("JMP_ -5", "2.0", "JMP_ -5", "JMP_", abs, -5, QStringLiteral("Adresse/Wert:  -5"));
    zeile("STOP", "2.0", "STOP", "STOP", kein, -1, ohne);
    zeile("NOOP", "1.0", "NOOP", "NOOP", kein, -1, ohne);
    zeile("RTSR 1.1", "1.1", "RTSR", "RTSR", reg, -1, ohne);
    zeile("RTSR 2.0", "2.0", "RTSR", "RTSR", reg, -1, ohne);
    // In 1.0 the letter R marks no mode, so RTSR leaves "absolut" from BZE_ and the fetched
    // address 1. The same text gives "Register" in 1.1 and 2.0.
    zeile("RTSR 1.0 unverändert", "1.0", "RTSR", "RTSR", abs, 1, eins);
    zeile("PUSH unverändert", "2.0", "PUSH", "PUSH", abs, 1, eins);
    zeile("PULL unverändert", "2.0", "PULL", "PULL", abs, 1, eins);
    zeile("fremdes Zeichen", "2.0", "ABCX 5", "ABCX", abs, 1, eins);
    zeile("leere Zelle", "2.0", "", "", abs, 1, eins);
    // With three characters there is no fourth one to take a mode from, so the cell behaves like
    // one with an unknown mark.
    zeile("zu kurz", "2.0", "STO", "STO", abs, 1, eins);
    // The mode letters are accepted in lower case too, while the mnemonic is kept as typed. The
    // instruction lookup is stricter, see sucheBefehl_data.
    zeile("klein read", "2.0", "read", "read", reg, -1, ohne);
    zeile("klein stop", "2.0", "stop", "stop", kein, -1, ohne);
    zeile("klein lda_", "2.0", "lda_ 5", "lda_", abs, 5, QStringLiteral("Adresse/Wert:  5"));
    // The operand is everything after the fourth character, so no blank is needed in between:
    // "LDA_10" splits into "LDA_" and "10".
    zeile("Operand ohne Blank", "2.0", "LDA_10", "LDA_", abs, 10,
        QStringLiteral("Adresse/Wert:  10"));
    // Leading blanks and a plus sign are part of a valid number. A trailing blank is not, as
    // operandFehler_data shows.
    zeile("Operand mit Vorzeichen", "2.0", "LDA_   +7", "LDA_", abs, 7,
        QStringLiteral("Adresse/Wert:  7"));
    // A dollar sign introduces a hexadecimal number, so $0A is decoded and displayed as 10.
    zeile("Operand hexadezimal", "2.0", "LDA_ $0A", "LDA_", abs, 10,
        QStringLiteral("Adresse/Wert:  10"));
}

void TstZyklus::dekodieren()
{
    QFETCH(QString, version);
    QFETCH(QString, befehl);
    QFETCH(QString, erwBefehl);
    QFETCH(QString, modus);
    QFETCH(int, wert);
    QFETCH(QString, wertZeile);

    Maschine m(version);
    // The empty cell is written as the bare address "001", without the separating blank.
    m.schreibe({ QStringLiteral("000 BZE_ 9"),
        befehl.isEmpty() ? QStringLiteral("001") : QStringLiteral("001 ") + befehl });
    // Running BZE_ 9 to its end leaves "absolut" and 9 behind. The zero flag is 0 after Start, so
    // there is no jump and the next fetch reads cell 1.
    m.befehle(1);
    QCOMPARE(testhilfe::Dekodiert(*m.w).Adressierung, QStringLiteral("absolut"));
    QCOMPARE(testhilfe::Dekodiert(*m.w).AdresseWert, 9);

    m.schritte(1);
    QCOMPARE(m.w->Steuerwerk->EdBefehlsregister->text(), befehl);
    // The 9 has already given way to the fetch's address 1. Rows expecting 1 after the decode
    // therefore rely on the fetch, not on the instruction before.
    QCOMPARE(testhilfe::Dekodiert(*m.w).AdresseWert, 1);
    // Taken after the fetch, which does change registers, so that the comparison at the end covers
    // the decode alone.
    const QStringList vorher = m.register_();

    m.schritte(1);
    QCOMPARE(m.w->BtZyklus->text(), Ausfuehren);
    QCOMPARE(testhilfe::Dekodiert(*m.w).Befehl, erwBefehl);
    QCOMPARE(testhilfe::Dekodiert(*m.w).Adressierung, modus);
    QCOMPARE(testhilfe::Dekodiert(*m.w).AdresseWert, wert);
    QCOMPARE(m.anzeige(),
        QStringLiteral("Befehl:  ") + erwBefehl + QStringLiteral("\nAdressierung:  ") + modus
            + u'\n' + wertZeile);
    // The decode changes no register of any unit.
    QCOMPARE(m.register_(), vorher);
}

// An operand that is no number: the decode has already set the caption, the mnemonic and the
// mode word; the operand is still the fetch's address, and the display stays empty.
void TstZyklus::operandFehler_data()
{
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("erwBefehl");
    QTest::addColumn<QString>("modus");
    QTest::addColumn<QString>("meldung");

    QTest::newRow("LDA_ ohne Operand")
        << QStringLiteral("LDA_") << QStringLiteral("LDA_") << QStringLiteral("absolut")
        << QStringLiteral("'' ist kein gültiger Integerwert.");
    // The message quotes the text after the fourth character unchanged, with its blanks: "STO_ 10
    // " yields ' 10 '.
    QTest::newRow("Blank am Ende")
        << QStringLiteral("STO_ 10 ") << QStringLiteral("STO_") << QStringLiteral("absolut")
        << QStringLiteral("' 10 ' ist kein gültiger Integerwert.");
    QTest::newRow("Buchstabe") << QStringLiteral("LDA# x") << QStringLiteral("LDA#")
                               << QStringLiteral("unmittelbar")
                               << QStringLiteral("' x' ist kein gültiger Integerwert.");
}

void TstZyklus::operandFehler()
{
    QFETCH(QString, befehl);
    QFETCH(QString, erwBefehl);
    QFETCH(QString, modus);
    QFETCH(QString, meldung);

    Maschine m(QStringLiteral("2.0"));
    // NOOP leaves the mode "keine", which differs from each mode expected in the table, so a match
    // proves that the failing decode wrote the mode itself.
    m.schreibe({ QStringLiteral("000 NOOP"), QStringLiteral("001 ") + befehl });
    m.befehle(1);
    QCOMPARE(testhilfe::Dekodiert(*m.w).Adressierung, QStringLiteral("keine"));
    m.schritte(1);

    // The expected error box has to be announced before the step that raises it; the report is
    // examined afterwards.
    const auto bericht = testhilfe::erwarteBericht();
    m.schritte(1);
    pruefeBericht(*bericht, meldung);
    QCOMPARE(m.w->BtZyklus->text(), Ausfuehren);
    QCOMPARE(testhilfe::Dekodiert(*m.w).Befehl, erwBefehl);
    QCOMPARE(testhilfe::Dekodiert(*m.w).Adressierung, modus);
    QCOMPARE(testhilfe::Dekodiert(*m.w).AdresseWert, 1);
    QCOMPARE(m.anzeige(), QString());
}

// After the failed decode the execute step runs with the fetch's address as the operand.
void TstZyklus::fehlgeschlagenerOperandWirdAusgefuehrt()
{
    Maschine m(QStringLiteral("2.0"));
    // The jump moves the faulty instruction to cell 15, so that its address is a value nothing
    // else in the program produces.
    m.schreibe({ QStringLiteral("000 JMP_ 14"), QStringLiteral("014 NOOP"),
        QStringLiteral("015 LDA# x") });
    m.befehle(2);
    // NOOP has set the operand to -1, so the 15 found later can only stem from the fetch of cell
    // 15.
    QCOMPARE(testhilfe::Dekodiert(*m.w).AdresseWert, -1);

    const auto bericht = testhilfe::erwarteBericht();
    m.schritte(2);
    pruefeBericht(*bericht, QStringLiteral("' x' ist kein gültiger Integerwert."));
    // LDA# takes the operand as its value, and that is still 15 because the text " x" gave no
    // number. The cycle then goes on normally, with the counter at 016.
    m.schritte(1);
    QCOMPARE(m.w->Rechenwerk->EdAkku->text(), QStringLiteral("15"));
    QCOMPARE(m.w->BtZyklus->text(), Holen);
    QCOMPARE(m.w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("016"));
}

// Before the first Start the counter is empty, so the fetch fails right after setting the
// caption. A step then comes only from the clock (2.0) or from a step button enabled by hand
// (1.0, which has no clock); both go through the window's guard.
void TstZyklus::holenOhneZaehler_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("1.0 Schrittknopf") << QStringLiteral("1.0");
    QTest::newRow("2.0 Takt") << QStringLiteral("2.0");
}

void TstZyklus::holenOhneZaehler()
{
    QFETCH(QString, version);
    // The second argument keeps the machine from being started, so the registers are still empty
    // instead of holding their reset texts.
    Maschine m(version, false);
    const QStringList vorher = m.register_();
    QVERIFY(vorher.join(QString()).isEmpty());
    auto schritt = [&] {
        // With a clock, its handler is called directly, so the test does not wait for a timer.
        // Without one, the button must be enabled first, because click() does nothing on a
        // disabled button.
        if (m.w->TiTakt) {
            m.w->TiTaktTimer();
        } else {
            m.w->BtZyklus->setEnabled(true);
            m.w->BtZyklus->click();
        }
    };

    const auto bericht = testhilfe::erwarteBericht();
    schritt();
    pruefeBericht(*bericht, QStringLiteral("'' ist kein gültiger Integerwert."));
    // The caption has already moved on although the fetch failed, which is why the next step
    // decodes instead of trying the fetch again.
    QCOMPARE(m.w->BtZyklus->text(), Dekodieren);
    QCOMPARE(testhilfe::Dekodiert(*m.w).AdresseWert, 0);
    QCOMPARE(m.register_(), vorher);
    QCOMPARE(m.anzeige(), QString());

    // The next step decodes whatever the instruction register holds: nothing.
    schritt();
    QCOMPARE(m.w->BtZyklus->text(), Ausfuehren);
    QCOMPARE(testhilfe::Dekodiert(*m.w).Befehl, QString());
    // No decode has set a mode yet, so that line stays blank, and the value is still 0. An empty
    // instruction is displayed without an error.
    QCOMPARE(m.anzeige(), QStringLiteral("Befehl:  \nAdressierung:  \nAdresse/Wert:  0"));
}

// A program without STOP runs on through the empty cells and past the end of the listing.
void TstZyklus::laufUeberDasEnde()
{
    Maschine m(QStringLiteral("2.0"));
    // LDA# 4 in cell 21 leaves the counter at 022, and its 4 in the accumulator shows later that
    // the empty cells change nothing.
    m.schreibe({ QStringLiteral("000 JMP_ 21"), QStringLiteral("021 LDA# 4") });
    m.befehle(2);
    // Each round is one whole instruction: fetch, decode, execute. The addresses are 22, 23 and
    // 24, so the counter ends at 025.
    for (int i = 0; i < 3; ++i) {
        m.schritte(1);
        QCOMPARE(m.w->Speicherwerk->EdAdressregister->text(), uxa::Dreistellig(22 + i));
        QCOMPARE(m.w->Speicherwerk->EdDatenregister->text(), QString());
        QCOMPARE(m.w->Steuerwerk->EdBefehlsregister->text(), QString());
        m.schritte(1);
        QCOMPARE(testhilfe::Dekodiert(*m.w).Befehl, QString());
        QCOMPARE(testhilfe::Dekodiert(*m.w).AdresseWert, 22 + i);
        m.schritte(1);
    }
    QCOMPARE(m.w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("025"));
    QCOMPARE(m.w->Rechenwerk->EdAkku->text(), QStringLiteral("4"));
    QCOMPARE(m.w->BtZyklus->text(), Holen);
    QVERIFY(m.w->BtZyklus->isEnabled());
}

// The counter wraps from 255 to 000 as part of the fetch, before cell 255 is decoded or executed.
void TstZyklus::zaehlerUmbruch()
{
    Maschine m(QStringLiteral("2.0"));
    m.schreibe({ QStringLiteral("000 JMP_ 255") });
    m.befehle(1);
    m.schritte(1);
    QCOMPARE(m.w->Speicherwerk->EdAdressregister->text(), QStringLiteral("255"));
    QCOMPARE(m.w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("000"));
    // Decode and execute finish cell 255, and the third step is the fetch from the wrapped
    // address. It finds the jump in cell 0 again and sets the counter to 001.
    m.schritte(3);
    QCOMPARE(m.w->Speicherwerk->EdAdressregister->text(), QStringLiteral("000"));
    QCOMPARE(m.w->Steuerwerk->EdBefehlsregister->text(), QStringLiteral("JMP_ 255"));
    QCOMPARE(m.w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("001"));
}

// The fetch reads the listing as it stands, also a line the user has just typed over.
void TstZyklus::bearbeiteteZeile()
{
    Maschine m(QStringLiteral("2.0"));
    m.schreibe({ QStringLiteral("000 NOOP") });
    m.befehle(1);

    // Block numbers start at 0, so block 1 is the line of cell 1. Selecting up to the end of the
    // block makes insertText replace that line without adding another.
    QTextCursor c(m.w->Speicherwerk->MemSpeicher->document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(QStringLiteral("001 LDA# 42"));

    m.schritte(1);
    // The register receives the cell's content without the leading address "001".
    QCOMPARE(m.w->Speicherwerk->EdDatenregister->text(), QStringLiteral("LDA# 42"));
    QCOMPARE(m.w->Steuerwerk->EdBefehlsregister->text(), QStringLiteral("LDA# 42"));
    m.schritte(2);
    QCOMPARE(m.w->Rechenwerk->EdAkku->text(), QStringLiteral("42"));
}

// The addressing mode of a mnemonic's fourth character, and the instruction of a mnemonic,
// in each edition.
void TstZyklus::modusFuer_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QChar>("viertes");
    // The modes are passed as int so that -1 can stand for an empty result next to the enum
    // values.
    QTest::addColumn<int>("modus"); // -1: no mode

    const int absolut = int(Modus::Absolut);
    const int unmittelbar = int(Modus::Unmittelbar);
    const int reg = int(Modus::Register);
    const int keine = int(Modus::Keine);

    for (const char* v : { "1.0", "1.1", "2.0" }) {
        const QString version = QString::fromLatin1(v);
        auto zeile = [&](const char* was, QChar c, int modus) {
            // The edition is part of the row name because the same characters are listed once per
            // edition.
            QTest::addRow("%s %s", v, was) << version << c << modus;
        };
        // The letter R, in either case, marks the register mode from 1.1 on; the other marks mean
        // the same in each edition.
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
        // H and L are the last letters of PUSH and PULL, which is why the decode leaves the mode
        // unchanged for these two.
        zeile("H", u'H', -1);
        zeile("L", u'L', -1);
        zeile("Blank", u' ', -1);
        zeile("Ziffer", u'1', -1);
    }
}

void TstZyklus::modusFuer()
{
    QFETCH(QString, version);
    QFETCH(QChar, viertes);
    QFETCH(int, modus);

    // The edition's difference enters through its set of register letters, so the lookup needs
    // neither a window nor a version number.
    const std::optional<Modus> m
        = uxa::modusFuer(viertes, testhilfe::editionAus(version).registerBuchstaben);
    QCOMPARE(m.has_value() ? int(*m) : -1, modus);
}

void TstZyklus::sucheBefehl_data()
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
        // The jump on a negative result is called BNE_ in 1.0 and BMI_ from 1.1 on. Each edition
        // knows just one of the two names.
        zeile("BNE_", v10 ? negativ : -1);
        zeile("BMI_", v10 ? -1 : negativ);
        zeile("JSR_", v20 ? int(Befehlsart::Jsr) : -1);
        // A mode and an instruction are separate matters: 1.1 decodes RTSR as "Register", yet its
        // instruction set has no such entry.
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

void TstZyklus::sucheBefehl()
{
    QFETCH(QString, version);
    QFETCH(QString, befehl);
    QFETCH(int, art);

    // The search runs on the instruction set of the edition, so one mnemonic can give a different
    // result for each version.
    const std::optional<Befehlsart> a
        = uxa::sucheBefehl(testhilfe::editionAus(version).befehlssatz, befehl);
    QCOMPARE(a.has_value() ? int(*a) : -1, art);
}

// Supplies main() with the application object that the widgets need, and runs the slots of the
// class.
QTEST_MAIN(TstZyklus)
#include "tst_zyklus.moc"
