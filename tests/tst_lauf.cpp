// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' runner: it must report exactly what the window shows for the same listing and the
// same inputs, check listings against an answer key, and answer bad input clearly, without a
// window and without hanging.

#include "Bilddatei.h"
#include "Testhilfe.h"

#include "lauf/Datei.h"
#include "lauf/Hauptprogramm.h"
#include "lauf/Lauf.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

using uxa::lauf::Spurzeile;

namespace {

// A listing that runs into most of the machine's reports: WRIT of the empty accumulator, an
// input that is no number, a division by zero, a READ with no answer left (cancelled) and an
// operand that is no number; "$FF" and " 7" are read as the dialog reads them.
const QString Fehlerliste
    = QStringLiteral("000 WRIT\n001 READ\n002 STO_ 15\n003 READ\n004 READ\n"
                     "005 DIV_ 16\n006 ADD_ 15\n007 WRIT\n008 READ\n"
                     "009 LDA# 1x\n010 STOP\n011\n012\n013\n014\n015\n016 0\n");
const QStringList FehlerEingaben { QStringLiteral("$FF"), QStringLiteral("abc"),
    QStringLiteral(" 7") };

// One phase step as the window showed it.
struct Schritt {
    QString phase;
    QStringList register_;
    QString meldung;
};

// Runs a listing in the window as a student does: pastes it over the listing, presses Start and
// then the step button until STOP, typing the inputs into READ's dialog, cancelling it when they
// have run out, and closing every error report with OK.
QList<Schritt> imFenster(
    const QString& version, const QString& listing, QStringList eingaben, int grenze)
{
    testhilfe::Maschine m(version, false);
    auto* liste = m.w->Speicherwerk->MemSpeicher;
    liste->selectAll();
    QApplication::clipboard()->setText(listing);
    liste->paste();

    QString bericht;
    const testhilfe::Dauerantwort antworter([&](QWidget* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            bericht = box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto* dialog = qobject_cast<QInputDialog*>(d)) {
            if (eingaben.isEmpty()) {
                dialog->reject();
            } else {
                dialog->setTextValue(eingaben.takeFirst());
                dialog->accept();
            }
        } else {
            testhilfe::Dialogwache::unerwartet(d);
        }
    });

    QList<Schritt> schritte;
    m.w->BtModus->click();
    while (schritte.size() < grenze && m.w->BtZyklus->isEnabled()) {
        const QString phase = m.w->BtZyklus->text();
        bericht.clear();
        m.w->BtZyklus->click();
        QStringList register_;
        for (const char* name :
            { "BZ", "BR", "AR", "DR", "Operand", "Akku", "Op", "Z", "N", "ER", "Aus" })
            register_ << m.feld(QString::fromLatin1(name));
        schritte << Schritt { phase, register_, bericht };
    }
    return schritte;
}

struct Ausgang {
    int status = -1;
    QString aus;
    QString fehler;
};

// Runs the runner's whole program in this process, with the pictures of the working directory.
Ausgang laufe(const QStringList& argumente)
{
    Ausgang a;
    QTextStream aus(&a.aus);
    QTextStream fehler(&a.fehler);
    a.status = uxa::lauf::Laufe(argumente, { QDir::currentPath() }, aus, fehler);
    aus.flush();
    fehler.flush();
    return a;
}

} // namespace

