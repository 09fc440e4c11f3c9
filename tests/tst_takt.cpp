// SPDX-License-Identifier: GPL-3.0-or-later
// The clock of editions 1.1 and 2.0: the speed bar SbTakt, the timer TiTakt and how Stop, the
// instructions STOP and READ and the error report work together with it. Most tests pin the state
// after each event and run a tick by calling TiTaktTimer(); the real timer is used only where its
// firing is the point, with generous waits and without timing anything.

#include "Testhilfe.h"

#include "units/mIoWerk1.h"
#include "units/mRechenwerk1.h"
#include "units/mSpeicherwerk1.h"
#include "units/mSteuerwerk1.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QtTest>

#include <array>
#include <memory>

using namespace testhilfe;
using uxa::Edition;
using uxa::TFrmMain;

namespace {

const QString Holen = QStringLiteral("Befehl holen");
const QString Dekodieren = QStringLiteral("Befehl dekodieren");
const QString Ausfuehren = QStringLiteral("Befehl ausführen");
const QString StartText = QStringLiteral("Rechner Start");
const QString StopText = QStringLiteral("Rechner Stop");
const QString LeererZaehler = QStringLiteral("'' ist kein gültiger Integerwert.");

// The timer's interval at each position of the speed bar (1000 div position).
constexpr std::array<int, 6> Intervall { 0, 1000, 500, 333, 250, 200 };


// How many error reports are open right now.
int offeneBerichte()
{
    int n = 0;
    const auto fenster = QApplication::topLevelWidgets();
    for (QWidget* w : fenster) {
        if (qobject_cast<QMessageBox*>(w) && w->isVisible())
            ++n;
    }
    return n;
}

// Fills the whole memory listing with "NOOP", so that ticks of the real timer do no harm.
void nurNoop(TFrmMain& w)
{
    auto* liste = w.Speicherwerk->MemSpeicher;
    for (int i = 0; i < liste->zeilenzahl(); ++i)
        liste->setzeZeile(i, QStringLiteral("%1 NOOP").arg(i, 3, 10, QLatin1Char('0')));
}

// The style option a scroll bar paints and hit-tests itself with. Its initStyleOption is
// protected; a pointer to it, taken in a derived class, calls it on any scroll bar.
struct Leistenzugang : QScrollBar {
    static QStyleOptionSlider option(const QScrollBar* bar)
    {
        QStyleOptionSlider opt;
        (bar->*(&Leistenzugang::initStyleOption))(&opt);
        return opt;
    }
};

// Where a part of the speed bar (arrow, trough, thumb) stands at its current position.
QRect teilVon(QScrollBar* bar, QStyle::SubControl teil)
{
    const QStyleOptionSlider opt = Leistenzugang::option(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, teil, bar);
}

QPoint stelleVon(QScrollBar* bar, QStyle::SubControl teil)
{
    return teilVon(bar, teil).center();
}

// A style whose fixed-size thumb is narrower than a sixth of the speed bar's trough, so that a
// thumb sized from the page step would show.
class SchmalerDaumen : public QProxyStyle {
public:
    static constexpr int Breite = 6;
    SchmalerDaumen()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    int pixelMetric(PixelMetric was, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        return was == PM_ScrollBarSliderMin ? Breite
                                            : QProxyStyle::pixelMetric(was, option, widget);
    }
};

// What a dialog callback saw while its dialog was open.
struct ImDialog {
    bool offen = false;
    bool taktAktiv = true;
    int position = -1;
    QString phaseNachTick;
    std::shared_ptr<Bericht> bericht;
};

enum Weg { Taste, Aktion, Maus };

} // namespace

class TstTakt : public QObject {
    Q_OBJECT

private slots:
    void stehtBeimStart_data();
    void stehtBeimStart();
    void positionSchaltetTakt_data();
    void positionSchaltetTakt();
    void daumenHatFesteGroesse();
    void bewegenBleibtImBereich_data();
    void bewegenBleibtImBereich();
    void ziehenMeldetJedePosition();
    void nurNeueWerteStartenNeu();
    void tickLaeuftOhneStart_data();
    void tickLaeuftOhneStart();
    void tickNachStopHoltNaechsteZelle();
    void readPausiertTakt_data();
    void readPausiertTakt();
    void readFehlerLaesstTaktPausiert_data();
    void readFehlerLaesstTaktPausiert();
    void haltStelltTaktAb_data();
    void haltStelltTaktAb();
    void startLaesstTaktInRuhe();
    void berichteStapelnSichNicht_data();
    void berichteStapelnSichNicht();
    void edition10HatKeinenTakt();
};

