// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its layout in each edition, the 2.0 menu bar, the state after creation, Start
// and Stop, the error report and program start with a picture that cannot be read.

#include "Bilddatei.h"
#include "Testhilfe.h"

#include "units/Registerfeld.h"
#include "units/Werkbilder.h"
#include "units/Zahltext.h"
#include "window/Fehlerbericht.h"
#include "window/Programm.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>

using uxa::AnwendungsTitel;
using uxa::Edition;
using uxa::MitPunkt;
using uxa::TFrmMain;

namespace {

// Every text the machine shows: the register fields, the listing and the decode display.
QMap<QString, QString> anzeige(const TFrmMain& w)
{
    // findChildren() searches the whole tree below the window, so the fields on the unit panels
    // are found too. The map is keyed by object name, and a second field of the same name would
    // silently replace the first. Callers compare whole maps taken before and after an action, so
    // a change in any displayed text shows up without naming the field.
    QMap<QString, QString> texte;
    for (const uxa::Registerfeld* feld : w.findChildren<uxa::Registerfeld*>())
        texte.insert(feld->objectName(), feld->text());
    texte.insert(QStringLiteral("MemSpeicher"), w.Speicherwerk->MemSpeicher->toPlainText());
    texte.insert(QStringLiteral("MemDekodierung"), w.MemDekodierung->toPlainText());
    return texte;
}

// What Start leaves in the register fields.
const QMap<QString, QString>& resetTexte()
{
    // The table is built once, on the first call, and then handed out by reference. It covers the
    // eleven register fields only: the listing and the decode display are left out because Start
    // does not touch them, which startUndStop() checks on its own.
    static const QMap<QString, QString> texte {
        { QStringLiteral("EdOperand"), QStringLiteral("???") },
        { QStringLiteral("EdAkku"), QStringLiteral("???") },
        { QStringLiteral("EdOperation"), QStringLiteral(" =0") },
        { QStringLiteral("EdZFlag"), QStringLiteral("0") },
        { QStringLiteral("EdNFlag"), QStringLiteral("0") },
        { QStringLiteral("EdBefehlsregister"), QStringLiteral("???") },
        { QStringLiteral("EdBefehlszaehler"), QStringLiteral("000") },
        { QStringLiteral("EdAdressregister"), QStringLiteral("???") },
        { QStringLiteral("EdDatenregister"), QStringLiteral("???") },
        { QStringLiteral("EdEingabe"), QStringLiteral("0") },
        { QStringLiteral("EdAusgabe"), QStringLiteral("0") },
    };
    return texte;
}

// Field by field rather than as one map, so that the message can name the field that is wrong. A
// field that is missing gives an empty text here and therefore fails, since no expected text is
// empty. QVERIFY2 returns from this helper only: the calling test records the failure but runs on.
void pruefeResetTexte(const TFrmMain& w)
{
    const QMap<QString, QString> texte = anzeige(w);
    for (auto it = resetTexte().cbegin(); it != resetTexte().cend(); ++it)
        QVERIFY2(texte.value(it.key()) == it.value(),
            qPrintable(it.key() + QStringLiteral(": ") + texte.value(it.key())));
}

// Counts the show events of main windows while it lives.
class SichtbarZaehler : public QObject {
public:
    // A filter installed on the application sees the events of every object in its thread. That is
    // how windows created deep inside ZeigeHauptfenster() are counted although the test never
    // holds a pointer to them.
    SichtbarZaehler() { qApp->installEventFilter(this); }
    ~SichtbarZaehler() override { qApp->removeEventFilter(this); }
    int gezeigt = 0;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        // The cast limits the count to main windows; the show event of a message box passes by
        // uncounted.
        if (ereignis->type() == QEvent::Show && qobject_cast<TFrmMain*>(objekt))
            ++gezeigt;
        // False lets the event go on to its receiver. Returning true would swallow it and so
        // change the behaviour that is being watched.
        return false;
    }
};

bool sichtbaresHauptfenster()
{
    // topLevelWidgets() also lists windows that exist but are hidden, so being in the list is not
    // enough and visibility is asked for separately.
    const QWidgetList fenster = QApplication::topLevelWidgets();
    return std::any_of(fenster.cbegin(), fenster.cend(),
        [](QWidget* w) { return qobject_cast<TFrmMain*>(w) && w->isVisible(); });
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot ending in
// _data first to fill the rows of its namesake. No window is shared: a test that needs one builds
// it locally, so the tests may be reordered or run singly. The clipboard, the current folder and
// the list of top-level widgets do belong to the whole process, and tests that touch them must
// leave them tidy.
class TstFenster : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    // Qt Test calls this after every data row, not just once per function, so the guard is asked
    // while it is still clear which row was running.
    void cleanup() { m_dialogwache.pruefe(); }

    // The client size is the area below the menu bar, so the 2.0 row gives 497 pixels although its
    // whole window is higher by the height of the bar.
    void fenster_data();
    void fenster();
    void schriften_data() { testhilfe::editionenTabelle(); }
    void schriften();
    void symbol_data() { testhilfe::editionenTabelle(); }
    void symbol();
    void steuerelemente_data();
    void steuerelemente();
    void namen_data() { testhilfe::editionenTabelle(); }
    void namen();
    void menueleiste();
    void menueOhneWirkung();
    void anfangszustand_data() { testhilfe::editionenTabelle(); }
    void anfangszustand();
    void tastatur_data() { testhilfe::editionenTabelle(); }
    void tastatur();
    void startUndStop_data();
    void startUndStop();
    void fehlerbericht_data() { testhilfe::editionenTabelle(); }
    void fehlerbericht();
    void bildFehltBeimStart_data();
    void bildFehltBeimStart();
    void programmLaeuftBisZumSchliessen();
    void listeSetzen_data();
    void listeSetzen();
    void leereListe();
    void aufKeinemBildschirm();
    void mitPunkt_data();
    void mitPunkt();
    void anwendungsTitel_data();
    void anwendungsTitel();
    void anwendungsTitelDesLaufendenProgramms();
};

void TstFenster::fenster_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("menue");
    QTest::newRow("1.0") << QStringLiteral("1.0") << QStringLiteral("Modellrechner (UXA 1.0)")
                         << QSize(779, 495) << false;
    QTest::newRow("1.1") << QStringLiteral("1.1") << QStringLiteral("Modellrechner (UXA 1.1)")
                         << QSize(779, 517) << false;
    QTest::newRow("2.0") << QStringLiteral("2.0") << QStringLiteral("Modellrechner (UXA 2.0)")
                         << QSize(779, 497) << true;
}

