// SPDX-License-Identifier: GPL-3.0-or-later
// The input/output unit: its two registers, and the input dialog driven as a user answers it.

#include "Testhilfe.h"

#include "units/Fehler.h"
#include "units/Werkbilder.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <climits>
#include <memory>

using namespace uxa;

namespace {

using Aufbau = testhilfe::IoWerkprobe;

// Answers the next dialog from the keyboard: types the text into the entry field and presses
// the given key (Enter for the default button, Escape for cancel).
void tippeUndDruecke(const QString& text, Qt::Key taste)
{
    // The handler has to be in place before the test calls ReadEingabe, because that call returns
    // only once the dialog has been answered. Text and key are captured by value, since the
    // handler runs after this function has returned.
    testhilfe::beiDialog([text, taste](QWidget* dialog) {
        auto* feld = dialog->findChild<QLineEdit*>();
        if (!feld) {
            // A dialog without an entry field is reported to the watch and gets no keystrokes.
            testhilfe::Dialogwache::unerwartet(dialog);
            return;
        }
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, taste);
    });
}

} // namespace

// Tests the registers directly and ReadEingabe through its dialog. Every test builds its own
// Aufbau, so no register content carries over from one data row to the next. The dialog tests
// first arm a handler, then call ReadEingabe, and look at the result and the registers afterwards.
class TstIoWerk : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    // Qt Test calls this after every test function and every data row, so the watch is asked
    // separately for each of them.
    void cleanup() { m_dialogwache.pruefe(); }
    void felder();
    void reset();
    void setAusgabe_data();
    void setAusgabe();
    void readEingabe_data();
    void readEingabe();
    void eingabeDialog();
};

void TstIoWerk::felder()
{
    // Not shown before they are placed.
    QWidget fenster;
    auto* bild = new TIoWerkBild(&fenster);
    // isHidden() looks at the field's own state. isVisible() would prove nothing here: it is false
    // for any child of a window that was never shown.
    QVERIFY(bild->EdEingabe->isHidden());
    QVERIFY(bild->EdAusgabe->isHidden());

    // Empty until the first reset.
    Aufbau a;
    QCOMPARE(a.werk->EdEingabe->text(), QString());
    QCOMPARE(a.werk->EdAusgabe->text(), QString());

    QVERIFY(a.zeige());
    QCOMPARE(a.werk->geometry(), QRect(520, 366, 250, 120));
    // Both keep the height they are given, although their font would want more.
    QCOMPARE(a.werk->EdEingabe->geometry(), QRect(555, 416, 80, 23));
    // The fields are children of the window, so these are window coordinates. The input field
    // covers x 555 to 634 and the output field starts at 655, which leaves 20 pixels between them.
    QCOMPARE(a.werk->EdAusgabe->geometry(), QRect(655, 416, 80, 23));
    QCOMPARE(a.werk->EdEingabe->parentWidget(), a.fenster);
    QCOMPARE(a.werk->EdAusgabe->parentWidget(), a.fenster);
    QVERIFY(a.werk->EdEingabe->isVisible());
    QVERIFY(a.werk->EdAusgabe->isVisible());
    QVERIFY(!a.werk->EdEingabe->isReadOnly());
    QVERIFY(a.werk->EdAusgabe->isReadOnly());
    // The casts give the braced list a single element type, which the loop needs to deduce what it
    // runs over.
    for (QLineEdit* feld : { static_cast<QLineEdit*>(a.werk->EdEingabe),
             static_cast<QLineEdit*>(a.werk->EdAusgabe) }) {
        QCOMPARE(feld->font().family(), QString("Courier New"));
        QCOMPARE(feld->font().pointSize(), 11);
        QVERIFY(feld->font().bold());
    }
}

void TstIoWerk::reset()
{
    Aufbau a;
    QVERIFY(a.zeige());
    // Both registers get a value other than "0" first, so the comparisons below can only hold if
    // Reset overwrites them.
    a.werk->EdEingabe->setText("42");
    a.werk->SetAusgabe(17);
    a.werk->Reset();
    QCOMPARE(a.werk->EdEingabe->text(), QString("0"));
    QCOMPARE(a.werk->EdAusgabe->text(), QString("0"));
}

void TstIoWerk::setAusgabe_data()
{
    QTest::addColumn<int>("zahl");
    QTest::addColumn<QString>("text");
    QTest::newRow("5") << 5 << "5";
    QTest::newRow("-3") << -3 << "-3";
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("1000") << 1000 << "1000";
    // The magnitude of INT_MIN does not fit into an int, so a conversion that negates the number
    // before printing its digits would fail here.
    QTest::newRow("kleinste Zahl") << INT_MIN << "-2147483648";
}

