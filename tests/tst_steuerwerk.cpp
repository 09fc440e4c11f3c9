// SPDX-License-Identifier: GPL-3.0-or-later
// The control unit: instruction register and program counter.

#include "Testhilfe.h"

#include "units/Fehler.h"
#include "units/Werkbilder.h"

#include <QFontMetrics>
#include <QTest>

#include <limits>

using namespace uxa;

namespace {

using testhilfe::Groesster;
using testhilfe::Kleinster;

// The unit on a plain window, placed where the main window places it.
using Aufbau = testhilfe::Steuerwerkprobe;

} // namespace

class TstSteuerwerk : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    void cleanup() { m_dialogwache.pruefe(); }

    void nachDemBau();
    void felderNachPlaceAt();
    void reset();
    void befehlBleibtWieGeschrieben_data();
    void befehlBleibtWieGeschrieben();
    void befehlszaehler_data();
    void befehlszaehler();
    void inc_data();
    void inc();
    void incAufUnlesbaremZaehler_data();
    void incAufUnlesbaremZaehler();
    void felderNurLesbar();
};

void TstSteuerwerk::nachDemBau()
{
    QWidget fenster;
    auto* bild = new TSteuerwerkBild(&fenster);

    QCOMPARE(bild->parentWidget(), &fenster);
    QCOMPARE(bild->size(), QSize(250, 350));
    QCOMPARE(bild->bild().size(), QSize(250, 350));
    QVERIFY(bild->EdBefehlsregister->text().isEmpty());
    QVERIFY(bild->EdBefehlszaehler->text().isEmpty());
    QVERIFY(bild->EdBefehlsregister->isHidden());
    QVERIFY(bild->EdBefehlszaehler->isHidden());

    // The unit of a machine that never started.
    Aufbau a;
    QVERIFY(a.werk->GetBefehl().isEmpty());
}

