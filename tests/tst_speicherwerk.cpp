// SPDX-License-Identifier: GPL-3.0-or-later
// The memory unit: its initial listings, the reset, the read and write accesses on the listing as
// it stands, and how the listing behaves for a user who works in it while the machine runs.

#include "Testhilfe.h"

#include "units/Fehler.h"
#include "units/Werkbilder.h"
#include "units/Zahltext.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <climits>
#include <memory>

using namespace uxa;

namespace {

const QStringList ListeB {
    "000 READ",
    "001 STO_ 10",
    "002 JSR_ 15",
    "003 JSR_ 15",
    "004 JSR_ 15",
    "005 NOOP",
    "006 NOOP",
    "007 LDA_ 10",
    "008 WRIT",
    "009 STOP",
    "010",
    "011",
    "012",
    "013",
    "014",
    "015 LDA# 1",
    "016 ADD_ 10",
    "017 STO_ 10",
    "018 RTSR",
    "019",
    "020",
    "021",
    "022",
    "",
};

const QStringList ListeA {
    "000 READ",
    "001 WRIT",
    "002 STO_ 9",
    "003 LDA# 2",
    "004 ADD_ 9",
    "005 STO_ 10",
    "006 WRIT",
    "007 STO_ 11",
    "008 STOP",
    "009",
    "010",
    "011",
    "012",
    "013",
    "014",
    "015",
    "016",
    "017",
    "018",
    "019",
    "020",
    "",
};

// The memory unit of a window of the edition, with its listing at start.
struct Aufbau : testhilfe::Speicherwerkprobe {
    Speicherliste* liste = nullptr;

    explicit Aufbau(const QString& edition)
        : testhilfe::Speicherwerkprobe(edition)
    {
        liste = werk->MemSpeicher;
    }

    QStringList zeilen() const { return liste->toPlainText().split(u'\n'); }

    void lies(std::int32_t adresse)
    {
        werk->SetAdresse(adresse);
        werk->Zugriff(QStringLiteral("lesen"), QString());
    }
    void schreibe(std::int32_t adresse, const QString& daten)
    {
        werk->SetAdresse(adresse);
        werk->Zugriff(QStringLiteral("schreiben"), daten);
    }

    // Types over the text of line i with the keyboard, as a user does.
    void tippeZeile(int i, const QString& text)
    {
        QTextCursor c(liste->document()->findBlockByNumber(i));
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        liste->setTextCursor(c);
        if (c.hasSelection())
            QTest::keyClick(liste, Qt::Key_Delete);
        QTest::keyClicks(liste, text);
    }

    // Sets the user's caret to a column of a line (a place in its text, in UTF-16 units).
    void setzeCaret(int zeile, int spalte)
    {
        QTextCursor c(liste->document());
        c.setPosition(liste->document()->findBlockByNumber(zeile).position() + spalte);
        liste->setTextCursor(c);
    }

    // Whether line i lies wholly inside the visible part of the listing.
    bool sichtbar(int i) const
    {
        const QRect r = liste->cursorRect(QTextCursor(liste->document()->findBlockByNumber(i)));
        return liste->viewport()->rect().contains(r);
    }
};

} // namespace

class TstSpeicherwerk : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    void cleanup() { m_dialogwache.pruefe(); }

    void anfangsliste_data();
    void anfangsliste();
    void resetLaesstListeStehen();
    void lesen_data();
    void lesen();
    void lesenBenutzerzeile_data();
    void lesenBenutzerzeile();
    void schreiben_data();
    void schreiben();
    void schreibenFuelltSchlusszeile_data();
    void schreibenFuelltSchlusszeile();
    void langeZeileBleibtEineZeile();
    void unbekannterBefehl_data();
    void unbekannterBefehl();
    void ungueltigeAdresse_data();
    void ungueltigeAdresse();
    void zugriffMarkiertUndZeigtZeile_data();
    void zugriffMarkiertUndZeigtZeile();
    void maschineSchreibtNichtInsRueckgaengig();
    void benutzerEditGiltBeimNaechstenZugriff();
    void wieMitFormung_data();
    void wieMitFormung();
    void formungFolgtDemText();
};

