// SPDX-License-Identifier: GPL-3.0-or-later
// The execute step on the real window: whole programs, the effect of each mnemonic in each edition,
// and every way an instruction can fail, shown through the real error report.

#include "Testhilfe.h"

#include "units/Werkbilder.h"

#include <QPlainTextEdit>
#include <QScrollBar>

using testhilfe::Maschine;
using testhilfe::pruefeBericht;
using uxa::Edition;
using uxa::TFrmMain;

using testhilfe::Ausfuehren;
using testhilfe::Dekodieren;
using testhilfe::Holen;

// The tests drive the window through testhilfe::Maschine. schreibe() lays lines over the initial
// listing, schritte() runs single phases and befehle() whole instructions of three phases: fetch,
// decode, execute. pruefe() compares entries of the form "name=value" with what the window shows.
// Expected dialogs are arranged before the step that opens them, and each test and data row builds
// its own machine, so registers and flags start from the same state.
class TstAusfuehren : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    // Runs after each test and each data row, so a finding of the guard belongs to the one that
    // just ended.
    void cleanup() { m_dialogwache.pruefe(); }

    void typischerWeg();
    void programmA();
    void readMitOperand_data();
    void readMitOperand();
    void wirkung_data();
    void wirkung();
    void stoOhneZeile();
    void fehler_data();
    void fehler();
};

// Edition 2.0 with its initial program: input 5, three calls of the subroutine at 015, each
// adding 1 to cell 010 and returning through cell 022, then the output 8 and the stop.
void TstAusfuehren::typischerWeg()
{
    Maschine m(QStringLiteral("2.0"));
    m.pruefe({ QStringLiteral("BZ=000"), QStringLiteral("BR=???"), QStringLiteral("AR=???"),
        QStringLiteral("DR=???"), QStringLiteral("Operand=???"), QStringLiteral("Akku=???"),
        QStringLiteral("Op= =0"), QStringLiteral("Z=0"), QStringLiteral("N=0"),
        QStringLiteral("ER=0"), QStringLiteral("Aus=0"), QStringLiteral("Zyklus=") + Holen,
        QStringLiteral("ZyklusAn=ja"), QStringLiteral("Modus=Rechner Stop") });

    // The fetch already advances the counter to 001. This is why a later JSR_ can save the counter
    // as it stands as its return address.
    m.schritte(1);
    m.pruefe({ QStringLiteral("AR=000"), QStringLiteral("DR=READ"), QStringLiteral("BR=READ"),
        QStringLiteral("BZ=001"), QStringLiteral("Zyklus=") + Dekodieren });
    m.schritte(1);
    QCOMPARE(m.w->MemDekodierung->toPlainText(),
        QStringLiteral("Befehl:  READ\nAdressierung:  Register\nAdresse/Wert:   ---"));
    m.pruefe({ QStringLiteral("Zyklus=") + Ausfuehren });
    // Arranged first, because the dialog opens inside the execute step.
    testhilfe::beantworteEingabe(QStringLiteral("5"));
    m.schritte(1);
    m.pruefe(
        { QStringLiteral("ER=5"), QStringLiteral("Akku=5"), QStringLiteral("Zyklus=") + Holen });

    m.befehle(1); // STO_ 10
    m.pruefe({ QStringLiteral("Zeile10=010 5") });
    // JSR_ stands in cell 2 and its fetch has moved the counter to 3. So cell 22 receives 3, and
    // the counter is then set to 15.
    m.befehle(1); // JSR_ 15
    m.pruefe({ QStringLiteral("AR=022"), QStringLiteral("DR=3"), QStringLiteral("Zeile22=022 3"),
        QStringLiteral("BZ=015"), QStringLiteral("Datum=3") });
    // The subroutine makes 5 + 1 = 6 in cell 10, and RTSR takes the 3 from cell 22 back into the
    // counter.
    m.befehle(4); // LDA# 1, ADD_ 10, STO_ 10, RTSR
    m.pruefe({ QStringLiteral("Zeile10=010 6"), QStringLiteral("BZ=003"), QStringLiteral("AR=022"),
        QStringLiteral("DR=3") });
    // Each call is five instructions, JSR_ and the four of the subroutine, so two calls are ten.
    // Cell 10 goes from 6 to 8, and the last call, in cell 4, leaves 5 in cell 22.
    m.befehle(10); // the second and third call
    m.pruefe({ QStringLiteral("Zeile10=010 8"), QStringLiteral("Zeile22=022 5"),
        QStringLiteral("BZ=005") });
    // These are cells 5 to 9. The fetch of STOP has moved the counter to 010 before the machine
    // stops, and the stop leaves the step button disabled and the clock at 0.
    m.befehle(5); // NOOP, NOOP, LDA_ 10, WRIT, STOP
    m.pruefe({ QStringLiteral("Aus=8"), QStringLiteral("Akku=8"), QStringLiteral("BZ=010"),
        QStringLiteral("Modus=Rechner Start"), QStringLiteral("ZyklusAn=nein"),
        QStringLiteral("Zyklus=") + Holen, QStringLiteral("Takt=0") });
}

