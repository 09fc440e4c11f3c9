// SPDX-License-Identifier: GPL-3.0-or-later
// Golden files of what the window shows (tests/golden/): for a fixed set of inputs, what the main
// window shows after every event, recorded once from the window and compared here event by event.
// The record (tests/Ansicht.h) reads every widget by its objectName through public Qt API only, so
// that a window built differently inside must still reproduce it exactly.
//
// The inputs, one golden file each and one data row each, named as the file:
// - fuzz_corpus_<name> and fuzz_regression_<name>: every file of fuzz/corpus/maschine/ and
//   fuzz/regressions/maschine/, through the fuzz harness (fuzz/Maschinenlauf.h) with its checks,
//   without its time limit and with the clock's timer kept from firing by itself
//   (Laufart::echterTakt), so that a run does not depend on the machine's speed; the harness's
//   observer hook hears every event;
// - beispiel_<file>_<edition>_<inputs>: every row of the table in beispiele/README.md (written
//   out below in beispiele(); every file in beispiele/ must have a run), and
//   startliste_<edition> (also _takt: the program run by clock ticks), fehler_writ_<edition> (WRIT
//   of the accumulator "???" right after Start), abbruch_<edition> (the input dialog cancelled) and
//   division_durch_null_<edition>: a fixed script run by the driver below (Skriptlauf) on the real
//   window: the listing set as the harness sets it, Start, the step button until STOP (at most
//   Grenze steps), READ answered from a list (Abbrechen when it runs out), Start again and a few
//   more steps, then, where the edition has a clock, the speed bar at 5, a few ticks, the bar at
//   0 and one more tick, and Stop.
//
// When is the window read: right after each event, as it stands. The harness's window is shown on
// the offscreen platform (not Qt::WA_DontShowOnScreen), so the listing's mark is set at once; the
// harness processes pending events only where it does anyway (its repaint every 16 events and
// "look at a line"), each of which is an event of its own in the record. The driver processes
// pending events after every event, as the window does between two clicks. The clipboard is
// emptied before every run, so that a paste reads the same whatever ran before.
//
// UXA_GOLDEN_SCHREIBEN=1 writes the golden files anew from the current window instead of
// comparing: `cd build/bin && UXA_GOLDEN_SCHREIBEN=1 QT_QPA_PLATFORM=offscreen ./tst_golden`.
// A new input (a new fuzz find, a new example) needs its golden file written so before the test
// passes; a golden file without an input fails the test.

#include "Ansicht.h"
#include "Testhilfe.h"

#include "fuzz/Maschinenlauf.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#ifndef UXA_QUELLEN
#error "UXA_QUELLEN must name the source tree"
#endif

namespace {

// Steps until STOP, at most.
constexpr int Grenze = 2000;

const QString Start = QStringLiteral("Rechner Start");
const QString Stop = QStringLiteral("Rechner Stop");

QString quellen()
{
    return QStringLiteral(UXA_QUELLEN);
}

QString goldordner()
{
    return quellen() + QStringLiteral("/tests/golden");
}

bool schreiben()
{
    return qEnvironmentVariableIntValue("UXA_GOLDEN_SCHREIBEN") == 1;
}

// What a driver reports of a run after each event.
using Beobachter = std::function<void(
    int nummer, const QString& was, const ansicht::Geschehen& geschehen, const QWidget& fenster)>;

// A fixed script for the driver.
struct Skript {
    QString version;
    QString datei; // in beispiele/; empty: the edition's start listing
    bool writVorne = false; // cell 000 of the start listing replaced by "000 WRIT"
    QList<std::optional<QString>> antworten; // for READ in turn; none: Abbrechen
    bool perTakt = false; // the program runs by clock ticks rather than the step button
};

// One input: a fuzz file or a script.
struct Eingabe {
    QString name;
    QString fuzzDatei; // relative to the source tree
    Skript skript;
    QString herkunft; // for the golden file's header
};

// The driver: runs a script on the real window and reports after every event. It presses the
// buttons and moves the speed bar found by their names; a tick is the clock's handler, called as
// the harness calls it, only while the clock runs.
class Skriptlauf {
public:
    Skriptlauf(const Skript& skript, Beobachter beobachter)
        : m_skript(skript)
        , m_beobachter(std::move(beobachter))
    { }

