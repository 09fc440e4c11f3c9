// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the test programs: building a window of an edition, stepping it, and driving
// the real modal dialogs (the input dialog, the error report) from the test.

#include "window/Edition.h"
#include "window/FrmMain.h"

#include "units/mIoWerk1.h"
#include "units/mRechenwerk1.h"
#include "units/mSpeicherwerk1.h"
#include "units/mSteuerwerk1.h"
#include "window/Fehlerbericht.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace testhilfe {

// Runs `antwort` on the next modal dialog as soon as it is open (polling from a timer, since the
// dialog's own event loop is what runs the timer). Gives up after twenty seconds, so a dialog that
// never opens fails the test instead of hanging it.
inline void beiDialog(std::function<void(QWidget*)> antwort, int wartezeitMs = 20000)
{
    auto* uhr = new QTimer;
    auto* seit = new QElapsedTimer;
    seit->start();
    uhr->setInterval(10);
    QObject::connect(uhr, &QTimer::timeout, [uhr, seit, antwort, wartezeitMs] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible()) {
            uhr->stop();
            uhr->deleteLater();
            delete seit;
            antwort(dialog);
        } else if (seit->elapsed() > wartezeitMs) {
            uhr->stop();
            uhr->deleteLater();
            delete seit;
        }
    });
    uhr->start();
}

// Answers the input dialog of "READ" with a text and "OK", or with "Abbrechen" when abbrechen.
inline void beantworteEingabe(const QString& text, bool abbrechen = false)
{
    beiDialog([text, abbrechen](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        if (!dialog) {
            w->close();
            return;
        }
        if (abbrechen) {
            dialog->reject();
            return;
        }
        dialog->setTextValue(text);
        dialog->accept();
    });
}

// What an error report showed.
struct Bericht {
    bool gesehen = false;
    QString titel;
    QString text;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    int knoepfe = 0;
};

// Records the next error report and closes it with its "OK" button.
inline std::shared_ptr<Bericht> erwarteBericht()
{
    auto bericht = std::make_shared<Bericht>();
    beiDialog([bericht](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            w->close();
            return;
        }
        bericht->gesehen = true;
        bericht->titel = box->windowTitle();
        bericht->text = box->text();
        bericht->symbol = box->icon();
        bericht->knoepfe = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    return bericht;
}

// A window of the edition, built from the pictures in the working directory.
inline std::unique_ptr<uxa::TFrmMain> neuesFenster(const uxa::Edition& edition)
{
    return std::make_unique<uxa::TFrmMain>(edition);
}

// The edition of a version text ("1.0", "1.1", "2.0").
inline uxa::Edition editionAus(const QString& version)
{
    if (version == u"1.0")
        return uxa::Edition::V10();
    if (version == u"1.1")
        return uxa::Edition::V11();
    return uxa::Edition::V20();
}

// A "version" column with one row per edition.
inline void editionenTabelle()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("1.0") << QStringLiteral("1.0");
    QTest::newRow("1.1") << QStringLiteral("1.1");
    QTest::newRow("2.0") << QStringLiteral("2.0");
}

// Checks a recorded error report: the text with its full stop, the application title as caption,
// the error icon and the one button.
inline void pruefeBericht(const Bericht& b, const QString& text)
{
    QVERIFY2(b.gesehen, "kein Fehlerbericht");
    QCOMPARE(b.text, text);
    QCOMPARE(b.titel, uxa::AnwendungsTitel());
    QCOMPARE(b.symbol, QMessageBox::Critical);
    QCOMPARE(b.knoepfe, 1);
}

// A window of an edition, started unless told otherwise, with helpers to write listing lines, to
// press the step button and to read any part of the machine by a short name.
struct Maschine {
    std::unique_ptr<uxa::TFrmMain> w;

    explicit Maschine(const QString& version, bool starten = true)
        : w(neuesFenster(editionAus(version)))
    {
        if (starten)
            w->BtModus->click();
    }

    // Writes whole listing lines ("015 LDA# 1"); the first three characters say which line.
    void schreibe(const QStringList& zeilen)
    {
        for (const QString& z : zeilen) {
            if (!w->Speicherwerk->MemSpeicher->setzeZeile(z.left(3).toInt(), z))
                QTest::qFail(qPrintable(QStringLiteral("keine Zeile für ") + z), __FILE__, __LINE__);
        }
    }

    void schritte(int n)
    {
        for (int i = 0; i < n; ++i)
            w->BtZyklus->click();
    }
    void befehle(int n) { schritte(3 * n); }

    QString anzeige() const { return w->MemDekodierung->toPlainText(); }
    QString zeile(int i) const { return w->Speicherwerk->MemSpeicher->zeile(i); }

