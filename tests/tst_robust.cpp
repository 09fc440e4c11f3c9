// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator in front of a class: whatever a student types, pastes or lets the clock run, the
// program never crashes, hangs, loses the listing or stacks error reports. Damaged pictures at
// start-up, hostile listings (a megabyte line, 100,000 pasted lines, control characters, foreign
// scripts, characters outside the BMP, other systems' line ends), program counters and addresses
// at the ends of the 32-bit range, a clock that keeps failing. What the fuzzers found is replayed
// by tst_fuzzfunde.

#include "Bilddatei.h"
#include "Testhilfe.h"

#include "fuzz/Maschinenlauf.h"
#include "units/Bild.h"
#include "units/Fehler.h"
#include "units/Werkbilder.h"
#include "window/Fehlerbericht.h"
#include "window/Programm.h"

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>

#include <atomic>
#include <climits>
#include <cstddef>
#include <memory>

using namespace uxa;
using namespace bilddatei;

// The largest single allocation while it is being watched. Counted by wrapping the C library's
// allocator, which the address sanitizer replaces with its own; in that build nothing is counted.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UXA_EIGENER_ALLOKATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define UXA_EIGENER_ALLOKATOR 1
#endif

namespace {

std::atomic<bool> g_zaehlen { false };
std::atomic<std::size_t> g_groesste { 0 };

[[maybe_unused]] void merke(std::size_t n)
{
    if (!g_zaehlen.load(std::memory_order_relaxed))
        return;
    std::size_t bisher = g_groesste.load();
    while (n > bisher && !g_groesste.compare_exchange_weak(bisher, n)) { }
}

} // namespace

#if !defined(UXA_EIGENER_ALLOKATOR) && defined(__GLIBC__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);

void* malloc(std::size_t n) noexcept
{
    merke(n);
    return __libc_malloc(n);
}

void* calloc(std::size_t anzahl, std::size_t groesse) noexcept
{
    merke(anzahl * groesse);
    return __libc_calloc(anzahl, groesse);
}

void* realloc(void* alt, std::size_t n) noexcept
{
    merke(n);
    return __libc_realloc(alt, n);
}
}
constexpr bool AllokationGezaehlt = true;
#else
constexpr bool AllokationGezaehlt = false;
#endif

namespace {

const QString Ungueltig = QStringLiteral("' ist kein gültiger Integerwert.");
const QString Gesicht = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 units

// Answers every error report while it lives, through the dialog guard: records its text, how many
// reports were open at once, and whether a clock tick that arrives while it is open changed
// anything.
class Berichtswache {
public:
    explicit Berichtswache(TFrmMain* fenster = nullptr)
        : m_fenster(fenster)
        , m_antwort([this](QWidget* dialog) { beantworte(dialog); })
    { }

    QStringList texte;
    QList<QMessageBox::Icon> symbole;
    int hoechstOffen = 0;
    int taktWirkteImBericht = 0;

private:
    void beantworte(QWidget* dialog)
    {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box) {
            testhilfe::Dialogwache::unerwartet(dialog);
            return;
        }
        int offen = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w) && w->isVisible())
                ++offen;
        hoechstOffen = qMax(hoechstOffen, offen);
        texte << box->text();
        symbole << box->icon();
        if (m_fenster && m_fenster->TiTakt) {
            const QString phase = m_fenster->BtZyklus->text();
            const QString zaehler = m_fenster->Steuerwerk->EdBefehlszaehler->text();
            m_fenster->TiTaktTimer();
            if (m_fenster->BtZyklus->text() != phase
                || m_fenster->Steuerwerk->EdBefehlszaehler->text() != zaehler
                || QApplication::activeModalWidget() != box)
                ++taktWirkteImBericht;
        }
        box->button(QMessageBox::Ok)->click();
    }

    TFrmMain* m_fenster;
    testhilfe::Dauerantwort m_antwort;
};

QString zeile3(const testhilfe::Maschine& m)
{
    return m.w->MemDekodierung->document()->findBlockByNumber(2).text();
}

} // namespace