void TstSpeicherwerk::anfangsliste_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("2.0 Programm B") << "2.0" << ListeB;
    QTest::newRow("1.0/1.1 Programm A") << "1.0" << ListeA;
}

void TstSpeicherwerk::anfangsliste()
{
    QFETCH(QString, edition);
    QFETCH(QStringList, erwartet);
    Aufbau a(edition);

    QCOMPARE(a.zeilen(), erwartet);
    QCOMPARE(a.liste->zeilenzahl(), erwartet.size());
    for (int i = 0; i < erwartet.size(); ++i)
        QCOMPARE(a.liste->zeile(i), erwartet[i]);
    // Both registers stay empty until the first reset; nothing is marked yet.
    QCOMPARE(a.werk->EdAdressregister->text(), QString());
    QCOMPARE(a.werk->GetDaten(), QString());
    QCOMPARE(a.liste->markierteZeile(), -1);
    QVERIFY(!a.liste->isReadOnly());
    QVERIFY(!a.werk->EdDatenregister->isReadOnly());
    QVERIFY(!a.werk->EdAdressregister->isReadOnly());
}

void TstSpeicherwerk::resetLaesstListeStehen()
{
    Aufbau a("2.0");
    a.schreibe(10, "12");
    a.tippeZeile(11, "011 7");
    const QString vorher = a.liste->toPlainText();

    a.werk->Reset();
    QCOMPARE(a.werk->EdAdressregister->text(), QString("???"));
    QCOMPARE(a.werk->GetDaten(), QString("???"));
    // A reset neither clears the listing nor brings the initial program back.
    QCOMPARE(a.liste->toPlainText(), vorher);
    QCOMPARE(a.liste->zeile(10), QString("010 12"));
    QCOMPARE(a.liste->zeile(11), QString("011 7"));
}

void TstSpeicherwerk::lesen_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("adresstext");
    QTest::addColumn<QString>("erwartet");

    QTest::newRow("2.0 000 Befehl ohne Operand") << "2.0"
                                                 << "000"
                                                 << "READ";
    QTest::newRow("2.0 015 Befehl mit Operand") << "2.0"
                                                << "015"
                                                << "LDA# 1";
    QTest::newRow("2.0 010 leere Zelle") << "2.0"
                                         << "010"
                                         << "";
    QTest::newRow("2.0 022 letzte Zelle") << "2.0"
                                          << "022"
                                          << "";
    QTest::newRow("2.0 023 leere Schlusszeile") << "2.0"
                                                << "023"
                                                << "";
    QTest::newRow("2.0 024 hinter dem Ende") << "2.0"
                                             << "024"
                                             << "";
    QTest::newRow("2.0 -001") << "2.0"
                              << "-001"
                              << "";
    QTest::newRow("2.0 099") << "2.0"
                             << "099"
                             << "";
    QTest::newRow("2.0 groesste Adresse") << "2.0"
                                          << "2147483647"
                                          << "";
    QTest::newRow("2.0 kleinste Adresse") << "2.0"
                                          << "-2147483648"
                                          << "";
    QTest::newRow("2.0 hexadezimal $0F") << "2.0"
                                         << "$0F"
                                         << "LDA# 1";
    QTest::newRow("2.0 fuehrende Blanks") << "2.0"
                                          << "  7"
                                          << "LDA_ 10";
    QTest::newRow("1.0 003") << "1.0"
                             << "003"
                             << "LDA# 2";
    QTest::newRow("1.0 008") << "1.0"
                             << "008"
                             << "STOP";
    QTest::newRow("1.0 021 leere Schlusszeile") << "1.0"
                                                << "021"
                                                << "";
    QTest::newRow("1.0 022 hinter dem Ende") << "1.0"
                                             << "022"
                                             << "";
}

void TstSpeicherwerk::lesen()
{
    QFETCH(QString, edition);
    QFETCH(QString, adresstext);
    QFETCH(QString, erwartet);
    Aufbau a(edition);
    const QString vorher = a.liste->toPlainText();
    // Something else stands in the data register, so an empty result must empty it.
    a.werk->EdDatenregister->setText("alt");
    a.werk->EdAdressregister->setText(adresstext);

    a.werk->Zugriff("lesen", "wird nicht geschrieben");
    QCOMPARE(a.werk->GetDaten(), erwartet);
    QCOMPARE(a.werk->EdAdressregister->text(), adresstext);
    QCOMPARE(a.liste->toPlainText(), vorher);
}