    // "" when the run went through; else what stopped it.
    QString fuehreAus()
    {
        const testhilfe::Dauerantwort antwort([this](QWidget* dialog) { beantworte(dialog); });
        const uxa::Edition edition = testhilfe::editionAus(m_skript.version);
        m_fenster = std::make_unique<uxa::TFrmMain>(edition);
        if (!m_fenster->bereit())
            return QStringLiteral("die Bilder fehlen im Arbeitsverzeichnis");
        uxa::TFrmMain& w = *m_fenster;
        m_takt = w.findChild<QTimer*>(QStringLiteral("TiTakt"));
        if (m_takt)
            m_takt->installEventFilter(&m_sperre);
        m_regler = w.findChild<QAbstractSlider*>(QStringLiteral("SbTakt"));
        m_modus = w.findChild<QAbstractButton*>(QStringLiteral("BtModus"));
        m_zyklus = w.findChild<QAbstractButton*>(QStringLiteral("BtZyklus"));
        auto* liste = w.findChild<QPlainTextEdit*>(QStringLiteral("MemSpeicher"));
        if (!m_modus || !m_zyklus || !liste)
            return QStringLiteral("ein Knopf oder die Liste fehlt");
        w.show();

        // The listing, set as the harness sets it.
        QString was = QStringLiteral("Aufbau: Ausgabe ") + m_skript.version + QStringLiteral(", ");
        if (!m_skript.datei.isEmpty()) {
            QFile datei(quellen() + QStringLiteral("/beispiele/") + m_skript.datei);
            if (!datei.open(QIODevice::ReadOnly))
                return QStringLiteral("nicht zu lesen: ") + datei.fileName();
            liste->setPlainText(QString::fromUtf8(datei.readAll()));
            was += QStringLiteral("Liste aus beispiele/") + m_skript.datei;
        } else if (m_skript.writVorne) {
            QStringList zellen = edition.startProgramm;
            zellen[0] = QStringLiteral("000 WRIT");
            liste->setPlainText(zellen.join(QLatin1Char('\n')) + QLatin1Char('\n'));
            was += QStringLiteral("Startliste mit 000 WRIT");
        } else {
            was += QStringLiteral("Startliste");
        }
        QApplication::processEvents();
        m_beobachter(m_nummer++, was, m_geschehen, w);

        modus();
        if (m_skript.perTakt && m_regler) {
            regler(5);
            for (int i = 0; i < Grenze && laeuft() && m_takt->isActive(); ++i)
                takt();
        } else {
            for (int i = 0; i < Grenze && laeuft(); ++i)
                schritt();
        }
        if (laeuft())
            modus();
        modus();
        for (int i = 0; i < 9; ++i)
            schritt();
        if (m_regler) {
            regler(5);
            for (int i = 0; i < 6; ++i)
                takt();
            regler(0);
            takt();
        }
        if (laeuft())
            modus();

        QApplication::processEvents();
        m_fenster.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return QString();
    }

private:
    bool laeuft() const { return m_modus->text() == Stop; }

    // One event: the action, then the window gets to process what it posted, then the report.
    void ereignis(const QString& was, const std::function<void()>& aktion)
    {
        m_geschehen = {};
        aktion();
        QApplication::processEvents();
        m_beobachter(m_nummer++, was, m_geschehen, *m_fenster);
    }