class TstRobust : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup() { m_dialogwache.pruefe(); }

    void beschaedigtesBildBeimStart_data();
    void beschaedigtesBildBeimStart();
    void bildFalscherGroesseGibtFenster();

    void megabyteZeile_data();
    void megabyteZeile();
    void hunderttausendZeilenEingefuegt();
    void steuerzeichenUndSchriften_data();
    void steuerzeichenUndSchriften();
    void zeilenendenBeimEinfuegen_data();
    void zeilenendenBeimEinfuegen();
    void umschaltEingabeTrenntZeilen();
    void vierZeichenAusserhalbDerBmp_data();
    void vierZeichenAusserhalbDerBmp();

    void befehlszaehlerAmRand_data();
    void befehlszaehlerAmRand();
    void schreibenWeitHinterDemEnde_data();
    void schreibenWeitHinterDemEnde();
    void zehntausendFehlschlaegeImTakt();

private:
    QtMessageHandler m_vorigeMeldungen = nullptr;
};

void TstRobust::initTestCase()
{
    m_vorigeMeldungen = uxafuzz::StilleDialogMeldungen();
}

void TstRobust::cleanupTestCase()
{
    qInstallMessageHandler(m_vorigeMeldungen);
}

void TstRobust::beschaedigtesBildBeimStart_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<bool>("ordner"); // a folder of that name instead of a file
    // The report's exact text; empty: what the bitmap reader itself reports, with its full stop.
    QTest::addColumn<QString>("bericht");

    const QString rechenwerk = BildDateien[0];
    const QString steuerwerk = BildDateien[1];
    const QString speicherwerk = BildDateien[2];
    const QString iowerk = BildDateien[3];
    const QByteArray gut = bitmap(Kopf {}, 350);
    const auto mit = [](auto aendern) {
        Kopf k;
        aendern(k);
        return k;
    };

    QTest::newRow("leere Datei") << "2.0" << rechenwerk << QByteArray() << false << QString();
    QTest::newRow("nur BM") << "2.0" << steuerwerk << QByteArray("BM") << false << QString();
    QTest::newRow("Dateikopf abgeschnitten")
        << "1.1" << speicherwerk << gut.left(10) << false << QString();
    QTest::newRow("Infokopf abgeschnitten")
        << "1.0" << iowerk << gut.left(30) << false << QString();
    QTest::newRow("ohne Pixeldaten")
        << "2.0" << rechenwerk << bitmap(Kopf {}, 0) << false << QString();
    QTest::newRow("Pixeldaten zur Haelfte")
        << "2.0" << steuerwerk << bitmap(Kopf {}, 175) << false << QString();
    QTest::newRow("Pixel hinter dem Dateiende")
        << "2.0" << speicherwerk << bitmap(mit([](Kopf& k) { k.versatz = INT_MAX; }), 350) << false
        << QString();
    QTest::newRow("100000 x 100000 Pixel")
        << "2.0" << iowerk << bitmap(mit([](Kopf& k) { k.breite = k.hoehe = 100000; }), 1) << false
        << QString();
    QTest::newRow("groesste Breite und Hoehe")
        << "1.1" << steuerwerk << bitmap(mit([](Kopf& k) { k.breite = k.hoehe = INT_MAX; }), 0)
        << false << QString();
    QTest::newRow("kleinste negative Hoehe")
        << "2.0" << rechenwerk << bitmap(mit([](Kopf& k) { k.hoehe = INT_MIN; }), 0) << false
        << QString();
    QTest::newRow("Breite 0") << "2.0" << iowerk << bitmap(mit([](Kopf& k) { k.breite = 0; }), 0)
                              << false << QString();
    QTest::newRow("RLE8 2048 x 2048 ohne Daten") << "2.0" << speicherwerk
                                                 << bitmap(mit([](Kopf& k) {
                                                        k.breite = k.hoehe = 2048;
                                                        k.bits = 8;
                                                        k.kompression = 1;
                                                        k.farben = 256;
                                                    }),
                                                        0)
                                                 << false << QString();
    QTest::newRow("Farbtabelle mit 2^31 Eintraegen") << "2.0" << rechenwerk
                                                     << bitmap(mit([](Kopf& k) {
                                                            k.bits = 8;
                                                            k.farben = INT_MAX;
                                                        }),
                                                            350)
                                                     << false << QString();
    QTest::newRow("7 Bit je Pixel")
        << "2.0" << iowerk << bitmap(mit([](Kopf& k) { k.bits = 7; }), 350) << false << QString();
    QTest::newRow("riesiger Infokopf")
        << "2.0" << steuerwerk << bitmap(mit([](Kopf& k) { k.kopfgroesse = INT_MAX; }), 350)
        << false << QString();
    QTest::newRow("Ordner statt Datei")
        << "1.0" << iowerk << QByteArray() << true
        << QStringLiteral("Datei IOWerk.250x120.1.bmp kann nicht geöffnet werden.");
}