void TstTakt::stehtBeimStart_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("1.1") << QStringLiteral("1.1");
    QTest::newRow("2.0") << QStringLiteral("2.0");
}

void TstTakt::stehtBeimStart()
{
    QFETCH(QString, version);
    auto w = neuesFenster(testhilfe::editionAus(version));
    QVERIFY(w->bereit());
    QVERIFY(w->SbTakt && w->TiTakt && w->LbTakt);

    QCOMPARE(w->SbTakt->orientation(), Qt::Horizontal);
    QCOMPARE(w->SbTakt->geometry(), QRect(144, 440, 105, 17));
    QCOMPARE(w->SbTakt->minimum(), 0);
    QCOMPARE(w->SbTakt->maximum(), 5);
    QCOMPARE(w->SbTakt->singleStep(), 1);
    QCOMPARE(w->SbTakt->pageStep(), 1);
    QCOMPARE(w->SbTakt->value(), 0);
    QCOMPARE(w->LbTakt->text(), QStringLiteral("Zyklen / sek."));
    QCOMPARE(w->LbTakt->pos(), QPoint(168, 464));
    QCOMPARE(w->BtZyklus->height(), 25);

    QVERIFY(!w->TiTakt->isActive());
    QCOMPARE(w->TiTakt->interval(), 1000);

    // No tick comes while the bar stands at 0.
    QSignalSpy ticks(w->TiTakt, &QTimer::timeout);
    QVERIFY(!ticks.wait(1200));
    QCOMPARE(w->BtZyklus->text(), Holen);
    QCOMPARE(offeneBerichte(), 0);
}

void TstTakt::positionSchaltetTakt_data()
{
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("laeuft");
    QTest::addColumn<int>("intervall");
    QTest::newRow("0 nach 1") << 0 << 1 << true << 1000;
    QTest::newRow("0 nach 2") << 0 << 2 << true << 500;
    QTest::newRow("0 nach 3") << 0 << 3 << true << 333;
    QTest::newRow("0 nach 4") << 0 << 4 << true << 250;
    QTest::newRow("0 nach 5") << 0 << 5 << true << 200;
    QTest::newRow("5 nach 1") << 5 << 1 << true << 1000;
    QTest::newRow("1 nach 3") << 1 << 3 << true << 333;
    // At 0 the timer is off and keeps its last interval.
    QTest::newRow("3 nach 0, Intervall bleibt") << 3 << 0 << false << 333;
    QTest::newRow("5 nach 0, Intervall bleibt") << 5 << 0 << false << 200;
}

void TstTakt::positionSchaltetTakt()
{
    QFETCH(int, vorher);
    QFETCH(int, position);
    QFETCH(bool, laeuft);
    QFETCH(int, intervall);

    auto w = neuesFenster(Edition::V11());
    w->SbTakt->setValue(vorher);
    QSignalSpy spy(w->SbTakt, &QScrollBar::valueChanged);
    w->SbTakt->setValue(position);

    QCOMPARE(spy.count(), 1);
    QCOMPARE(w->SbTakt->value(), position);
    QCOMPARE(w->TiTakt->isActive(), laeuft);
    QCOMPARE(w->TiTakt->interval(), intervall);
    QCOMPARE(offeneBerichte(), 0);
}

void TstTakt::daumenHatFesteGroesse()
{
    // The bar's thumb has the style's fixed size wherever it stands; it is not sized from the
    // page step, which stays 1.
    SchmalerDaumen stil;
    auto w = neuesFenster(Edition::V20());
    QScrollBar* bar = w->SbTakt;
    bar->setStyle(&stil);
    const QRect rinne = teilVon(bar, QStyle::SC_ScrollBarGroove);
    QVERIFY(rinne.width() / 6 > SchmalerDaumen::Breite);
    for (int position = 0; position <= 5; ++position) {
        bar->setValue(position);
        const QRect daumen = teilVon(bar, QStyle::SC_ScrollBarSlider);
        QCOMPARE(daumen.width(), SchmalerDaumen::Breite);
        QVERIFY(rinne.contains(daumen));
    }
    QCOMPARE(teilVon(bar, QStyle::SC_ScrollBarSlider).right(), rinne.right());
    QCOMPARE(bar->pageStep(), 1);
}