void TstFenster::fenster()
{
    QFETCH(QString, version);
    QFETCH(QString, titel);
    QFETCH(QSize, client);
    QFETCH(bool, menue);
    const auto w = testhilfe::neuesFenster(testhilfe::editionAus(version));
    QVERIFY(w->bereit());

    QCOMPARE(w->windowTitle(), titel);
    // The position is compared here and again after show(), because showing the window must not
    // move it.
    QCOMPARE(w->pos(), QPoint(226, 108));

    // Title bar: system menu and minimize, never maximize.
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    // The client area, below the menu bar where there is one, and a window of fixed size.
    w->show();
    // The height of the menu bar and the final geometry are only settled once the window is really
    // on the screen, so the measurements below have to wait for it.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->pos(), QPoint(226, 108));
    QCOMPARE(w->centralWidget()->size(), client);
    QCOMPARE(w->menuWidget() != nullptr, menue);
    QCOMPARE(w->MainMenu1 != nullptr, menue);
    // The bar's height depends on font and style, so it is read from the window instead of being
    // fixed. The other sizes follow from it: a bar of 20 pixels in 2.0 would put the central
    // widget at y = 20 and make the window 779 x 517.
    const int menueHoehe = menue ? w->menuWidget()->height() : 0;
    if (menue)
        QVERIFY(menueHoehe > 0);
    QCOMPARE(w->centralWidget()->geometry(), QRect(QPoint(0, menueHoehe), client));
    QCOMPARE(w->size(), QSize(client.width(), client.height() + menueHoehe));
    // Equal minimum and maximum sizes are what stops the user from resizing the window; both must
    // be the full size, menu bar included, or the client area would be cut.
    QCOMPARE(w->minimumSize(), w->size());
    QCOMPARE(w->maximumSize(), w->size());
}

void TstFenster::schriften()
{
    QFETCH(QString, version);
    const auto w = testhilfe::neuesFenster(testhilfe::editionAus(version));

    // Window font, inherited by the buttons and labels.
    QCOMPARE(w->font().family(), QStringLiteral("Arial"));
    // font() reports the font that was asked for, not the one that is drawn. These checks
    // therefore hold on a machine without Arial as well; what is really drawn is asked of
    // QFontInfo at the end.
    QCOMPARE(w->font().pixelSize(), 12);
    QVERIFY(!w->font().bold() && !w->font().italic());
    for (QWidget* c : { static_cast<QWidget*>(w->BtModus), static_cast<QWidget*>(w->BtZyklus),
             static_cast<QWidget*>(w->LbDekodierung) }) {
        QCOMPARE(c->font().family(), QStringLiteral("Arial"));
        QCOMPARE(c->font().pixelSize(), 12);
    }

    // The decode display has its own font.
    QCOMPARE(w->MemDekodierung->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(w->MemDekodierung->font().pixelSize(), 12);
    QVERIFY(!w->MemDekodierung->font().bold());
    // Where the Windows fonts are missing, each is drawn by its metric-compatible Liberation font,
    // so the texts have the widths the window was laid out for.
    const std::pair<QWidget*, QString> staende[] = {
        { w.get(), QStringLiteral("Liberation Sans") },
        { w->MemDekodierung, QStringLiteral("Liberation Sans") },
        { w->Rechenwerk->EdAkku, QStringLiteral("Liberation Mono") },
        { w->Speicherwerk->MemSpeicher, QStringLiteral("Liberation Mono") },
    };
    // The substitute is checked only where the requested family is not installed. On a system that
    // has the Windows fonts the loop compares nothing.
    for (const auto& [feld, ersatz] : staende) {
        if (!QFontDatabase::hasFamily(feld->font().family()))
            QCOMPARE(QFontInfo(feld->font()).family(), ersatz);
    }
}

void TstFenster::symbol()
{
    QFETCH(QString, version);
    const auto w = testhilfe::neuesFenster(testhilfe::editionAus(version));

    // 32 x 32 pixels in 16 colours.
    const QIcon symbol = w->windowIcon();
    // An icon scales its pictures down to the size asked for, so a 32 x 32 pixmap alone would not
    // prove that the icon holds a picture of that size. The list of available sizes does.
    QVERIFY(symbol.availableSizes().contains(QSize(32, 32)));
    const QImage bild = symbol.pixmap(QSize(32, 32)).toImage();
    QCOMPARE(bild.size(), QSize(32, 32));
    std::set<QRgb> farben;
    // A set keeps each value once, so after all 1024 pixels its size is the number of colours. The
    // values include the alpha channel, which makes a transparent pixel count as a colour of its
    // own.
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            farben.insert(bild.pixel(x, y));
    QVERIFY2(farben.size() <= 16, qPrintable(QString::number(farben.size())));
}

// The step button of 1.0 is 65 pixels high, exactly as high as the decode display beside it, and
// both span y = 400 to 464. In 1.1 and 2.0 it has the 25 pixels of the start button.
void TstFenster::steuerelemente_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("zyklusHoehe");
    QTest::addColumn<QSize>("client");
    QTest::newRow("1.0") << QStringLiteral("1.0") << 65 << QSize(779, 495);
    QTest::newRow("1.1") << QStringLiteral("1.1") << 25 << QSize(779, 517);
    QTest::newRow("2.0") << QStringLiteral("2.0") << 25 << QSize(779, 497);
}