void TstRobust::beschaedigtesBildBeimStart()
{
    QFETCH(QString, version);
    QFETCH(QString, datei);
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, ordner);
    QFETCH(QString, bericht);

    Arbeitsordner arbeitsordner;
    QVERIFY(arbeitsordner.gueltig());
    QVERIFY(kopiereBilder(arbeitsordner.alt(), { datei }));
    if (ordner)
        QVERIFY(QDir().mkdir(datei));
    else
        QVERIFY(schreibeDatei(datei, inhalt));
    if (bericht.isEmpty()) {
        try {
            TBild::leseBitmap(datei);
            QFAIL("the bitmap reader accepts the damaged file");
        } catch (const EInvalidGraphic& e) {
            bericht = MitPunkt(uxa::Meldung(e));
        }
    }

    Berichtswache wache;
    testhilfe::Notbremse notbremse;

    g_groesste = 0;
    g_zaehlen = true;
    const int ergebnis = ZeigeHauptfenster(testhilfe::editionAus(version));
    g_zaehlen = false;

    QCOMPARE(ergebnis, 1);
    QCOMPARE(wache.texte, QStringList { bericht });
    QCOMPARE(wache.symbole.value(0), QMessageBox::Critical);
    // A damaged header never makes the reader reserve more than a few megabytes.
    if (AllokationGezaehlt)
        QVERIFY2(g_groesste < 8u * 1024 * 1024, qPrintable(QString::number(g_groesste)));
}

void TstRobust::bildFalscherGroesseGibtFenster()
{
    // Valid bitmaps of another size: the window opens and works; the panels keep their sizes.
    Arbeitsordner arbeitsordner;
    QVERIFY(arbeitsordner.gueltig());
    QVERIFY(kopiereBilder(arbeitsordner.alt(), { BildDateien[0], BildDateien[3] }));
    QVERIFY(schreibeDatei(BildDateien[0], bildImFormat(QSize(100, 50), "BMP")));
    QVERIFY(schreibeDatei(BildDateien[3], bildImFormat(QSize(400, 300), "BMP")));

    struct Gesehen {
        bool fenster = false;
        QRect rechenwerk;
        QRect ioWerk;
        QString befehl;
        QString zaehler;
    };
    auto g = std::make_shared<Gesehen>();
    Berichtswache wache;
    QTimer nutzer;
    nutzer.setSingleShot(true);
    QObject::connect(&nutzer, &QTimer::timeout, [g] {
        for (QWidget* t : QApplication::topLevelWidgets()) {
            auto* w = qobject_cast<TFrmMain*>(t);
            if (!w || !w->isVisible())
                continue;
            g->fenster = true;
            g->rechenwerk = w->Rechenwerk->geometry();
            g->ioWerk = w->IoWerk->geometry();
            w->BtModus->click();
            w->BtZyklus->click();
            w->BtZyklus->click();
            g->befehl = testhilfe::Dekodiert(*w).Befehl;
            g->zaehler = w->Steuerwerk->EdBefehlszaehler->text();
            w->close();
        }
    });
    nutzer.start(0);
    testhilfe::Notbremse notbremse;

    g_groesste = 0;
    g_zaehlen = true;
    const int ergebnis = ZeigeHauptfenster(Edition::V20());
    g_zaehlen = false;

    QCOMPARE(ergebnis, 0);
    QVERIFY(g->fenster);
    QCOMPARE(wache.texte, QStringList());
    QCOMPARE(g->rechenwerk, QRect(10, 10, 250, 350));
    QCOMPARE(g->ioWerk, QRect(520, 366, 250, 120));
    QCOMPARE(g->befehl, QStringLiteral("READ"));
    QCOMPARE(g->zaehler, QStringLiteral("001"));
    if (AllokationGezaehlt)
        QVERIFY2(g_groesste < 8u * 1024 * 1024, qPrintable(QString::number(g_groesste)));
}

