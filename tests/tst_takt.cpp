// SPDX-License-Identifier: GPL-3.0-or-later
// The clock of editions 1.1 and 2.0: the speed bar SbTakt, the timer TiTakt and how Stop, the
// instructions STOP and READ and the error report work together with it. The tests pin the state
// after each event and run a tick by calling TiTaktTimer(), as the timer does; whether the timer
// starts counting afresh is read from the timer itself (Startzaehler), never from the clock on the
// wall. One slow test lets the real timer tick, with generous waits and nothing timed.

#include "Testhilfe.h"

#include "units/Werkbilder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalSpy>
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

// Counts the times the timer starts counting afresh: every start (a start of a running timer
// restarts it) and every new interval while it runs. Qt tells both through the timer's
// properties: "active" at every start and stop, also when it stays true, "interval" when it
// changes. No clock on the wall is read, so a loaded machine cannot change the count. (A running
// timer given its own interval again restarts unseen; the window restarts only by starts.)
class Startzaehler {
public:
    explicit Startzaehler(QTimer* uhr)
        : m_uhr(uhr)
        , m_anAus(uhr->bindableActive().addNotifier([this] { zaehle(); }))
        , m_intervall(uhr->bindableInterval().addNotifier([this] { zaehle(); }))
    { }
    int starts() const { return m_starts; }

private:
    void zaehle()
    {
        if (m_uhr->isActive())
            ++m_starts;
    }

    QTimer* m_uhr;
    int m_starts = 0;
    QPropertyNotifier m_anAus;
    QPropertyNotifier m_intervall;
};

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
    { }
    int pixelMetric(
        PixelMetric was, const QStyleOption* option, const QWidget* widget) const override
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
    QString text;
};

enum Weg { Taste, Aktion, Maus };

// How a run is ended: by the Stop button, or by the instruction STOP, executed by the step button
// or by a tick.
enum Halt { StopKnopf, StopBefehlPerKnopf, StopBefehlPerTakt };

} // namespace

Q_DECLARE_METATYPE(Halt)

class TstTakt : public QObject {
    Q_OBJECT

    Dialogwache m_dialogwache;

private slots:
    void cleanup() { m_dialogwache.pruefe(); }

    void stehtBeimStart_data();
    void stehtBeimStart();
    void positionSchaltetTakt_data();
    void positionSchaltetTakt();
    void gleichePositionStartetNichtNeu();
    void daumenHatFesteGroesse();
    void bewegenBleibtImBereich_data();
    void bewegenBleibtImBereich();
    void ziehenMeldetJedePosition();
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
    void berichteStapelnSichNicht();
    void echterTakt();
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
    auto w = testhilfe::neuesFenster(testhilfe::editionAus(version));
    QVERIFY(w->bereit());
    QVERIFY(w->SbTakt && w->TiTakt && w->LbTakt);
    QCOMPARE(w->findChild<QScrollBar*>(QStringLiteral("SbTakt")), w->SbTakt);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("LbTakt")), w->LbTakt);
    QCOMPARE(w->findChild<QTimer*>(QStringLiteral("TiTakt")), w->TiTakt);

    QCOMPARE(w->SbTakt->orientation(), Qt::Horizontal);
    QCOMPARE(w->SbTakt->geometry(), QRect(144, 440, 105, 17));
    QCOMPARE(w->SbTakt->minimum(), 0);
    QCOMPARE(w->SbTakt->maximum(), 5);
    QCOMPARE(w->SbTakt->singleStep(), 1);
    QCOMPARE(w->SbTakt->pageStep(), 1);
    QCOMPARE(w->SbTakt->value(), 0);
    QCOMPARE(w->LbTakt->text(), QStringLiteral("Zyklen / sek."));
    QCOMPARE(w->LbTakt->pos(), QPoint(168, 464));
    QVERIFY(w->LbTakt->isVisibleTo(w.get()));
    QCOMPARE(w->BtZyklus->height(), 25);

    // The bar stands at 0, so no tick comes.
    QVERIFY(!w->TiTakt->isActive());
    QCOMPARE(w->TiTakt->interval(), 1000);
    QCOMPARE(w->BtZyklus->text(), Holen);
}

