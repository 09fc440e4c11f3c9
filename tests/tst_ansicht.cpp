// SPDX-License-Identifier: GPL-3.0-or-later
// The window shows its machine and nothing else: after each of the window's rules below, every
// field, the listing, the decode display and the buttons show exactly what the machine holds, and
// the rule itself holds in both.

#include "Testhilfe.h"

#include "maschine/Maschine.h"
#include "units/Textbruecke.h"
#include "units/Zahltext.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextBlock>

using namespace uxa;
using testhilfe::Maschine;

namespace {

// What the window shows differs from its machine: the first field that does, else empty.
QString unterschied(const TFrmMain& w)
{
    // An empty result means that window and machine agree. Callers compare it with QString(), so a
    // failing test prints the first difference it found.
    const maschine::Zustand& z = w.maschine().zustand();
    const auto stand = w.registerstand();
    // Fields and registers are paired by index alone, so registerstand() has to deliver its fields
    // in the order of register_.
    for (std::size_t r = 0; r < maschine::Registerzahl; ++r) {
        if (stand[r].text != AlsQString(z.register_[r]))
            return QStringLiteral("%1: Feld „%2“, Maschine „%3“")
                .arg(stand[r].name, stand[r].text.left(80), AlsQString(z.register_[r]).left(80));
    }
    const QTextDocument* liste = w.Speicherwerk->MemSpeicher->document();
    // The counts are compared first because the loop below uses block numbers as indices into
    // zellen. Once they are equal, no index can run past the end.
    if (std::size_t(liste->blockCount()) != z.zellen.size())
        return QStringLiteral("Liste: %1 Zeilen, Maschine %2 Zellen")
            .arg(liste->blockCount())
            .arg(z.zellen.size());
    for (QTextBlock b = liste->begin(); b.isValid(); b = b.next()) {
        if (b.text() != AlsQString(z.zellen[std::size_t(b.blockNumber())]))
            return QStringLiteral("Zeile %1: „%2“").arg(b.blockNumber()).arg(b.text().left(80));
    }
    if (w.Speicherwerk->MemSpeicher->markierteZeile() != z.markiert)
        return QStringLiteral("Marke: Liste %1, Maschine %2")
            .arg(w.Speicherwerk->MemSpeicher->markierteZeile())
            .arg(z.markiert);
    QStringList anzeige;
    // Read block by block: toPlainText() would turn a U+2028 inside a line into a line feed and a
    // no-break space into a plain one, hiding a real difference.
    for (QTextBlock b = w.MemDekodierung->document()->begin(); b.isValid(); b = b.next())
        anzeige << b.text();
    if (anzeige.join(u'\n') != AlsQString(z.dekodierung))
        return QStringLiteral("Dekodierung: „%1“").arg(anzeige.join(u'|'));
    if (w.BtZyklus->text() != Beschriftung(z.phase) || w.BtZyklus->isEnabled() != z.schrittAn)
        return QStringLiteral("Schrittknopf");
    // The button names what a click would do, so "Rechner Stop" is its text while the machine
    // runs. Caption and laeuft must be both true or both false.
    if ((w.BtModus->text() == u"Rechner Stop") != z.laeuft)
        return QStringLiteral("Start/Stop");
    return QString();
}

QStringList zeilenDerListe(const TFrmMain& w)
{
    // The raw block texts keep special characters as they stand, which the rows with U+00A0 and
    // U+2028 depend on.
    QStringList z;
    for (QTextBlock b = w.Speicherwerk->MemSpeicher->document()->begin(); b.isValid(); b = b.next())
        z << b.text();
    return z;
}

// Types text into the listing at the end of line i, as a person does.
void tippeInZeile(TFrmMain& w, int i, const QString& text)
{
    // The line i counts from 0 and has to exist. The text goes in as key events and not through a
    // setter, so the way from an edit to the machine is exercised too. The cursor stays behind the
    // typed text, and later keys continue there.
    Speicherliste* liste = w.Speicherwerk->MemSpeicher;
    QTextCursor c(liste->document()->findBlockByNumber(i));
    c.movePosition(QTextCursor::EndOfBlock);
    liste->setTextCursor(c);
    liste->setFocus();
    QTest::keyClicks(liste, text);
}

} // namespace

