// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/FrmMain.h"

#include "units/Fehler.h"
#include "units/mIoWerk1.h"
#include "units/mRechenwerk1.h"
#include "units/mSpeicherwerk1.h"
#include "units/mSteuerwerk1.h"
#include "window/Fehlerbericht.h"
#include "window/Symbol.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionSlider>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <exception>
#include <new>
#include <utility>

namespace uxa {

namespace {

const QString StartText = QStringLiteral("Rechner Start");
const QString StopText = QStringLiteral("Rechner Stop");

// The speed bar. Qt's scroll bar inverts its keys for the vertical case, which turns the arrow
// keys of a horizontal bar around; here the left key moves the thumb left and the right key right.
class Taktleiste : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    // The bar has the standard thumb of fixed size. Qt sizes a thumb from the page step, as for a
    // page of a document, which would make this one a sixth of the trough; the page step itself
    // stays 1, for a click into the trough and the page keys.
    void initStyleOption(QStyleOptionSlider* option) const override
    {
        QScrollBar::initStyleOption(option);
        option->pageStep = 0;
    }

    void keyPressEvent(QKeyEvent* ereignis) override
    {
        const int taste = ereignis->key();
        if (taste != Qt::Key_Left && taste != Qt::Key_Right) {
            QScrollBar::keyPressEvent(ereignis);
            return;
        }
        const bool zumAnfang = (taste == Qt::Key_Left) != isRightToLeft();
        triggerAction(zumAnfang ? SliderSingleStepSub : SliderSingleStepAdd);
        ereignis->accept();
    }
};

} // namespace

TFrmMain::~TFrmMain() = default;

TFrmMain::TFrmMain(const Edition& edition, QWidget* eltern, Rueckfragen rueckfragen)
    : QMainWindow(eltern)
    , m_edition(edition)
    , m_rueckfragen(std::move(rueckfragen))
{
    setObjectName(QStringLiteral("FrmMain"));
    baueFenster();
    geschuetzt([this] { FormCreate(); });
    if (bereit())
        setzeTabReihenfolge();
}