void TstRobust::megabyteZeile_data()
{
    QTest::addColumn<QStringList>("liste");
    QTest::addColumn<QString>("akku"); // after one instruction cycle
    QTest::addColumn<QString>("anfang"); // how the one report begins; empty: no report

    const QString mb(1 << 20, u' ');
    QTest::newRow("Operand hinter einem Megabyte Leerzeichen")
        << QStringList { "000 LDA# " + mb + "5", "001 STOP" } << "5" << QString();
    // The decode fails on the operand; the execute then loads the instruction's own address.
    QTest::newRow("ein Megabyte Ziffern als Operand")
        << QStringList { "000 LDA# " + QString(1 << 20, u'7'), "001 STOP" } << "0"
        << "' 7777";
    QTest::newRow("ein Megabyte Text in einer gelesenen Zelle")
        << QStringList { "000 LDA_ 1", "001 " + QString(1 << 20, u'x') } << "???"
        << "'xxxx";
}

void TstRobust::megabyteZeile()
{
    QFETCH(QStringList, liste);
    QFETCH(QString, akku);
    QFETCH(QString, anfang);

    testhilfe::Maschine m(QStringLiteral("2.0"), false);
    m.setzeListe(liste);
    const QStringList vorher = m.zellen();
    QCOMPARE(vorher.size(), 3);
    Berichtswache wache(m.w.get());
    m.w->BtModus->click();
    m.schritte(1);
    // The whole cell, a megabyte and more, reaches the registers uncut.
    QCOMPARE(m.w->Steuerwerk->EdBefehlsregister->text(), liste[0].mid(4));
    QCOMPARE(m.w->Speicherwerk->EdDatenregister->text(), liste[0].mid(4));
    m.schritte(2);

    QCOMPARE(m.w->Rechenwerk->EdAkku->text(), akku);
    QCOMPARE(m.zellen(), vorher);
    if (anfang.isEmpty()) {
        QCOMPARE(wache.texte, QStringList());
        return;
    }
    // One report, shortened for the screen: its beginning and its end, "…" between them.
    QCOMPARE(wache.texte.size(), 1);
    const QString text = wache.texte[0];
    QVERIFY2(text.startsWith(anfang), qPrintable(text.left(40)));
    QVERIFY2(text.endsWith(anfang.back() + Ungueltig), qPrintable(text.right(60)));
    QVERIFY(text.contains(QChar(0x2026)));
    QVERIFY(text.size() <= BerichtsLaenge + 1);
    // The window goes on: the next cycle runs.
    m.schritte(1);
    QCOMPARE(m.w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("002"));
}