// Edition 1.0's program A: the input is shown, stored, 2 is added, and the sum shown and
// stored twice.
void TstAusfuehren::programmA()
{
    Maschine m(QStringLiteral("1.0"));
    testhilfe::beantworteEingabe(QStringLiteral("5"));
    m.befehle(2); // READ, WRIT
    m.pruefe({ QStringLiteral("ER=5"), QStringLiteral("Aus=5") });
    // The remaining seven instructions up to the stop. The operand register ends at 5, so the
    // stored input was the operand and the 2 was in the accumulator: 2 + 5 = 7.
    m.befehle(7);
    m.pruefe(
        { QStringLiteral("Aus=7"), QStringLiteral("Zeile9=009 5"), QStringLiteral("Zeile10=010 7"),
            QStringLiteral("Zeile11=011 7"), QStringLiteral("Op=  +"), QStringLiteral("Operand=5"),
            QStringLiteral("Modus=Rechner Start"), QStringLiteral("ZyklusAn=nein"),
            QStringLiteral("Zyklus=") + Holen, QStringLiteral("Takt=keiner") });
}

// "READ" takes its value from the dialog whatever follows the mnemonic; the range in the
// prompt is not enforced.
void TstAusfuehren::readMitOperand_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("1.0") << QStringLiteral("1.0");
    QTest::newRow("2.0") << QStringLiteral("2.0");
}

void TstAusfuehren::readMitOperand()
{
    QFETCH(QString, version);
    Maschine m(version);
    m.schreibe({ QStringLiteral("000 READ 7") });
    // The leading blank tells text from number: the input register keeps " 300" as typed, while
    // the accumulator holds 300. AR stays 000, so the 7 behind READ is not taken as an address.
    testhilfe::beantworteEingabe(QStringLiteral(" 300"));
    m.befehle(1);
    m.pruefe({ QStringLiteral("ER= 300"), QStringLiteral("Akku=300"), QStringLiteral("Z=0"),
        QStringLiteral("BZ=001"), QStringLiteral("AR=000") });
}