void TstIoWerk::setAusgabe()
{
    QFETCH(int, zahl);
    QFETCH(QString, text);
    Aufbau a;
    QVERIFY(a.zeige());
    a.werk->Reset();
    a.werk->SetAusgabe(zahl);
    QCOMPARE(a.werk->EdAusgabe->text(), text);
    // Reset left "0" in both registers, so this shows that SetAusgabe writes to the output
    // register alone.
    QCOMPARE(a.werk->EdEingabe->text(), QString("0"));
}

void TstIoWerk::readEingabe_data()
{
    QTest::addColumn<QString>("art"); // ok, abbrechen, enter, escape, schliessen
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("feld"); // what the input register shows afterwards
    QTest::addColumn<bool>("gueltig");
    // Compared only in rows where gueltig is true; the 0 in the other rows is never looked at.
    QTest::addColumn<int>("wert");

    // The three ways of dismissing the dialog all offer a "7" first, so an answer that is wrongly
    // kept would show up in the register.
    QTest::newRow("Abbrechen") << "abbrechen"
                               << "7"
                               << "" << false << 0;
    QTest::newRow("Escape") << "escape"
                            << "7"
                            << "" << false << 0;
    QTest::newRow("Schliessfeld") << "schliessen"
                                  << "7"
                                  << "" << false << 0;
    QTest::newRow("OK ohne Text") << "ok"
                                  << ""
                                  << "" << false << 0;
    QTest::newRow("7") << "ok"
                       << "7"
                       << "7" << true << 7;
    QTest::newRow("7 mit Enter") << "enter"
                                 << "7"
                                 << "7" << true << 7;
    QTest::newRow("fuehrende Blanks") << "ok"
                                      << "  7"
                                      << "  7" << true << 7;
    // Blanks are accepted before the digits but not after them. Either way the register keeps them
    // as typed.
    QTest::newRow("Blank nach den Ziffern") << "ok"
                                            << "7 "
                                            << "7 " << false << 0;
    // The dialog's question names 0..255, but ReadEingabe does not enforce that range: 300 and, in
    // the next row, -12 come back unchanged.
    QTest::newRow("300 ohne Bereichsfehler") << "ok"
                                             << "300"
                                             << "300" << true << 300;
    QTest::newRow("negativ") << "ok"
                             << "-12"
                             << "-12" << true << -12;
    QTest::newRow("Pluszeichen") << "ok"
                                 << "+5"
                                 << "+5" << true << 5;
    // The dollar sign marks a hexadecimal number: 15 * 16 + 15 = 255.
    QTest::newRow("hexadezimal $FF") << "enter"
                                     << "$FF"
                                     << "$FF" << true << 255;
    QTest::newRow("Buchstaben") << "ok"
                                << "sieben"
                                << "sieben" << false << 0;
    // 4294967296 is 2^32. Cut down to 32 bits it would become 0, so expecting an error makes sure
    // the value is not silently wrapped.
    QTest::newRow("ueber 32 Bit") << "ok"
                                  << "4294967296"
                                  << "4294967296" << false << 0;
}

void TstIoWerk::readEingabe()
{
    QFETCH(QString, art);
    QFETCH(QString, antwort);
    QFETCH(QString, feld);
    QFETCH(bool, gueltig);
    QFETCH(int, wert);
    Aufbau a;
    QVERIFY(a.zeige());
    a.werk->Reset();
    // A known value in the output register, so the last check can tell that reading input leaves
    // it alone.
    a.werk->SetAusgabe(5);
    // What the user typed into the input register beforehand is never read.
    a.werk->EdEingabe->setText("99");

    if (art == u"ok" || art == u"abbrechen")
        testhilfe::beantworteEingabe(antwort, art == u"abbrechen");
    else if (art == u"enter")
        tippeUndDruecke(antwort, Qt::Key_Return);
    else if (art == u"escape")
        tippeUndDruecke(antwort, Qt::Key_Escape);
    else
        testhilfe::beiDialog([antwort](QWidget* dialog) {
            if (auto* eingabe = qobject_cast<QInputDialog*>(dialog))
                eingabe->setTextValue(antwort);
            // Closes the dialog without accepting it, although the text is already entered; the
            // row expects the same outcome as cancelling.
            dialog->close();
        });

    bool geworfen = false;
    std::int32_t ergebnis = 0;
    try {
        ergebnis = a.werk->ReadEingabe();
    } catch (const EConvertError& e) {
        geworfen = true;
        // The message quotes the register's text. After a cancelled dialog that is empty, so the
        // expected message begins with two quotes and nothing between them.
        QCOMPARE(uxa::Meldung(e), QString("'%1' ist kein gültiger Integerwert").arg(feld));
    }
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Works in both directions: a missing exception fails the row just as an unexpected one does.
    QCOMPARE(geworfen, !gueltig);
    if (gueltig)
        QCOMPARE(ergebnis, wert);
    // The register shows the answer as it was typed, even when it is no number.
    QCOMPARE(a.werk->EdEingabe->text(), feld);
    QCOMPARE(a.werk->EdAusgabe->text(), QString("5"));
}