void TstFenster::steuerelemente()
{
    QFETCH(QString, version);
    QFETCH(int, zyklusHoehe);
    // Needed only for the last check. The input/output panel starts at y = 366 and is 120 high, so
    // its last row is 485, which fits even into the 495 rows of 1.0, the lowest client area.
    QFETCH(QSize, client);
    const auto w = testhilfe::neuesFenster(testhilfe::editionAus(version));
    QVERIFY(w->bereit());

    // The controls, in client coordinates (the clock's are in the clock's tests).
    QCOMPARE(w->BtModus->geometry(), QRect(24, 400, 97, 25));
    QCOMPARE(w->BtZyklus->geometry(), QRect(144, 400, 105, zyklusHoehe));
    QCOMPARE(w->MemDekodierung->geometry(), QRect(272, 400, 177, 65));
    QCOMPARE(w->LbDekodierung->pos(), QPoint(272, 376));
    QCOMPARE(w->LbDekodierung->text(), QStringLiteral("Dekodierung:"));
    // Geometry is relative to the parent. Only because the controls and the panels all have the
    // central widget as parent can their rectangles be compared with each other further down.
    for (QWidget* c : { static_cast<QWidget*>(w->BtModus), static_cast<QWidget*>(w->BtZyklus),
             static_cast<QWidget*>(w->MemDekodierung), static_cast<QWidget*>(w->LbDekodierung) })
        QCOMPARE(c->parentWidget(), w->centralWidget());

    // The decode display: editable, wrapping, no scroll bars.
    QVERIFY(!w->MemDekodierung->isReadOnly());
    QVERIFY(w->MemDekodierung->lineWrapMode() != QPlainTextEdit::NoWrap);
    QCOMPARE(w->MemDekodierung->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(w->MemDekodierung->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // The unit panels, and no control over any of them.
    const QList<std::pair<QWidget*, QRect>> panels {
        { w->Rechenwerk, QRect(10, 10, 250, 350) },
        { w->Steuerwerk, QRect(265, 10, 250, 350) },
        { w->Speicherwerk, QRect(520, 10, 250, 350) },
        { w->IoWerk, QRect(520, 366, 250, 120) },
    };
    QList<QWidget*> steuerelemente { w->BtModus, w->BtZyklus, w->MemDekodierung, w->LbDekodierung };
    // An edition without the clock has null pointers here, so its controls join the list only when
    // they exist.
    if (w->SbTakt)
        steuerelemente << w->SbTakt << w->LbTakt;
    for (const auto& [panel, rechteck] : panels) {
        QCOMPARE(panel->parentWidget(), w->centralWidget());
        QCOMPARE(panel->geometry(), rechteck);
        // Each control is tested against each panel. The decode display, for example, covers x =
        // 272 to 448 and y = 400 to 464: it lies below the control unit, which ends at y = 359,
        // and left of the input/output panel, which begins at x = 520.
        for (QWidget* c : steuerelemente)
            QVERIFY2(!c->geometry().intersects(rechteck), qPrintable(c->objectName()));
    }
    // The input/output panel stands inside the client area of every edition.
    QVERIFY(QRect(QPoint(0, 0), client).contains(w->IoWerk->geometry()));
}

void TstFenster::namen()
{
    QFETCH(QString, version);
    const auto w = testhilfe::neuesFenster(testhilfe::editionAus(version));
    QVERIFY(w->bereit());

    // Each control is found under its own name.
    QList<std::pair<QString, QObject*>> namen {
        { QStringLiteral("BtModus"), w->BtModus },
        { QStringLiteral("BtZyklus"), w->BtZyklus },
        { QStringLiteral("MemDekodierung"), w->MemDekodierung },
        { QStringLiteral("LbDekodierung"), w->LbDekodierung },
        { QStringLiteral("Rechenwerk"), w->Rechenwerk },
        { QStringLiteral("Steuerwerk"), w->Steuerwerk },
        { QStringLiteral("Speicherwerk"), w->Speicherwerk },
        { QStringLiteral("IoWerk"), w->IoWerk },
        { QStringLiteral("EdOperand"), w->Rechenwerk->EdOperand },
        { QStringLiteral("EdAkku"), w->Rechenwerk->EdAkku },
        { QStringLiteral("EdOperation"), w->Rechenwerk->EdOperation },
        { QStringLiteral("EdZFlag"), w->Rechenwerk->EdZFlag },
        { QStringLiteral("EdNFlag"), w->Rechenwerk->EdNFlag },
        { QStringLiteral("EdBefehlsregister"), w->Steuerwerk->EdBefehlsregister },
        { QStringLiteral("EdBefehlszaehler"), w->Steuerwerk->EdBefehlszaehler },
        { QStringLiteral("EdDatenregister"), w->Speicherwerk->EdDatenregister },
        { QStringLiteral("EdAdressregister"), w->Speicherwerk->EdAdressregister },
        { QStringLiteral("MemSpeicher"), w->Speicherwerk->MemSpeicher },
        { QStringLiteral("EdEingabe"), w->IoWerk->EdEingabe },
        { QStringLiteral("EdAusgabe"), w->IoWerk->EdAusgabe },
    };
    // The clock's three objects exist together or not at all, so one pointer decides for all of
    // them. Listing them unconditionally would fail the null check below in 1.0.
    if (w->SbTakt)
        namen << std::pair<QString, QObject*> { QStringLiteral("SbTakt"), w->SbTakt }
              << std::pair<QString, QObject*> { QStringLiteral("LbTakt"), w->LbTakt }
              << std::pair<QString, QObject*> { QStringLiteral("TiTakt"), w->TiTakt };
    // Three things are checked for each pair: the pointer is set, the object carries the name, and
    // a search from the window returns this very object. The last check would also catch a second
    // object with the same name that the search meets first.
    for (const auto& [name, objekt] : namen) {
        QVERIFY2(objekt, qPrintable(name));
        QCOMPARE(objekt->objectName(), name);
        QCOMPARE(w->findChild<QObject*>(name), objekt);
    }

    // Every register field, and the listing, can be told apart by a screen reader.
    const QList<uxa::Registerfeld*> felder = w->findChildren<uxa::Registerfeld*>();
    // Eleven is the sum over the panels: five fields in Rechenwerk and two each in Steuerwerk,
    // Speicherwerk and IoWerk. A new register field needs this number raised and its name added
    // above.
    QCOMPARE(felder.size(), 11);
    QSet<QString> sprechnamen;
    for (const uxa::Registerfeld* feld : felder) {
        QVERIFY2(!feld->accessibleName().trimmed().isEmpty(), qPrintable(feld->objectName()));
        sprechnamen.insert(feld->accessibleName());
    }
    // The set drops duplicates, so equal sizes mean that no two fields share a spoken name. The
    // listing is compared with the same set afterwards, as it must not sound like a register
    // either.
    QCOMPARE(sprechnamen.size(), felder.size());
    QVERIFY(!w->Speicherwerk->MemSpeicher->accessibleName().isEmpty());
    QVERIFY(!sprechnamen.contains(w->Speicherwerk->MemSpeicher->accessibleName()));
}

void TstFenster::menueleiste()
{
    const auto w = testhilfe::neuesFenster(Edition::V20());
    QVERIFY(w->MainMenu1);
    QCOMPARE(w->menuWidget(), w->MainMenu1);
    QCOMPARE(w->MainMenu1->objectName(), QStringLiteral("MainMenu1"));

    // The bar, left to right.
    const QList<QAction*> leiste = w->MainMenu1->actions();
    QCOMPARE(leiste.size(), 3);
    // Object names and captions do not go together here: the menu called MenKonfiguration shows
    // "Datei" and the one called Info1 shows "Konfiguration". Code that looks up a menu must use
    // the object name, not what the user reads.
    QCOMPARE(leiste[0], w->MenKonfiguration->menuAction());
    QCOMPARE(leiste[1], w->Info1->menuAction());
    QCOMPARE(leiste[2], w->Hilfe1);
    QVERIFY(!w->Hilfe1->menu()); // "Hilfe" opens no drop-down

    // One row for each entry of the bar and its drop-downs. The letter is the one pressed together
    // with Alt, written as a capital.
    struct Eintrag {
        QAction* aktion;
        QString name;
        QString text;
        QChar taste;
    };
    const QList<Eintrag> eintraege {
        { leiste[0], QStringLiteral("MenKonfiguration"), QStringLiteral("Datei"), u'D' },
        { leiste[1], QStringLiteral("Info1"), QStringLiteral("Konfiguration"), u'K' },
        { leiste[2], QStringLiteral("Hilfe1"), QStringLiteral("Hilfe"), u'H' },
        { w->Laden1, QStringLiteral("Laden1"), QStringLiteral("Laden"), u'L' },
        { w->Speichern1, QStringLiteral("Speichern1"), QStringLiteral("Speichern"), u'S' },
        { w->Stackpointer1, QStringLiteral("Stackpointer1"), QStringLiteral("Stackpointer: 022"),
            u'S' },
        { w->Speicherstelle1, QStringLiteral("Speicherstelle1"),
            QStringLiteral("Max. Speicherstelle: 022 "), u'M' },
    };
    for (const Eintrag& e : eintraege) {
        QVERIFY2(e.aktion, qPrintable(e.name));
        // The action's text holds an ampersand before the access letter. It is removed for
        // comparing the caption, blanks included: the one after "022" in the last entry is part of
        // the expected text.
        QCOMPARE(QString(e.aktion->text()).remove(u'&'), e.text);
        // The access key is read from the untouched text: "&Datei" yields Alt+D. Qt's key codes
        // for the letters equal the codes of the capitals, which is why the character can be cast.
        // The letter S occurs twice without a clash because "Speichern" and "Stackpointer" stand
        // in different drop-downs.
        QCOMPARE(QKeySequence::mnemonic(e.aktion->text()),
            QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(e.taste.unicode()))));
        QVERIFY(e.aktion->isEnabled());
        QVERIFY(e.aktion->isVisible());
        QVERIFY(!e.aktion->isCheckable());
        QVERIFY(e.aktion->shortcut().isEmpty());
    }
    // For the two drop-downs the name sits on the QMenu, and its menuAction() is a separate
    // object. They are checked here by hand, and the loop skips the first two rows with mid(2).
    QCOMPARE(w->MenKonfiguration->objectName(), QStringLiteral("MenKonfiguration"));
    QCOMPARE(w->Info1->objectName(), QStringLiteral("Info1"));
    for (const Eintrag& e : eintraege.mid(2))
        QCOMPARE(e.aktion->objectName(), e.name);

    // The drop-downs, top to bottom.
    QCOMPARE(w->MenKonfiguration->actions(), (QList<QAction*> { w->Laden1, w->Speichern1 }));
    QCOMPARE(w->Info1->actions(), (QList<QAction*> { w->Stackpointer1, w->Speicherstelle1 }));
}