void TstRobust::hunderttausendZeilenEingefuegt()
{
    // A program pasted as 100,000 lines: one cell per line; the machine reaches the last lines,
    // writes there, and may fill the empty line after the last cell, but adds no line. The
    // counter counts modulo 256, so each instruction up there jumps back by way of a low cell.
    QStringList programm;
    programm.reserve(100000);
    // The first four characters of a line are never read: here the last three digits and a blank.
    for (int i = 0; i < 100000; ++i)
        programm << Dreistellig(i % 1000) + QStringLiteral(" NOOP");
    programm[0] = QStringLiteral("000 JMP_ 99997");
    programm[99997] = QStringLiteral("997 LDA# 7"); // the fetch leaves the counter at 158
    programm[158] = QStringLiteral("158 JMP_ 99998");
    programm[99998] = QStringLiteral("998 STO_ 100000");
    programm[159] = QStringLiteral("159 JMP_ 99999");
    programm[99999] = QStringLiteral("999 STO_ 100001");

    testhilfe::Maschine m(QStringLiteral("2.0"), false);
    Speicherliste* mem = m.w->Speicherwerk->MemSpeicher;
    mem->clear();
    QApplication::clipboard()->setText(programm.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    mem->paste();
    QCOMPARE(mem->zeilenzahl(), 100001);

    Berichtswache wache(m.w.get());
    m.w->BtModus->click();
    m.schritte(18);
    QCOMPARE(wache.texte, QStringList());
    QCOMPARE(m.w->Rechenwerk->EdAkku->text(), QStringLiteral("7"));
    QCOMPARE(mem->zeilenzahl(), 100001);
    QCOMPARE(mem->zeile(100000), QStringLiteral("100000 7"));
    QCOMPARE(mem->zeile(99998), QStringLiteral("998 STO_ 100000"));
    // The write past the filled line changed nothing; the address register still shows it.
    QCOMPARE(m.w->Speicherwerk->EdAdressregister->text(), QStringLiteral("100001"));
    QCOMPARE(mem->zeile(99999), QStringLiteral("999 STO_ 100001"));
    // The fetch after cell 99999 counts on modulo 256.
    QCOMPARE(m.w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("160"));
}

void TstRobust::steuerzeichenUndSchriften_data()
{
    QTest::addColumn<QString>("zelle"); // cell 0, after "000 "
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("akku"); // after one cycle
    QTest::addColumn<QString>("bericht"); // the one report; empty: none

    const QChar nul(u'\0');
    QTest::newRow("NUL im Operanden") << "LDA# 1" + QString(nul) + "2"
                                      << "LDA#"
                                      << "0"
                                      << "' 1" + QString(nul) + "2" + Ungueltig;
    QTest::newRow("NUL vor dem Befehl") << QString(nul) + "EAD 5" << QString(nul) + "EAD"
                                        << "???" << QString();
    QTest::newRow("Escape-Folge") << "\x1b[2J"
                                  << "\x1b[2J"
                                  << "???" << QString();
    QTest::newRow("Tabulator vor dem Operanden") << "LDA#\t5"
                                                 << "LDA#"
                                                 << "0"
                                                 << "'\t5" + Ungueltig;
    QTest::newRow("Rueckschritt und Loeschzeichen") << "\b\x7f"
                                                       "LDA# 5"
                                                    << "\b\x7f"
                                                       "LD"
                                                    << "???" << QString();
    QTest::newRow("einzelne hohe Surrogathaelfte")
        << QString(QChar(0xD800)) + "LDA# 5" << QString(QChar(0xD800)) + "LDA"
        << "???" << QString();
    QTest::newRow("einzelne tiefe Surrogathaelfte") << "LD" + QString(QChar(0xDC00)) + "# 5"
                                                    << "LD" + QString(QChar(0xDC00)) + "#"
                                                    << "???" << QString();
    QTest::newRow("hebraeische Zeile")
        << QString::fromUtf8("אבגד 12") << QString::fromUtf8("אבגד") << "???" << QString();
    QTest::newRow("Richtungsumkehr vor dem Befehl")
        << QString(QChar(0x202E)) + "LDA# 5" << QString(QChar(0x202E)) + "LDA"
        << "???" << QString();
    QTest::newRow("arabisch-indische Ziffer als Operand")
        << QString::fromUtf8("LDA# ٥") << "LDA#"
        << "0" << QString::fromUtf8("' ٥") + Ungueltig;
    QTest::newRow("Byte-Order-Mark vor STOP")
        << QString(QChar(0xFEFF)) + "STOP" << QString(QChar(0xFEFF)) + "STO"
        << "???" << QString();
}

void TstRobust::steuerzeichenUndSchriften()
{
    QFETCH(QString, zelle);
    QFETCH(QString, befehl);
    QFETCH(QString, akku);
    QFETCH(QString, bericht);

    testhilfe::Maschine m(QStringLiteral("2.0"), false);
    m.setzeListe({ "000 " + zelle, "001 STOP" });
    const QStringList vorher = m.zellen();
    QCOMPARE(vorher.size(), 3);
    Berichtswache wache(m.w.get());
    m.w->BtModus->click();
    m.schritte(3);

    // Every character travels unchanged; only the first four make the mnemonic.
    QCOMPARE(m.w->Steuerwerk->EdBefehlsregister->text(), zelle);
    QCOMPARE(m.w->Speicherwerk->EdDatenregister->text(), zelle);
    QCOMPARE(testhilfe::Dekodiert(*m.w).Befehl, befehl);
    QCOMPARE(m.w->Rechenwerk->EdAkku->text(), akku);
    QCOMPARE(wache.texte, bericht.isEmpty() ? QStringList() : QStringList { bericht });
    QCOMPARE(m.zellen(), vorher);
    // The run goes on to the STOP in the next cell.
    m.schritte(3);
    QCOMPARE(m.w->BtModus->text(), QStringLiteral("Rechner Start"));
}

void TstRobust::zeilenendenBeimEinfuegen_data()
{
    QTest::addColumn<QString>("trenner");
    QTest::addColumn<bool>("perZiehen"); // dropped rather than pasted

    QTest::newRow("Windows CR LF") << "\r\n" << false;
    QTest::newRow("altes Mac CR") << "\r" << false;
    QTest::newRow("Unix LF") << "\n" << false;
    QTest::newRow("Zeilentrenner U+2028") << QString(QChar::LineSeparator) << false;
    QTest::newRow("Absatztrenner U+2029") << QString(QChar::ParagraphSeparator) << false;
    QTest::newRow("Windows CR LF gezogen") << "\r\n" << true;
    QTest::newRow("Zeilentrenner U+2028 gezogen") << QString(QChar::LineSeparator) << true;
}

void TstRobust::zeilenendenBeimEinfuegen()
{
    QFETCH(QString, trenner);
    QFETCH(bool, perZiehen);

    const QStringList programm { QStringLiteral("000 LDA# 5"), QStringLiteral("001 WRIT"),
        QStringLiteral("002 STOP") };
    testhilfe::Maschine m(QStringLiteral("1.1"), false);
    Speicherliste* mem = m.w->Speicherwerk->MemSpeicher;
    mem->clear();
    const QString text = programm.join(trenner) + trenner;
    if (perZiehen) {
        // Drag and drop hands the listing the same kind of data as the clipboard.
        auto daten = std::make_unique<QMimeData>();
        daten->setText(text);
        const QPoint wo(5, 5);
        QDragEnterEvent betreten(wo, Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mem->viewport(), &betreten);
        QDragMoveEvent ziehen(wo, Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mem->viewport(), &ziehen);
        QDropEvent fallen(wo, Qt::CopyAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mem->viewport(), &fallen);
    } else {
        QApplication::clipboard()->setText(text);
        mem->paste();
    }

    // One cell per line, and no stray line end left in any cell.
    QCOMPARE(m.zellen(), programm + QStringList { QString() });
    Berichtswache wache(m.w.get());
    m.w->BtModus->click();
    m.schritte(9);
    QCOMPARE(wache.texte, QStringList());
    QCOMPARE(m.w->IoWerk->EdAusgabe->text(), QStringLiteral("5"));
    QCOMPARE(m.w->BtModus->text(), QStringLiteral("Rechner Start"));
}

void TstRobust::umschaltEingabeTrenntZeilen()
{
    // Shift+Enter in the listing starts a new line, as Enter does: a line break inside a line
    // would show two lines where the machine sees one cell.
    testhilfe::Maschine m(QStringLiteral("2.0"), false);
    Speicherliste* mem = m.w->Speicherwerk->MemSpeicher;
    m.setzeListe({ "000 LDA# 5", "001 STOP" });
    m.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.w.get()));
    QTextCursor c(mem->document()->findBlockByNumber(0));
    c.movePosition(QTextCursor::EndOfBlock);
    mem->setTextCursor(c);
    mem->setFocus();
    QTest::keyClick(mem, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(mem, QStringLiteral("001 WRIT"));

    QCOMPARE(m.zellen(), (QStringList { "000 LDA# 5", "001 WRIT", "001 STOP", QString() }));
    Berichtswache wache(m.w.get());
    m.w->BtModus->click();
    m.schritte(9);
    QCOMPARE(wache.texte, QStringList());
    QCOMPARE(m.w->IoWerk->EdAusgabe->text(), QStringLiteral("5"));
    QCOMPARE(m.w->BtModus->text(), QStringLiteral("Rechner Start"));
}