class TstAnsicht : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    // Qt Test calls this after each data row, so what the guard finds is charged to the row that
    // caused it.
    void cleanup() { m_dialogwache.pruefe(); }

    void zeilenAusText_data();
    void zeilenAusText();
    void regel_data();
    void regel();
};

void TstAnsicht::zeilenAusText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("zeilen");

    const QStringList zwei { "000 READ", "001 STOP" };
    QTest::newRow("LF") << QStringLiteral("000 READ\n001 STOP") << zwei;
    QTest::newRow("CR LF") << QStringLiteral("000 READ\r\n001 STOP") << zwei;
    QTest::newRow("CR allein") << QStringLiteral("000 READ\r001 STOP") << zwei;
    QTest::newRow("U+2029") << QStringLiteral("000 READ\u2029001 STOP") << zwei;
    // Pasted, this character separates lines. Typed, it stays inside its cell, as rule 2 of
    // regel() checks.
    QTest::newRow("U+2028 beim Einfügen") << QStringLiteral("000 READ\u2028001 STOP") << zwei;
    QTest::newRow("U+FDD0") << QStringLiteral("000 READ\uFDD0001 STOP") << zwei;
    QTest::newRow("U+FDD1") << QStringLiteral("000 READ\uFDD1001 STOP") << zwei;
    // The first CR ends a line by itself and the following CR LF counts as one ending, so an empty
    // line lies between the two instructions.
    QTest::newRow("CR CR LF") << QStringLiteral("000 READ\r\r\n001 STOP")
                              << QStringList { "000 READ", "", "001 STOP" };
    // A line end at the close of the text opens one more, empty line: two endings give three
    // lines.
    QTest::newRow("Zeilenende am Schluss")
        << QStringLiteral("000 READ\n001 STOP\n") << QStringList { "000 READ", "001 STOP", "" };
    // A text document has at least one block, so an empty text is one empty line and not zero
    // lines.
    QTest::newRow("leer") << QString() << QStringList { "" };
    QTest::newRow("geschütztes Leerzeichen")
        << QStringLiteral("000 LDA#\u00a01") << QStringList { "000 LDA#\u00a01" };
}

// A text set as the listing (a paste over all of it) becomes the same lines in the machine and
// on the screen.
void TstAnsicht::zeilenAusText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, zeilen);
    // With false the machine is not started; the listing is set before anything has run.
    Maschine m(QStringLiteral("2.0"), false);
    m.w->setzeListe(text);
    QCOMPARE(AlsQStringList(m.w->maschine().zustand().zellen), zeilen);
    QCOMPARE(zeilenDerListe(*m.w), zeilen);

    // A paste by a person gives the same.
    Maschine p(QStringLiteral("2.0"), false);
    // A second, fresh machine takes the paste, so nothing from setzeListe() can make it pass.
    // selectAll() lets the paste replace the whole listing.
    Speicherliste* liste = p.w->Speicherwerk->MemSpeicher;
    liste->selectAll();
    QApplication::clipboard()->setText(text);
    liste->paste();
    // The clipboard outlives the row, so it is emptied before the next one.
    QApplication::clipboard()->clear();
    if (!text.isEmpty())
        QCOMPARE(AlsQStringList(p.w->maschine().zustand().zellen), zeilen);
    QCOMPARE(unterschied(*p.w), QString());
}