    void modus()
    {
        ereignis(QStringLiteral("Start/Stop: ") + m_modus->text(), [this] { m_modus->click(); });
    }
    void schritt()
    {
        ereignis(m_zyklus->isEnabled() ? QStringLiteral("Schrittknopf")
                                       : QStringLiteral("Schrittknopf (gesperrt)"),
            [this] { m_zyklus->click(); });
    }
    void takt()
    {
        const bool an = m_takt && m_takt->isActive();
        ereignis(an ? QStringLiteral("Takt") : QStringLiteral("Takt (steht)"), [this, an] {
            if (an)
                m_fenster->TiTaktTimer();
        });
    }
    void regler(int wert)
    {
        ereignis(
            QStringLiteral("Regler auf %1").arg(wert), [this, wert] { m_regler->setValue(wert); });
    }

    void beantworte(QWidget* dialog)
    {
        if (auto* eingabe = qobject_cast<QInputDialog*>(dialog)) {
            m_geschehen.eingabeGezeigt = true;
            const std::optional<QString> antwort = m_antwort < m_skript.antworten.size()
                ? m_skript.antworten[m_antwort++]
                : std::nullopt;
            if (!antwort) {
                m_geschehen.eingabeAbgebrochen = true;
                eingabe->reject();
                return;
            }
            eingabe->setTextValue(*antwort);
            m_geschehen.antwort = eingabe->textValue();
            eingabe->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            m_geschehen.berichte << box->text();
            box->button(QMessageBox::Ok)->click();
        } else {
            testhilfe::Dialogwache::unerwartet(dialog);
        }
    }