void TstSpeicherwerk::lesenBenutzerzeile_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("erwartet");

    QTest::newRow("kurze Adresse") << "5 LDA# 1"
                                   << "A# 1";
    QTest::newRow("Schlussblank bleibt") << "010 12 "
                                         << "12 ";
    QTest::newRow("Blanks nach der Adresse") << "005  LDA# 1  "
                                             << " LDA# 1  ";
    QTest::newRow("beliebige vier Zeichen") << "abc!HALLO"
                                            << "HALLO";
    QTest::newRow("genau vier Zeichen") << "0051"
                                        << "";
    QTest::newRow("zwei Zeichen") << "05"
                                  << "";
    QTest::newRow("leere Zeile") << ""
                                 << "";
}

void TstSpeicherwerk::lesenBenutzerzeile()
{
    QFETCH(QString, zeile);
    QFETCH(QString, erwartet);
    Aufbau a("2.0");
    a.tippeZeile(5, zeile);
    QCOMPARE(a.liste->zeile(5), zeile);
    a.werk->EdDatenregister->setText("alt");

    a.lies(5);
    QCOMPARE(a.werk->GetDaten(), erwartet);
    QCOMPARE(a.liste->zeile(5), zeile);

    // A write replaces the whole line, whatever the user typed there.
    a.schreibe(5, "9");
    QCOMPARE(a.liste->zeile(5), QString("005 9"));
    QCOMPARE(a.liste->zeile(4), QString("004 JSR_ 15"));
    QCOMPARE(a.liste->zeile(6), QString("006 NOOP"));
    QCOMPARE(a.liste->zeilenzahl(), 24);
}

void TstSpeicherwerk::schreiben_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("adresse");
    QTest::addColumn<QString>("daten");
    QTest::addColumn<QString>("zeile"); // the new line; null when the address has no line

    QTest::newRow("2.0 12 nach 010") << "2.0" << 10 << "12"
                                     << "010 12";
    QTest::newRow("2.0 Befehl ueberschreiben") << "2.0" << 0 << "LDA# 7"
                                               << "000 LDA# 7";
    QTest::newRow("2.0 Schlussblank bleibt") << "2.0" << 10 << "12 "
                                             << "010 12 ";
    QTest::newRow("2.0 negative Zahl") << "2.0" << 12 << "-5"
                                       << "012 -5";
    QTest::newRow("2.0 leere Daten") << "2.0" << 16 << ""
                                     << "016 ";
    QTest::newRow("2.0 letzte Zelle") << "2.0" << 22 << "5"
                                      << "022 5";
    QTest::newRow("1.0 020 letzte Zelle") << "1.0" << 20 << "5"
                                          << "020 5";
    QTest::newRow("2.0 -001 keine Zeile") << "2.0" << -1 << "7" << QString();
    QTest::newRow("2.0 099 keine Zeile") << "2.0" << 99 << "7" << QString();
    QTest::newRow("2.0 024 hinter dem Ende") << "2.0" << 24 << "7" << QString();
    QTest::newRow("1.0 022 hinter dem Ende") << "1.0" << 22 << "7" << QString();
    QTest::newRow("2.0 kleinste Adresse") << "2.0" << INT_MIN << "7" << QString();
    QTest::newRow("2.0 groesste Adresse") << "2.0" << INT_MAX << "7" << QString();
}

void TstSpeicherwerk::schreiben()
{
    QFETCH(QString, edition);
    QFETCH(int, adresse);
    QFETCH(QString, daten);
    QFETCH(QString, zeile);
    Aufbau a(edition);
    QStringList erwartet = a.zeilen();
    if (!zeile.isNull())
        erwartet[adresse] = zeile;

    a.schreibe(adresse, daten);
    QCOMPARE(a.werk->GetDaten(), daten);
    QCOMPARE(a.werk->EdAdressregister->text(), Dreistellig(adresse));
    // Only the addressed line changes, and the number of lines stays.
    QCOMPARE(a.zeilen(), erwartet);

    // Reading back gives the data exactly; an address without a line reads empty.
    a.werk->EdDatenregister->setText("alt");
    a.lies(adresse);
    QCOMPARE(a.werk->GetDaten(), zeile.isNull() ? QString() : daten);
}