void TstFenster::menueOhneWirkung()
{
    const auto w = testhilfe::neuesFenster(Edition::V20());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // A machine in the middle of a run, with a decode shown.
    w->BtModus->click();
    // Two presses carry the cycle through fetch and decode, which leaves the execute phase
    // waiting. The instruction is the READ of cell 000, so a third press would ask for input.
    w->BtZyklus->click();
    w->BtZyklus->click();
    const QMap<QString, QString> vorher = anzeige(*w);
    const QString phase = w->BtZyklus->text();
    QCOMPARE(phase, testhilfe::Ausfuehren);
    // The list before the loop may already hold hidden windows. Afterwards a window that is not in
    // it is accepted only if it is invisible, so an entry that opens something without making it
    // modal is noticed too.
    const QWidgetList fensterVorher = QApplication::topLevelWidgets();

    for (QAction* aktion : { w->Laden1, w->Speichern1, w->Stackpointer1, w->Speicherstelle1,
             w->Hilfe1, w->MenKonfiguration->menuAction(), w->Info1->menuAction() }) {
        // A dialog that opened, at once or from the events the entry left behind, would fail
        // the test through the dialog guard.
        aktion->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activeModalWidget());
        for (QWidget* t : QApplication::topLevelWidgets())
            QVERIFY2(fensterVorher.contains(t) || !t->isVisible(), qPrintable(t->objectName()));
        // The comparison is repeated after every entry, so a failure points to the entry that
        // caused it and a later one cannot cover up the change.
        QCOMPARE(anzeige(*w), vorher);
        QCOMPARE(w->BtZyklus->text(), phase);
        QCOMPARE(w->BtModus->text(), QStringLiteral("Rechner Stop"));
    }
}

void TstFenster::anfangszustand()
{
    QFETCH(QString, version);
    const Edition edition = testhilfe::editionAus(version);
    const auto w = testhilfe::neuesFenster(edition);

    QCOMPARE(w->BtZyklus->text(), testhilfe::Holen);
    QVERIFY(!w->BtZyklus->isEnabled());
    QCOMPARE(w->BtModus->text(), QStringLiteral("Rechner Start"));
    QVERIFY(w->BtModus->isEnabled());
    QVERIFY(w->MemDekodierung->toPlainText().isEmpty());
    for (const uxa::Registerfeld* feld : w->findChildren<uxa::Registerfeld*>())
        QVERIFY2(feld->text().isEmpty(), qPrintable(feld->objectName()));
    QVERIFY(testhilfe::Dekodiert(*w).Befehl.isEmpty());
    QVERIFY(testhilfe::Dekodiert(*w).Adressierung.isEmpty());
    QVERIFY(testhilfe::Dekodiert(*w).Datum.isEmpty());
    QCOMPARE(testhilfe::Dekodiert(*w).AdresseWert, 0);
    // The edition without a clock has no timer object, and the slider may only be read where the
    // timer exists. At creation the clock stands still and its slider is at 0.
    if (w->TiTakt) {
        QVERIFY(!w->TiTakt->isActive());
        QCOMPARE(w->SbTakt->value(), 0);
    }

    // The listing holds the edition's program, one cell a line.
    const uxa::Speicherliste* liste = w->Speicherwerk->MemSpeicher;
    const bool zwei = version == u"2.0";
    // The cells count from 000, so 23 cells end with 022 and 21 cells with 020. The last one holds
    // nothing but its address.
    const int zellen = zwei ? 23 : 21;
    QCOMPARE(liste->zeile(0), QStringLiteral("000 READ"));
    QCOMPARE(liste->zeile(1), zwei ? QStringLiteral("001 STO_ 10") : QStringLiteral("001 WRIT"));
    QCOMPARE(liste->zeile(zwei ? 18 : 8),
        zwei ? QStringLiteral("018 RTSR") : QStringLiteral("008 STOP"));
    QCOMPARE(liste->zeile(zellen - 1), uxa::Dreistellig(zellen - 1));
    QVERIFY(liste->zeile(zellen).isEmpty());
    QCOMPARE(liste->toPlainText(), edition.startProgramm.join(u'\n') + u'\n');
}

void TstFenster::tastatur()
{
    QFETCH(QString, version);
    const auto w = testhilfe::neuesFenster(testhilfe::editionAus(version));
    w->show();
    // Keyboard focus is given only within the active window, and activation arrives later as an
    // event. Without this call and the wait, focusWidget() could still be null in the next check.
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->BtModus));

    QStringList erwartet { QStringLiteral("BtModus"), QStringLiteral("BtZyklus"),
        QStringLiteral("MemDekodierung") };
    // The clock's slider comes before the unit panels in the tab order, so it has to be inserted
    // here and not at the end.
    if (version != u"1.0")
        erwartet << QStringLiteral("SbTakt");
    erwartet << QStringLiteral("EdOperand") << QStringLiteral("EdAkku")
             << QStringLiteral("EdOperation") << QStringLiteral("EdZFlag")
             << QStringLiteral("EdNFlag") << QStringLiteral("EdBefehlsregister")
             << QStringLiteral("EdBefehlszaehler") << QStringLiteral("EdDatenregister")
             << QStringLiteral("EdAdressregister") << QStringLiteral("MemSpeicher")
             << QStringLiteral("EdEingabe") << QStringLiteral("EdAusgabe");

    // Once round the focus chain from BtModus: every widget that Tab can reach, in order.
    QStringList reihe;
    QWidget* c = w->BtModus;
    // The chain is a ring through every widget of the window, labels and panels included, and the
    // focus policy picks out the ones Tab can stop at. The policy ignores whether a widget is
    // enabled, so the step button is listed although it is still disabled before Start. The limit
    // of 100 entries ends the walk should it gather names without coming back to the start button.
    do {
        if (c->focusPolicy() & Qt::TabFocus)
            reihe << c->objectName();
        c = c->nextInFocusChain();
    } while (c != w->BtModus && reihe.size() < 100);
    QCOMPARE(reihe, erwartet);

    // Tab walks the same order on the running machine (the step button takes focus then); the
    // listing and the decode display pass Tab on instead of taking it as text.
    QTest::keyClick(w->BtModus, Qt::Key_Space);
    QCOMPARE(w->BtModus->text(), QStringLiteral("Rechner Stop"));
    // The space bar pressed the start button through the keyboard, and the focus must stay on it,
    // since the walk below counts from there.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->BtModus));
    // Index 0 is the start button, which has the focus already. That makes 14 presses of Tab in
    // 1.0 and 15 in the editions with the clock's slider. Each press goes to the widget that has
    // the focus at that moment, as a real key would.
    for (qsizetype i = 1; i < erwartet.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), erwartet[i]);
    }
    QVERIFY(w->MemDekodierung->toPlainText().isEmpty());
    QCOMPARE(w->Speicherwerk->MemSpeicher->toPlainText(),
        testhilfe::editionAus(version).startProgramm.join(u'\n') + u'\n');
}