    Skript m_skript;
    Beobachter m_beobachter;
    uxafuzz::Taktsperre m_sperre; // outlives the window
    std::unique_ptr<uxa::TFrmMain> m_fenster;
    QTimer* m_takt = nullptr;
    QAbstractSlider* m_regler = nullptr;
    QAbstractButton* m_modus = nullptr;
    QAbstractButton* m_zyklus = nullptr;
    ansicht::Geschehen m_geschehen;
    int m_nummer = 0;
    qsizetype m_antwort = 0;
};

// The example rows of the table in beispiele/README.md: file, editions, inputs.
struct Beispiel {
    const char* datei;
    QStringList versionen;
    QStringList eingaben;
};

QList<Beispiel> beispiele()
{
    const QString v10 = QStringLiteral("1.0");
    const QString v11 = QStringLiteral("1.1");
    const QString v20 = QStringLiteral("2.0");
    return {
        { "zaehlschleife.txt", { v10, v11, v20 }, { QStringLiteral("4") } },
        { "zaehlschleife.txt", { v20 }, { QStringLiteral("1") } },
        { "maximum.txt", { v11, v20 }, { QStringLiteral("7"), QStringLiteral("12") } },
        { "maximum.txt", { v11, v20 }, { QStringLiteral("12"), QStringLiteral("7") } },
        { "maximum.txt", { v20 }, { QStringLiteral("-5"), QStringLiteral("-9") } },
        { "maximum.txt", { v10 }, { QStringLiteral("12"), QStringLiteral("7") } },
        { "maximum-1.0.txt", { v10, v11 }, { QStringLiteral("12"), QStringLiteral("7") } },
        { "multiplikation.txt", { v10, v11, v20 }, { QStringLiteral("6"), QStringLiteral("7") } },
        { "multiplikation.txt", { v20 }, { QStringLiteral("9"), QStringLiteral("0") } },
        { "multiplikation.txt", { v11 }, { QStringLiteral("100"), QStringLiteral("50") } },
        { "division.txt", { v10, v11, v20 }, { QStringLiteral("17"), QStringLiteral("5") } },
        { "division.txt", { v20 }, { QStringLiteral("-17"), QStringLiteral("5") } },
        { "unterprogramm.txt", { v20 }, { QStringLiteral("3"), QStringLiteral("4") } },
        { "unterprogramm.txt", { v20 }, { QStringLiteral("50"), QStringLiteral("40") } },
        { "stapel.txt", { v20 }, { QStringLiteral("5"), QStringLiteral("9") } },
    };
}

QList<std::optional<QString>> antworten(const QStringList& texte)
{
    QList<std::optional<QString>> a;
    for (const QString& t : texte)
        a << t;
    return a;
}

const QList<Eingabe>& eingaben()
{
    static const QList<Eingabe> alle = [] {
        QList<Eingabe> liste;
        for (const auto& [ordner, art] :
            { std::pair { "corpus", "corpus" }, std::pair { "regressions", "regression" } }) {
            const QString pfad = QStringLiteral("fuzz/%1/maschine").arg(QLatin1String(ordner));
            const QDir dir(quellen() + QLatin1Char('/') + pfad);
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
                Eingabe e;
                e.name = QStringLiteral("fuzz_%1_%2").arg(QLatin1String(art), name);
                e.fuzzDatei = pfad + QLatin1Char('/') + name;
                e.herkunft = e.fuzzDatei + QStringLiteral(" über fuzz/Maschinenlauf.h");
                liste << e;
            }
        }
        const QString beschreibung = QStringLiteral(
            " (Start, Schritte bis STOP, Start, 9 Schritte, wo es einen Takt gibt: Regler 5, 6 "
            "Takte, Regler 0, ein Takt; Stop)");
        for (const Beispiel& b : beispiele()) {
            for (const QString& version : b.versionen) {
                Eingabe e;
                const QString stamm = QString::fromLatin1(b.datei).chopped(4);
                e.name = QStringLiteral("beispiel_%1_%2_%3")
                             .arg(stamm, version, b.eingaben.join(QLatin1Char('_')));
                e.skript.version = version;
                e.skript.datei = QString::fromLatin1(b.datei);
                // The inputs for the run to STOP, and again for the run after it.
                e.skript.antworten = antworten(b.eingaben + b.eingaben);
                e.herkunft
                    = QStringLiteral("beispiele/%1 in Ausgabe %2, Eingaben %3")
                          .arg(e.skript.datei, version, b.eingaben.join(QStringLiteral(", ")))
                    + beschreibung;
                liste << e;
            }
        }
        for (const QString& version : uxa::Edition::versionen()) {
            const bool takt = testhilfe::editionAus(version).hatTakt;
            Eingabe start;
            start.name = QStringLiteral("startliste_") + version;
            start.skript.version = version;
            start.skript.antworten = antworten({ QStringLiteral("7"), QStringLiteral("3") });
            start.herkunft = QStringLiteral("Startliste der Ausgabe %1, Eingaben 7, 3").arg(version)
                + beschreibung;
            liste << start;
            if (takt) {
                Eingabe mitTakt = start;
                mitTakt.name += QStringLiteral("_takt");
                mitTakt.skript.perTakt = true;
                mitTakt.herkunft = QStringLiteral("Startliste der Ausgabe %1, Eingaben 7, 3, bis "
                                                  "STOP mit dem Takt (Regler 5)")
                                       .arg(version)
                    + beschreibung;
                liste << mitTakt;
            }
            Eingabe writ;
            writ.name = QStringLiteral("fehler_writ_") + version;
            writ.skript.version = version;
            writ.skript.writVorne = true;
            writ.skript.antworten = antworten({ QStringLiteral("5"), QStringLiteral("6") });
            writ.herkunft = QStringLiteral("Startliste der Ausgabe %1 mit 000 WRIT, Eingaben 5, 6")
                                .arg(version)
                + beschreibung;
            liste << writ;
            Eingabe abbruch;
            abbruch.name = QStringLiteral("abbruch_") + version;
            abbruch.skript.version = version;
            abbruch.skript.antworten = { std::nullopt, QStringLiteral("x1") };
            abbruch.herkunft
                = QStringLiteral("Startliste der Ausgabe %1, Eingaben: Abbrechen, x1").arg(version)
                + beschreibung;
            liste << abbruch;
            Eingabe null;
            null.name = QStringLiteral("division_durch_null_") + version;
            null.skript.version = version;
            null.skript.datei = QStringLiteral("division.txt");
            null.skript.antworten = antworten({ QStringLiteral("17"), QStringLiteral("0"),
                QStringLiteral("-8"), QStringLiteral("0") });
            null.herkunft = QStringLiteral("beispiele/division.txt in Ausgabe %1, Eingaben 17, 0, "
                                           "-8, 0")
                                .arg(version)
                + beschreibung;
            liste << null;
        }
        return liste;
    }();
    return alle;
}