void TstSpeicherwerk::schreibenFuelltSchlusszeile_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("schlusszeile");
    QTest::newRow("2.0") << "2.0" << 23;
    QTest::newRow("1.0/1.1") << "1.0" << 21;
}

void TstSpeicherwerk::schreibenFuelltSchlusszeile()
{
    QFETCH(QString, edition);
    QFETCH(int, schlusszeile);
    Aufbau a(edition);
    QCOMPARE(a.liste->zeilenzahl(), schlusszeile + 1);

    // Writing the empty line after the last cell fills it: one more cell, no further empty line.
    a.schreibe(schlusszeile, "5");
    QCOMPARE(a.liste->zeile(schlusszeile), Dreistellig(schlusszeile) + " 5");
    QCOMPARE(a.liste->zeilenzahl(), schlusszeile + 1);
    QVERIFY(!a.liste->toPlainText().endsWith(u'\n'));
    a.lies(schlusszeile);
    QCOMPARE(a.werk->GetDaten(), QString("5"));

    // The line after it does not exist.
    const QString vorher = a.liste->toPlainText();
    a.schreibe(schlusszeile + 1, "6");
    QCOMPARE(a.werk->GetDaten(), QString("6"));
    QCOMPARE(a.liste->toPlainText(), vorher);
    a.lies(schlusszeile + 1);
    QCOMPARE(a.werk->GetDaten(), QString());
}

void TstSpeicherwerk::langeZeileBleibtEineZeile()
{
    Aufbau a("2.0");
    QVERIFY(a.zeige());
    const QString lang = QString("LDA# 1 ").repeated(60);
    a.schreibe(3, lang);
    QCOMPARE(a.liste->zeilenzahl(), 24);
    QCOMPARE(a.liste->zeile(3), "003 " + lang);
    QCOMPARE(a.liste->zeile(4), QString("004 JSR_ 15"));
    a.lies(3);
    QCOMPARE(a.werk->GetDaten(), lang);

    // Shown as one line too: the listing does not wrap it.
    QCoreApplication::processEvents();
    const QTextBlock block = a.liste->document()->findBlockByNumber(3);
    QVERIFY(block.layout());
    QCOMPARE(block.layout()->lineCount(), 1);
}

void TstSpeicherwerk::unbekannterBefehl_data()
{
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("adresstext");

    QTest::newRow("Lesen") << "Lesen"
                           << "000";
    QTest::newRow("LESEN") << "LESEN"
                           << "000";
    QTest::newRow("Schreiben") << "Schreiben"
                               << "010";
    QTest::newRow("lesen mit Blank") << "lesen "
                                     << "000";
    QTest::newRow("leerer Befehl") << ""
                                   << "010";
    // The address is not even converted.
    QTest::newRow("Lesen bei ungueltiger Adresse") << "Lesen"
                                                   << "???";
}

void TstSpeicherwerk::unbekannterBefehl()
{
    QFETCH(QString, befehl);
    QFETCH(QString, adresstext);
    Aufbau a("2.0");
    const QString vorher = a.liste->toPlainText();
    a.werk->EdAdressregister->setText(adresstext);
    a.werk->EdDatenregister->setText("READ");

    a.werk->Zugriff(befehl, "12");
    QCOMPARE(a.werk->GetDaten(), QString("???"));
    QCOMPARE(a.werk->EdAdressregister->text(), adresstext);
    QCOMPARE(a.liste->toPlainText(), vorher);
    QCOMPARE(a.liste->markierteZeile(), -1);
}

void TstSpeicherwerk::ungueltigeAdresse_data()
{
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("adresstext");

    for (const char* befehl : { "lesen", "schreiben" }) {
        const QString b = QString::fromLatin1(befehl);
        QTest::addRow("%s nach Reset", befehl) << b << "???";
        QTest::addRow("%s leer", befehl) << b << "";
        QTest::addRow("%s Schlussblank", befehl) << b << "12 ";
        QTest::addRow("%s Wort", befehl) << b << "zehn";
        QTest::addRow("%s zu gross", befehl) << b << "2147483648";
    }
}