// Each row writes its lines over the initial listing, starts at cell 0 and runs the given
// number of whole instructions. Cells 19 and 20 serve as data in every edition.
void TstAusfuehren::wirkung_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<int>("befehle");
    QTest::addColumn<QStringList>("erwartet");

    // Takes the names as plain literals to keep the table readable; the version goes through UTF-8
    // into the QString column.
    auto zeile = [](const char* name, const char* version, const QStringList& zeilen, int befehle,
                     const QStringList& erwartet) {
        QTest::newRow(name) << QString::fromUtf8(version) << zeilen << befehle << erwartet;
    };
    using L = QStringList;
    // The usual operand M = 7. Against it an accumulator of 5 is less, 7 equal and 9 greater,
    // which gives the three flag states for the compares and branches below.
    const QString v = QStringLiteral("020 7");
    // Loads and stores; loads leave the flags alone.
    zeile("NOOP", "2.0", L { "000 NOOP" }, 1,
        L { "Akku=???", "BZ=001", "AR=000", "DR=NOOP", "Datum=", "Modus=Rechner Stop",
            "ZyklusAn=ja" });
    zeile("LDA#", "2.0", L { "000 LDA# -3" }, 1, L { "Akku=-3", "N=0", "Z=0", "AR=000", "Datum=" });
    zeile("LDA_", "2.0", L { "000 LDA_ 20", "020 42" }, 1,
        L { "Akku=42", "AR=020", "DR=42", "Datum=42", "Z=0", "N=0" });
    // A store shows its value in DR but leaves Datum empty. JSR_ also writes a cell, yet shows the
    // value in both.
    zeile("STO_", "2.0", L { "000 LDA# 7", "001 STO_ 10" }, 2,
        L { "Zeile10=010 7", "AR=010", "DR=7", "Datum=", "Akku=7" });
    zeile("STO_ negativ", "1.0", L { "000 LDA# -5", "001 STO_ 10" }, 2,
        L { "Zeile10=010 -5", "DR=-5" });
    zeile("WRIT", "1.1", L { "000 LDA# 9", "001 WRIT" }, 2, L { "Aus=9", "Akku=9", "AR=001" });
    // Arithmetic: the operand register shows M, the display the operation, the flags the
    // result.
    zeile("ADD_", "2.0", L { "000 LDA# 5", "001 ADD_ 20", "020 3" }, 2,
        L { "Akku=8", "Operand=3", "Op=  +", "Z=0", "N=0", "AR=020", "DR=3", "Datum=3" });
    // 5 - 7 = -2 sets N. Only arithmetic and compares do this; the LDA# -3 above left N at 0.
    zeile("SUB_ negativ", "2.0", L { "000 LDA# 5", "001 SUB_ 20", v }, 2,
        L { "Akku=-2", "Operand=7", "Op=  -", "Z=0", "N=1" });
    zeile(
        "SUB_ null", "1.0", L { "000 LDA# 7", "001 SUB_ 20", v }, 2, L { "Akku=0", "Z=1", "N=0" });
    zeile("MUL_", "2.0", L { "000 LDA# 6", "001 MUL_ 20", v }, 2,
        L { "Akku=42", "Op=  *", "Operand=7" });
    // The division truncates: 15 / 7 gives 2, and the MOD_ row below gets the remainder 1.
    zeile("DIV_", "2.0", L { "000 LDA# 15", "001 DIV_ 20", v }, 2, L { "Akku=2", "Op=  /" });
    zeile("MOD_", "2.0", L { "000 LDA# 15", "001 MOD_ 20", v }, 2, L { "Akku=1", "Op= mod" });
    // A compare subtracts like SUB_ and sets the flags from 5 - 7 = -2, but the accumulator keeps
    // its 5.
    zeile("CMP_ kleiner", "2.0", L { "000 LDA# 5", "001 CMP_ 20", v }, 2,
        L { "Akku=5", "Operand=7", "Op=  -", "Z=0", "N=1", "AR=020", "DR=7" });
    zeile("CMP_ gleich", "2.0", L { "000 LDA# 7", "001 CMP_ 20", v }, 2,
        L { "Akku=7", "Z=1", "N=0" });
    // Jumps change nothing but the counter; a target is not reduced modulo 256.
    zeile("JMP_", "2.0", L { "000 JMP_ 7" }, 1, L { "BZ=007", "AR=000", "Akku=???" });
    // Reduced modulo 256, the target would be 44.
    zeile("JMP_ 300", "2.0", L { "000 JMP_ 300" }, 1, L { "BZ=300" });
    // After the start both flags are 0. BZE_ therefore falls through to 001, while BPL_ in the
    // next row jumps.
    zeile("BZE_ nach Start", "2.0", L { "000 BZE_ 12" }, 1, L { "BZ=001" });
    zeile("BPL_ nach Start", "2.0", L { "000 BPL_ 12" }, 1, L { "BZ=012" });
    // The accumulator is 0 but Z is not set, so the branch in cell 1 falls through to 002.
    zeile(
        "LDA# 0 setzt kein Nullflag", "2.0", L { "000 LDA# 0", "001 BZE_ 12" }, 2, L { "BZ=002" });
    // The compare sets Z with 7 - 7 = 0. Loading 5 afterwards does not clear it, so the jump to 12
    // still happens.
    zeile("Flags überdauern das Laden", "2.0",
        L { "000 LDA# 7", "001 CMP_ 20", "002 LDA# 5", "003 BZE_ 12", v }, 4,
        L { "BZ=012", "Akku=5" });
    zeile(
        "BZE_ null", "2.0", L { "000 LDA# 7", "001 CMP_ 20", "002 BZE_ 12", v }, 3, L { "BZ=012" });
    zeile("BZE_ negativ", "2.0", L { "000 LDA# 5", "001 CMP_ 20", "002 BZE_ 12", v }, 3,
        L { "BZ=003" });
    zeile("BPL_ positiv", "2.0", L { "000 LDA# 9", "001 CMP_ 20", "002 BPL_ 12", v }, 3,
        L { "BZ=012" });
    // Equal values give Z=1 and N=0, and the jump is not taken: BPL_ needs both flags at 0, not
    // just N.
    zeile(
        "BPL_ null", "2.0", L { "000 LDA# 7", "001 CMP_ 20", "002 BPL_ 12", v }, 3, L { "BZ=003" });
    zeile("BPL_ negativ", "2.0", L { "000 LDA# 5", "001 CMP_ 20", "002 BPL_ 12", v }, 3,
        L { "BZ=003" });
    zeile("BMI_ negativ", "2.0", L { "000 LDA# 5", "001 CMP_ 20", "002 BMI_ 12", v }, 3,
        L { "BZ=012" });
    zeile("BMI_ positiv", "2.0", L { "000 LDA# 9", "001 CMP_ 20", "002 BMI_ 12", v }, 3,
        L { "BZ=003" });
    // The branch on the negative flag is "BNE_" in 1.0 and "BMI_" later.
    zeile("1.0 BNE_ negativ", "1.0", L { "000 LDA# 5", "001 CMP_ 20", "002 BNE_ 12", v }, 3,
        L { "BZ=012" });
    zeile("1.0 BNE_ positiv", "1.0", L { "000 LDA# 9", "001 CMP_ 20", "002 BNE_ 12", v }, 3,
        L { "BZ=003" });
    // An unknown mnemonic passes through the cycle without effect: the flags would allow the jump,
    // but the counter simply goes on to 003.
    zeile("1.0 BMI_ unbekannt", "1.0", L { "000 LDA# 5", "001 CMP_ 20", "002 BMI_ 12", v }, 3,
        L { "BZ=003" });
    zeile("1.1 BMI_ negativ", "1.1", L { "000 LDA# 5", "001 CMP_ 20", "002 BMI_ 12", v }, 3,
        L { "BZ=012" });
    zeile("1.1 BNE_ unbekannt", "1.1", L { "000 LDA# 5", "001 CMP_ 20", "002 BNE_ 12", v }, 3,
        L { "BZ=003" });
    zeile("2.0 BNE_ unbekannt", "2.0", L { "000 LDA# 5", "001 CMP_ 20", "002 BNE_ 12", v }, 3,
        L { "BZ=003" });
    // Subroutines through the one return cell 22.
    zeile("JSR_", "2.0", L { "000 NOOP", "001 JSR_ 10" }, 2,
        L { "BZ=010", "Zeile22=022 2", "AR=022", "DR=2", "Datum=2", "Akku=???" });
    zeile("JSR_ und RTSR", "2.0", L { "000 JSR_ 5", "005 RTSR" }, 2,
        L { "BZ=001", "AR=022", "DR=1", "Datum=1", "Zeile22=022 1" });
    // RTSR uses whatever number cell 22 holds, here 17 written by hand, without any JSR_ before
    // it.
    zeile("RTSR liest Zelle 22", "2.0", L { "000 RTSR", "022 17" }, 1,
        L { "BZ=017", "AR=022", "DR=17" });
    // The first call saves 1, the second, from cell 5, overwrites it with 6. RTSR then goes to 6,
    // and the way back to cell 1 is lost.
    zeile("zweiter JSR_ überschreibt", "2.0", L { "000 JSR_ 5", "005 JSR_ 8", "008 RTSR" }, 3,
        L { "BZ=006", "Zeile22=022 6" });
    // DR still shows the fetched text and AR the fetch address, which proves that cell 22 was not
    // touched.
    zeile("1.0 JSR_ unbekannt", "1.0", L { "000 JSR_ 10" }, 1,
        L { "BZ=001", "AR=000", "DR=JSR_ 10", "Datum=" });
    zeile("1.1 JSR_ unbekannt", "1.1", L { "000 JSR_ 10" }, 1, L { "BZ=001", "AR=000", "Datum=" });
    zeile("1.0 RTSR unbekannt", "1.0", L { "000 RTSR" }, 1, L { "BZ=001", "AR=000", "DR=RTSR" });
    zeile("1.1 RTSR unbekannt", "1.1", L { "000 RTSR" }, 1, L { "BZ=001", "AR=000", "DR=RTSR" });
    // PUSH stores the accumulator in cell 22 like "STO_ 22"; PULL loads it back like "LDA_ 22".
    zeile("PUSH", "2.0", L { "000 LDA# -4", "001 PUSH" }, 2,
        L { "Zeile22=022 -4", "AR=022", "DR=-4", "Akku=-4", "Datum=", "BZ=002" });
    zeile("PULL", "2.0", L { "000 PULL", "022 9" }, 1,
        L { "Akku=9", "AR=022", "DR=9", "Datum=9", "Z=0" });
    // Cell 22 is a single place and not a stack. It also holds the return address, so a PUSH
    // inside a subroutine replaces what RTSR will read.
    zeile("PUSH und PULL", "2.0", L { "000 LDA# 7", "001 PUSH", "002 LDA# 1", "003 PULL" }, 4,
        L { "Akku=7", "Zeile22=022 7" });
    zeile(
        "1.0 PUSH unbekannt", "1.0", L { "000 LDA# 7", "001 PUSH" }, 2, L { "AR=001", "DR=PUSH" });
    zeile("1.1 PULL unbekannt", "1.1", L { "000 PULL" }, 1, L { "Akku=???", "AR=000", "DR=PULL" });
    // STOP, and exact, case-sensitive matching.
    zeile("STOP", "2.0", L { "000 STOP" }, 1,
        L { "Modus=Rechner Start", "ZyklusAn=nein", QStringLiteral("Zyklus=") + Holen, "BZ=001",
            "Akku=???" });
    // The operand does not matter: STOP still ends the run.
    zeile("STOP mit Operand", "1.0", L { "000 STOP 12" }, 1,
        L { "Modus=Rechner Start", "ZyklusAn=nein", QStringLiteral("Zyklus=") + Holen, "BZ=001" });
    // Lower case is another, unknown mnemonic, so the machine keeps running and only the counter
    // advances.
    zeile("stop", "2.0", L { "000 stop" }, 1, L { "Modus=Rechner Stop", "ZyklusAn=ja", "BZ=001" });
    zeile("Stop", "1.0", L { "000 Stop" }, 1, L { "Modus=Rechner Stop", "ZyklusAn=ja", "BZ=001" });
    zeile("STO", "2.0", L { "000 LDA# 7", "001 STO" }, 2, L { "AR=001", "DR=STO", "Zeile10=010" });
    // Without the underscore this is not the store, even with a valid address behind it: AR stays
    // at the fetch address and cell 10 stays empty.
    zeile("STO mit Operand", "2.0", L { "000 LDA# 7", "001 STO 10" }, 2,
        L { "AR=001", "Zeile10=010" });
    zeile("lda#", "2.0", L { "000 lda# 5" }, 1, L { "Akku=???", "BZ=001" });
}

