// SPDX-License-Identifier: GPL-3.0-or-later
// The three programs as they are built, each started as a process of its own on the offscreen
// platform, so that their own start runs: the edition each passes, Qt's German texts, the icon,
// the window and its event loop. With UXA_SELBSTAUSKUNFT set, a program writes what came up and
// closes its window (window/Selbstauskunft.h). In the folder of the pictures each comes up as its
// own edition and ends with status 0; in a folder without pictures each reports the first
// missing picture and ends with status 1.

#include "Testhilfe.h"

#include "Bilddatei.h"

#include "window/Selbstauskunft.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#if !defined(UXA_PUXA1) || !defined(UXA_PUXA11) || !defined(UXA_PUXA2)
#error "UXA_PUXA1, UXA_PUXA11 and UXA_PUXA2 must name the built programs"
#endif

namespace {

// A bound for a program that hangs, not a measure of its speed: a start takes a second or two,
// under the sanitizers on a loaded machine a few more.
constexpr int Grenze = 120000;

// What a program wrote and how it ended.
struct Lauf {
    bool beendet = false;
    QProcess::ExitStatus art = QProcess::CrashExit;
    int status = -1;
    QMap<QString, QString> auskunft; // the "Name: Wert" lines
    QString fehlerausgabe;
};

Lauf starte(const QString& programm, const QString& ordner)
{
    QProcess prozess;
    prozess.setProgram(programm);
    prozess.setWorkingDirectory(ordner);
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QString::fromLatin1(uxa::SelbstauskunftVariable), QStringLiteral("1"));
    prozess.setProcessEnvironment(umgebung);
    prozess.start();

    Lauf lauf;
    lauf.beendet = prozess.waitForFinished(Grenze);
    if (!lauf.beendet) {
        prozess.kill();
        prozess.waitForFinished();
    }
    lauf.art = prozess.exitStatus();
    lauf.status = prozess.exitCode();
    lauf.fehlerausgabe = QString::fromLocal8Bit(prozess.readAllStandardError());
    const QString ausgabe = QString::fromUtf8(prozess.readAllStandardOutput());
    for (const QString& zeile : ausgabe.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype trenner = zeile.indexOf(QStringLiteral(": "));
        if (trenner > 0)
            lauf.auskunft.insert(zeile.left(trenner), zeile.mid(trenner + 2));
    }
    return lauf;
}

// The ending every start must have: on its own, not killed and not crashed.
void pruefeEnde(const Lauf& lauf, int status)
{
    QVERIFY2(lauf.beendet, qPrintable(QStringLiteral("hängt: ") + lauf.fehlerausgabe));
    QCOMPARE(lauf.art, QProcess::NormalExit);
    QVERIFY2(lauf.status == status,
        qPrintable(QStringLiteral("Status %1, Fehlerausgabe: %2")
                       .arg(lauf.status)
                       .arg(lauf.fehlerausgabe)));
}

void programmTabelle()
{
    QTest::addColumn<QString>("programm");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("berichtstitel");
    QTest::newRow("pUXA1") << QStringLiteral(UXA_PUXA1) << QStringLiteral("1.0") << "puxa1";
    QTest::newRow("pUxa11") << QStringLiteral(UXA_PUXA11) << QStringLiteral("1.1") << "puxa11";
    QTest::newRow("pUxa2") << QStringLiteral(UXA_PUXA2) << QStringLiteral("2.0") << "puxa2";
}

} // namespace

class TstProgramme : public QObject {
    Q_OBJECT

private slots:
    void imOrdnerDerBilder_data() { programmTabelle(); }
    void imOrdnerDerBilder();
    void ohneBilder_data() { programmTabelle(); }
    void ohneBilder();
};

// Each program comes up as its own edition, with Qt's German texts and the icon, in the
// folder it was started in, and ends cleanly when its window closes.
void TstProgramme::imOrdnerDerBilder()
{
    QFETCH(QString, programm);
    QFETCH(QString, version);
    // The tests run in the folder where the build put the pictures.
    for (const QString& bild : bilddatei::BildDateien)
        QVERIFY2(QFile::exists(bild), qPrintable(bild));
    const QString ordner = QDir::current().canonicalPath();

    const Lauf lauf = starte(programm, ordner);
    pruefeEnde(lauf, 0);
    const bool zwei = version == u"2.0";
    const QMap<QString, QString> erwartet {
        { QStringLiteral("Titel"), QStringLiteral("Modellrechner (UXA %1)").arg(version) },
        { QStringLiteral("Ausgabe"), version },
        { QStringLiteral("Schrittknopf"), testhilfe::Holen },
        { QStringLiteral("Takt"),
            version == u"1.0" ? QStringLiteral("nein") : QStringLiteral("ja") },
        { QStringLiteral("Menü"), zwei ? QStringLiteral("ja") : QStringLiteral("nein") },
        { QStringLiteral("Qt-Text"), QStringLiteral("&Rückgängig") },
        { QStringLiteral("Symbol"), QStringLiteral("ja") },
        { QStringLiteral("Arbeitsordner"), ordner },
    };
    QCOMPARE(lauf.auskunft, erwartet);
}

// In a folder without pictures, the first picture the window reads is missing: the program
// shows its report, in its edition's words, never shows its window, and ends with status 1.
void TstProgramme::ohneBilder()
{
    QFETCH(QString, programm);
    QFETCH(QString, version);
    QFETCH(QString, berichtstitel);
    const QTemporaryDir leer;
    QVERIFY(leer.isValid());
    const QString ordner = QDir(leer.path()).canonicalPath();

    const Lauf lauf = starte(programm, ordner);
    pruefeEnde(lauf, 1);
    const QString datei = bilddatei::BildDateien[0];
    QString bericht;
    if (version == u"1.0") {
        bericht = QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(datei);
    } else {
        // The full path and the system's text for a missing file, in the system's language
        // (this test runs in the same one), without a full stop of its own.
        QString system = QString::fromLocal8Bit(std::strerror(ENOENT));
        while (system.endsWith(u'.'))
            system.chop(1);
        bericht = QStringLiteral("Datei %1 kann nicht geöffnet werden. %2.")
                      .arg(QDir(ordner).filePath(datei), system);
    }
    const QMap<QString, QString> erwartet {
        { QStringLiteral("Berichtstitel"), berichtstitel },
        { QStringLiteral("Bericht"), bericht },
    };
    QCOMPARE(lauf.auskunft, erwartet);
}

QTEST_GUILESS_MAIN(TstProgramme)
#include "tst_programme.moc"