void TstSpeicherwerk::ungueltigeAdresse()
{
    QFETCH(QString, befehl);
    QFETCH(QString, adresstext);
    Aufbau a("2.0");
    a.lies(7); // leaves a mark and a data register to be kept
    const QString vorher = a.liste->toPlainText();
    a.werk->EdAdressregister->setText(adresstext);

    try {
        a.werk->Zugriff(befehl, "12");
        QFAIL("no EConvertError");
    } catch (const EConvertError& e) {
        QCOMPARE(uxa::Meldung(e), QString("'%1' ist kein gültiger Integerwert").arg(adresstext));
    }
    // It fails before anything changes.
    QCOMPARE(a.werk->GetDaten(), QString("LDA_ 10"));
    QCOMPARE(a.werk->EdAdressregister->text(), adresstext);
    QCOMPARE(a.liste->toPlainText(), vorher);
    QCOMPARE(a.liste->markierteZeile(), 7);
}

void TstSpeicherwerk::zugriffMarkiertUndZeigtZeile_data()
{
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<int>("adresse");
    QTest::addColumn<bool>("vonUnten"); // the listing scrolled to its end before the access
    QTest::addColumn<bool>("vorherSichtbar");
    QTest::addColumn<QString>("daten"); // written, or ignored by a read
    // The caret's line as the user left it; null: as it is.
    QTest::addColumn<QString>("caretZeileVorher");
    QTest::addColumn<int>("caretZeile");
    QTest::addColumn<int>("caretSpalte");
    QTest::addColumn<int>("spalteNachher");

    const QString sieben = QStringLiteral("7");
    const QString keine;
    QTest::newRow("lesen 022 von oben")
        << "lesen" << 22 << false << false << sieben << keine << 12 << 2 << 2;
    QTest::newRow("schreiben 022 von oben")
        << "schreiben" << 22 << false << false << sieben << keine << 12 << 2 << 2;
    QTest::newRow("schreiben 023 Schlusszeile")
        << "schreiben" << 23 << false << false << sieben << keine << 12 << 2 << 2;
    QTest::newRow("lesen 000 von unten")
        << "lesen" << 0 << true << false << sieben << keine << 12 << 2 << 2;
    // A write before the caret's line changes that line's length: the caret stays in its line.
    QTest::newRow("schreiben 000 von unten")
        << "schreiben" << 0 << true << false << sieben << keine << 12 << 2 << 2;
    QTest::newRow("lesen 002 schon sichtbar")
        << "lesen" << 2 << false << true << sieben << keine << 12 << 2 << 2;
    // A write to the caret's own line keeps its place in the text, or the line's end when the
    // line is now shorter; whatever the line holds, the place counts in the text, not on screen.
    QTest::newRow("schreiben in die Caretzeile")
        << "schreiben" << 12 << false << false << sieben << keine << 12 << 2 << 2;
    QTest::newRow("schreiben kuerzt die Caretzeile")
        << "schreiben" << 9 << false << false << sieben << keine << 9 << 7 << 5;
    const QString lang = QStringLiteral("012 abcdefghij");
    const QString hebraeisch = QString::fromUtf8("אבגד 77");
    const QString kombiniert = QString::fromUtf8("e\u0301e\u0301e\u0301 5");
    QTest::newRow("schreiben von rechts nach links in die Caretzeile")
        << "schreiben" << 12 << false << false << hebraeisch << lang << 12 << 9 << 9;
    QTest::newRow("schreiben mit kombinierenden Zeichen in die Caretzeile")
        << "schreiben" << 12 << false << false << kombiniert << lang << 12 << 9 << 9;
    const QString gesichter = QString::fromUtf8("\U0001F600\U0001F600\U0001F600");
    QTest::newRow("schreiben ausserhalb der BMP in die Caretzeile")
        << "schreiben" << 12 << false << false << gesichter << lang << 12 << 8 << 8;
    // Never between the two halves of a character outside the BMP.
    QTest::newRow("schreiben ausserhalb der BMP, Caret in einem Zeichen")
        << "schreiben" << 12 << false << false << gesichter << lang << 12 << 7 << 6;
}