void TstAusfuehren::wirkung()
{
    QFETCH(QString, version);
    QFETCH(QStringList, zeilen);
    QFETCH(int, befehle);
    QFETCH(QStringList, erwartet);

    Maschine m(version);
    // Written before the first step, so the fetch of cell 0 already sees the row's program.
    m.schreibe(zeilen);
    m.befehle(befehle);
    m.pruefe(erwartet);
    // No instruction leaves the cycle anywhere but before the next fetch.
    m.pruefe({ QStringLiteral("Zyklus=") + Holen });
}

// A store to an address without a line shows address and value but changes no line.
void TstAusfuehren::stoOhneZeile()
{
    Maschine m(QStringLiteral("2.0"));
    m.schreibe({ QStringLiteral("000 LDA# 7"), QStringLiteral("001 STO_ 300") });
    m.befehle(1);
    // Taken after the load and just before the store, so a difference can only come from STO_. The
    // whole text is compared, which would also show a line added for address 300.
    const QString liste = m.w->Speicherwerk->MemSpeicher->toPlainText();
    m.befehle(1);
    m.pruefe({ QStringLiteral("AR=300"), QStringLiteral("DR=7") });
    QCOMPARE(m.w->Speicherwerk->MemSpeicher->toPlainText(), liste);
}