    // The texts of every register of the four units.
    QStringList register_() const
    {
        return { w->Rechenwerk->EdAkku->text(),           w->Rechenwerk->EdOperand->text(),
                 w->Rechenwerk->EdOperation->text(),      w->Rechenwerk->EdZFlag->text(),
                 w->Rechenwerk->EdNFlag->text(),          w->Steuerwerk->EdBefehlsregister->text(),
                 w->Steuerwerk->EdBefehlszaehler->text(), w->Speicherwerk->EdAdressregister->text(),
                 w->Speicherwerk->EdDatenregister->text(), w->IoWerk->EdEingabe->text(),
                 w->IoWerk->EdAusgabe->text() };
    }

    // Akku, Operand, Op (operation display), Z, N, BR (instruction register), BZ (counter), AR, DR
    // (address and data register), ER, Aus (input and output register), Datum, Modus and Zyklus
    // (the two captions), ZyklusAn (step button enabled: "ja"/"nein"), Takt (speed bar), ZeileN.
    QString feld(const QString& name) const
    {
        if (name == u"Akku")
            return w->Rechenwerk->EdAkku->text();
        if (name == u"Operand")
            return w->Rechenwerk->EdOperand->text();
        if (name == u"Op")
            return w->Rechenwerk->EdOperation->text();
        if (name == u"Z")
            return w->Rechenwerk->EdZFlag->text();
        if (name == u"N")
            return w->Rechenwerk->EdNFlag->text();
        if (name == u"BR")
            return w->Steuerwerk->EdBefehlsregister->text();
        if (name == u"BZ")
            return w->Steuerwerk->EdBefehlszaehler->text();
        if (name == u"AR")
            return w->Speicherwerk->EdAdressregister->text();
        if (name == u"DR")
            return w->Speicherwerk->EdDatenregister->text();
        if (name == u"ER")
            return w->IoWerk->EdEingabe->text();
        if (name == u"Aus")
            return w->IoWerk->EdAusgabe->text();
        if (name == u"Datum")
            return w->Datum;
        if (name == u"Modus")
            return w->BtModus->text();
        if (name == u"Zyklus")
            return w->BtZyklus->text();
        if (name == u"ZyklusAn")
            return w->BtZyklus->isEnabled() ? QStringLiteral("ja") : QStringLiteral("nein");
        if (name == u"Takt")
            return w->SbTakt ? QString::number(w->SbTakt->value()) : QStringLiteral("keiner");
        if (name.startsWith(u"Zeile"))
            return w->Speicherwerk->MemSpeicher->zeile(name.mid(5).toInt());
        return QStringLiteral("<unbekanntes Feld %1>").arg(name);
    }

    // Checks "Name=Wert" pairs against the machine.
    void pruefe(const QStringList& erwartet) const
    {
        for (const QString& e : erwartet) {
            const qsizetype gleich = e.indexOf(u'=');
            const QString name = e.left(gleich);
            const QString ist = feld(name);
            const QString soll = e.mid(gleich + 1);
            QVERIFY2(ist == soll,
                     qPrintable(QStringLiteral("%1: ist '%2', soll '%3'").arg(name, ist, soll)));
        }
    }
};

// For a test that runs the program's own start (ZeigeHauptfenster and its event loop): should the
// main window open where none may, or stay open where the test's user closes it, this closes every
// main window and leaves the event loop with status 2 after a while, so that the test fails on
// what it checks instead of waiting for good.
class Notbremse {
public:
    explicit Notbremse(int wartezeitMs = 20000)
    {
        m_uhr.setSingleShot(true);
        QObject::connect(&m_uhr, &QTimer::timeout, [] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (qobject_cast<uxa::TFrmMain*>(t))
                    t->close();
            QApplication::exit(2);
        });
        m_uhr.start(wartezeitMs);
    }
    void loese() { m_uhr.stop(); }

private:
    QTimer m_uhr;
};

// A modal dialog that no step of a test expected would block the test for good: the guard closes
// any that stays open for a while (the helpers above answer theirs within milliseconds) and notes
// it; the test's cleanup() then fails through pruefeKeineUnerwarteten().
class Waechter : public QObject {
public:
    Waechter()
    {
        m_uhr.setInterval(100);
        connect(&m_uhr, &QTimer::timeout, this, &Waechter::pruefe);
        m_uhr.start();
    }

    // Fails the running test when a dialog had to be closed, and forgets it for the next one.
    void pruefeKeineUnerwarteten()
    {
        const QStringList offen = std::exchange(m_unerwartet, {});
        QVERIFY2(offen.isEmpty(),
                 qPrintable(QStringLiteral("unerwarteter Dialog: ") + offen.join(u" | ")));
    }

private:
    void pruefe()
    {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || !d->isVisible()) {
            m_offen = nullptr;
            return;
        }
        if (d != m_offen) {
            m_offen = d;
            m_seit.start();
            return;
        }
        if (m_seit.elapsed() < 10000)
            return;
        m_offen = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            m_unerwartet << box->text();
            box->buttons().constFirst()->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(d)) {
            m_unerwartet << dialog->windowTitle();
            dialog->reject();
        }
    }
    QTimer m_uhr;
    QPointer<QWidget> m_offen;
    QElapsedTimer m_seit;
    QStringList m_unerwartet;
};

} // namespace testhilfe