void TstRobust::vierZeichenAusserhalbDerBmp_data()
{
    // A character outside the BMP is one character, though it takes two UTF-16 code units: the
    // first four characters are counted as characters, so that no register ever starts or ends
    // with half of one.
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("zelle"); // what the fetch reads
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("adressierung");
    QTest::addColumn<int>("adresseWert");

    QTest::newRow("Paar als viertes Zeichen der Adresse") << "000" + Gesicht + "READ"
                                                          << "READ"
                                                          << "READ"
                                                          << "Register" << -1;
    QTest::newRow("Paar als drittes Zeichen der Adresse") << "00" + Gesicht + " READ"
                                                          << "READ"
                                                          << "READ"
                                                          << "Register" << -1;
    // The fourth character marks no mode; mode and operand stay as the fetch left them.
    QTest::newRow("Paar als viertes Zeichen des Befehls") << "000 ABC" + Gesicht + " 7"
                                                          << "ABC" + Gesicht + " 7"
                                                          << "ABC" + Gesicht << QString() << 0;
    QTest::newRow("Paar im Befehl vor dem Modus") << "000 AB" + Gesicht + "_ 5"
                                                  << "AB" + Gesicht + "_ 5"
                                                  << "AB" + Gesicht + "_"
                                                  << "absolut" << 5;
}

