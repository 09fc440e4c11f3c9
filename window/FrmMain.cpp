// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/FrmMain.h"

#include "units/Fehler.h"
#include "units/Lage.h"
#include "units/Textbruecke.h"
#include "units/Werkbilder.h"
#include "window/Fehlerbericht.h"
#include "window/Symbol.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionSlider>
#include <QTextBlock>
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

TFrmMain::TFrmMain(
    const Edition& edition, QWidget* eltern, std::function<void(const QString&)> berichtsziel)
    : QMainWindow(eltern)
    , m_edition(edition)
    , m_berichtsziel(std::move(berichtsziel))
    , m_maschine(edition.maschine, this)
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
    BtModus->setGeometry(
        lage::BtModus.links, lage::BtModus.oben, lage::BtModus.breite, lage::BtModus.hoehe);

    BtZyklus = new QPushButton(Beschriftung(Phase::Holen), m_client);
    BtZyklus->setObjectName(QStringLiteral("BtZyklus"));
    BtZyklus->setGeometry(
        lage::BtZyklus.links, lage::BtZyklus.oben, lage::BtZyklus.breite, m_edition.zyklusHoehe);
    BtZyklus->setEnabled(false);

    MemDekodierung = new QPlainTextEdit(m_client);
    MemDekodierung->setObjectName(QStringLiteral("MemDekodierung"));
    MemDekodierung->setAccessibleName(QStringLiteral("Dekodierung"));
    MemDekodierung->setGeometry(lage::MemDekodierung.links, lage::MemDekodierung.oben,
        lage::MemDekodierung.breite, lage::MemDekodierung.hoehe);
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
    LbDekodierung->move(lage::LbDekodierung.links, lage::LbDekodierung.oben);
    LbDekodierung->adjustSize();

    if (m_edition.hatTakt) {
        SbTakt = new Taktleiste(Qt::Horizontal, m_client);
        SbTakt->setObjectName(QStringLiteral("SbTakt"));
        SbTakt->setAccessibleName(QStringLiteral("Taktgeschwindigkeit"));
        SbTakt->setGeometry(
            lage::SbTakt.links, lage::SbTakt.oben, lage::SbTakt.breite, lage::SbTakt.hoehe);
        SbTakt->setRange(0, 5);
        SbTakt->setSingleStep(1);
        SbTakt->setPageStep(1);
        SbTakt->setValue(0);
        SbTakt->setFocusPolicy(Qt::StrongFocus);

        LbTakt = new QLabel(QStringLiteral("Zyklen / sek."), m_client);
        LbTakt->setObjectName(QStringLiteral("LbTakt"));
        LbTakt->move(lage::LbTakt.links, lage::LbTakt.oben);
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
        // A command of the machine that failed: its report, now that its changes are shown.
        if (m_bericht)
            berichte(*std::exchange(m_bericht, std::nullopt));
        return;
    } catch (const EFOpenError& e) {
        meldung = BerichtsText(m_edition.dateiFehlerMeldung(e));
    } catch (const Ausnahme& e) {
        meldung = BerichtsText(Meldung(e));
    } catch (const std::bad_alloc&) {
        meldung = BerichtsText(QStringLiteral("Zu wenig Arbeitsspeicher"));
    } catch (const std::exception& e) {
        meldung = BerichtsText(QString::fromLocal8Bit(e.what()));
    }
    m_handlerTiefe = 0;
    m_aufgeschoben = nullptr;
    m_bericht.reset();
    berichte(meldung);
}

void TFrmMain::weiterBeiFehler()
{
    if (m_aufgeschoben)
        std::rethrow_exception(std::exchange(m_aufgeschoben, nullptr));
}

void TFrmMain::berichte(const QString& text)
{
    // One report at a time: while it is open no tick runs a step (see TiTaktTimer), and the
    // window takes no clicks, so nothing can fail on top of it.
    if (m_berichtOffen)
        return;
    m_berichtOffen = true;
    if (m_berichtsziel)
        m_berichtsziel(text);
    else
        ZeigeFehlerbericht(this, text);
    m_berichtOffen = false;
    // A clock that ran on starts counting afresh: its next step comes one full interval later.
    if (TiTakt && TiTakt->isActive())
        TiTakt->start();
}

void TFrmMain::FormCreate()
{
    Rechenwerk = new TRechenwerkBild(m_client);
    Rechenwerk->PlaceAt(lage::RechenwerkOrt.links, lage::RechenwerkOrt.oben);
    Steuerwerk = new TSteuerwerkBild(m_client);
    Steuerwerk->PlaceAt(lage::SteuerwerkOrt.links, lage::SteuerwerkOrt.oben);
    Speicherwerk = new TSpeicherwerkBild(m_client);
    Speicherwerk->PlaceAt(lage::SpeicherwerkOrt.links, lage::SpeicherwerkOrt.oben);
    IoWerk = new TIoWerkBild(m_client);
    IoWerk->PlaceAt(lage::IoWerkOrt.links, lage::IoWerkOrt.oben);
    zeigeAlles();
    verbindeEingaben();
}