// Runs an input and reports every event; "" when the run and the harness's checks went through.
QString spiele(const Eingabe& eingabe, const Beobachter& beobachter)
{
    // A paste reads the same whatever ran before.
    QApplication::clipboard()->clear();
    if (eingabe.fuzzDatei.isEmpty())
        return Skriptlauf(eingabe.skript, beobachter).fuehreAus();

    QFile f(quellen() + QLatin1Char('/') + eingabe.fuzzDatei);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("nicht zu lesen: ") + f.fileName();
    const QByteArray daten = f.readAll();
    // The run answers its dialogs itself and checks each of them.
    const testhilfe::Dauerantwort selbst([](QWidget*) {});
    uxafuzz::Laufart art;
    art.zeitPruefen = false;
    art.echterTakt = false;
    art.beobachter = [&beobachter](const uxa::TFrmMain& w, const uxafuzz::Beobachtung& b) {
        ansicht::Geschehen g;
        g.berichte = b.berichte;
        g.eingabeGezeigt = b.eingabeGezeigt;
        g.eingabeAbgebrochen = b.eingabeAbgebrochen;
        g.antwort = b.antwort;
        beobachter(b.nummer, QString::fromStdString(b.was), g, w);
    };
    return QString::fromStdString(uxafuzz::PruefeMaschine(
        reinterpret_cast<const std::uint8_t*>(daten.constData()), std::size_t(daten.size()), art));
}

QString goldpfad(const QString& name)
{
    return goldordner() + QLatin1Char('/') + name + QStringLiteral(".golden");
}

} // namespace

class TstGolden : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    void initTestCase() { m_vorigeMeldungen = uxafuzz::StilleDialogMeldungen(); }
    void cleanupTestCase() { qInstallMessageHandler(m_vorigeMeldungen); }
    void cleanup() { m_dialogwache.pruefe(); }

    void jedesBeispielUndJedeDatei();
    void golden_data();
    void golden();

private:
    QtMessageHandler m_vorigeMeldungen = nullptr;
};

// Every example program has a script, and every golden file an input.
void TstGolden::jedesBeispielUndJedeDatei()
{
    QSet<QString> namen;
    QSet<QString> dateien;
    for (const Eingabe& e : eingaben()) {
        QVERIFY2(!namen.contains(e.name), qPrintable(e.name));
        namen.insert(e.name);
        dateien.insert(e.skript.datei);
    }
    const QStringList beispielDateien = QDir(quellen() + QStringLiteral("/beispiele"))
                                            .entryList({ QStringLiteral("*.txt") }, QDir::Files);
    QVERIFY(!beispielDateien.isEmpty());
    for (const QString& datei : beispielDateien)
        QVERIFY2(dateien.contains(datei),
            qPrintable(QStringLiteral("beispiele/%1 hat keinen Lauf in tst_golden").arg(datei)));
    if (schreiben())
        return;
    for (const QString& datei :
        QDir(goldordner()).entryList({ QStringLiteral("*.golden") }, QDir::Files)) {
        QVERIFY2(namen.contains(datei.chopped(7)),
            qPrintable(QStringLiteral("tests/golden/%1 gehört zu keiner Eingabe").arg(datei)));
    }
}