// Each of the three editions is stopped after none, one and two presses of the step button, nine
// rows in all. The phase is the caption the button shows then, that is the phase that would run
// next.
void TstFenster::startUndStop_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("schritte");
    QTest::addColumn<QString>("phase");
    const QString holen = testhilfe::Holen;
    const QString dekodieren = testhilfe::Dekodieren;
    const QString ausfuehren = testhilfe::Ausfuehren;
    for (const QString& version :
        { QStringLiteral("1.0"), QStringLiteral("1.1"), QStringLiteral("2.0") }) {
        QTest::addRow("%s vor dem Holen", qPrintable(version)) << version << 0 << holen;
        QTest::addRow("%s nach dem Holen", qPrintable(version)) << version << 1 << dekodieren;
        QTest::addRow("%s nach dem Dekodieren", qPrintable(version)) << version << 2 << ausfuehren;
    }
}

void TstFenster::startUndStop()
{
    QFETCH(QString, version);
    QFETCH(int, schritte);
    QFETCH(QString, phase);
    const Edition edition = testhilfe::editionAus(version);
    const auto w = testhilfe::neuesFenster(edition);
    // Taken before the first Start, to show that starting leaves the program in the listing as it
    // was.
    const QString programm = w->Speicherwerk->MemSpeicher->toPlainText();

    // Start from the state after creation.
    w->BtModus->click();
    pruefeResetTexte(*w);
    QCOMPARE(w->BtZyklus->text(), testhilfe::Holen);
    QVERIFY(w->BtZyklus->isEnabled());
    QCOMPARE(w->BtModus->text(), QStringLiteral("Rechner Stop"));
    QCOMPARE(w->Speicherwerk->MemSpeicher->toPlainText(), programm);
    QVERIFY(w->MemDekodierung->toPlainText().isEmpty());

    for (int i = 0; i < schritte; ++i)
        w->BtZyklus->click();
    QCOMPARE(w->BtZyklus->text(), phase);

    // Stop in the middle of the cycle: nothing but the two buttons changes.
    const QMap<QString, QString> lauf = anzeige(*w);
    const QString befehl = testhilfe::Dekodiert(*w).Befehl;
    const QString adressierung = testhilfe::Dekodiert(*w).Adressierung;
    const std::int32_t adresseWert = testhilfe::Dekodiert(*w).AdresseWert;
    w->BtModus->click();
    QVERIFY(!w->BtZyklus->isEnabled());
    QCOMPARE(w->BtZyklus->text(), phase);
    QCOMPARE(w->BtModus->text(), QStringLiteral("Rechner Start"));
    QCOMPARE(anzeige(*w), lauf);
    QCOMPARE(testhilfe::Dekodiert(*w).Befehl, befehl);
    QCOMPARE(testhilfe::Dekodiert(*w).Adressierung, adressierung);
    QCOMPARE(testhilfe::Dekodiert(*w).AdresseWert, adresseWert);

    // The user edits the listing and types into the decode display, and the decoded fields hold
    // values of the run before; Start resets the units and leaves all of that alone.
    QVERIFY(testhilfe::ersetzeZeile(*w, 12, QStringLiteral("012 NOOP")));
    w->MemDekodierung->appendPlainText(QStringLiteral("Notiz"));
    const testhilfe::Dekodierter dekodiert = testhilfe::Dekodiert(*w);
    const QString liste = w->Speicherwerk->MemSpeicher->toPlainText();
    const QString dekodierung = w->MemDekodierung->toPlainText();
    QVERIFY(dekodierung.endsWith(QStringLiteral("Notiz")));
    // A decoded instruction fills three lines, and the appended note becomes the fourth, which
    // makes three line breaks. With fewer than two steps nothing was decoded yet: the note then
    // fills the empty first line and there is no break.
    QCOMPARE(dekodierung.count(u'\n'), schritte >= 2 ? 3 : 0);

    w->BtModus->click();
    pruefeResetTexte(*w);
    QCOMPARE(w->BtZyklus->text(), testhilfe::Holen);
    QVERIFY(w->BtZyklus->isEnabled());
    QCOMPARE(w->BtModus->text(), QStringLiteral("Rechner Stop"));
    QCOMPARE(w->Speicherwerk->MemSpeicher->toPlainText(), liste);
    QCOMPARE(w->MemDekodierung->toPlainText(), dekodierung);
    QCOMPARE(testhilfe::Dekodiert(*w).Befehl, dekodiert.Befehl);
    QCOMPARE(testhilfe::Dekodiert(*w).Adressierung, dekodiert.Adressierung);
    QCOMPARE(testhilfe::Dekodiert(*w).AdresseWert, dekodiert.AdresseWert);
    QCOMPARE(testhilfe::Dekodiert(*w).Datum, dekodiert.Datum);
    // A new Start finds the clock as it was at creation: slider at 0, timer not running. The
    // slider's pointer is null in the edition without a clock.
    if (w->SbTakt) {
        QCOMPARE(w->SbTakt->value(), 0);
        QVERIFY(!w->TiTakt->isActive());
    }

    // And the fourth press stops again.
    w->BtModus->click();
    QVERIFY(!w->BtZyklus->isEnabled());
    // No step was taken since the last Start, so stopping leaves the button at fetch and the
    // fields at their reset texts.
    QCOMPARE(w->BtZyklus->text(), testhilfe::Holen);
    QCOMPARE(w->BtModus->text(), QStringLiteral("Rechner Start"));
    pruefeResetTexte(*w);
}