void TstSpeicherwerk::zugriffMarkiertUndZeigtZeile()
{
    QFETCH(QString, befehl);
    QFETCH(int, adresse);
    QFETCH(bool, vonUnten);
    QFETCH(bool, vorherSichtbar);
    QFETCH(QString, daten);
    QFETCH(QString, caretZeileVorher);
    QFETCH(int, caretZeile);
    QFETCH(int, caretSpalte);
    QFETCH(int, spalteNachher);
    Aufbau a("2.0");
    QVERIFY(a.zeige());
    a.liste->setFocus();
    // The listing shows fewer lines than it has.
    QScrollBar* leiste = a.liste->verticalScrollBar();
    QVERIFY(leiste->maximum() > 0);

    if (!caretZeileVorher.isNull())
        QVERIFY(a.liste->setzeZeile(caretZeile, caretZeileVorher));
    a.setzeCaret(caretZeile, caretSpalte);
    QCOMPARE(a.liste->textCursor().positionInBlock(), caretSpalte);
    leiste->setValue(vonUnten ? leiste->maximum() : 0);
    QCOMPARE(a.sichtbar(adresse), vorherSichtbar);
    const int scrollVorher = leiste->value();

    a.werk->SetAdresse(adresse);
    a.werk->Zugriff(befehl, daten);
    QCoreApplication::processEvents();

    QCOMPARE(a.liste->markierteZeile(), adresse);
    const QList<QTextEdit::ExtraSelection> markierung = a.liste->extraSelections();
    QCOMPARE(markierung.size(), 1);
    QCOMPARE(markierung.first().cursor.blockNumber(), adresse);
    QVERIFY2(a.sichtbar(adresse), qPrintable(QString("scroll %1").arg(leiste->value())));
    // A line already in view does not move the view.
    if (vorherSichtbar)
        QCOMPARE(leiste->value(), scrollVorher);

    // The user's caret stays where the user left it.
    const QTextCursor nachher = a.liste->textCursor();
    QCOMPARE(nachher.blockNumber(), caretZeile);
    QCOMPARE(nachher.positionInBlock(), spalteNachher);
    QVERIFY(!nachher.hasSelection());
}

void TstSpeicherwerk::maschineSchreibtNichtInsRueckgaengig()
{
    Aufbau a("2.0");
    QVERIFY(a.zeige());
    QTextDocument* dok = a.liste->document();
    QVERIFY(!dok->isUndoAvailable());

    a.schreibe(10, "12");
    a.lies(10);
    QVERIFY(!dok->isUndoAvailable());
    QCOMPARE(dok->availableUndoSteps(), 0);

    // The user's own edit can be undone. Machine writes do not add to that history, and
    // whatever of it is left after them undoes only the user's edit: it never takes back a value
    // the machine stored nor garbles the lines around it.
    a.liste->setFocus();
    a.tippeZeile(20, "020 LDA# 3");
    QVERIFY(dok->isUndoAvailable());
    const int schritte = dok->availableUndoSteps();
    QVERIFY(schritte > 0);

    a.schreibe(11, "4");
    a.schreibe(21, "5");
    a.schreibe(0, "LDA# 99");
    QVERIFY(dok->availableUndoSteps() <= schritte);
    QCOMPARE(a.liste->zeile(20), QString("020 LDA# 3"));

    while (dok->isUndoAvailable())
        dok->undo();
    QCOMPARE(a.liste->zeilenzahl(), 24);
    QCOMPARE(a.liste->zeile(0), QString("000 LDA# 99"));
    QCOMPARE(a.liste->zeile(11), QString("011 4"));
    QCOMPARE(a.liste->zeile(21), QString("021 5"));
    QCOMPARE(a.liste->zeile(19), QString("019"));
    const QString zeile20 = a.liste->zeile(20);
    QVERIFY2(zeile20 == u"020" || zeile20 == u"020 LDA# 3", qPrintable(zeile20));
}