// Every failure of the execute step, once each: the report's text and caption, what the step
// changed before it failed, what it left, and that the program goes on: the next instruction,
// "LDA# 99" in every row, runs normally.
void TstAusfuehren::fehler_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("zeilen");
    // The number of instructions that run without a report before the failing one; 0 means the
    // first one fails. An empty eingabe means that the instruction opens no input dialog.
    QTest::addColumn<int>("vorher");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QStringList>("erwartet");

    using L = QStringList;
    // The backslashes keep two question marks and the quote from being read as a trigraph, which
    // would change the expected text.
    const QString keineZahl = QStringLiteral("'?\?\?' ist kein gültiger Integerwert.");
    // A line with only its address has an empty text, and that is what the conversion to a number
    // then rejects.
    const QString leer = QStringLiteral("'' ist kein gültiger Integerwert.");
    auto zeile = [](const char* name, const char* version, const QStringList& zeilen, int vorher,
                     const QString& eingabe, const QString& meldung, const QStringList& erwartet) {
        QTest::newRow(name) << QString::fromUtf8(version) << zeilen << vorher << eingabe << meldung
                            << erwartet;
    };
    // The input register takes the text before it is converted, so it shows abc while the
    // accumulator is unchanged.
    zeile("READ keine Zahl", "2.0", L { "000 READ", "001 LDA# 99" }, 0, QStringLiteral("abc"),
        QStringLiteral("'abc' ist kein gültiger Integerwert."), L { "ER=abc", "Akku=???" });
    zeile("WRIT nach Start", "2.0", L { "000 WRIT", "001 LDA# 99" }, 0, QString(), keineZahl,
        L { "Aus=0", "AR=000" });
    // The cell is read before its text is converted: AR and DR already belong to cell 12, but the
    // accumulator keeps the 4.
    zeile("LDA_ leere Zelle", "2.0", L { "000 LDA# 4", "001 LDA_ 12", "002 LDA# 99" }, 1, QString(),
        leer, L { "AR=012", "DR=", "Datum=", "Akku=4" });
    // The address register is set before the accumulator is converted. DR still holds the fetched
    // instruction, and cell 10 is not written.
    zeile("STO_ nach Start", "2.0", L { "000 STO_ 10", "001 LDA# 99" }, 0, QString(), keineZahl,
        L { "AR=010", "DR=STO_ 10", "Zeile10=010" });
    // SUB_ leaves operand 2, the minus sign and N=1 from 1 - 2 = -1. MUL_ then fails while
    // converting its operand, so all three and the accumulator stay, and only AR, DR and Datum
    // show the new cell.
    zeile("MUL_ Zelle mit Befehl", "2.0",
        L { "000 LDA# 1", "001 SUB_ 20", "002 MUL_ 19", "003 LDA# 99", "019 READ", "020 2" }, 2,
        QString(), QStringLiteral("'READ' ist kein gültiger Integerwert."),
        L { "AR=019", "DR=READ", "Datum=READ", "Operand=2", "Op=  -", "N=1", "Z=0", "Akku=-1" });
    // Here the operand is a number and is shown together with the operation. The accumulator fails
    // after that, so the flags stay as they were.
    zeile("CMP_ nach Start", "2.0", L { "000 CMP_ 20", "001 LDA# 99", "020 2" }, 0, QString(),
        keineZahl,
        L { "AR=020", "DR=2", "Datum=2", "Operand=2", "Op=  -", "Z=0", "N=0", "Akku=???" });
    // SUB_ sets N=1 and the following load does not clear it. N=1 beside an accumulator of 7 thus
    // proves that the failed division changed neither flags nor result, though its operand and
    // sign are already shown.
    zeile("DIV_ durch Null", "2.0",
        L { "000 LDA# 1", "001 SUB_ 20", "002 LDA# 7", "003 DIV_ 19", "004 LDA# 99", "019 0",
            "020 2" },
        3, QString(), QStringLiteral("Division durch Null."),
        L { "AR=019", "DR=0", "Datum=0", "Operand=0", "Op=  /", "N=1", "Z=0", "Akku=7" });
    zeile("MOD_ durch Null", "1.0",
        L { "000 LDA# 1", "001 SUB_ 20", "002 LDA# 7", "003 MOD_ 19", "004 LDA# 99", "019 0",
            "020 2" },
        3, QString(), QStringLiteral("Division durch Null."),
        L { "Operand=0", "Op= mod", "N=1", "Z=0", "Akku=7" });
    // The quotient would be 2147483648, one more than a signed 32-bit integer can hold.
    zeile("DIV_ Überlauf", "2.0",
        L { "000 LDA# -2147483648", "001 DIV_ 19", "002 LDA# 99", "019 -1" }, 1, QString(),
        QStringLiteral("Integerüberlauf."),
        L { "AR=019", "DR=-1", "Operand=-1", "Op=  /", "Z=0", "N=0", "Akku=-2147483648" });
    // Cell 22 has no value yet. The counter keeps the 001 from the fetch, so the program goes on
    // with the next cell.
    zeile("RTSR ohne JSR_", "2.0", L { "000 RTSR", "001 LDA# 99" }, 0, QString(), leer,
        L { "AR=022", "DR=", "Datum=", "BZ=001" });
    zeile("PUSH nach Start", "2.0", L { "000 PUSH", "001 LDA# 99" }, 0, QString(), keineZahl,
        L { "AR=022", "DR=PUSH", "Zeile22=022" });
    // Fails as LDA_ does on an empty cell: AR and DR have moved to cell 22, and the accumulator
    // keeps the 4.
    zeile("PULL ohne Zahl", "2.0", L { "000 LDA# 4", "001 PULL", "002 LDA# 99" }, 1, QString(),
        leer, L { "AR=022", "DR=", "Datum=", "Akku=4" });
}