void TstTakt::bewegenBleibtImBereich_data()
{
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("weg");
    QTest::addColumn<int>("was");
    QTest::addColumn<int>("nachher");

    const int sAdd = QAbstractSlider::SliderSingleStepAdd;
    const int sSub = QAbstractSlider::SliderSingleStepSub;
    const int pAdd = QAbstractSlider::SliderPageStepAdd;
    const int pSub = QAbstractSlider::SliderPageStepSub;
    const int zuMin = QAbstractSlider::SliderToMinimum;
    const int zuMax = QAbstractSlider::SliderToMaximum;

    // Keys on the focused bar.
    QTest::newRow("Taste rechts 2") << 2 << int(Taste) << int(Qt::Key_Right) << 3;
    QTest::newRow("Taste rechts 5") << 5 << int(Taste) << int(Qt::Key_Right) << 5;
    QTest::newRow("Taste links 2") << 2 << int(Taste) << int(Qt::Key_Left) << 1;
    QTest::newRow("Taste links 0") << 0 << int(Taste) << int(Qt::Key_Left) << 0;
    QTest::newRow("Taste Pos1 3") << 3 << int(Taste) << int(Qt::Key_Home) << 0;
    QTest::newRow("Taste Pos1 0") << 0 << int(Taste) << int(Qt::Key_Home) << 0;
    QTest::newRow("Taste Ende 1") << 1 << int(Taste) << int(Qt::Key_End) << 5;
    QTest::newRow("Taste Ende 5") << 5 << int(Taste) << int(Qt::Key_End) << 5;
    QTest::newRow("Taste Bild auf 3") << 3 << int(Taste) << int(Qt::Key_PageUp) << 2;
    QTest::newRow("Taste Bild auf 0") << 0 << int(Taste) << int(Qt::Key_PageUp) << 0;
    QTest::newRow("Taste Bild ab 3") << 3 << int(Taste) << int(Qt::Key_PageDown) << 4;
    QTest::newRow("Taste Bild ab 5") << 5 << int(Taste) << int(Qt::Key_PageDown) << 5;

    // The scroll bar's actions, as its arrows, trough and keys trigger them.
    QTest::newRow("Pfeilschritt rechts 0") << 0 << int(Aktion) << sAdd << 1;
    QTest::newRow("Pfeilschritt rechts 5") << 5 << int(Aktion) << sAdd << 5;
    QTest::newRow("Pfeilschritt links 1") << 1 << int(Aktion) << sSub << 0;
    QTest::newRow("Pfeilschritt links 0") << 0 << int(Aktion) << sSub << 0;
    QTest::newRow("Seitenschritt rechts 4") << 4 << int(Aktion) << pAdd << 5;
    QTest::newRow("Seitenschritt rechts 5") << 5 << int(Aktion) << pAdd << 5;
    QTest::newRow("Seitenschritt links 2") << 2 << int(Aktion) << pSub << 1;
    QTest::newRow("Seitenschritt links 0") << 0 << int(Aktion) << pSub << 0;
    QTest::newRow("zum Anfang 4") << 4 << int(Aktion) << zuMin << 0;
    QTest::newRow("zum Anfang 0") << 0 << int(Aktion) << zuMin << 0;
    QTest::newRow("zum Ende 0") << 0 << int(Aktion) << zuMax << 5;
    QTest::newRow("zum Ende 5") << 5 << int(Aktion) << zuMax << 5;

    // Mouse clicks on the arrows and into the trough.
    QTest::newRow("Pfeil rechts 2") << 2 << int(Maus) << int(QStyle::SC_ScrollBarAddLine) << 3;
    QTest::newRow("Pfeil rechts 5") << 5 << int(Maus) << int(QStyle::SC_ScrollBarAddLine) << 5;
    QTest::newRow("Pfeil links 2") << 2 << int(Maus) << int(QStyle::SC_ScrollBarSubLine) << 1;
    QTest::newRow("Pfeil links 0") << 0 << int(Maus) << int(QStyle::SC_ScrollBarSubLine) << 0;
    QTest::newRow("Rinne rechts 0") << 0 << int(Maus) << int(QStyle::SC_ScrollBarAddPage) << 1;
    QTest::newRow("Rinne rechts 4") << 4 << int(Maus) << int(QStyle::SC_ScrollBarAddPage) << 5;
    QTest::newRow("Rinne links 5") << 5 << int(Maus) << int(QStyle::SC_ScrollBarSubPage) << 4;
    QTest::newRow("Rinne links 1") << 1 << int(Maus) << int(QStyle::SC_ScrollBarSubPage) << 0;
}