void TstRobust::vierZeichenAusserhalbDerBmp()
{
    QFETCH(QString, zeile);
    QFETCH(QString, zelle);
    QFETCH(QString, befehl);
    QFETCH(QString, adressierung);
    QFETCH(int, adresseWert);

    testhilfe::Maschine m(QStringLiteral("2.0"), false);
    m.setzeListe({ zeile, "001 STOP" });
    Berichtswache wache(m.w.get());
    m.w->BtModus->click();
    m.schritte(2);
    QCOMPARE(wache.texte, QStringList());
    QCOMPARE(m.w->Speicherwerk->EdDatenregister->text(), zelle);
    QCOMPARE(m.w->Steuerwerk->EdBefehlsregister->text(), zelle);
    QCOMPARE(testhilfe::Dekodiert(*m.w).Befehl, befehl);
    QCOMPARE(testhilfe::Dekodiert(*m.w).Adressierung, adressierung);
    QCOMPARE(testhilfe::Dekodiert(*m.w).AdresseWert, adresseWert);
    QCOMPARE(m.w->MemDekodierung->document()->firstBlock().text(), "Befehl:  " + befehl);
    for (const QString& t : { zelle, befehl })
        QVERIFY(!uxafuzz::detail::hatHalbesZeichen(t));
}

void TstRobust::befehlszaehlerAmRand_data()
{
    QTest::addColumn<QString>("befehl"); // in cell 0 of edition 2.0
    QTest::addColumn<QString>("zaehler"); // after its cycle
    QTest::addColumn<QString>("anzeige"); // third line of the decode display
    QTest::addColumn<QString>("danach"); // after the next fetch, which finds no line there
    QTest::addColumn<QString>("bericht"); // empty: none

    QTest::newRow("JMP_ zum groessten Wert") << "JMP_ 2147483647"
                                             << "2147483647"
                                             << "Adresse/Wert:  2147483647"
                                             << "000" << QString();
    QTest::newRow("JMP_ zum kleinsten Wert") << "JMP_ -2147483648"
                                             << "-2147483648"
                                             << "Adresse/Wert:  -2147483648"
                                             << "-255" << QString();
    QTest::newRow("JMP_ hexadezimal zum kleinsten Wert") << "JMP_ $80000000"
                                                         << "-2147483648"
                                                         << "Adresse/Wert:  -2147483648"
                                                         << "-255" << QString();
    // Out of range: the decode fails and the jump goes to the instruction's own address.
    QTest::newRow("JMP_ jenseits von 32 Bit") << "JMP_ 2147483648"
                                              << "000" << QString() << "001"
                                              << "' 2147483648" + Ungueltig;
    QTest::newRow("JSR_ zum groessten Wert") << "JSR_ 2147483647"
                                             << "2147483647"
                                             << "Adresse/Wert:  2147483647"
                                             << "000" << QString();
    QTest::newRow("JSR_ zum kleinsten Wert") << "JSR_ -2147483648"
                                             << "-2147483648"
                                             << "Adresse/Wert:  -2147483648"
                                             << "-255" << QString();
}

