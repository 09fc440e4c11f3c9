// SPDX-License-Identifier: GPL-3.0-or-later
// The example programs for teachers (beispiele/): each row of the table in beispiele/README.md runs
// its file on the real machine of the edition it names — the text pasted into the listing, Start,
// the input dialogs answered, the step button pressed until the program stops — and must show the
// outputs the table promises. The files themselves must be pure listings.

#include "Testhilfe.h"

#include "units/Werkbilder.h"
#include "units/Zahltext.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

#ifndef UXA_BEISPIELE
#error "UXA_BEISPIELE must name the folder of the example programs"
#endif

using uxa::Edition;
using uxa::TFrmMain;

namespace {

// Far more phases than any example needs; a program that runs past it is taken to loop forever.
constexpr int SchrittGrenze = 20000;

QString ordner()
{
    return QStringLiteral(UXA_BEISPIELE);
}

QString lies(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(datei.readAll());
}

// A comma-separated cell of the table; "–" or nothing means no values.
QStringList werte(const QString& zelle)
{
    QStringList liste;
    for (const QString& teil : zelle.split(QLatin1Char(','))) {
        const QString wert = teil.trimmed();
        if (!wert.isEmpty() && wert != u"–")
            liste << wert;
    }
    return liste;
}

// One row of the table in beispiele/README.md for one edition.
struct Zeile {
    QString datei;
    QString edition;
    QStringList eingaben;
    QStringList ausgaben;
};

// The table's rows: | `file` | editions | inputs | outputs | explanation |
QList<Zeile> tabelle()
{
    static const QRegularExpression muster(
        QStringLiteral("^\\|\\s*`([^`]+)`\\s*\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|"));
    QList<Zeile> zeilen;
    const QStringList text = lies(ordner() + QStringLiteral("/README.md")).split(QLatin1Char('\n'));
    for (const QString& z : text) {
        const QRegularExpressionMatch m = muster.match(z);
        if (!m.hasMatch())
            continue;
        for (const QString& edition : werte(m.captured(2)))
            zeilen << Zeile { m.captured(1), edition, werte(m.captured(3)), werte(m.captured(4)) };
    }
    return zeilen;
}

QStringList beispielDateien()
{
    return QDir(ordner()).entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name);
}

} // namespace

class TstBeispiele : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    void cleanup() { m_dialogwache.pruefe(); }
    void initTestCase();

    void tabelleUndDateienPassen();
    void reineSpeicherliste_data();
    void reineSpeicherliste();
    void lauf_data();
    void lauf();
};

void TstBeispiele::initTestCase()
{
    QVERIFY2(!beispielDateien().isEmpty(), qPrintable(ordner()));
    QVERIFY2(!tabelle().isEmpty(), "keine Tabelle in beispiele/README.md");
}

// Every file is described in the table, and every file the table names exists.
void TstBeispiele::tabelleUndDateienPassen()
{
    QSet<QString> beschrieben;
    for (const Zeile& z : tabelle())
        beschrieben.insert(z.datei);
    const QStringList dateien = beispielDateien();
    for (const QString& datei : dateien)
        QVERIFY2(beschrieben.contains(datei),
            qPrintable(datei + QStringLiteral(" fehlt in der Tabelle")));
    for (const QString& datei : beschrieben)
        QVERIFY2(dateien.contains(datei), qPrintable(datei + QStringLiteral(" gibt es nicht")));
}

void TstBeispiele::reineSpeicherliste_data()
{
    QTest::addColumn<QString>("datei");
    for (const QString& datei : beispielDateien())
        QTest::newRow(qPrintable(datei)) << datei;
}

// A file is nothing but cells: line i is "iii" or "iii content", with the address of its own
// position (the machine ignores the written address, so a wrong one would only mislead the
// reader), no trailing blank, and a final line break as in the listing at start.
void TstBeispiele::reineSpeicherliste()
{
    QFETCH(QString, datei);
    const QString text = lies(ordner() + QLatin1Char('/') + datei);
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    const QStringList zeilen = text.chopped(1).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        const QString adresse = uxa::Dreistellig(std::int32_t(i));
        const bool leer = z == adresse;
        const bool belegt = z.startsWith(adresse + QLatin1Char(' ')) && z.size() > 4
            && !z.endsWith(QLatin1Char(' '));
        QVERIFY2(leer || belegt, qPrintable(QStringLiteral("Zeile %1: '%2'").arg(i).arg(z)));
    }
    // The programs use the cells of the editions they are meant for: 21 or 23.
    QVERIFY2(zeilen.size() == 21 || zeilen.size() == 23, qPrintable(datei));
}

void TstBeispiele::lauf_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("eingaben");
    QTest::addColumn<QStringList>("erwartet");
    for (const Zeile& z : tabelle()) {
        const QString name = QStringLiteral("%1 in %2 mit %3")
                                 .arg(z.datei, z.edition, z.eingaben.join(QLatin1Char(' ')));
        QTest::newRow(qPrintable(name)) << z.datei << z.edition << z.eingaben << z.ausgaben;
    }
}

void TstBeispiele::lauf()
{
    QFETCH(QString, datei);
    QFETCH(QString, version);
    QFETCH(QStringList, eingaben);
    QFETCH(QStringList, erwartet);

    const QString listing = lies(ordner() + QLatin1Char('/') + datei);
    QVERIFY(!listing.isEmpty());
    auto w = testhilfe::neuesFenster(testhilfe::editionAus(version));
    QVERIFY(w->bereit());
    w->Speicherwerk->MemSpeicher->setPlainText(listing);

    // An error report, which nobody expects here, fails the run through the dialog guard.
    w->BtModus->click();
    QStringList ausgaben;
    int schritte = 0;
    for (; schritte < SchrittGrenze && w->BtModus->text() != u"Rechner Start"
         && !QTest::currentTestFailed();
         ++schritte) {
        const bool ausfuehren = w->BtZyklus->text() == testhilfe::Ausfuehren;
        if (ausfuehren && testhilfe::Dekodiert(*w).Befehl == u"READ") {
            QVERIFY2(!eingaben.isEmpty(), "das Programm liest mehr Werte, als die Tabelle nennt");
            testhilfe::beantworteEingabe(eingaben.takeFirst());
        }
        w->BtZyklus->click();
        if (ausfuehren && testhilfe::Dekodiert(*w).Befehl == u"WRIT")
            ausgaben << w->IoWerk->EdAusgabe->text();
    }

    if (QTest::currentTestFailed())
        return; // an error report
    QVERIFY2(schritte < SchrittGrenze, "das Programm hält nicht an");
    QVERIFY2(eingaben.isEmpty(), "das Programm liest weniger Werte, als die Tabelle nennt");
    QCOMPARE(ausgaben, erwartet);
    // STOP ends the run as the Stop button does.
    QVERIFY(!w->BtZyklus->isEnabled());
}

QTEST_MAIN(TstBeispiele)
#include "tst_beispiele.moc"