void TstGolden::golden_data()
{
    QTest::addColumn<int>("nummer");
    const QList<Eingabe>& alle = eingaben();
    QVERIFY(!alle.isEmpty());
    for (qsizetype i = 0; i < alle.size(); ++i)
        QTest::newRow(qPrintable(alle[i].name)) << int(i);
}

void TstGolden::golden()
{
    QFETCH(int, nummer);
    const Eingabe& eingabe = eingaben()[nummer];
    const QString pfad = goldpfad(eingabe.name);
    const QString kurz = QStringLiteral("tests/golden/") + QFileInfo(pfad).fileName();
    ansicht::Aufnahme aufnahme;

    if (schreiben()) {
        ansicht::Schreiber schreiber(
            QStringLiteral("Was das Fenster nach jedem Ereignis zeigt (tests/Ansicht.h), "
                           "aufgenommen von tests/tst_golden.cpp mit UXA_GOLDEN_SCHREIBEN=1: ")
            + eingabe.herkunft);
        const QString fehler = spiele(
            eingabe, [&](int n, const QString& was, const ansicht::Geschehen& g, const QWidget& w) {
                schreiber.schreibe(n, was, aufnahme.nimm(w, g));
            });
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QVERIFY(QDir().mkpath(goldordner()));
        QSaveFile datei(pfad);
        QVERIFY2(datei.open(QIODevice::WriteOnly), qPrintable(pfad));
        datei.write(schreiber.text());
        QVERIFY2(datei.commit(), qPrintable(pfad));
        return;
    }

    QVERIFY2(QFileInfo::exists(pfad),
        qPrintable(
            kurz + QStringLiteral(" fehlt (neu schreiben: UXA_GOLDEN_SCHREIBEN=1 ./tst_golden)")));
    ansicht::Leser gold;
    QString lesefehler;
    QVERIFY2(gold.oeffne(pfad, &lesefehler), qPrintable(kurz + QStringLiteral(": ") + lesefehler));
    QString abweichung;
    int ereignisse = 0;
    const QString fehler = spiele(
        eingabe, [&](int n, const QString& was, const ansicht::Geschehen& g, const QWidget& w) {
            ++ereignisse;
            if (!abweichung.isEmpty())
                return;
            const QString wasMaskiert = ansicht::Maskiert(was);
            const QString ort
                = QStringLiteral("%1, Ereignis %2 (%3): ").arg(kurz).arg(n).arg(wasMaskiert);
            int sollNummer = -1;
            QString sollWas;
            QString grund;
            if (gold.amEnde()) {
                abweichung = ort + QStringLiteral("die Golddatei endet vorher");
                return;
            }
            if (!gold.naechstes(&sollNummer, &sollWas, &grund)) {
                abweichung = ort + QStringLiteral("Golddatei unlesbar: ") + grund;
                return;
            }
            if (sollNummer != n || sollWas != wasMaskiert) {
                abweichung = ort
                    + QStringLiteral("ein anderes Ereignis, die Golddatei hat hier %1 (%2)")
                          .arg(sollNummer)
                          .arg(sollWas);
                return;
            }
            const QString unterschied
                = ansicht::ErsterUnterschied(gold.stand(), aufnahme.nimm(w, g));
            if (!unterschied.isEmpty())
                abweichung = ort + unterschied;
        });
    QVERIFY2(
        fehler.isEmpty(), qPrintable(kurz + QStringLiteral(": der Lauf scheiterte: ") + fehler));
    QVERIFY2(abweichung.isEmpty(), qPrintable(abweichung));
    QVERIFY2(gold.amEnde(),
        qPrintable(
            QStringLiteral("%1: der Lauf endet nach %2 Ereignissen, die Golddatei geht weiter")
                .arg(kurz)
                .arg(ereignisse)));
}

QTEST_MAIN(TstGolden)
#include "tst_golden.moc"