void TstAnsicht::regel_data()
{
    // The number selects the case in regel(). A new row needs a case of its own there, else it
    // ends in the default branch and fails.
    QTest::addColumn<int>("regel");
    QTest::newRow("vor dem ersten Start alles leer") << 0;
    QTest::newRow("ein Registertext wird nicht abgeschnitten") << 1;
    QTest::newRow("U+2028 getippt bleibt in der Zelle, Umschalt+Eingabe trennt") << 2;
    QTest::newRow("ein Schreiben füllt die Zeile nach dem letzten Zeilenende") << 3;
    QTest::newRow("die Marke nur auf einer Zelle, die es gibt") << 4;
    QTest::newRow("ein Schreiben der Maschine leert das Rückgängig der Liste") << 5;
    QTest::newRow("eine Dekodierung unter getipptem Text hängt an") << 6;
    QTest::newRow("ein Takt läuft auch ohne Start") << 7;
    QTest::newRow("die Marke folgt der bearbeiteten Liste") << 8;
    QTest::newRow("eine neu gesetzte Liste nimmt die Marke an ihr Ende mit") << 9;
}

void TstAnsicht::regel()
{
    QFETCH(int, regel);
    Maschine m(QStringLiteral("2.0"), false);
    TFrmMain& w = *m.w;
    // A reference to the live state: the checks below read it again after each step without
    // fetching it anew.
    const maschine::Zustand& z = w.maschine().zustand();
    m.w->show();
    // Focus and key events need a window that is really on screen, so the rules wait for it.
    QVERIFY(QTest::qWaitForWindowExposed(m.w.get()));

    switch (regel) {
    case 0:
        for (const QString& t : m.register_())
            QCOMPARE(t, QString());
        QCOMPARE(zeilenDerListe(w), AlsQStringList(z.zellen));
        QCOMPARE(z.zellen.size(), std::size_t(24));
        break;
    case 1: {
        // Longer than a plain line edit takes (32,767 characters).
        const QString lang = QStringLiteral("LDA# 1") + QString(40000, u'0');
        // The text has 6 + 40000 = 40006 characters. Only the fetch runs below, so the huge
        // operand is not used as a number.
        m.setzeListe({ QStringLiteral("000 ") + lang, QStringLiteral("001 STOP") });
        w.BtModus->click();
        m.schritte(1);
        QCOMPARE(w.Steuerwerk->EdBefehlsregister->text(), lang);
        QCOMPARE(w.Speicherwerk->EdDatenregister->text().size(), lang.size());
        break;
    }
    case 2: {
        m.setzeListe({ QStringLiteral("000 STOP") });
        // A line separator typed (as an input method may send it) is a character of the cell.
        tippeInZeile(w, 0, QStringLiteral(" x"));
        QKeyEvent trenner(
            QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x2028)));
        // Sent straight to the listing, since the event needs this exact text and belongs to no
        // key. The cell must then hold x, the separator and y in one line.
        QApplication::sendEvent(w.Speicherwerk->MemSpeicher, &trenner);
        QTest::keyClicks(w.Speicherwerk->MemSpeicher, QStringLiteral("y"));
        QCOMPARE(AlsQString(z.zellen[0]), QStringLiteral("000 STOP x\u2028y"));
        // A plain text edit by default inserts U+2028 for Shift+Return. Here it has to start a new
        // cell, or "001 NOOP" would end up in cell 0.
        QTest::keyClick(w.Speicherwerk->MemSpeicher, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(w.Speicherwerk->MemSpeicher, QStringLiteral("001 NOOP"));
        QCOMPARE(AlsQString(z.zellen[1]), QStringLiteral("001 NOOP"));
        break;
    }
    case 3:
        m.setzeListe({ QStringLiteral("000 LDA# 5"), QStringLiteral("001 STO_ 3"),
            QStringLiteral("002 STOP") });
        w.BtModus->click();
        m.befehle(2);
        QCOMPARE(AlsQString(z.zellen[3]), QStringLiteral("003 5"));
        // Three lines were given and address 3 was written. Four cells, not five, show that the
        // open last line was filled and none was added behind it.
        QCOMPARE(z.zellen.size(), std::size_t(4));
        break;
    case 4:
        m.setzeListe({ QStringLiteral("000 LDA_ 2"), QStringLiteral("001 LDA_ 99"),
            QStringLiteral("002 7") });
        w.BtModus->click();
        m.befehle(1);
        QCOMPARE(z.markiert, 2);
        // Cell 99 does not exist: the fetch of 001 marked it, the read of 99 marks nothing (and
        // gives the empty text, which is no number).
        testhilfe::beiBericht([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        // The answer to the report is arranged before the instruction that raises it.
        m.befehle(1);
        QCOMPARE(z.markiert, 1);
        break;
    case 5:
        m.setzeListe({ QStringLiteral("000 LDA# 5"), QStringLiteral("001 STO_ 3"),
            QStringLiteral("002 STOP"), QStringLiteral("003") });
        tippeInZeile(w, 2, QStringLiteral(" "));
        // Makes sure there is something to undo, so that the last check of this case proves the
        // machine's write cleared it. An undo past that write would bring back a text the machine
        // has moved on from.
        QVERIFY(w.Speicherwerk->MemSpeicher->document()->isUndoAvailable());
        w.BtModus->click();
        m.befehle(2);
        QCOMPARE(AlsQString(z.zellen[3]), QStringLiteral("003 5"));
        QVERIFY(!w.Speicherwerk->MemSpeicher->document()->isUndoAvailable());
        break;
    case 6:
        w.BtModus->click();
        m.schritte(1);
        w.MemDekodierung->setFocus();
        QTest::keyClicks(w.MemDekodierung, QStringLiteral("Notiz"));
        // The fetch alone writes nothing to the display, so the typed note is its whole text and
        // has reached the machine as well.
        QCOMPARE(AlsQString(z.dekodierung), QStringLiteral("Notiz"));
        m.schritte(1);
        QCOMPARE(AlsQString(z.dekodierung),
            QStringLiteral("Notiz\nBefehl:  READ\nAdressierung:  Register\nAdresse/Wert:   ---"));
        break;
    case 7: {
        // The clock steps the machine that never started: the fetch reads the empty counter.
        w.SbTakt->setValue(1);
        const auto bericht = testhilfe::erwarteBericht();
        // Calling the slot directly gives one tick without waiting for the timer.
        w.TiTaktTimer();
        testhilfe::pruefeBericht(*bericht, QStringLiteral("'' ist kein gültiger Integerwert."));
        // The phase moves on although the fetch reported an error, and the tick does not put the
        // machine into the running state.
        QCOMPARE(z.phase, Phase::Dekodieren);
        QVERIFY(!z.laeuft);
        w.SbTakt->setValue(0);
        break;
    }
    case 8: {
        QStringList liste10 { QStringLiteral("000 LDA# 7"), QStringLiteral("001 STO_ 10") };
        for (int i = 2; i <= 10; ++i)
            liste10 << Dreistellig(i);
        m.setzeListe(liste10);
        w.BtModus->click();
        m.befehle(2);
        QCOMPARE(z.markiert, 10);
        // A line inserted above the marked one moves the mark with its line.
        Speicherliste* liste = w.Speicherwerk->MemSpeicher;
        QTextCursor c(liste->document()->findBlockByNumber(3));
        liste->setTextCursor(c);
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Return);
        QCOMPARE(z.markiert, 11);
        QCOMPARE(AlsQString(z.zellen[11]), QStringLiteral("010 7"));
        break;
    }
    case 9:
        m.setzeListe(
            { QStringLiteral("000 LDA_ 2"), QStringLiteral("001 STOP"), QStringLiteral("002 7") });
        w.BtModus->click();
        m.befehle(1);
        QCOMPARE(z.markiert, 2);
        // As a paste over the whole listing: the mark, at the start of its line, ends up behind
        // the pasted text.
        m.setzeListe({ QStringLiteral("000 NOOP") });
        // Index 1 and not 0, because the end of the new text lies behind the line ending of "000
        // NOOP".
        QCOMPARE(z.markiert, 1);
        break;
    default:
        QFAIL("keine solche Regel");
    }
    // The cases leave the switch with break so that they reach this comparison; a return would
    // skip it.
    QCOMPARE(unterschied(w), QString());
}

QTEST_MAIN(TstAnsicht)
#include "tst_ansicht.moc"