void TstTakt::bewegenBleibtImBereich()
{
    QFETCH(int, vorher);
    QFETCH(int, weg);
    QFETCH(int, was);
    QFETCH(int, nachher);

    auto w = neuesFenster(Edition::V20());
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QScrollBar* bar = w->SbTakt;
    bar->setValue(vorher);
    QSignalSpy spy(bar, &QScrollBar::valueChanged);

    switch (weg) {
    case Taste:
        bar->setFocus();
        QTRY_VERIFY(bar->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(was));
        break;
    case Aktion:
        bar->triggerAction(QAbstractSlider::SliderAction(was));
        break;
    case Maus:
        QTest::mouseClick(bar, Qt::LeftButton, {}, stelleVon(bar, QStyle::SubControl(was)));
        break;
    }

    QCOMPARE(bar->value(), nachher);
    if (nachher == vorher) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), nachher);
    }
    QCOMPARE(w->TiTakt->isActive(), nachher > 0);
    if (nachher > 0)
        QCOMPARE(w->TiTakt->interval(), Intervall[nachher]);
}

void TstTakt::ziehenMeldetJedePosition()
{
    auto w = neuesFenster(Edition::V20());
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QScrollBar* bar = w->SbTakt;
    QSignalSpy spy(bar, &QScrollBar::valueChanged);

    // While the thumb is dragged, every new position takes effect at once.
    bar->setSliderDown(true);
    for (int p = 1; p <= 5; ++p) {
        bar->setSliderPosition(p);
        QCOMPARE(spy.count(), p);
        QCOMPARE(spy.last().at(0).toInt(), p);
        QVERIFY(w->TiTakt->isActive());
        QCOMPARE(w->TiTakt->interval(), Intervall[p]);
    }
    // Dragged past the end, the thumb stays at 5, and the end of the drag changes nothing.
    bar->setSliderPosition(9);
    bar->setSliderDown(false);
    QCOMPARE(bar->value(), 5);
    QCOMPARE(spy.count(), 5);

    // Back with the mouse: the thumb pressed and drawn to the far left.
    spy.clear();
    const QPoint daumen = stelleVon(bar, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, daumen);
    for (int x = daumen.x() - 5; x >= -20; x -= 5)
        QTest::mouseMove(bar, QPoint(x, daumen.y()));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-20, daumen.y()));
    QCOMPARE(bar->value(), 0);
    QList<int> werte;
    for (const auto& signal : std::as_const(spy))
        werte << signal.at(0).toInt();
    QCOMPARE(werte, (QList<int> { 4, 3, 2, 1, 0 }));
    QVERIFY(!w->TiTakt->isActive());
    QCOMPARE(w->TiTakt->interval(), 1000);
}

void TstTakt::nurNeueWerteStartenNeu()
{
    auto w = neuesFenster(Edition::V20());
    nurNoop(*w);
    w->BtModus->click();
    QCOMPARE(w->BtModus->text(), StopText);

    // Running at 1: the change handler run again with the same position neither switches the
    // running timer on again nor sets its equal interval, so the timer keeps counting.
    w->SbTakt->setValue(1);
    QTRY_VERIFY_WITH_TIMEOUT(w->TiTakt->remainingTime() < 600, 5000);
    w->SbTaktChange();
    QVERIFY(w->TiTakt->isActive());
    QCOMPARE(w->TiTakt->interval(), 1000);
    QVERIFY(w->TiTakt->remainingTime() < 600);

    // From 2 to 4 shortly before a tick is due: the count restarts at 250 ms.
    w->SbTakt->setValue(2);
    QTRY_VERIFY_WITH_TIMEOUT(w->TiTakt->remainingTime() < 100, 5000);
    w->SbTakt->setValue(4);
    QVERIFY(w->TiTakt->isActive());
    QCOMPARE(w->TiTakt->interval(), 250);
    QVERIFY(w->TiTakt->remainingTime() > 150);
    QCOMPARE(offeneBerichte(), 0);
}