void TstTakt::positionSchaltetTakt_data()
{
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("laeuft");
    QTest::addColumn<int>("intervall");
    QTest::addColumn<int>("starts"); // times the timer starts counting afresh
    // Switched on, the timer counts with its old interval; a new one restarts the count.
    QTest::newRow("0 nach 1") << 0 << 1 << true << 1000 << 1;
    QTest::newRow("0 nach 2") << 0 << 2 << true << 500 << 2;
    QTest::newRow("0 nach 3") << 0 << 3 << true << 333 << 2;
    QTest::newRow("0 nach 4") << 0 << 4 << true << 250 << 2;
    QTest::newRow("0 nach 5") << 0 << 5 << true << 200 << 2;
    // From one speed to another: the count starts afresh, whenever the next tick was due.
    QTest::newRow("5 nach 1") << 5 << 1 << true << 1000 << 1;
    QTest::newRow("1 nach 3") << 1 << 3 << true << 333 << 1;
    QTest::newRow("2 nach 4") << 2 << 4 << true << 250 << 1;
    // At 0 the timer is off and keeps its last interval.
    QTest::newRow("3 nach 0, Intervall bleibt") << 3 << 0 << false << 333 << 0;
    QTest::newRow("5 nach 0, Intervall bleibt") << 5 << 0 << false << 200 << 0;
}

void TstTakt::positionSchaltetTakt()
{
    QFETCH(int, vorher);
    QFETCH(int, position);
    QFETCH(bool, laeuft);
    QFETCH(int, intervall);
    QFETCH(int, starts);

    auto w = testhilfe::neuesFenster(Edition::V11());
    w->SbTakt->setValue(vorher);
    QSignalSpy spy(w->SbTakt, &QScrollBar::valueChanged);
    const Startzaehler zaehler(w->TiTakt);
    w->SbTakt->setValue(position);

    QCOMPARE(spy.count(), 1);
    QCOMPARE(w->SbTakt->value(), position);
    QCOMPARE(w->TiTakt->isActive(), laeuft);
    QCOMPARE(w->TiTakt->interval(), intervall);
    QCOMPARE(zaehler.starts(), starts);
}

void TstTakt::gleichePositionStartetNichtNeu()
{
    // Running at 1 and at 3: the change handler run again with the same position neither
    // switches the running timer on again nor sets its equal interval, so the timer keeps
    // counting towards its next tick.
    auto w = testhilfe::neuesFenster(Edition::V20());
    for (const int position : { 1, 3 }) {
        w->SbTakt->setValue(position);
        const Startzaehler zaehler(w->TiTakt);
        w->SbTaktChange();
        QVERIFY(w->TiTakt->isActive());
        QCOMPARE(w->TiTakt->interval(), Intervall[position]);
        QCOMPARE(zaehler.starts(), 0);
    }
}

void TstTakt::daumenHatFesteGroesse()
{
    // The bar's thumb has the style's fixed size wherever it stands; it is not sized from the
    // page step, which stays 1.
    SchmalerDaumen stil;
    auto w = testhilfe::neuesFenster(Edition::V20());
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

    auto w = testhilfe::neuesFenster(Edition::V20());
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
    auto w = testhilfe::neuesFenster(Edition::V20());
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

void TstTakt::tickLaeuftOhneStart_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("1.1") << QStringLiteral("1.1");
    QTest::newRow("2.0") << QStringLiteral("2.0");
}

void TstTakt::tickLaeuftOhneStart()
{
    QFETCH(QString, version);
    auto w = testhilfe::neuesFenster(testhilfe::editionAus(version));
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
}