void TstSteuerwerk::felderNachPlaceAt()
{
    Aufbau a;
    auto* sw = a.werk;
    QCOMPARE(sw->geometry(), QRect(265, 10, 250, 350));
    QVERIFY(a.zeige());

    struct Soll {
        Registerfeld* feld;
        QPoint ort;
        int breite;
    };
    const Soll soll[] = {
        { sw->EdBefehlsregister, QPoint(316, 76), 120 },
        { sw->EdBefehlszaehler, QPoint(355, 260), 80 },
    };
    for (const Soll& s : soll) {
        Registerfeld* f = s.feld;
        const QByteArray kennung = f->objectName().toLatin1();
        const char* name = kennung.constData();
        QVERIFY2(f->parentWidget() == a.fenster, name);
        QVERIFY2(f->isVisible(), name);
        QCOMPARE(f->pos(), s.ort);
        QCOMPARE(f->width(), s.breite);
        // Sized to its font, not to the 23 pixels asked for
        QCOMPARE(f->height(), QFontMetrics(f->font()).height() + 8);
        QCOMPARE(f->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(f->font().pointSize(), 11);
        QVERIFY2(f->font().bold(), name);
        // In front of the picture
        QCOMPARE(a.fenster->childAt(f->geometry().center()), static_cast<QWidget*>(f));
    }

    // They join the window in this order: instruction register, then counter.
    const QObjectList kinder = a.fenster->children();
    QVERIFY(kinder.indexOf(sw->EdBefehlsregister) < kinder.indexOf(sw->EdBefehlszaehler));
}

void TstSteuerwerk::reset()
{
    Aufbau a;
    auto* sw = a.werk;
    sw->SetBefehl(QStringLiteral("LDA_ 10"));
    sw->SetBefehlszaehler(17);

    sw->Reset();
    QCOMPARE(sw->EdBefehlsregister->text(), QStringLiteral("???"));
    QCOMPARE(sw->EdBefehlszaehler->text(), QStringLiteral("000"));
    QCOMPARE(sw->GetBefehl(), QStringLiteral("???"));
    QCOMPARE(sw->GetBefehlszaehler(), 0);
}

void TstSteuerwerk::befehlBleibtWieGeschrieben_data()
{
    QTest::addColumn<QString>("befehl");

    QTest::newRow("Befehl") << QStringLiteral("LDA_ 10");
    QTest::newRow("Blanks davor und danach") << QStringLiteral("  STO_ 10  ");
    QTest::newRow("leer") << QString();
    QTest::newRow("Zahl") << QStringLiteral("007");
    QTest::newRow("klein") << QStringLiteral("read");
}

void TstSteuerwerk::befehlBleibtWieGeschrieben()
{
    QFETCH(QString, befehl);
    Aufbau a;
    auto* sw = a.werk;
    sw->Reset();

    sw->SetBefehl(befehl);
    QCOMPARE(sw->EdBefehlsregister->text(), befehl);
    QCOMPARE(sw->GetBefehl(), befehl);
    QCOMPARE(sw->EdBefehlszaehler->text(), QStringLiteral("000"));
}

void TstSteuerwerk::befehlszaehler_data()
{
    QTest::addColumn<int>("zahl");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << QStringLiteral("000");
    QTest::newRow("7") << 7 << QStringLiteral("007");
    QTest::newRow("15") << 15 << QStringLiteral("015");
    QTest::newRow("255") << 255 << QStringLiteral("255");
    QTest::newRow("-5") << -5 << QStringLiteral("-005");
    QTest::newRow("1000") << 1000 << QStringLiteral("1000");
    QTest::newRow("groesste") << Groesster << QStringLiteral("2147483647");
    QTest::newRow("kleinste") << Kleinster << QStringLiteral("-2147483648");
}

void TstSteuerwerk::befehlszaehler()
{
    QFETCH(int, zahl);
    QFETCH(QString, text);
    Aufbau a;
    auto* sw = a.werk;
    sw->Reset();

    sw->SetBefehlszaehler(zahl);
    QCOMPARE(sw->EdBefehlszaehler->text(), text);
    QCOMPARE(sw->GetBefehlszaehler(), zahl);
    QCOMPARE(sw->GetBefehl(), QStringLiteral("???"));
}

void TstSteuerwerk::inc_data()
{
    QTest::addColumn<int>("vorher");
    QTest::addColumn<QString>("nachher");

    QTest::newRow("000") << 0 << QStringLiteral("001");
    QTest::newRow("009") << 9 << QStringLiteral("010");
    QTest::newRow("254") << 254 << QStringLiteral("255");
    QTest::newRow("255 laeuft um") << 255 << QStringLiteral("000");
    QTest::newRow("300") << 300 << QStringLiteral("045");
    QTest::newRow("1000") << 1000 << QStringLiteral("233");
    QTest::newRow("-005 Rest behaelt Vorzeichen") << -5 << QStringLiteral("-004");
    QTest::newRow("-001") << -1 << QStringLiteral("000");
    QTest::newRow("-256") << -256 << QStringLiteral("-255");
    QTest::newRow("groesste") << Groesster << QStringLiteral("000");
    QTest::newRow("kleinste") << Kleinster << QStringLiteral("-255");
}

void TstSteuerwerk::inc()
{
    QFETCH(int, vorher);
    QFETCH(QString, nachher);
    Aufbau a;
    auto* sw = a.werk;
    sw->Reset();
    sw->SetBefehl(QStringLiteral("JMP_ 5"));

    sw->SetBefehlszaehler(vorher);
    sw->IncBefehlszaehler();
    QCOMPARE(sw->EdBefehlszaehler->text(), nachher);
    QCOMPARE(sw->GetBefehl(), QStringLiteral("JMP_ 5"));
}

void TstSteuerwerk::incAufUnlesbaremZaehler_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("leer vor dem ersten Start") << QString();
    QTest::newRow("Fragezeichen") << QStringLiteral("???");
}

void TstSteuerwerk::incAufUnlesbaremZaehler()
{
    QFETCH(QString, text);
    Aufbau a;
    auto* sw = a.werk;
    sw->setze(sw->EdBefehlszaehler, text);

    QString meldung;
    bool geworfen = false;
    try {
        sw->IncBefehlszaehler();
    } catch (const EConvertError& e) {
        geworfen = true;
        meldung = uxa::Meldung(e);
    }
    QVERIFY(geworfen);
    QCOMPARE(meldung, QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    QCOMPARE(sw->EdBefehlszaehler->text(), text);
    QCOMPARE(sw->EdBefehlsregister->text(), QString());

    geworfen = false;
    try {
        sw->GetBefehlszaehler();
    } catch (const EConvertError&) {
        geworfen = true;
    }
    QVERIFY(geworfen);
}

void TstSteuerwerk::felderNurLesbar()
{
    Aufbau a;
    auto* sw = a.werk;
    sw->Reset();
    QVERIFY(a.zeige());

    for (Registerfeld* f : { sw->EdBefehlsregister, sw->EdBefehlszaehler }) {
        QVERIFY(f->isReadOnly());
        const QString vorher = f->text();
        f->setFocus();
        QTest::keyClick(f, Qt::Key_End);
        QTest::keyClicks(f, QStringLiteral("12"));
        QTest::keyClick(f, Qt::Key_Home);
        QTest::keyClick(f, Qt::Key_Delete);
        QCOMPARE(f->text(), vorher);
    }
    QCOMPARE(sw->GetBefehlszaehler(), 0);
}

QTEST_MAIN(TstSteuerwerk)
#include "tst_steuerwerk.moc"