void TstTakt::tickLaeuftOhneStart_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("1.1") << QStringLiteral("1.1");
    QTest::newRow("2.0") << QStringLiteral("2.0");
}

void TstTakt::tickLaeuftOhneStart()
{
    QFETCH(QString, version);
    auto w = neuesFenster(testhilfe::editionAus(version));
    w->SbTakt->setValue(1);
    QVERIFY(!w->BtZyklus->isEnabled());

    // The first tick fetches on a machine that was never reset: the counter is empty.
    auto bericht = erwarteBericht();
    w->TiTaktTimer();
    QVERIFY(bericht->gesehen);
    QCOMPARE(bericht->text, LeererZaehler);
    QCOMPARE(w->BtZyklus->text(), Dekodieren);
    QVERIFY(!w->BtZyklus->isEnabled());
    QCOMPARE(w->Speicherwerk->EdAdressregister->text(), QString());
    QCOMPARE(w->Steuerwerk->EdBefehlsregister->text(), QString());
    QVERIFY(w->TiTakt->isActive());
    QCOMPARE(w->SbTakt->value(), 1);

    // Each further tick is exactly one more phase: decode of the empty register, then execute.
    w->TiTaktTimer();
    QCOMPARE(w->BtZyklus->text(), Ausfuehren);
    QCOMPARE(w->MemDekodierung->toPlainText(),
             QStringLiteral("Befehl:  \nAdressierung:  \nAdresse/Wert:  0"));
    w->TiTaktTimer();
    QCOMPARE(w->BtZyklus->text(), Holen);
    QVERIFY(!w->BtZyklus->isEnabled());
    QCOMPARE(w->BtModus->text(), StartText);
    QCOMPARE(offeneBerichte(), 0);
}

void TstTakt::tickNachStopHoltNaechsteZelle()
{
    auto w = neuesFenster(Edition::V20());
    auto* liste = w->Speicherwerk->MemSpeicher;
    liste->setzeZeile(0, QStringLiteral("000 STOP"));
    liste->setzeZeile(1, QStringLiteral("001 LDA# 7"));
    w->BtModus->click();

    // The real clock runs the program to its STOP, which sets the bar to 0 and stops the clock.
    w->SbTakt->setValue(5);
    QTRY_COMPARE_WITH_TIMEOUT(w->BtModus->text(), StartText, 10000);
    QCOMPARE(w->SbTakt->value(), 0);
    QVERIFY(!w->TiTakt->isActive());
    QCOMPARE(w->TiTakt->interval(), 200);
    QVERIFY(!w->BtZyklus->isEnabled());
    QCOMPARE(w->BtZyklus->text(), Holen);
    QCOMPARE(w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("001"));

    // Moved up again, the clock goes on with the cell after the STOP, though the machine stands.
    w->SbTakt->setValue(5);
    QTRY_COMPARE_WITH_TIMEOUT(w->Steuerwerk->GetBefehl(), QStringLiteral("LDA# 7"), 10000);
    QCOMPARE(w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("002"));
    QCOMPARE(w->Speicherwerk->EdAdressregister->text(), QStringLiteral("001"));
    w->SbTakt->setValue(0);
    QVERIFY(!w->TiTakt->isActive());
    QVERIFY(!w->BtZyklus->isEnabled());
    QCOMPARE(w->BtModus->text(), StartText);
    QCOMPARE(offeneBerichte(), 0);
}

void TstTakt::readPausiertTakt_data()
{
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("intervall");
    QTest::newRow("Takt 1") << 0 << 1 << 1000;
    QTest::newRow("Takt 3") << 0 << 3 << 333;
    QTest::newRow("Takt 5") << 0 << 5 << 200;
    // At 0 the clock stays off after the dialog, with the interval it had.
    QTest::newRow("Takt 0") << 4 << 0 << 250;
}