void TstAusfuehren::fehler()
{
    QFETCH(QString, version);
    QFETCH(QStringList, zeilen);
    QFETCH(int, vorher);
    QFETCH(QString, eingabe);
    QFETCH(QString, meldung);
    QFETCH(QStringList, erwartet);

    Maschine m(version);
    m.schreibe(zeilen);
    m.befehle(vorher);

    // The input dialog first, where the instruction reads, then the report.
    if (!eingabe.isEmpty())
        testhilfe::beantworteEingabe(eingabe);
    const auto bericht = testhilfe::erwarteBericht();
    // Only fetch and decode. The check of the button below makes sure that the execute step is
    // still to come, so the report belongs to it.
    m.schritte(2);
    QCOMPARE(m.w->BtZyklus->text(), testhilfe::Ausfuehren);
    m.schritte(1);
    pruefeBericht(*bericht, meldung);
    m.pruefe(erwartet);
    // A failure ends the instruction but not the run: the machine stands before the next fetch,
    // the step button stays enabled and the mode is unchanged.
    m.pruefe({ QStringLiteral("Zyklus=") + Holen, QStringLiteral("ZyklusAn=ja"),
        QStringLiteral("Modus=Rechner Stop") });

    // The counter was advanced by the failed instruction's own fetch, so the cell behind it is
    // next. The 99 occurs in no row as an earlier accumulator value, so it can only come from this
    // load.
    m.befehle(1);
    m.pruefe({ QStringLiteral("Akku=99") });
}

QTEST_MAIN(TstAusfuehren)
#include "tst_ausfuehren.moc"