void TstRobust::befehlszaehlerAmRand()
{
    QFETCH(QString, befehl);
    QFETCH(QString, zaehler);
    QFETCH(QString, anzeige);
    QFETCH(QString, danach);
    QFETCH(QString, bericht);

    testhilfe::Maschine m(QStringLiteral("2.0"), false);
    m.setzeListe({ "000 " + befehl, "001 NOOP" });
    const QStringList vorher = m.zellen();
    Berichtswache wache(m.w.get());
    m.w->BtModus->click();
    m.schritte(2);
    QCOMPARE(zeile3(m), anzeige);
    m.schritte(1);
    QCOMPARE(m.w->Steuerwerk->EdBefehlszaehler->text(), zaehler);
    QCOMPARE(wache.texte, bericht.isEmpty() ? QStringList() : QStringList { bericht });

    m.schritte(1);
    QCOMPARE(m.w->Steuerwerk->EdBefehlszaehler->text(), danach);
    QCOMPARE(wache.texte.size(), bericht.isEmpty() ? 0 : 1);
    // The subroutine call wrote its return address into cell 22, which this listing lacks.
    QCOMPARE(m.zellen(), vorher);
}

void TstRobust::schreibenWeitHinterDemEnde_data()
{
    QTest::addColumn<QString>("befehl"); // cell 1 of the 2.0 listing; cell 0 loads 7
    QTest::addColumn<QString>("adresse"); // the address register afterwards
    QTest::addColumn<int>("zeile"); // the line that changes; -1: none
    QTest::addColumn<QString>("text");

    QTest::newRow("STO_ in die leere Zeile nach der letzten Zelle") << "STO_ 23"
                                                                    << "023" << 23 << "023 7";
    QTest::newRow("STO_ eine Zeile weiter") << "STO_ 24"
                                            << "024" << -1 << QString();
    QTest::newRow("STO_ zum groessten Wert") << "STO_ 2147483647"
                                             << "2147483647" << -1 << QString();
    QTest::newRow("STO_ zum kleinsten Wert") << "STO_ -2147483648"
                                             << "-2147483648" << -1 << QString();
}

void TstRobust::schreibenWeitHinterDemEnde()
{
    QFETCH(QString, befehl);
    QFETCH(QString, adresse);
    QFETCH(int, zeile);
    QFETCH(QString, text);

    testhilfe::Maschine m(QStringLiteral("2.0"), false);
    QStringList liste = m.zellen();
    liste[0] = QStringLiteral("000 LDA# 7");
    liste[1] = "001 " + befehl;
    m.w->Speicherwerk->MemSpeicher->setPlainText(liste.join(QLatin1Char('\n')));
    QCOMPARE(m.zellen(), liste);
    Berichtswache wache(m.w.get());
    m.w->BtModus->click();
    m.schritte(6);

    QCOMPARE(wache.texte, QStringList());
    QCOMPARE(m.w->Speicherwerk->EdAdressregister->text(), adresse);
    QCOMPARE(m.w->Speicherwerk->EdDatenregister->text(), QStringLiteral("7"));
    if (zeile >= 0)
        liste[zeile] = text;
    QCOMPARE(m.zellen(), liste);
}

void TstRobust::zehntausendFehlschlaegeImTakt()
{
    // The clock runs a program of which every instruction fails: 10,000 cycles, 10,000 reports,
    // never two at once, and the ticks that fall due while a report is open change nothing.
    testhilfe::Maschine m(QStringLiteral("2.0"), false);
    QStringList liste;
    for (int i = 0; i < 256; ++i)
        liste << Dreistellig(i) + QStringLiteral(" LDA_ 0");
    m.setzeListe(liste);
    const QStringList vorher = m.zellen();
    Berichtswache wache(m.w.get());
    m.w->BtModus->click();
    m.w->SbTakt->setValue(5);
    QVERIFY(m.w->TiTakt->isActive());

    for (int i = 0; i < 30000; ++i)
        m.w->TiTaktTimer();

    QCOMPARE(wache.texte.size(), 10000);
    QCOMPARE(wache.texte.count("'LDA_ 0" + Ungueltig), 10000);
    QCOMPARE(wache.hoechstOffen, 1);
    QCOMPARE(wache.taktWirkteImBericht, 0);
    QVERIFY(!m.w->berichtOffen());
    QCOMPARE(m.w->BtZyklus->text(), testhilfe::Holen);
    QCOMPARE(m.w->Steuerwerk->EdBefehlszaehler->text(), QStringLiteral("016")); // 10000 mod 256
    QVERIFY(m.w->TiTakt->isActive());
    QCOMPARE(m.w->TiTakt->interval(), 200);
    QCOMPARE(m.zellen(), vorher);
}

QTEST_MAIN(TstRobust)
#include "tst_robust.moc"