void TstTakt::readPausiertTakt()
{
    QFETCH(int, vorher);
    QFETCH(int, position);
    QFETCH(int, intervall);

    auto w = neuesFenster(Edition::V20()); // cell 000 holds READ
    w->BtModus->click();
    w->SbTakt->setValue(vorher);
    w->SbTakt->setValue(position);
    w->TiTaktTimer();
    w->TiTaktTimer();
    QCOMPARE(w->BtZyklus->text(), Ausfuehren);
    QCOMPARE(w->Befehl, QStringLiteral("READ"));

    auto imDialog = std::make_shared<ImDialog>();
    TFrmMain* fenster = w.get();
    beiDialog([imDialog, fenster](QWidget* d) {
        imDialog->offen = true;
        imDialog->taktAktiv = fenster->TiTakt->isActive();
        imDialog->position = fenster->SbTakt->value();
        // A tick now would start a step inside the READ step: it must not run.
        fenster->TiTaktTimer();
        imDialog->phaseNachTick = fenster->BtZyklus->text();
        auto* dialog = qobject_cast<QInputDialog*>(d);
        if (!dialog) {
            d->close();
            return;
        }
        dialog->setTextValue(QStringLiteral("42"));
        dialog->accept();
    });
    w->TiTaktTimer();

    QVERIFY(imDialog->offen);
    QVERIFY(!imDialog->taktAktiv);
    QCOMPARE(imDialog->position, position);
    QCOMPARE(imDialog->phaseNachTick, Holen);
    QCOMPARE(w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("001"));

    QCOMPARE(w->Rechenwerk->GetAkku(), 42);
    QCOMPARE(w->SbTakt->value(), position);
    QCOMPARE(w->TiTakt->isActive(), position > 0);
    QCOMPARE(w->TiTakt->interval(), intervall);
    QCOMPARE(w->BtZyklus->text(), Holen);
    QCOMPARE(offeneBerichte(), 0);
}

void TstTakt::readFehlerLaesstTaktPausiert_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<bool>("abbrechen");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Abbrechen") << QString() << true << LeererZaehler;
    QTest::newRow("leere Eingabe") << QString() << false << LeererZaehler;
    QTest::newRow("keine Zahl") << QStringLiteral("zwei") << false
                                << QStringLiteral("'zwei' ist kein gültiger Integerwert.");
}