void TFrmMain::baueFenster()
{
    setWindowTitle(m_edition.titel);
    setWindowIcon(QIcon(QPixmap::fromImage(ZeichneSymbol())));
    // A fixed single border: system menu, minimize and close, no maximize, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    if (m_edition.alphaBlend)
        setWindowOpacity(255 / 255.0);

    QFont schrift(QStringLiteral("Arial"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(12);
    setFont(schrift);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("Client"));
    m_client->setFixedSize(m_edition.clientGroesse);
    m_client->setAutoFillBackground(true);
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    m_client->setPalette(palette);
    setCentralWidget(m_client);
    if (m_edition.hatMenue)
        baueMenue();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(226, 108);

    BtModus = new QPushButton(StartText, m_client);
    BtModus->setObjectName(QStringLiteral("BtModus"));
    BtModus->setGeometry(24, 400, 97, 25);

    BtZyklus = new QPushButton(Beschriftung(Phase::Holen), m_client);
    BtZyklus->setObjectName(QStringLiteral("BtZyklus"));
    BtZyklus->setGeometry(144, 400, 105, m_edition.zyklusHoehe);
    BtZyklus->setEnabled(false);

    MemDekodierung = new QPlainTextEdit(m_client);
    MemDekodierung->setObjectName(QStringLiteral("MemDekodierung"));
    MemDekodierung->setAccessibleName(QStringLiteral("Dekodierung"));
    MemDekodierung->setGeometry(272, 400, 177, 65);
    // "Arial" and "Courier New" are served by their metric-compatible Liberation fonts through
    // fontconfig's own aliases; "MS Sans Serif" has no such alias and would fall to the default
    // sans-serif face, which is wider. Its stand-in is named as the next family.
    QFont dekodierSchrift;
    dekodierSchrift.setFamilies(
        { QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans") });
    dekodierSchrift.setStyleHint(QFont::SansSerif);
    dekodierSchrift.setPixelSize(12);
    MemDekodierung->setFont(dekodierSchrift);
    MemDekodierung->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemDekodierung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemDekodierung->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemDekodierung->setTabChangesFocus(true);
    // Nothing reads the display and every fetch empties it, so it keeps no undo history.
    MemDekodierung->setUndoRedoEnabled(false);
    MemDekodierung->viewport()->installEventFilter(this);

    LbDekodierung = new QLabel(QStringLiteral("Dekodierung:"), m_client);
    LbDekodierung->setObjectName(QStringLiteral("LbDekodierung"));
    LbDekodierung->move(272, 376);
    LbDekodierung->adjustSize();

    if (m_edition.hatTakt) {
        SbTakt = new Taktleiste(Qt::Horizontal, m_client);
        SbTakt->setObjectName(QStringLiteral("SbTakt"));
        SbTakt->setAccessibleName(QStringLiteral("Taktgeschwindigkeit"));
        SbTakt->setGeometry(144, 440, 105, 17);
        SbTakt->setRange(0, 5);
        SbTakt->setSingleStep(1);
        SbTakt->setPageStep(1);
        SbTakt->setValue(0);
        SbTakt->setFocusPolicy(Qt::StrongFocus);

        LbTakt = new QLabel(QStringLiteral("Zyklen / sek."), m_client);
        LbTakt->setObjectName(QStringLiteral("LbTakt"));
        LbTakt->move(168, 464);
        LbTakt->adjustSize();

        TiTakt = new QTimer(this);
        TiTakt->setObjectName(QStringLiteral("TiTakt"));
        TiTakt->setTimerType(Qt::PreciseTimer);
        TiTakt->setInterval(1000);

        connect(SbTakt, &QScrollBar::valueChanged, this,
            [this] { geschuetzt([this] { SbTaktChange(); }); });
        connect(TiTakt, &QTimer::timeout, this, &TFrmMain::TiTaktTimer);
    }

    connect(
        BtModus, &QPushButton::clicked, this, [this] { geschuetzt([this] { BtModusClick(); }); });
    connect(
        BtZyklus, &QPushButton::clicked, this, [this] { geschuetzt([this] { BtZyklusClick(); }); });
    BtModus->setFocus();
}

void TFrmMain::baueMenue()
{
    // The entries carry no action: choosing one closes the menu and changes nothing.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MenKonfiguration = MainMenu1->addMenu(QStringLiteral("&Datei"));
    MenKonfiguration->setObjectName(QStringLiteral("MenKonfiguration"));
    Info1 = MainMenu1->addMenu(QStringLiteral("&Konfiguration"));
    Info1->setObjectName(QStringLiteral("Info1"));
    Hilfe1 = MainMenu1->addAction(QStringLiteral("&Hilfe"));
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
    Stackpointer1 = Info1->addAction(QStringLiteral("&Stackpointer: 022"));
    Stackpointer1->setObjectName(QStringLiteral("Stackpointer1"));
    Laden1 = MenKonfiguration->addAction(QStringLiteral("&Laden"));
    Laden1->setObjectName(QStringLiteral("Laden1"));
    Speichern1 = MenKonfiguration->addAction(QStringLiteral("&Speichern"));
    Speichern1->setObjectName(QStringLiteral("Speichern1"));
    Speicherstelle1 = Info1->addAction(QStringLiteral("&Max. Speicherstelle: 022 "));
    Speicherstelle1->setObjectName(QStringLiteral("Speicherstelle1"));
}

void TFrmMain::setzeTabReihenfolge()
{
    QList<QWidget*> reihe { BtModus, BtZyklus, MemDekodierung };
    if (SbTakt)
        reihe << SbTakt;
    reihe << Rechenwerk->EdOperand << Rechenwerk->EdAkku << Rechenwerk->EdOperation
          << Rechenwerk->EdZFlag << Rechenwerk->EdNFlag << Steuerwerk->EdBefehlsregister
          << Steuerwerk->EdBefehlszaehler << Speicherwerk->EdDatenregister
          << Speicherwerk->EdAdressregister << Speicherwerk->MemSpeicher << IoWerk->EdEingabe
          << IoWerk->EdAusgabe;
    for (qsizetype i = 0; i + 1 < reihe.size(); ++i)
        QWidget::setTabOrder(reihe[i], reihe[i + 1]);
}

void TFrmMain::geschuetzt(const std::function<void()>& handler)
{
    if (m_handlerTiefe > 0) {
        // A handler run by a signal that an outer handler raised (the speed bar's change during
        // Stop). Its failure must not unwind through the toolkit's signal code: it is kept and
        // raised again in the outer handler once the signal has returned (see weiterBeiFehler).
        try {
            handler();
        } catch (...) {
            if (!m_aufgeschoben)
                m_aufgeschoben = std::current_exception();
        }
        return;
    }

    QString meldung;
    ++m_handlerTiefe;
    try {
        handler();
        m_handlerTiefe = 0;
        return;
    } catch (const EFOpenError& e) {
        meldung = m_edition.dateiFehlerMeldung(e);
    } catch (const Ausnahme& e) {
        meldung = e.meldung();
    } catch (const std::bad_alloc&) {
        meldung = QStringLiteral("Zu wenig Arbeitsspeicher");
    } catch (const std::exception& e) {
        meldung = QString::fromLocal8Bit(e.what());
    }
    m_handlerTiefe = 0;
    m_aufgeschoben = nullptr;
    berichte(meldung);
}

void TFrmMain::weiterBeiFehler()
{
    if (m_aufgeschoben)
        std::rethrow_exception(std::exchange(m_aufgeschoben, nullptr));
}

void TFrmMain::berichte(const QString& meldung)
{
    // One report at a time: while it is open no tick runs a step (see TiTaktTimer), and the
    // window takes no clicks, so nothing can fail on top of it.
    if (m_berichtOffen)
        return;
    m_berichtOffen = true;
    if (m_rueckfragen.fehlerbericht)
        m_rueckfragen.fehlerbericht(BerichtsText(meldung));
    else
        ZeigeFehlerbericht(this, meldung);
    m_berichtOffen = false;
    // A clock that ran on starts counting afresh: its next step comes one full interval later.
    if (TiTakt && TiTakt->isActive())
        TiTakt->start();
}

void TFrmMain::FormCreate()
{
    Rechenwerk = new TRechenwerk(m_client);
    Rechenwerk->PlaceAt(10, 10);
    Steuerwerk = new TSteuerwerk(m_client);
    Steuerwerk->PlaceAt(265, 10);
    Speicherwerk = new TSpeicherwerk(m_client, m_edition.startProgramm);
    Speicherwerk->PlaceAt(520, 10);
    IoWerk = new TIoWerk(m_client, m_rueckfragen.eingabe);
    IoWerk->PlaceAt(520, 366);
    Zyklus = std::make_unique<TBefehlszyklus>(m_edition, *Rechenwerk, *Steuerwerk, *Speicherwerk,
        *IoWerk, static_cast<Schaltpult&>(*this));
    connect(Speicherwerk->MemSpeicher->document(), &QTextDocument::contentsChanged, this,
        [this] { ++m_listenAenderungen; });
    if (m_rueckfragen.ausgabe)
        connect(IoWerk, &TIoWerk::ausgegeben, this, m_rueckfragen.ausgabe);
}

void TFrmMain::ResetAll()
{
    Rechenwerk->Reset();
    Steuerwerk->Reset();
    Speicherwerk->Reset();
    IoWerk->Reset();
}

void TFrmMain::BtModusClick()
{
    if (BtModus->text() == StartText) {
        ResetAll();
        BtZyklus->setText(Beschriftung(Phase::Holen));
        BtZyklus->setEnabled(true);
        BtModus->setText(StopText);
    } else {
        halt();
    }
}

void TFrmMain::BtZyklusClick()
{
    // Marks the step that runs, so that no clock tick starts a step inside it.
    const QScopedValueRollback<bool> marke(m_schrittLaeuft, true);
    Zyklus->Schritt();
}

QString TFrmMain::schrittBeschriftung() const
{
    return BtZyklus->text();
}

void TFrmMain::setzeSchrittBeschriftung(const QString& text)
{
    BtZyklus->setText(text);
}

// The decode display changes with every fetch and decode. Qt's plain-text layout lays out a line
// at once when a change stays within it; a change that adds or removes lines only clears the
// layout of the lines it touched. But then the display hears that the document's size changed,
// and a display that counts as visible lays out all its lines to set its scroll range. So the
// display is emptied and filled in one edit each, which always changes the number of lines, and in
// a window on no screen (the runner's) the size change waits until the display is painted: no
// one sees it before, and most of its texts are never painted at all. A window on a screen hears
// it at once, as with appendPlainText.
//
// Emptying selects the text by positions: selecting the whole document moves the cursor, and a
// move lays out the line it starts from, here the first line, only for it to be removed.
bool TFrmMain::dekodierungAufgeschoben() const
{
    return testAttribute(Qt::WA_DontShowOnScreen);
}

void TFrmMain::aendereDekodierung(const std::function<void(QTextCursor&)>& aenderung)
{
    QAbstractTextDocumentLayout* layout = MemDekodierung->document()->documentLayout();
    QTextCursor cursor(MemDekodierung->document());
    if (dekodierungAufgeschoben()) {
        const QSignalBlocker sperre(layout);
        cursor.beginEditBlock();
        aenderung(cursor);
        cursor.endEditBlock();
        m_dekodierungGroesse = true;
        MemDekodierung->viewport()->update();
        return;
    }
    cursor.beginEditBlock();
    aenderung(cursor);
    cursor.endEditBlock();
    // As after appended lines: the last line in view.
    QScrollBar* leiste = MemDekodierung->verticalScrollBar();
    leiste->setValue(leiste->maximum());
}

void TFrmMain::meldeDekodierungsGroesse()
{
    if (!m_dekodierungGroesse)
        return;
    m_dekodierungGroesse = false;
    QAbstractTextDocumentLayout* layout = MemDekodierung->document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
    QScrollBar* leiste = MemDekodierung->verticalScrollBar();
    leiste->setValue(leiste->maximum());
}

bool TFrmMain::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::Paint && MemDekodierung && objekt == MemDekodierung->viewport())
        meldeDekodierungsGroesse();
    return QMainWindow::eventFilter(objekt, ereignis);
}

void TFrmMain::leereDekodierung()
{
    aendereDekodierung([](QTextCursor& cursor) {
        cursor.setPosition(cursor.document()->characterCount() - 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}

void TFrmMain::zeigeDekodierung(const std::array<QString, 3>& zeilen)
{
    if (!MemDekodierung->document()->isEmpty()) {
        // Someone typed into the display: the lines go below the text, as appended lines do.
        meldeDekodierungsGroesse();
        for (const QString& zeile : zeilen)
            MemDekodierung->appendPlainText(zeile);
        return;
    }
    // The three lines as appendPlainText would give them, in a single edit.
    aendereDekodierung([&zeilen](QTextCursor& cursor) {
        cursor.insertText(
            zeilen[0] + QLatin1Char('\n') + zeilen[1] + QLatin1Char('\n') + zeilen[2]);
    });
}

void TFrmMain::setzeListe(const QString& text)
{
    Speicherwerk->MemSpeicher->ersetzeAlles(text);
}

QStringList TFrmMain::zellen() const
{
    const Speicherliste* liste = Speicherwerk->MemSpeicher;
    QStringList z;
    for (int i = 0; i < liste->zeilenzahl(); ++i)
        z << liste->zeile(i);
    if (!z.isEmpty() && z.constLast().isEmpty())
        z.removeLast();
    return z;
}

QString TFrmMain::listenText() const
{
    return Speicherwerk->MemSpeicher->toPlainText();
}

Phase TFrmMain::phase() const
{
    return PhaseDerBeschriftung(BtZyklus->text());
}

bool TFrmMain::laeuft() const
{
    return BtZyklus->isEnabled();
}

const std::array<QString, Registerzahl>& TFrmMain::Registernamen()
{
    static const std::array<QString, Registerzahl> namen {
        QStringLiteral("Befehlszähler"),
        QStringLiteral("Befehlsregister"),
        QStringLiteral("Adressregister"),
        QStringLiteral("Datenregister"),
        QStringLiteral("Operand"),
        QStringLiteral("Akkumulator"),
        QStringLiteral("Operation"),
        QStringLiteral("Z"),
        QStringLiteral("N"),
        QStringLiteral("Eingabe"),
        QStringLiteral("Ausgabe"),
    };
    return namen;
}

namespace {

// The register fields in the order of Registernamen: the control unit's, the memory unit's, the
// arithmetic unit's and the input/output unit's.
std::array<const Registerfeld*, Registerzahl> registerfelder(
    const TSteuerwerk& s, const TSpeicherwerk& m, const TRechenwerk& r, const TIoWerk& io)
{
    return { s.EdBefehlszaehler, s.EdBefehlsregister, m.EdAdressregister, m.EdDatenregister,
        r.EdOperand, r.EdAkku, r.EdOperation, r.EdZFlag, r.EdNFlag, io.EdEingabe, io.EdAusgabe };
}

} // namespace

std::array<QString, Registerzahl> TFrmMain::registertexte() const
{
    std::array<QString, Registerzahl> texte;
    const auto felder = registerfelder(*Steuerwerk, *Speicherwerk, *Rechenwerk, *IoWerk);
    for (std::size_t i = 0; i < Registerzahl; ++i)
        texte[i] = felder[i]->text();
    return texte;
}

std::array<Registerstand, Registerzahl> TFrmMain::registerstand() const
{
    std::array<Registerstand, Registerzahl> stand;
    const auto felder = registerfelder(*Steuerwerk, *Speicherwerk, *Rechenwerk, *IoWerk);
    for (std::size_t i = 0; i < Registerzahl; ++i) {
        const QPoint oben = felder[i]->mapTo(this, QPoint(0, 0));
        stand[i] = Registerstand { Registernamen()[i], felder[i]->text(),
            QRect(oben, felder[i]->size()) };
    }
    return stand;
}

std::int32_t TFrmMain::rechenergebnis() const
{
    return Rechenwerk->GetErgebnis();
}

void TFrmMain::halt()
{
    // Stop, and the instruction STOP: the same three steps in the same order.
    BtZyklus->setEnabled(false);
    if (SbTakt) {
        SbTakt->setValue(0);
        weiterBeiFehler();
    }
    BtModus->setText(StartText);
}

} // namespace uxa