void TstFenster::fehlerbericht()
{
    QFETCH(QString, version);
    const auto w = testhilfe::neuesFenster(testhilfe::editionAus(version));
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));

    // "WRIT" right after Start reads the accumulator while it still shows "???".
    QVERIFY(testhilfe::ersetzeZeile(*w, 0, QStringLiteral("000 WRIT")));
    w->BtModus->click();
    // Fetch and decode succeed; the error comes only with the execute phase, which is pressed
    // further down once the handler for the report is in place.
    w->BtZyklus->click();
    w->BtZyklus->click();
    QCOMPARE(testhilfe::Dekodiert(*w).Befehl, QStringLiteral("WRIT"));

    // The box is gone by the time the click returns, so what it showed is recorded here and
    // compared afterwards. A failed check inside the handler would leave only the handler, not the
    // test.
    struct Beobachtet {
        int berichte = 0;
        QString titel;
        QString text;
        QMessageBox::Icon symbol = QMessageBox::NoIcon;
        int knoepfe = 0;
        Qt::WindowModality modalitaet = Qt::NonModal;
        bool modalesFenster = false;
        QString modusWaehrendDessen;
    };
    // The handler keeps its own share of the record. Should the test return early on a failed
    // check, the handler still writes to memory that exists.
    auto b = std::make_shared<Beobachtet>();
    TFrmMain* fenster = w.get();
    // The click is sent to the native window, not to the button, so the middle of the button has
    // to be expressed in the window's coordinates. A click sent straight to the widget would go
    // past the blocking by the modal box.
    const QPoint modusMitte = w->BtModus->mapTo(fenster, w->BtModus->rect().center());
    // The handler has to be registered before the step button is pressed, because that click does
    // not return until the report is closed.
    testhilfe::beiBericht([b, fenster, modusMitte](QMessageBox* box) {
        ++b->berichte;
        b->titel = box->windowTitle();
        b->text = box->text();
        b->symbol = box->icon();
        b->knoepfe = int(box->buttons().size());
        b->modalitaet = box->windowModality();
        b->modalesFenster = QGuiApplication::modalWindow() == box->windowHandle();
        // A click on "Rechner Stop", delivered as the window system would: the box blocks it.
        QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {}, modusMitte);
        b->modusWaehrendDessen = fenster->BtModus->text();
        // Closes the box and lets the blocked click of the step button return. This comes last,
        // after everything has been read from the box.
        box->button(QMessageBox::Ok)->click();
    });
    w->BtZyklus->click();

    QCOMPARE(b->berichte, 1);
    QCOMPARE(b->symbol, QMessageBox::Critical);
    QCOMPARE(b->knoepfe, 1);
    QCOMPARE(b->titel, uxa::AnwendungsTitel());
    QCOMPARE(b->titel, QStringLiteral("tst_fenster")); // the first letter as the file has it
    QCOMPARE(b->text, QStringLiteral("'?\?\?' ist kein gültiger Integerwert."));
    QCOMPARE(b->modalitaet, Qt::ApplicationModal);
    QVERIFY(b->modalesFenster);
    QCOMPARE(b->modusWaehrendDessen, QStringLiteral("Rechner Stop"));

    // The failure left the cycle at the next phase, and the window goes on.
    QCOMPARE(w->BtZyklus->text(), testhilfe::Holen);
    QVERIFY(w->BtZyklus->isEnabled());
    // The accumulator could not be read as a number, so nothing was written and the output
    // register still shows the 0 from Start.
    QCOMPARE(w->IoWerk->EdAusgabe->text(), QStringLiteral("0"));
    // The same click, now that no report is open, reaches the button.
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {}, modusMitte);
    // This also proves the earlier blocked click meaningful: the same coordinates do hit the
    // button.
    QCOMPARE(w->BtModus->text(), QStringLiteral("Rechner Start"));
    QVERIFY(!w->BtZyklus->isEnabled());
}

void TstFenster::bildFehltBeimStart_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("fehlend");
    QTest::addColumn<QString>("keinBitmap");
    QTest::addColumn<QString>("gemeldet"); // the file named in the report; empty for a non-bitmap

    // References into the shared list of picture names; index 2, the Speicherwerk, is not used by
    // these rows.
    const QString& rechenwerk = bilddatei::BildDateien[0];
    const QString& steuerwerk = bilddatei::BildDateien[1];
    const QString& iowerk = bilddatei::BildDateien[3];
    for (const QString& version :
        { QStringLiteral("1.0"), QStringLiteral("1.1"), QStringLiteral("2.0") }) {
        QTest::addRow("%s Rechenwerk fehlt", qPrintable(version))
            << version << QStringList { rechenwerk } << QString() << rechenwerk;
        QTest::addRow("%s IOWerk fehlt", qPrintable(version))
            << version << QStringList { iowerk } << QString() << iowerk;
        // Two pictures are missing, and they are listed here with the IOWerk first. The report
        // must nevertheless name the Steuerwerk, and there must be just one: the first picture
        // that fails ends the program start.
        QTest::addRow("%s Steuerwerk und IOWerk fehlen", qPrintable(version))
            << version << QStringList { iowerk, steuerwerk } << QString() << steuerwerk;
        // The file exists here but is no bitmap. That report names no file, so the last column
        // stays empty.
        QTest::addRow("%s Rechenwerk ist kein Bitmap", qPrintable(version))
            << version << QStringList() << rechenwerk << QString();
    }
}

void TstFenster::bildFehltBeimStart()
{
    QFETCH(QString, version);
    QFETCH(QStringList, fehlend);
    QFETCH(QString, keinBitmap);
    QFETCH(QString, gemeldet);

    // Has to live until the end of the test, since the pictures are looked up by their bare names
    // in this folder while the program starts.
    const bilddatei::Arbeitsordner ordner;
    QVERIFY(ordner.gueltig());
    QVERIFY(bilddatei::kopiereBilder(ordner.alt(), fehlend + QStringList { keinBitmap }));
    // Long enough for a bitmap header, but it begins with "MB".
    if (!keinBitmap.isEmpty())
        QVERIFY(bilddatei::schreibeDatei(keinBitmap, QByteArray("MB") + QByteArray(200, '\0')));
    // Worked out while the temporary folder is the current one, as the full path in the report
    // refers to it. In the rows without a named file the value is not used.
    const QString vollerPfad = QDir::current().absoluteFilePath(gemeldet);

    SichtbarZaehler zaehler;
    struct Beobachtet {
        int berichte = 0;
        QString text;
        QMessageBox::Icon symbol = QMessageBox::NoIcon;
        // Starts as true, the bad case, so that a handler which never ran cannot pass for a hidden
        // window.
        bool fensterSichtbar = true;
    };
    auto b = std::make_shared<Beobachtet>();
    testhilfe::beiDialog([b](QWidget* d) {
        ++b->berichte;
        b->fensterSichtbar = sichtbaresHauptfenster();
        // If the dialog is something other than a message box, text and icon keep their initial
        // values and the check for the critical icon fails.
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            b->text = box->text();
            b->symbol = box->icon();
        }
        // The start routine waits for this dialog, so without closing it the call below would not
        // return.
        d->close();
    });
    testhilfe::Notbremse notbremse;

    // The call blocks until the report is closed. It returns 1 for a failed start;
    // programmLaeuftBisZumSchliessen() shows the 0 of a normal end.
    const int ergebnis = uxa::ZeigeHauptfenster(testhilfe::editionAus(version));
    notbremse.loese();

    QCOMPARE(ergebnis, 1);
    QCOMPARE(b->berichte, 1);
    QVERIFY(!b->fensterSichtbar);
    // The handler sees only the moment of the report. The counter covers the whole call, so a
    // window that flashed up before or after it would be noticed as well.
    QCOMPARE(zaehler.gezeigt, 0);
    QCOMPARE(b->symbol, QMessageBox::Critical);
    // Even a hidden main window must not be left over: the partly built one has to be destroyed
    // when its construction fails.
    for (QWidget* t : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TFrmMain*>(t));

    // There are three wordings. A file that is no bitmap reads the same in every edition, 1.0
    // names a missing file by its bare name, and 1.1 and 2.0 give the full path followed by the
    // system's own reason.
    if (!keinBitmap.isEmpty()) {
        QCOMPARE(b->text, QStringLiteral("Bitmap ist ungültig."));
    } else if (version == u"1.0") {
        QCOMPARE(b->text, QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(gemeldet));
    } else {
        const QString anfang
            = QStringLiteral("Datei %1 kann nicht geöffnet werden. ").arg(vollerPfad);
        QVERIFY2(b->text.startsWith(anfang), qPrintable(b->text));
        // The system's text, cut of its own trailing blanks, line breaks and full stops, and
        // then the one full stop of the report.
        const QString system = b->text.mid(anfang.size());
        // At least one character of the system's text besides the final full stop; otherwise the
        // reason would be missing. The text itself depends on the system and its language, so only
        // its form is checked.
        QVERIFY2(system.size() > 1, qPrintable(b->text));
        QVERIFY(system.endsWith(u'.'));
        // With one full stop taken off, the rest must end in neither a stop nor a blank. A reason
        // reading "No such file or directory." passes, the same with two stops fails. The
        // comparison with trimmed() also covers blanks at the front.
        const QString ohnePunkt = system.chopped(1);
        QVERIFY(!ohnePunkt.contains(u'\n') && !ohnePunkt.contains(u'\r'));
        QVERIFY2(!ohnePunkt.endsWith(u' ') && !ohnePunkt.endsWith(u'.'), qPrintable(b->text));
        QCOMPARE(ohnePunkt.trimmed(), ohnePunkt);
    }
}