void TstTakt::readFehlerLaesstTaktPausiert()
{
    QFETCH(QString, eingabe);
    QFETCH(bool, abbrechen);
    QFETCH(QString, meldung);

    auto w = neuesFenster(Edition::V20());
    w->BtModus->click();
    w->SbTakt->setValue(3);
    w->TiTaktTimer();
    w->TiTaktTimer();

    // The answer, and then the report that follows it; the report is awaited only once the
    // input dialog is answered, so that it cannot catch the input dialog instead.
    auto imDialog = std::make_shared<ImDialog>();
    auto imBericht = std::make_shared<ImDialog>();
    TFrmMain* fenster = w.get();
    beiDialog([imDialog, imBericht, fenster, eingabe, abbrechen](QWidget* d) {
        imDialog->offen = true;
        imDialog->taktAktiv = fenster->TiTakt->isActive();
        auto* dialog = qobject_cast<QInputDialog*>(d);
        if (!dialog) {
            d->close();
            return;
        }
        imDialog->bericht = std::make_shared<Bericht>();
        beiDialog([imDialog, imBericht, fenster](QWidget* b) {
            imBericht->offen = true;
            imBericht->taktAktiv = fenster->TiTakt->isActive();
            imBericht->position = fenster->SbTakt->value();
            auto* box = qobject_cast<QMessageBox*>(b);
            if (!box) {
                b->close();
                return;
            }
            imDialog->bericht->gesehen = true;
            imDialog->bericht->text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        if (abbrechen) {
            dialog->reject();
        } else {
            dialog->setTextValue(eingabe);
            dialog->accept();
        }
    });
    w->TiTaktTimer();

    QVERIFY(imDialog->offen);
    QVERIFY(!imDialog->taktAktiv);
    QVERIFY(imDialog->bericht && imDialog->bericht->gesehen);
    QCOMPARE(imDialog->bericht->text, meldung);
    QVERIFY(imBericht->offen);
    QVERIFY(!imBericht->taktAktiv);
    QCOMPARE(imBericht->position, 3);

    // Paused: the bar still shows the speed, the timer stays off, the accumulator is untouched.
    QCOMPARE(w->SbTakt->value(), 3);
    QVERIFY(!w->TiTakt->isActive());
    QCOMPARE(w->TiTakt->interval(), 333);
    QCOMPARE(w->Rechenwerk->EdAkku->text(), QStringLiteral("???"));
    QCOMPARE(w->IoWerk->EdEingabe->text(), eingabe);
    QCOMPARE(w->BtZyklus->text(), Holen);

    // Moving the bar ends the pause.
    w->SbTakt->setValue(4);
    QVERIFY(w->TiTakt->isActive());
    QCOMPARE(w->TiTakt->interval(), 250);
    QCOMPARE(offeneBerichte(), 0);
}

void TstTakt::haltStelltTaktAb_data()
{
    QTest::addColumn<bool>("befehl");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("phase");
    QTest::newRow("Stop bei Takt 4") << false << 4 << Dekodieren;
    QTest::newRow("Stop bei Takt 0") << false << 0 << Dekodieren;
    QTest::newRow("STOP bei Takt 4") << true << 4 << Holen;
    QTest::newRow("STOP bei Takt 0") << true << 0 << Holen;
}

void TstTakt::haltStelltTaktAb()
{
    QFETCH(bool, befehl);
    QFETCH(int, position);
    QFETCH(QString, phase);

    auto w = neuesFenster(Edition::V11());
    w->Speicherwerk->MemSpeicher->setzeZeile(0, QStringLiteral("000 STOP"));
    w->BtModus->click();
    w->SbTakt->setValue(position);
    QSignalSpy spy(w->SbTakt, &QScrollBar::valueChanged);

    w->TiTaktTimer(); // fetch
    if (befehl) {
        w->TiTaktTimer(); // decode
        w->TiTaktTimer(); // execute STOP
    } else {
        QTest::mouseClick(w->BtModus, Qt::LeftButton);
    }

    QCOMPARE(w->SbTakt->value(), 0);
    QVERIFY(!w->TiTakt->isActive());
    QCOMPARE(w->TiTakt->interval(), position > 0 ? Intervall[position] : 1000);
    if (position > 0) {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
    } else {
        QCOMPARE(spy.count(), 0);
    }
    QVERIFY(!w->BtZyklus->isEnabled());
    QCOMPARE(w->BtZyklus->text(), phase);
    QCOMPARE(w->BtModus->text(), StartText);
    QCOMPARE(offeneBerichte(), 0);
}

void TstTakt::startLaesstTaktInRuhe()
{
    auto w = neuesFenster(Edition::V20());
    nurNoop(*w);
    w->BtModus->click();
    w->BtModus->click();
    QCOMPARE(w->BtModus->text(), StartText);

    // The clock runs on the stopped machine; Start neither moves the bar nor restarts the count.
    w->SbTakt->setValue(3);
    QSignalSpy spy(w->SbTakt, &QScrollBar::valueChanged);
    QTRY_VERIFY_WITH_TIMEOUT(w->TiTakt->remainingTime() < 150, 5000);
    QTest::mouseClick(w->BtModus, Qt::LeftButton);
    QCOMPARE(w->BtModus->text(), StopText);
    QVERIFY(w->BtZyklus->isEnabled());
    QCOMPARE(w->SbTakt->value(), 3);
    QCOMPARE(spy.count(), 0);
    QVERIFY(w->TiTakt->isActive());
    QCOMPARE(w->TiTakt->interval(), 333);
    QVERIFY(w->TiTakt->remainingTime() < 150);
    QCOMPARE(offeneBerichte(), 0);
}

void TstTakt::berichteStapelnSichNicht_data()
{
    QTest::addColumn<bool>("vonHand");
    // The report opened by a tick of the running timer, and by a tick run from outside while the
    // timer runs, so that the timer's own ticks fall due while the report is open.
    QTest::newRow("Zeitgeber") << false;
    QTest::newRow("von Hand") << true;
}

void TstTakt::berichteStapelnSichNicht()
{
    QFETCH(bool, vonHand);
    auto w = neuesFenster(Edition::V20());
    TFrmMain* fenster = w.get();

    // Never started: every fetch fails. What the report saw while the clock kept running:
    struct ImBericht {
        QString text;
        int berichteBeimOeffnen = 0;
        int berichteNachTicks = 0;
        QString phaseBeimOeffnen;
        QStringList phasenVonHand;
        QString phaseNachTicks;
        QString dekodierung;
        int echteTicks = 0;
        bool taktAktiv = false;
        std::shared_ptr<QSignalSpy> ticksDanach; // the timer's ticks after the report is closed
    };
    auto im = std::make_shared<ImBericht>();
    beiDialog([im, fenster, vonHand](QWidget* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        if (!box) {
            d->close();
            return;
        }
        im->text = box->text();
        im->berichteBeimOeffnen = offeneBerichte();
        im->phaseBeimOeffnen = fenster->BtZyklus->text();
        // Ticks run by hand, and whatever ticks of the timer fall due: none runs a step.
        for (int i = 0; i < 3; ++i) {
            fenster->TiTaktTimer();
            im->phasenVonHand << fenster->BtZyklus->text();
        }
        QSignalSpy ticks(fenster->TiTakt, &QTimer::timeout);
        const int runden = vonHand ? 200 : 20;
        for (int i = 0; i < runden && ticks.count() < 3; ++i)
            QTest::qWait(50);
        im->echteTicks = int(ticks.count());
        im->berichteNachTicks = offeneBerichte();
        im->phaseNachTicks = fenster->BtZyklus->text();
        im->dekodierung = fenster->MemDekodierung->toPlainText();
        im->taktAktiv = fenster->TiTakt->isActive();
        im->ticksDanach = std::make_shared<QSignalSpy>(fenster->TiTakt, &QTimer::timeout);
        // Closed shortly before a tick falls due, so that a restart of the count shows.
        if (vonHand) {
            for (int i = 0; i < 1000 && fenster->TiTakt->remainingTime() > 50; ++i)
                QTest::qWait(5);
        }
        box->button(QMessageBox::Ok)->click();
    });

    w->SbTakt->setValue(5);
    if (vonHand) {
        w->TiTaktTimer();
        // Back from the report: the count has started afresh.
        QVERIFY(w->TiTakt->remainingTime() > 100);
    }
    QTRY_VERIFY_WITH_TIMEOUT(im->ticksDanach != nullptr, 10000);

    QCOMPARE(im->text, LeererZaehler);
    QCOMPARE(im->berichteBeimOeffnen, 1);
    QCOMPARE(im->phaseBeimOeffnen, Dekodieren);
    if (vonHand)
        QVERIFY(im->echteTicks >= 3);
    QCOMPARE(im->berichteNachTicks, 1);
    QCOMPARE(im->phasenVonHand, (QStringList { Dekodieren, Dekodieren, Dekodieren }));
    QCOMPARE(im->phaseNachTicks, Dekodieren);
    QCOMPARE(im->dekodierung, QString()); // no decode ran
    QVERIFY(im->taktAktiv);

    // After the report the clock runs on at its speed: its next tick decodes. Then the bar
    // stops it, before the cycle comes round to the failing fetch again.
    QCOMPARE(offeneBerichte(), 0);
    QVERIFY(w->TiTakt->isActive());
    QCOMPARE(w->TiTakt->interval(), 200);
    if (im->ticksDanach->isEmpty())
        QVERIFY(im->ticksDanach->wait(5000));
    w->SbTakt->setValue(0);
    QCOMPARE(im->ticksDanach->count(), 1);
    QCOMPARE(w->BtZyklus->text(), Ausfuehren);
    QVERIFY(!w->TiTakt->isActive());
    QVERIFY(!im->ticksDanach->wait(600));
    QCOMPARE(w->BtZyklus->text(), Ausfuehren);
    QCOMPARE(offeneBerichte(), 0);
}

void TstTakt::edition10HatKeinenTakt()
{
    auto w = neuesFenster(Edition::V10());
    QVERIFY(w->bereit());
    QVERIFY(!w->SbTakt);
    QVERIFY(!w->LbTakt);
    QVERIFY(!w->TiTakt);
    QVERIFY(!w->findChild<QScrollBar*>(QStringLiteral("SbTakt")));
    QVERIFY(!w->findChild<QTimer*>(QStringLiteral("TiTakt")));
    const auto labels = w->findChildren<QLabel*>();
    for (const QLabel* l : labels)
        QVERIFY2(l->text() != QStringLiteral("Zyklen / sek."), "1.0 shows a speed bar label");
    QCOMPARE(w->BtZyklus->geometry(), QRect(144, 400, 105, 65));

    // READ and Stop get on without a clock.
    w->BtModus->click();
    w->BtZyklus->click();
    w->BtZyklus->click();
    beantworteEingabe(QStringLiteral("5"));
    w->BtZyklus->click();
    QCOMPARE(w->Rechenwerk->GetAkku(), 5);
    w->BtModus->click();
    QCOMPARE(w->BtModus->text(), StartText);
    QVERIFY(!w->BtZyklus->isEnabled());
    QCOMPARE(offeneBerichte(), 0);
}

QTEST_MAIN(TstTakt)
#include "tst_takt.moc"