void TstSpeicherwerk::benutzerEditGiltBeimNaechstenZugriff()
{
    Aufbau a("2.0");
    QVERIFY(a.zeige());
    a.liste->setFocus();

    a.schreibe(10, "12");
    a.tippeZeile(10, "010 42");
    a.lies(10);
    QCOMPARE(a.werk->GetDaten(), QString("42"));

    // The user removes the first line: every cell moves up by one.
    QTextCursor c(a.liste->document()->firstBlock());
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    a.liste->setTextCursor(c);
    QTest::keyClick(a.liste, Qt::Key_Delete);
    QCOMPARE(a.liste->zeilenzahl(), 23);
    a.lies(0);
    QCOMPARE(a.werk->GetDaten(), QString("STO_ 10"));
    a.lies(9);
    QCOMPARE(a.werk->GetDaten(), QString("42"));

    // A write goes to the line at the address as the listing now stands.
    a.schreibe(9, "8");
    QCOMPARE(a.liste->zeile(9), QString("009 8"));
    QCOMPARE(a.liste->zeile(8), QString("009 STOP"));
    // The last line is now the old cell 022, and the old empty line is line 22.
    a.lies(22);
    QCOMPARE(a.werk->GetDaten(), QString());
    a.schreibe(23, "1");
    QCOMPARE(a.liste->zeilenzahl(), 23);
}

void TstSpeicherwerk::wieMitFormung_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ohneFormung");

    // Every printable character of Latin up to Latin Extended-A, a line of each 40.
    QString latein;
    const QString zeichen = testhilfe::LateinischeZeichen();
    for (qsizetype i = 0; i < zeichen.size(); i += 40)
        latein += zeichen.mid(i, 40) + u'\n';
    QTest::newRow("Latein") << latein << true;
    QTest::newRow("Programm") << uxa::Edition::ProgrammB().join(u'\n') << true;
    QTest::newRow("Trema zerlegt")
        << QStringLiteral("000 READ\n001 STO_ 5\n002 Gru\u0308\u00dfe\n003 STOP\n") << false;
    QTest::newRow("Griechisch") << QStringLiteral("000 LDA# 5\n001 \u03b1\u03b2\u03b3\n") << false;
}

// The listing draws its text exactly as the same listing does with shaping, whether it leaves
// shaping out or not.
void TstSpeicherwerk::wieMitFormung()
{
    QFETCH(QString, text);
    QFETCH(bool, ohneFormung);

    Aufbau a(QStringLiteral("2.0"));
    a.fenster->show();
    auto* vorbild = new QPlainTextEdit(a.fenster);
    QFont schrift = a.liste->font();
    schrift.setStyleStrategy(QFont::PreferDefault);
    vorbild->setFont(schrift);
    vorbild->setLineWrapMode(QPlainTextEdit::NoWrap);
    vorbild->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    vorbild->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vorbild->setGeometry(a.liste->geometry());
    vorbild->show();

    a.liste->ersetzeAlles(text);
    vorbild->setPlainText(text);
    for (QPlainTextEdit* e : { static_cast<QPlainTextEdit*>(a.liste), vorbild })
        e->moveCursor(QTextCursor::Start);
    QCOMPARE(a.liste->toPlainText(), vorbild->toPlainText());
    QVERIFY(a.liste->viewport()->grab().toImage() == vorbild->viewport()->grab().toImage());
    QCOMPARE(a.liste->ohneFormung(), ohneFormung);
}

// The machine's write of a text that needs shaping is drawn with it at once; a person's edit is
// looked at before the next paint; once the text is Latin again, shaping is left out again.
void TstSpeicherwerk::formungFolgtDemText()
{
    Aufbau a(QStringLiteral("2.0"));
    QVERIFY(a.liste->ohneFormung());

    a.schreibe(11, QStringLiteral("u\u0308"));
    QVERIFY(!a.liste->ohneFormung());
    a.schreibe(11, QStringLiteral("7"));
    QCoreApplication::sendPostedEvents();
    QVERIFY(a.liste->ohneFormung());

    a.setzeCaret(12, 0);
    a.liste->insertPlainText(QStringLiteral("\u03b1"));
    QCoreApplication::sendPostedEvents();
    QVERIFY(!a.liste->ohneFormung());
    QTest::keyClick(a.liste, Qt::Key_Backspace);
    QCoreApplication::sendPostedEvents();
    QVERIFY(a.liste->ohneFormung());
    QCOMPARE(a.zeilen().at(12), QStringLiteral("012"));
}

QTEST_MAIN(TstSpeicherwerk)
#include "tst_speicherwerk.moc"