void TstFenster::programmLaeuftBisZumSchliessen()
{
    // The user starts the machine, takes a step and closes the window in the middle of the run:
    // the event loop ends at once, without a question.
    struct Beobachtet {
        bool gefunden = false;
        QString titel;
        QPoint lage;
        QString phase;
        bool frage = false;
    };
    auto b = std::make_shared<Beobachtet>();
    // Plays the user. ZeigeHauptfenster() returns only when the window is closed, so everything
    // done to the window must happen from inside its event loop.
    QTimer nutzer;
    nutzer.setSingleShot(true);
    QObject::connect(&nutzer, &QTimer::timeout, [b] {
        for (QWidget* t : QApplication::topLevelWidgets()) {
            auto* w = qobject_cast<TFrmMain*>(t);
            // Skips other top-level widgets and hidden windows; only what a user could see and
            // click is acted on.
            if (!w || !w->isVisible())
                continue;
            b->gefunden = true;
            // Title, position and phase are read before close(), because the window is destroyed
            // before the call under test returns.
            b->titel = w->windowTitle();
            b->lage = w->pos();
            w->BtModus->click();
            w->BtZyklus->click();
            b->phase = w->BtZyklus->text();
            w->close();
            b->frage = QApplication::activeModalWidget() != nullptr;
        }
    });
    // An interval of 0 fires as soon as an event loop runs, which is the one inside
    // ZeigeHauptfenster(). The timer must therefore be started before that call.
    nutzer.start(0);
    testhilfe::Notbremse notbremse;

    SichtbarZaehler zaehler;
    const int ergebnis = uxa::ZeigeHauptfenster(Edition::V20());
    notbremse.loese();

    QCOMPARE(ergebnis, 0);
    QVERIFY(b->gefunden);
    // Shown exactly once, which also confirms that the counter works: the test for a failed start
    // relies on it staying at 0.
    QCOMPARE(zaehler.gezeigt, 1);
    QCOMPARE(b->titel, QStringLiteral("Modellrechner (UXA 2.0)"));
    QCOMPARE(b->lage, QPoint(226, 108));
    QCOMPARE(b->phase, testhilfe::Dekodieren);
    QVERIFY(!b->frage);
    for (QWidget* t : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TFrmMain*>(t));
}

// Whatever ends a line in the text, LF, CR, CR LF or the Unicode line separator, must give the
// same cells. CR LF counts as one line end; taken as two it would put an empty cell between "000
// READ" and "001 STOP".
void TstFenster::listeSetzen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("zellen");
    QTest::newRow("Zeilenende LF")
        << QStringLiteral("000 READ\n001 STOP\n") << QStringList { "000 READ", "001 STOP" };
    QTest::newRow("ohne letztes Zeilenende")
        << QStringLiteral("000 READ\n001 STOP") << QStringList { "000 READ", "001 STOP" };
    QTest::newRow("Zeilenende CR LF")
        << QStringLiteral("000 READ\r\n001 STOP\r\n") << QStringList { "000 READ", "001 STOP" };
    QTest::newRow("Zeilenende CR")
        << QStringLiteral("000 READ\r001 STOP") << QStringList { "000 READ", "001 STOP" };
    QTest::newRow("Zeilentrenner")
        << QStringLiteral("000 READ\u2028001 STOP") << QStringList { "000 READ", "001 STOP" };
    // The text splits into five pieces at its four line breaks. Only the last, empty piece after
    // the final break is dropped, so the two empty lines stay as cells 1 and 2 and "003 STOP"
    // keeps position 3.
    QTest::newRow("leere Zeilen bleiben Zellen") << QStringLiteral("000 READ\n\n\n003 STOP\n")
                                                 << QStringList { "000 READ", "", "", "003 STOP" };
    // A single line break is one empty cell, unlike the empty text in leereListe(), which gives no
    // cell at all.
    QTest::newRow("nur ein Zeilenende") << QStringLiteral("\n") << QStringList { "" };
}

// The listing set by driving code is the one a paste over the whole listing gives, line for line;
// only the empty line after a final line break is no cell.
void TstFenster::listeSetzen()
{
    QFETCH(QString, text);
    QFETCH(QStringList, zellen);
    testhilfe::Maschine gesetzt(QStringLiteral("2.0"), false);
    gesetzt.w->setzeListe(text);
    QCOMPARE(gesetzt.w->zellen(), zellen);

    testhilfe::Maschine eingefuegt(QStringLiteral("2.0"), false);
    auto* liste = eingefuegt.w->Speicherwerk->MemSpeicher;
    // With everything selected the paste replaces the whole listing. Without it the text would be
    // inserted into what is already there.
    liste->selectAll();
    QApplication::clipboard()->setText(text);
    liste->paste();
    // The clipboard outlives the window and the test, so the text is removed once it has been
    // pasted.
    QApplication::clipboard()->clear();
    QCOMPARE(gesetzt.w->listenText(), eingefuegt.w->listenText());
}