void TFrmMain::zeigeAlles()
{
    const QScopedValueRollback<bool> zeigt(m_zeigt, true);
    const maschine::Zustand& z = m_maschine.zustand();
    for (std::size_t r = 0; r < maschine::Registerzahl; ++r) {
        if (!z.register_[r].empty())
            feld(maschine::Register(r))->setzeText(AlsQString(z.register_[r]));
    }
    Speicherwerk->MemSpeicher->setPlainText(listenText());
}

// What a person does in the fields goes into the machine as it happens; the window's own writes
// (m_zeigt) are the machine's already.
void TFrmMain::verbindeEingaben()
{
    for (const maschine::Register r : { maschine::Register::Datenregister,
             maschine::Register::Adressregister, maschine::Register::Eingabe }) {
        connect(feld(r), &QLineEdit::textChanged, this, [this, r](const QString& text) {
            if (!m_zeigt)
                m_maschine.tippeRegister(r, AlsText(text));
        });
    }
    connect(Speicherwerk->MemSpeicher->document(), &QTextDocument::contentsChange, this,
        &TFrmMain::listeBearbeitet);
    connect(MemDekodierung, &QPlainTextEdit::textChanged, this, [this] {
        if (m_zeigt)
            return;
        // The display's lines as its blocks hold them (the plain text would lose a no-break
        // space and a line separator).
        maschine::Text text;
        for (QTextBlock b = MemDekodierung->document()->begin(); b.isValid(); b = b.next()) {
            if (b != MemDekodierung->document()->begin())
                text += u'\n';
            text += Sicht(b.text());
        }
        m_maschine.tippeDekodierung(std::move(text));
    });
}

// The document tells where it changed: from `stelle` on, `entfernt` characters went and `hinzu`
// came. The lines from the one that holds `stelle` to the one that holds the end of what came are
// the edited ones; they replaced as many lines as the listing has more or fewer lines than before.
void TFrmMain::listeBearbeitet(int stelle, int entfernt, int hinzu)
{
    Q_UNUSED(entfernt);
    if (m_zeigt)
        return;
    const Speicherliste* liste = Speicherwerk->MemSpeicher;
    const QTextDocument* dokument = liste->document();
    const int letzte = dokument->blockCount() - 1;
    QTextBlock erster = dokument->findBlock(stelle);
    QTextBlock bis = dokument->findBlock(stelle + hinzu);
    const int von = erster.isValid() ? erster.blockNumber() : letzte;
    const int ende = bis.isValid() ? bis.blockNumber() : letzte;
    std::vector<maschine::Text> neue;
    for (QTextBlock b = dokument->findBlockByNumber(von); b.isValid() && b.blockNumber() <= ende;
         b = b.next())
        neue.push_back(AlsText(b.text()));
    const std::ptrdiff_t vorher = std::ptrdiff_t(m_maschine.zustand().zellen.size());
    const std::ptrdiff_t mehr = std::ptrdiff_t(dokument->blockCount()) - vorher;
    const std::ptrdiff_t ersetzt = std::ptrdiff_t(neue.size()) - mehr;
    m_maschine.ersetzeZellen(std::size_t(von), std::size_t(std::max<std::ptrdiff_t>(ersetzt, 0)),
        std::move(neue), liste->markierteZeile());
}

Registerfeld* TFrmMain::feld(maschine::Register r) const
{
    using R = maschine::Register;
    switch (r) {
    case R::Befehlszaehler:
        return Steuerwerk->EdBefehlszaehler;
    case R::Befehlsregister:
        return Steuerwerk->EdBefehlsregister;
    case R::Adressregister:
        return Speicherwerk->EdAdressregister;
    case R::Datenregister:
        return Speicherwerk->EdDatenregister;
    case R::Operand:
        return Rechenwerk->EdOperand;
    case R::Akku:
        return Rechenwerk->EdAkku;
    case R::Operation:
        return Rechenwerk->EdOperation;
    case R::ZFlag:
        return Rechenwerk->EdZFlag;
    case R::NFlag:
        return Rechenwerk->EdNFlag;
    case R::Eingabe:
        return IoWerk->EdEingabe;
    case R::Ausgabe:
        break;
    }
    return IoWerk->EdAusgabe;
}