class TstLauf : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_ordner;
    testhilfe::Dialogwache m_dialogwache;

    QString pfad(const QString& name) const { return m_ordner.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(m_ordner.isValid()); }
    void cleanup() { m_dialogwache.pruefe(); }

    void gleicheSpurWieImFenster_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QStringList>("eingaben");
        const QString beispiele = QStringLiteral(UXA_BEISPIELE "/");
        QTest::newRow("1.0 Maximum")
            << QStringLiteral("1.0") << uxa::lauf::LeseText(beispiele + "maximum-1.0.txt").text
            << QStringList { "12", "7" };
        QTest::newRow("1.1 Maximum")
            << QStringLiteral("1.1") << uxa::lauf::LeseText(beispiele + "maximum.txt").text
            << QStringList { "7", "12" };
        QTest::newRow("2.0 Unterprogramm")
            << QStringLiteral("2.0") << uxa::lauf::LeseText(beispiele + "unterprogramm.txt").text
            << QStringList { "3", "4" };
        for (const char* version : { "1.0", "1.1", "2.0" })
            QTest::newRow(qPrintable(QStringLiteral("%1 Meldungen").arg(version)))
                << QString::fromLatin1(version) << Fehlerliste << FehlerEingaben;
    }

    // Register for register, after every phase step, the runner's trace is what the window shows.
    void gleicheSpurWieImFenster()
    {
        QFETCH(QString, version);
        QFETCH(QString, listing);
        QFETCH(QStringList, eingaben);
        QVERIFY(!listing.isEmpty());
        constexpr int Grenze = 1000;

        const QList<Schritt> fenster = imFenster(version, listing, eingaben, Grenze);

        QList<Spurzeile> spur;
        uxa::lauf::Auftrag auftrag { testhilfe::editionAus(version), listing, eingaben, Grenze,
            false, [&spur](const Spurzeile& z) { spur << z; } };
        const uxa::lauf::Ergebnis ergebnis = uxa::lauf::FuehreAus(auftrag);

        QVERIFY(!ergebnis.startfehler);
        QVERIFY2(ergebnis.angehalten, "das Programm hält nicht an");
        QCOMPARE(spur.size(), fenster.size());
        QCOMPARE(ergebnis.schritte, std::int64_t(fenster.size()));
        int meldungen = 0;
        for (qsizetype i = 0; i < spur.size(); ++i) {
            const QByteArray wo = QByteArray("Schritt ") + QByteArray::number(i + 1);
            QCOMPARE(spur[i].schritt, std::int64_t(i + 1));
            QVERIFY2(spur[i].phase == fenster[i].phase, wo.constData());
            QVERIFY2(QStringList(spur[i].register_.begin(), spur[i].register_.end())
                    == fenster[i].register_,
                wo.constData());
            QVERIFY2(spur[i].meldung == fenster[i].meldung, wo.constData());
            meldungen += !fenster[i].meldung.isEmpty();
        }
        QCOMPARE(ergebnis.meldungen.size(), meldungen);
        if (listing == Fehlerliste) {
            // The listing meets each of its reports once, and the last register row is STOP's.
            QCOMPARE(meldungen, 5);
            QCOMPARE(ergebnis.ausgaben, QStringList { QStringLiteral("262") });
            QCOMPARE(ergebnis.meldungen.constFirst().text,
                QStringLiteral("'?\?\?' ist kein gültiger Integerwert."));
            QCOMPARE(ergebnis.meldungen.constFirst().zelle, QStringLiteral("000"));
        }
    }

    // A class set in a few files: one right, one wrong, one that never stops and one that fails.
    void pruefTabelle()
    {
        const QByteArray leer = "005\n006\n007\n008\n009\n010 0\n";
        QVERIFY(bilddatei::schreibeDatei(pfad("richtig.txt"),
            "000 READ\n001 STO_ 10\n002 ADD_ 10\n003 WRIT\n004 STOP\n" + leer));
        QVERIFY(bilddatei::schreibeDatei(pfad("falsch.txt"), "000 READ\n001 WRIT\n002 STOP\n"));
        QVERIFY(
            bilddatei::schreibeDatei(pfad("schleife.txt"), "000 READ\n001 JMP_ 2\n002 JMP_ 1\n"));
        QVERIFY(bilddatei::schreibeDatei(
            pfad("fehler.txt"), "000 READ\n001 DIV_ 10\n002 WRIT\n003 STOP\n004\n" + leer));
        QVERIFY(bilddatei::schreibeDatei(
            pfad("doppelt.faelle"), "# Eingabe -> das Doppelte\n3 -> 6\n\"$10\" -> 32 # hex\n"));

        const Ausgang a
            = laufe({ "--schritte", "300", "--pruefe", pfad("doppelt.faelle"), pfad("richtig.txt"),
                pfad("falsch.txt"), pfad("schleife.txt"), pfad("fehler.txt"), pfad("fehlt.txt") });
        QCOMPARE(a.status, 1);
        // The system's reason, in the system's language, follows the name.
        const QString vorn = QStringLiteral("modellrechner-lauf: %1: ").arg(pfad("fehlt.txt"));
        QVERIFY2(a.fehler.startsWith(vorn) && a.fehler.endsWith(u'\n'), qPrintable(a.fehler));
        const QString grund = a.fehler.mid(vorn.size()).chopped(1);

        // The columns are as wide as the longest file name and the longest verdict word, known
        // before the first row is written.
        const qsizetype breite = pfad("schleife.txt").size();
        auto zeile = [breite](const QString& datei, const QString& fall1, const QString& fall2) {
            return datei.leftJustified(breite) + QStringLiteral("  ")
                + fall1.leftJustified(QStringLiteral("Endlosschleife").size())
                + QStringLiteral("  ") + fall2 + u'\n';
        };
        auto einzeln = [this](const char* datei, int fall, const QString& was) {
            return QStringLiteral("  %1, Fall %2: %3\n")
                .arg(pfad(QString::fromLatin1(datei)))
                .arg(fall)
                .arg(was);
        };
        const QString haelt = QStringLiteral(
            "hielt nach 300 Phasenschritten nicht an (bis dahin ausgegeben: nichts)");
        const QString teilt
            = QStringLiteral("Meldung in Schritt 6 (Befehl ausführen, Zelle 001): Division durch "
                             "Null. (davor keine Ausgabe)");
        const QString erwartet = zeile("Datei", "Fall 1", "Fall 2")
            + zeile(pfad("richtig.txt"), "ok", "ok") + zeile(pfad("falsch.txt"), "falsch", "falsch")
            + zeile(pfad("schleife.txt"), "hält nicht", "hält nicht")
            + zeile(pfad("fehler.txt"), "Meldung", "Meldung")
            + zeile(pfad("fehlt.txt"), "nicht gelesen", "nicht gelesen")
            + QStringLiteral(
                "\nFall 1 (Zeile 2): 3 -> 6\nFall 2 (Zeile 3): $10 -> 32\n\nNicht bestanden:\n")
            + einzeln("falsch.txt", 1, "Ausgabe 1: 3 statt 6 (gab 3 aus, erwartet 6)")
            + einzeln("falsch.txt", 2, "Ausgabe 1: 16 statt 32 (gab 16 aus, erwartet 32)")
            + einzeln("schleife.txt", 1, haelt) + einzeln("schleife.txt", 2, haelt)
            + einzeln("fehler.txt", 1, teilt) + einzeln("fehler.txt", 2, teilt)
            + QStringLiteral("  ") + pfad("fehlt.txt") + QStringLiteral(": nicht gelesen (") + grund
            + QStringLiteral(")\n")
            + QStringLiteral(
                "\nGesamt: 2 von 10 Fällen bestanden; 1 von 5 Dateien besteht jeden Fall.\n");
        if (a.aus != erwartet) {
            const QStringList ist = a.aus.split(u'\n');
            const QStringList soll = erwartet.split(u'\n');
            for (qsizetype i = 0; i < std::min(ist.size(), soll.size()); ++i)
                QCOMPARE(ist[i], soll[i]);
        }
        QCOMPARE(a.aus, erwartet);

        // Every listing right: exit status 0; so too for the example key and its program.
        QCOMPARE(laufe({ "--pruefe", pfad("doppelt.faelle"), pfad("richtig.txt") }).status, 0);
        const Ausgang beispiel = laufe({ "--pruefe", UXA_BEISPIELE "/unterprogramm.faelle",
            UXA_BEISPIELE "/unterprogramm.txt" });
        QVERIFY2(beispiel.status == 0, qPrintable(beispiel.aus + beispiel.fehler));
    }

    void schlechteEingaben_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QByteArray>("standardeingabe");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("fehlerEnthaelt");
        QTest::addColumn<QString>("ausgabeEnthaelt");

        const QString d = m_ordner.path() + u'/';
        QVERIFY(bilddatei::schreibeDatei(
            d + "ungueltig.txt", "000 NOOP\n001 WR\xff\xfeIT\n002 STOP\n"));
        QVERIFY(bilddatei::schreibeDatei(
            d + "nul.txt", QByteArray("000 NOOP\n001 RE") + '\0' + QByteArray("AD\n002 STOP\n")));
        {
            QFile gross(d + "gross.txt");
            QVERIFY(gross.open(QIODevice::WriteOnly));
            QVERIFY(gross.resize(100 * 1024 * 1024));
        }
        QVERIFY(bilddatei::schreibeDatei(
            d + "langezeile.txt", "000 " + QByteArray(1024 * 1024, 'A') + "\n001 STOP\n"));
        QVERIFY(bilddatei::schreibeDatei(d + "schleife.txt", "000 JMP_ 0\n"));
        QVERIFY(bilddatei::schreibeDatei(d + "lesen.txt", "000 READ\n001 STOP\n"));
        QVERIFY(bilddatei::schreibeDatei(d + "kaputt.faelle", "1 -> 1\n# gut bis hier\n3 4\n"));
        QVERIFY(bilddatei::schreibeDatei(d + "nicht-lesbar.txt", "000 STOP\n"));
        QVERIFY(bilddatei::schreibeDatei(
            d + "ausgabe10.faelle", "Ausgabe: 1.0\nVerboten: MUL_\n1 -> 1\n"));
        QVERIFY(bilddatei::schreibeDatei(
            d + "bmi10.faelle", "Ausgabe: 1.0\nVerboten: MUL_ BMI_\n1 -> 1\n"));
        QVERIFY(QDir(d).mkpath(QStringLiteral("ohne-abgabe")));
        QVERIFY(bilddatei::schreibeDatei(d + "ohne-abgabe/loesung.docx", "PK\x03\x04"));
        QVERIFY(QFile::setPermissions(d + "nicht-lesbar.txt", QFileDevice::Permissions()));

        const QString lesen = d + "lesen.txt";
        QTest::newRow("fehlt") << QStringList { d + "fehlt.txt", lesen } << QByteArray() << 1
                               << QString(d + "fehlt.txt: ")
                               << QStringLiteral("'' ist kein gültiger Integerwert.");
        QTest::newRow("Ordner") << QStringList { m_ordner.path() } << QByteArray() << 1
                                << QString(m_ordner.path() + ": ") << QString();
        QTest::newRow("keine Leserechte") << QStringList { d + "nicht-lesbar.txt" } << QByteArray()
                                          << 1 << QString(d + "nicht-lesbar.txt: ") << QString();
        QTest::newRow("ungültiges UTF-8")
            << QStringList { d + "ungueltig.txt" } << QByteArray() << 0
            << QStringLiteral("kein gültiges UTF-8")
            << QStringLiteral("angehalten bei STOP nach 9 Phasenschritten");
        QTest::newRow("NUL-Bytes")
            << QStringList { d + "nul.txt" } << QByteArray() << 0 << QString()
            << QStringLiteral("angehalten bei STOP nach 9 Phasenschritten");
        QTest::newRow("100 MB") << QStringList { d + "gross.txt" } << QByteArray() << 1
                                << QStringLiteral("größer als 16 MiB") << QString();
        QTest::newRow("100 MB auf der Standardeingabe")
            << QStringList { "-" } << QByteArray(100 * 1024 * 1024, '\n') << 1
            << QStringLiteral("-: größer als 16 MiB") << QString();
        QTest::newRow("Zeile von einem Megabyte")
            << QStringList { d + "langezeile.txt" } << QByteArray() << 0 << QString()
            << QStringLiteral("angehalten bei STOP nach 6 Phasenschritten");
        QTest::newRow("Endlosschleife")
            << QStringList { "--schritte", "500", d + "schleife.txt" } << QByteArray() << 1
            << QString() << QStringLiteral("nicht angehalten nach 500 Phasenschritten");
        QTest::newRow("READ ohne Eingabe")
            << QStringList { lesen } << QByteArray() << 1 << QString()
            << QStringLiteral(
                   "Schritt 3 (Befehl ausführen, Zelle 000): '' ist kein gültiger Integerwert.");
        QTest::newRow("Standardeingabe")
            << QStringList { "-e", "-3", "-" } << QByteArray("000 READ\n001 WRIT\n002 STOP") << 0
            << QString() << QStringLiteral("Ausgaben: -3\n");
        QTest::newRow("kaputter Schlüssel")
            << QStringList { "--pruefe", d + "kaputt.faelle", lesen } << QByteArray() << 2
            << QString(d + "kaputt.faelle:3: „->“ fehlt") << QString();
        QTest::newRow("Schlüssel gegen --ausgabe")
            << QStringList { "--ausgabe", "2.0", "--pruefe", d + "ausgabe10.faelle", lesen }
            << QByteArray() << 2
            << QString(
                   d + "ausgabe10.faelle: der Schlüssel gilt für Ausgabe 1.0, --ausgabe nennt 2.0")
            << QString();
        QTest::newRow("verboten, was die Ausgabe nicht hat")
            << QStringList { "--pruefe", d + "bmi10.faelle", lesen } << QByteArray() << 2
            << QString(d + "bmi10.faelle:2: „BMI_“ gibt es in Ausgabe 1.0 nicht") << QString();
        QTest::newRow("Ordner ohne Abgabe")
            << QStringList { "--pruefe", UXA_BEISPIELE "/unterprogramm.faelle", d + "ohne-abgabe" }
            << QByteArray() << 2
            << QString(d + "ohne-abgabe: keine Abgabe darin (keine Datei auf .txt)\n"
                   + "modellrechner-lauf: keine Abgabe zu prüfen\n")
            << QString();
        QTest::newRow("unbekannte Option")
            << QStringList { "--langsam", lesen } << QByteArray() << 2
            << QStringLiteral("unbekannte Option „--langsam“") << QString();
        QTest::newRow("unbekannte Ausgabe")
            << QStringList { "--ausgabe", "3.0", lesen } << QByteArray() << 2
            << QStringLiteral("unbekannte Ausgabe „3.0“") << QString();
        QTest::newRow("keine Datei")
            << QStringList() << QByteArray() << 2
            << QStringLiteral(
                   "keine Datei angegeben\nAufruf: modellrechner-lauf [Optionen] DATEI...\n"
                   "„modellrechner-lauf --help“ erklärt alles.\n")
            << QString();
        QTest::newRow("Hilfe") << QStringList { "--help" } << QByteArray() << 0 << QString()
                               << QStringLiteral("Antwortschlüssel (FALLDATEI)");
    }

    // The real program, started as a teacher starts it, with a display platform that cannot
    // work here: it runs on its own offscreen platform and never shows a window.
    void schlechteEingaben()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QByteArray, standardeingabe);
        QFETCH(int, status);
        QFETCH(QString, fehlerEnthaelt);
        QFETCH(QString, ausgabeEnthaelt);
        if (QByteArray(QTest::currentDataTag()) == "keine Leserechte" && geteuid() == 0)
            QSKIP("root liest jede Datei");

        QProcess p;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        umgebung.remove(QStringLiteral("DISPLAY"));
        umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(umgebung);
        p.setWorkingDirectory(m_ordner.path());
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/modellrechner-lauf"),
            argumente);
        QVERIFY(p.waitForStarted());
        p.write(standardeingabe);
        p.closeWriteChannel();
        // A guard against a hang, not a measure of speed.
        QVERIFY2(p.waitForFinished(240000), "das Programm endet nicht");
        const QString aus = QString::fromUtf8(p.readAllStandardOutput());
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == status, qPrintable(fehler));
        QVERIFY2(fehler.contains(fehlerEnthaelt), qPrintable(fehler));
        QVERIFY2(aus.contains(ausgabeEnthaelt), qPrintable(aus.left(2000)));
    }

    // Without its pictures the runner says which one is missing, as the edition's window does.
    void ohneBilder()
    {
        const QString bin = m_ordner.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        const QString kopie = bin + QStringLiteral("/modellrechner-lauf");
        QFile::remove(kopie);
        QVERIFY(QFile::copy(
            QCoreApplication::applicationDirPath() + QStringLiteral("/modellrechner-lauf"), kopie));
        QVERIFY(bilddatei::schreibeDatei(pfad("stop.txt"), "000 STOP\n"));
        for (const char* version : { "1.0", "2.0" }) {
            QProcess p;
            p.setWorkingDirectory(m_ordner.path());
            p.start(kopie, { "--ausgabe", version, pfad("stop.txt") });
            QVERIFY(p.waitForFinished(240000));
            const QString fehler = QString::fromUtf8(p.readAllStandardError());
            QCOMPARE(p.exitCode(), 1);
            QVERIFY2(fehler.startsWith(QStringLiteral("modellrechner-lauf: Datei ")),
                qPrintable(fehler));
            QVERIFY2(fehler.contains(
                         QStringLiteral("Rechenwerk.250x350.1.bmp kann nicht geöffnet werden")),
                qPrintable(fehler));
            QVERIFY(p.readAllStandardOutput().isEmpty());
        }
    }
};

QTEST_MAIN(TstLauf)
#include "tst_lauf.moc"