// An empty text empties the listing, which a paste of nothing would not do; the clipboard is not
// touched.
void TstFenster::leereListe()
{
    // A marker put there beforehand. If emptying the listing went through the clipboard, the
    // marker would be gone in the check near the end.
    QApplication::clipboard()->setText(QStringLiteral("bleibt"));
    testhilfe::Maschine m(QStringLiteral("1.0"), false);
    m.w->setzeListe(QString());
    QCOMPARE(m.w->listenText(), QString());
    QCOMPARE(m.w->zellen(), QStringList());
    QCOMPARE(m.w->Speicherwerk->MemSpeicher->toPlainText(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("bleibt"));
    QApplication::clipboard()->clear();
}

// A window on no screen (the runner's) sets the decode display's size and the listing's mark only
// when they are painted; painted, it shows after every step what a window on the screen shows:
// the decode display with its longest operand, the mark on a line far down the listing (scrolled
// into view), the same texts.
void TstFenster::aufKeinemBildschirm()
{
    QString liste = QStringLiteral("000 LDA# -2147483648\n001 STO_ 40\n002 LDA_ 40\n003 JMP_ 0\n");
    // Fills the cells 004 to 044, so the listing has 45 lines and cell 40, which the program
    // stores to and loads from, lies well below the first visible ones.
    for (int zelle = 4; zelle < 45; ++zelle)
        liste += uxa::Dreistellig(zelle) + QStringLiteral(" 0\n");
    const auto sichtbar = testhilfe::neuesFenster(testhilfe::editionAus(QStringLiteral("2.0")));
    const auto unsichtbar = testhilfe::neuesFenster(testhilfe::editionAus(QStringLiteral("2.0")));
    // Must be set before show(). Qt then treats the window as visible, while it never appears on
    // the screen.
    unsichtbar->setAttribute(Qt::WA_DontShowOnScreen);
    for (TFrmMain* w : { sichtbar.get(), unsichtbar.get() }) {
        w->show();
        w->setzeListe(liste);
        w->BtModus->click();
    }
    // Only the visible window is waited for; the other one is never exposed, and waiting for it
    // would run into the timeout.
    QVERIFY(QTest::qWaitForWindowExposed(sichtbar.get()));
    // The program loops over four instructions of three phases each, so 12 presses make one round
    // and 24 make two. The second round shows that the jump back to cell 0 also moves the mark up
    // again in both windows.
    for (int schritt = 1; schritt <= 24; ++schritt) {
        sichtbar->BtZyklus->click();
        unsichtbar->BtZyklus->click();
        const QString wo = QStringLiteral("nach Schritt %1").arg(schritt);
        QCOMPARE(anzeige(*unsichtbar), anzeige(*sichtbar));
        QVERIFY2(unsichtbar->MemDekodierung->grab().toImage()
                == sichtbar->MemDekodierung->grab().toImage(),
            qPrintable(QStringLiteral("Dekodierung ") + wo));
        QVERIFY2(unsichtbar->Speicherwerk->MemSpeicher->grab().toImage()
                == sichtbar->Speicherwerk->MemSpeicher->grab().toImage(),
            qPrintable(QStringLiteral("Speicher ") + wo));
        // Compared after the pictures on purpose: grab() paints the widget, and the unseen window
        // brings its decode display up to date only then.
        QCOMPARE(unsichtbar->MemDekodierung->verticalScrollBar()->value(),
            sichtbar->MemDekodierung->verticalScrollBar()->value());
    }
    // The listing was scrolled to its mark.
    QVERIFY(sichtbar->Speicherwerk->MemSpeicher->verticalScrollBar()->value() > 0);
}

// The rows fit one rule: a full stop is added when the last character comes after the full stop in
// the character table. Hyphen, full stop and slash are neighbours there, so "a-" and "Fertig."
// stay as they are while "a/" becomes "a/.". Blank, exclamation mark, apostrophe and closing
// bracket come before it and get none. An empty message stays empty.
void TstFenster::mitPunkt_data()
{
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("bericht");

    QTest::newRow("leer") << QString() << QString();
    QTest::newRow("Buchstabe") << QStringLiteral("Division durch Null")
                               << QStringLiteral("Division durch Null.");
    QTest::newRow("Umlaut") << QStringLiteral("Integerüberlauf")
                            << QStringLiteral("Integerüberlauf.");
    QTest::newRow("Ziffer") << QStringLiteral("Wert 0") << QStringLiteral("Wert 0.");
    QTest::newRow("Schraegstrich gleich nach Punkt")
        << QStringLiteral("a/") << QStringLiteral("a/.");
    QTest::newRow("Doppelpunkt") << QStringLiteral("a:") << QStringLiteral("a:.");
    QTest::newRow("Punkt") << QStringLiteral("Fertig.") << QStringLiteral("Fertig.");
    QTest::newRow("Bindestrich gleich vor Punkt") << QStringLiteral("a-") << QStringLiteral("a-");
    QTest::newRow("Ausrufezeichen") << QStringLiteral("Achtung!") << QStringLiteral("Achtung!");
    QTest::newRow("Klammer") << QStringLiteral("(x)") << QStringLiteral("(x)");
    QTest::newRow("Apostroph") << QStringLiteral("'x'") << QStringLiteral("'x'");
    QTest::newRow("Blank") << QStringLiteral("Text ") << QStringLiteral("Text ");
    // Begins with an apostrophe but ends with a letter, and only the end counts. It is the message
    // that fehlerbericht() sees in the box.
    const QString ungueltig = QStringLiteral("'%1' ist kein gültiger Integerwert").arg(u"???");
    QTest::newRow("Integerwert") << ungueltig << ungueltig + u'.';
}

void TstFenster::mitPunkt()
{
    QFETCH(QString, meldung);
    QFETCH(QString, bericht);
    QCOMPARE(MitPunkt(meldung), bericht);
}

// The title is the file name without folder, cut at its first dot, with every letter but the first
// made small. "/x/y/pUXA1.exe" becomes "pUXA1" and then "puxa1", while "/opt/PUXA2" keeps its
// capital and gives "Puxa2".
void TstFenster::anwendungsTitel_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("titel");

    QTest::newRow("2.0") << QStringLiteral("pUxa2") << QStringLiteral("puxa2");
    QTest::newRow("1.0 mit Ordner und Endung")
        << QStringLiteral("/x/y/pUXA1.exe") << QStringLiteral("puxa1");
    QTest::newRow("1.1 relativ") << QStringLiteral("bin/pUxa11") << QStringLiteral("puxa11");
    QTest::newRow("grosser Anfang bleibt")
        << QStringLiteral("/opt/PUXA2") << QStringLiteral("Puxa2");
    QTest::newRow("ab dem ersten Punkt") << QStringLiteral("tst.x.y") << QStringLiteral("tst");
    // The folder has to be removed before the dot is searched for; the other way round "/a.b/Prog"
    // would be cut inside the folder name.
    QTest::newRow("Punkt im Ordner zaehlt nicht")
        << QStringLiteral("/a.b/Prog") << QStringLiteral("Prog");
    QTest::newRow("Umlaute") << QStringLiteral("/x/ÄÖÜ.bin") << QStringLiteral("Äöü");
    // The first dot is the first character, so nothing remains in front of it and the title is
    // empty.
    QTest::newRow("nur Endung") << QStringLiteral("/x/.exe") << QString();
}

void TstFenster::anwendungsTitel()
{
    QFETCH(QString, datei);
    QFETCH(QString, titel);
    QCOMPARE(AnwendungsTitel(datei), titel);
}

// The form without an argument takes the name of the running program. The title of the error
// report comes from it, which is why fehlerbericht() expects the same text.
void TstFenster::anwendungsTitelDesLaufendenProgramms()
{
    // This program's own file name: tst_fenster
    QCOMPARE(AnwendungsTitel(), QStringLiteral("tst_fenster"));
}

// Supplies main() with the application object and runs the slots. The moc file has to be included
// as well, because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstFenster)
#include "tst_fenster.moc"