void TFrmMain::zeige(const maschine::Aenderung& a)
{
    const QScopedValueRollback<bool> zeigt(m_zeigt, true);
    const maschine::Zustand& z = m_maschine.zustand();
    for (std::size_t r = 0; r < maschine::Registerzahl; ++r) {
        if (a.geschrieben(maschine::Register(r)))
            feld(maschine::Register(r))->setzeText(AlsQString(z.register_[r]));
    }
    Speicherliste* liste = Speicherwerk->MemSpeicher;
    if (a.listeErsetzt) {
        liste->ersetzeAlles(listenText());
    } else {
        for (std::int32_t i = a.zellenVon; i < a.zellenBis; ++i)
            liste->setzeZeile(i, AlsQString(z.zellen[std::size_t(i)]));
    }
    if (a.markiert)
        liste->markiere(z.markiert);
    using D = maschine::Aenderung::Dekodierung;
    switch (a.dekodierung) {
    case D::Gleich:
        break;
    case D::Geleert:
        leereDekodierung();
        break;
    case D::Angehaengt: {
        const QStringList zeilen = AlsQString(z.dekodierung).split(u'\n');
        const qsizetype n = zeilen.size();
        zeigeDekodierung({ zeilen.value(n - 3), zeilen.value(n - 2), zeilen.value(n - 1) });
        break;
    }
    case D::Neu:
        MemDekodierung->setPlainText(AlsQString(z.dekodierung));
        break;
    }
    if (a.phase)
        BtZyklus->setText(Beschriftung(z.phase));
    if (a.knoepfe) {
        BtZyklus->setEnabled(z.schrittAn);
        BtModus->setText(z.laeuft ? StopText : StartText);
    }
}

void TFrmMain::werke(const std::function<void(maschine::Werke&)>& arbeit)
{
    maschine::Aenderung a;
    try {
        m_maschine.werke(arbeit, a);
    } catch (...) {
        zeige(a);
        throw;
    }
    zeige(a);
}

void TFrmMain::BtModusClick()
{
    zeige(m_maschine.modus());
}

void TFrmMain::BtZyklusClick()
{
    // Marks the step that runs, so that no clock tick starts a step inside it.
    const QScopedValueRollback<bool> marke(m_schrittLaeuft, true);
    zeige(m_maschine.schritt());
    if (!m_maschine.zustand().eingabeOffen)
        return;
    // READ: the dialog opens once the step's changes are shown; its answer completes the step.
    const std::optional<QString> antwort = frageEingabe();
    zeige(m_maschine.eingabe(antwort ? std::optional(AlsText(*antwort)) : std::nullopt));
}

std::optional<QString> TFrmMain::frageEingabe()
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("EingabeDialog"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QStringLiteral("Ein-Ausgabewerk"));
    dialog.setLabelText(QStringLiteral("Eingabewert (0..255) für ER eingeben"));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    dialog.setTextValue(QString());
    if (auto* eingabe = dialog.findChild<QLineEdit*>())
        eingabe->setMaxLength(int(maschine::Eingabelaenge));

    // Centred on the screen, not on the window.
    dialog.adjustSize();
    if (const QScreen* schirm = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = dialog.frameGeometry();
        r.moveCenter(schirm->availableGeometry().center());
        dialog.move(r.topLeft());
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void TFrmMain::ausgabe(maschine::TextSicht wert)
{
    emit ausgegeben(AlsQString(wert));
}

void TFrmMain::bericht(maschine::TextSicht text)
{
    m_bericht = AlsQString(text);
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
    zeige(m_maschine.setzeListe(Sicht(text)));
}

QStringList TFrmMain::zellen() const
{
    QStringList z = AlsQStringList(m_maschine.zustand().zellen);
    if (!z.isEmpty() && z.constLast().isEmpty())
        z.removeLast();
    return z;
}

QString TFrmMain::listenText() const
{
    return AlsQStringList(m_maschine.zustand().zellen).join(u'\n');
}

Phase TFrmMain::phase() const
{
    return m_maschine.zustand().phase;
}

bool TFrmMain::laeuft() const
{
    return m_maschine.zustand().schrittAn;
}

const std::array<QString, Registerzahl>& TFrmMain::Registernamen()
{
    return uxa::Registernamen();
}

std::array<QString, Registerzahl> TFrmMain::registertexte() const
{
    std::array<QString, Registerzahl> texte;
    for (std::size_t i = 0; i < Registerzahl; ++i)
        texte[i] = AlsQString(m_maschine.zustand().register_[i]);
    return texte;
}

std::array<Registerstand, Registerzahl> TFrmMain::registerstand() const
{
    std::array<Registerstand, Registerzahl> stand;
    for (std::size_t i = 0; i < Registerzahl; ++i) {
        const Registerfeld* f = feld(maschine::Register(i));
        const QPoint oben = f->mapTo(this, QPoint(0, 0));
        stand[i] = Registerstand { Registernamen()[i], f->text(), QRect(oben, f->size()) };
    }
    return stand;
}

std::int32_t TFrmMain::rechenergebnis() const
{
    return m_maschine.zustand().ergebnis;
}

void TFrmMain::halt()
{
    // Stop, and the instruction STOP: the clock's speed goes to 0 between the step button and the
    // Start/Stop button (which the machine sets and zeige() shows).
    if (SbTakt) {
        SbTakt->setValue(0);
        weiterBeiFehler();
    }
}

} // namespace uxa