void TstTakt::tickNachStopHoltNaechsteZelle()
{
    Maschine m(QStringLiteral("2.0"));
    m.schreibe({ QStringLiteral("000 STOP"), QStringLiteral("001 LDA# 7") });

    // The clock runs the program to its STOP, which sets the bar to 0 and stops the clock.
    m.w->SbTakt->setValue(5);
    for (int i = 0; i < 3; ++i)
        m.w->TiTaktTimer();
    m.pruefe({ QStringLiteral("Modus=Rechner Start"), QStringLiteral("Takt=0"),
        QStringLiteral("ZyklusAn=nein"), QStringLiteral("Zyklus=") + Holen,
        QStringLiteral("BZ=001") });
    QVERIFY(!m.w->TiTakt->isActive());
    QCOMPARE(m.w->TiTakt->interval(), 200);

    // Moved up again, the clock goes on with the cell after the STOP, though the machine stands.
    m.w->SbTakt->setValue(5);
    QVERIFY(m.w->TiTakt->isActive());
    m.w->TiTaktTimer();
    m.pruefe({ QStringLiteral("BR=LDA# 7"), QStringLiteral("BZ=002"), QStringLiteral("AR=001"),
        QStringLiteral("ZyklusAn=nein"), QStringLiteral("Modus=Rechner Start") });
    m.w->SbTakt->setValue(0);
    QVERIFY(!m.w->TiTakt->isActive());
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

    auto w = testhilfe::neuesFenster(Edition::V20()); // cell 000 holds READ
    w->BtModus->click();
    w->SbTakt->setValue(vorher);
    w->SbTakt->setValue(position);
    w->TiTaktTimer();
    w->TiTaktTimer();
    QCOMPARE(w->BtZyklus->text(), Ausfuehren);
    QCOMPARE(testhilfe::Dekodiert(*w).Befehl, QStringLiteral("READ"));

    auto imDialog = std::make_shared<ImDialog>();
    TFrmMain* fenster = w.get();
    beiEingabe([imDialog, fenster](QInputDialog* dialog) {
        imDialog->offen = true;
        imDialog->taktAktiv = fenster->TiTakt->isActive();
        imDialog->position = fenster->SbTakt->value();
        // A tick now would start a step inside the READ step: it must not run.
        fenster->TiTaktTimer();
        imDialog->phaseNachTick = fenster->BtZyklus->text();
        dialog->setTextValue(QStringLiteral("42"));
        dialog->accept();
    });
    const Startzaehler zaehler(w->TiTakt);
    w->TiTaktTimer();

    QVERIFY(imDialog->offen);
    QVERIFY(!imDialog->taktAktiv);
    QCOMPARE(imDialog->position, position);
    QCOMPARE(imDialog->phaseNachTick, Holen);
    QCOMPARE(w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("001"));

    // After the dialog the clock goes on, counting a full interval from the moment the value was
    // written.
    QCOMPARE(w->Rechenwerk->EdAkku->text(), QStringLiteral("42"));
    QCOMPARE(w->SbTakt->value(), position);
    QCOMPARE(w->TiTakt->isActive(), position > 0);
    QCOMPARE(w->TiTakt->interval(), intervall);
    QCOMPARE(zaehler.starts(), position > 0 ? 1 : 0);
    QCOMPARE(w->BtZyklus->text(), Holen);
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

    auto w = testhilfe::neuesFenster(Edition::V20());
    w->BtModus->click();
    w->SbTakt->setValue(3);
    w->TiTaktTimer();
    w->TiTaktTimer();

    // The answer, and then the report that follows it.
    auto imDialog = std::make_shared<ImDialog>();
    auto imBericht = std::make_shared<ImDialog>();
    TFrmMain* fenster = w.get();
    beiEingabe([imDialog, fenster, eingabe, abbrechen](QInputDialog* dialog) {
        imDialog->offen = true;
        imDialog->taktAktiv = fenster->TiTakt->isActive();
        if (abbrechen) {
            dialog->reject();
        } else {
            dialog->setTextValue(eingabe);
            dialog->accept();
        }
    });
    beiBericht([imBericht, fenster](QMessageBox* box) {
        imBericht->offen = true;
        imBericht->taktAktiv = fenster->TiTakt->isActive();
        imBericht->position = fenster->SbTakt->value();
        imBericht->text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    w->TiTaktTimer();

    QVERIFY(imDialog->offen);
    QVERIFY(!imDialog->taktAktiv);
    QVERIFY(imBericht->offen);
    QCOMPARE(imBericht->text, meldung);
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
}

void TstTakt::haltStelltTaktAb_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<Halt>("halt");
    QTest::addColumn<int>("position");
    for (const char* version : { "1.1", "2.0" }) {
        const QString v = QString::fromLatin1(version);
        QTest::addRow("%s Stop bei Takt 0", version) << v << StopKnopf << 0;
        QTest::addRow("%s Stop bei Takt 4", version) << v << StopKnopf << 4;
        QTest::addRow("%s STOP per Schrittknopf bei Takt 0", version)
            << v << StopBefehlPerKnopf << 0;
        QTest::addRow("%s STOP per Schrittknopf bei Takt 3", version)
            << v << StopBefehlPerKnopf << 3;
        QTest::addRow("%s STOP im Takt bei 0", version) << v << StopBefehlPerTakt << 0;
        QTest::addRow("%s STOP im Takt bei 5", version) << v << StopBefehlPerTakt << 5;
    }
}

void TstTakt::haltStelltTaktAb()
{
    QFETCH(QString, version);
    QFETCH(Halt, halt);
    QFETCH(int, position);

    // Stop, and the instruction STOP, set the bar to 0 and so stop the clock; they change nothing
    // the machine shows, and the disabled step button keeps the phase that would come next.
    Maschine m(version);
    m.schreibe({ QStringLiteral("000 STOP") });
    m.w->SbTakt->setValue(position);
    QCOMPARE(m.w->TiTakt->isActive(), position > 0);
    const auto schritt = [&] {
        if (halt == StopBefehlPerTakt)
            m.w->TiTaktTimer();
        else
            m.w->BtZyklus->click();
    };
    schritt(); // fetch
    if (halt != StopKnopf)
        schritt(); // decode

    const QStringList vorher = m.alleTexte();
    QSignalSpy spy(m.w->SbTakt, &QScrollBar::valueChanged);
    if (halt == StopKnopf)
        QTest::mouseClick(m.w->BtModus, Qt::LeftButton);
    else
        schritt(); // execute STOP

    QCOMPARE(m.w->SbTakt->value(), 0);
    QVERIFY(!m.w->TiTakt->isActive());
    QCOMPARE(m.w->TiTakt->interval(), position > 0 ? Intervall[position] : 1000);
    // The bar's change event fires only when the position really changed.
    QCOMPARE(spy.count(), position > 0 ? 1 : 0);
    if (position > 0)
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
    m.pruefe({ QStringLiteral("Modus=Rechner Start"), QStringLiteral("ZyklusAn=nein"),
        QStringLiteral("Zyklus=") + (halt == StopKnopf ? Dekodieren : Holen) });
    QCOMPARE(m.alleTexte(), vorher);
}

void TstTakt::startLaesstTaktInRuhe()
{
    Maschine m(QStringLiteral("2.0"));
    m.w->BtModus->click();
    QCOMPARE(m.w->BtModus->text(), StartText);

    // The clock runs on the stopped machine; Start neither moves the bar nor restarts the count.
    m.w->SbTakt->setValue(3);
    QSignalSpy spy(m.w->SbTakt, &QScrollBar::valueChanged);
    const Startzaehler zaehler(m.w->TiTakt);
    QTest::mouseClick(m.w->BtModus, Qt::LeftButton);
    QCOMPARE(m.w->BtModus->text(), StopText);
    QVERIFY(m.w->BtZyklus->isEnabled());
    QCOMPARE(m.w->SbTakt->value(), 3);
    QCOMPARE(spy.count(), 0);
    QVERIFY(m.w->TiTakt->isActive());
    QCOMPARE(m.w->TiTakt->interval(), 333);
    QCOMPARE(zaehler.starts(), 0);
}

void TstTakt::berichteStapelnSichNicht()
{
    auto w = testhilfe::neuesFenster(Edition::V20());
    TFrmMain* fenster = w.get();

    // Never started: every fetch fails. What the report saw while the clock kept running:
    struct ImBericht {
        QString text;
        int berichteBeimOeffnen = 0;
        QString phaseBeimOeffnen;
        QStringList phasenNachTicks;
        int berichteNachTicks = 0;
        QString dekodierung;
        bool taktAktiv = false;
    };
    auto im = std::make_shared<ImBericht>();
    beiBericht([im, fenster](QMessageBox* box) {
        im->text = box->text();
        im->berichteBeimOeffnen = offeneBerichte();
        im->phaseBeimOeffnen = fenster->BtZyklus->text();
        // Ticks that fall due while the report is open run no step and open no report.
        for (int i = 0; i < 3; ++i) {
            fenster->TiTaktTimer();
            im->phasenNachTicks << fenster->BtZyklus->text();
        }
        im->berichteNachTicks = offeneBerichte();
        im->dekodierung = fenster->MemDekodierung->toPlainText();
        im->taktAktiv = fenster->TiTakt->isActive();
        box->button(QMessageBox::Ok)->click();
    });

    w->SbTakt->setValue(5);
    const Startzaehler zaehler(w->TiTakt);
    w->TiTaktTimer();

    QCOMPARE(im->text, LeererZaehler);
    QCOMPARE(im->berichteBeimOeffnen, 1);
    QCOMPARE(im->phaseBeimOeffnen, Dekodieren);
    QCOMPARE(im->phasenNachTicks, (QStringList { Dekodieren, Dekodieren, Dekodieren }));
    QCOMPARE(im->berichteNachTicks, 1);
    QCOMPARE(im->dekodierung, QString()); // no decode ran
    QVERIFY(im->taktAktiv);

    // After the report the clock runs on at its speed, counting a full interval afresh; its next
    // tick decodes.
    QVERIFY(w->TiTakt->isActive());
    QCOMPARE(w->TiTakt->interval(), 200);
    QCOMPARE(zaehler.starts(), 1);
    w->TiTaktTimer();
    QCOMPARE(w->BtZyklus->text(), Ausfuehren);
    QCOMPARE(w->MemDekodierung->toPlainText(),
        QStringLiteral("Befehl:  \nAdressierung:  \nAdresse/Wert:  0"));
}

void TstTakt::echterTakt()
{
    // The real timer, once: its ticks run the steps, those that fall due while an error report is
    // open are dropped, and after the report it goes on. (A report that a tick of the timer
    // opened holds that timer's next tick back until it is closed: Qt does not run a timer's
    // tick inside its own. So the report here comes from a step run by hand.) Nothing here is
    // timed; the waits are generous bounds for a machine under load.
    constexpr int Grenze = 30000;
    auto w = testhilfe::neuesFenster(Edition::V20());
    TFrmMain* fenster = w.get();
    struct ImBericht {
        bool ticksKamen = false;
        int berichte = 0;
        QString phase;
        QString dekodierung;
        bool taktAktiv = false;
    };
    auto im = std::make_shared<ImBericht>();
    // The machine was never started, so the fetch fails; real ticks fall due while the report is
    // open.
    beiBericht([im, fenster](QMessageBox* box) {
        QSignalSpy ticks(fenster->TiTakt, &QTimer::timeout);
        im->ticksKamen = QTest::qWaitFor([&ticks] { return ticks.count() >= 3; }, Grenze);
        im->berichte = offeneBerichte();
        im->phase = fenster->BtZyklus->text();
        im->dekodierung = fenster->MemDekodierung->toPlainText();
        im->taktAktiv = fenster->TiTakt->isActive();
        box->button(QMessageBox::Ok)->click();
    });
    // Every later fetch fails as well; those reports are closed as they come, one at a time.
    int hoechstOffen = 0;
    const Dauerantwort weitere([&hoechstOffen](QWidget* d) {
        hoechstOffen = qMax(hoechstOffen, offeneBerichte());
        if (auto* box = qobject_cast<QMessageBox*>(d))
            box->button(QMessageBox::Ok)->click();
        else
            Dialogwache::unerwartet(d);
    });

    w->SbTakt->setValue(5);
    w->TiTaktTimer();
    // After the report the clock goes on: a later tick decodes (a failing fetch leaves the
    // display as it is).
    QTRY_VERIFY_WITH_TIMEOUT(!w->MemDekodierung->toPlainText().isEmpty(), Grenze);
    w->SbTakt->setValue(0);
    QVERIFY(!w->TiTakt->isActive());

    QVERIFY(im->ticksKamen);
    QCOMPARE(im->berichte, 1);
    QCOMPARE(im->phase, Dekodieren);
    QCOMPARE(im->dekodierung, QString()); // no tick ran a step while the report was open
    QVERIFY(im->taktAktiv);
    QVERIFY(hoechstOffen <= 1);
    QCOMPARE(w->MemDekodierung->toPlainText(),
        QStringLiteral("Befehl:  \nAdressierung:  \nAdresse/Wert:  0"));
}

void TstTakt::edition10HatKeinenTakt()
{
    auto w = testhilfe::neuesFenster(Edition::V10());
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
    QCOMPARE(w->Rechenwerk->EdAkku->text(), QStringLiteral("5"));
    w->BtModus->click();
    QCOMPARE(w->BtModus->text(), StartText);
    QVERIFY(!w->BtZyklus->isEnabled());
}

QTEST_MAIN(TstTakt)
#include "tst_takt.moc"