void TstIoWerk::eingabeDialog()
{
    Aufbau a;
    QVERIFY(a.zeige());

    // The handler only records what it sees and the checks follow after ReadEingabe. A failing
    // QVERIFY inside the lambda would leave just the lambda, before the Escape that closes the
    // dialog.
    struct Gesehen {
        bool offen = false;
        bool eingabeDialog = false;
        bool modal = false;
        QString titel, frage, text, ok, abbrechen, nachTippen;
        int laenge = 0;
        QRect rahmen;
        QString okStandard;
    };
    // Shared between the test and the handler's copy, so the record stays valid for as long as
    // either of them needs it.
    auto gesehen = std::make_shared<Gesehen>();
    testhilfe::beiDialog([gesehen](QWidget* dialog) {
        gesehen->offen = true;
        // Asks for the modal flag and also whether this dialog is the one that currently blocks
        // the application.
        gesehen->modal = dialog->isModal() && QApplication::activeModalWidget() == dialog;
        gesehen->titel = dialog->windowTitle();
        gesehen->rahmen = dialog->frameGeometry();
        if (auto* eingabe = qobject_cast<QInputDialog*>(dialog)) {
            gesehen->eingabeDialog = eingabe->inputMode() == QInputDialog::TextInput;
            gesehen->frage = eingabe->labelText();
        }
        if (auto* knoepfe = dialog->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* b : knoepfe->buttons()) {
                const auto rolle = knoepfe->buttonRole(b);
                if (rolle == QDialogButtonBox::AcceptRole)
                    gesehen->ok = b->text();
                else if (rolle == QDialogButtonBox::RejectRole)
                    gesehen->abbrechen = b->text();
                // Records whichever button is the default, so the comparison with "OK" also fails
                // if Abbrechen is the default or if there is none.
                if (auto* p = qobject_cast<QPushButton*>(b); p && p->isDefault())
                    gesehen->okStandard = p->text();
            }
        }
        if (auto* feld = dialog->findChild<QLineEdit*>()) {
            // Read before the typing below, which changes the text; this is what the user finds
            // when the dialog opens.
            gesehen->text = feld->text();
            gesehen->laenge = feld->maxLength();
            // Typing more than the field takes stops at its limit.
            QTest::keyClicks(feld, QString(300, u'9'));
            gesehen->nachTippen = feld->text();
        }
        // Must come last: it ends the dialog, and ReadEingabe then throws as in the Escape row of
        // readEingabe.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY_THROWS_EXCEPTION(EConvertError, a.werk->ReadEingabe());

    QVERIFY(gesehen->offen);
    QVERIFY(gesehen->eingabeDialog);
    QVERIFY(gesehen->modal);
    QCOMPARE(gesehen->titel, QString("Ein-Ausgabewerk"));
    QCOMPARE(gesehen->frage, QString("Eingabewert (0..255) für ER eingeben"));
    QCOMPARE(gesehen->ok, QString("OK"));
    QCOMPARE(gesehen->abbrechen, QString("Abbrechen"));
    QCOMPARE(gesehen->okStandard, QString("OK"));
    QCOMPARE(gesehen->text, QString());
    QCOMPARE(gesehen->laenge, 255);
    // Of the 300 typed nines, the first 255 stay and the other 45 are dropped.
    QCOMPARE(gesehen->nachTippen, QString(255, u'9'));
    // Centred on the screen, not on the window (give or take the few pixels by which the dialog
    // settles its size when it opens).
    const QPoint mitte = a.fenster->screen()->availableGeometry().center();
    // frameGeometry() includes the title bar and borders, so it is the whole dialog as seen on the
    // screen that has to be centred.
    const QPoint abstand = gesehen->rahmen.center() - mitte;
    QVERIFY2(qAbs(abstand.x()) <= 5 && qAbs(abstand.y()) <= 5,
        qPrintable(QString("dialog centre %1,%2, screen centre %3,%4")
                       .arg(gesehen->rahmen.center().x())
                       .arg(gesehen->rahmen.center().y())
                       .arg(mitte.x())
                       .arg(mitte.y())));
    // The cancelled dialog left the input register empty.
    QCOMPARE(a.werk->EdEingabe->text(), QString());
}

QTEST_MAIN(TstIoWerk)
#include "tst_iowerk.moc"
