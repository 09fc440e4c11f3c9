// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzzers found (fuzz/regressions) and the seeds they start from (fuzz/corpus), replayed
// through the same checks as in the fuzz targets, here without their time limit, in the normal
// and in the sanitizer build: a found fault stays fixed.

#include "Testhilfe.h"

#include "fuzz/Laufeingabe.h"
#include "fuzz/Maschinenlauf.h"
#include "fuzz/Schleifenlauf.h"
#include "fuzz/Zahltextvergleich.h"
#include "fuzz/Zwillingslauf.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdint>
#include <string>
#include <utility>

class TstFuzzfunde : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    void initTestCase() { m_vorigeMeldungen = uxafuzz::StilleDialogMeldungen(); }
    void cleanupTestCase() { qInstallMessageHandler(m_vorigeMeldungen); }
    void cleanup() { m_dialogwache.pruefe(); }

    void fuzzFunde_data();
    void fuzzFunde();

private:
    QtMessageHandler m_vorigeMeldungen = nullptr;
};

void TstFuzzfunde::fuzzFunde_data()
{
    QTest::addColumn<QString>("ziel");
    QTest::addColumn<QString>("datei");

    const QString fuzz = QFINDTESTDATA("../fuzz");
    QVERIFY(!fuzz.isEmpty());
    int zeilen = 0;
    // The target, and the folder of its inputs: the twin replays the window's inputs too.
    const std::pair<const char*, const char*> ziele[]
        = { { "maschine", "maschine" }, { "zwilling", "maschine" }, { "zwilling", "zwilling" },
              { "zahltext", "zahltext" }, { "lauf", "lauf" }, { "schleife", "schleife" } };
    for (const char* ordner : { "regressions", "corpus" }) {
        for (const auto& [ziel, eingaben] : ziele) {
            const QDir dir(QDir(fuzz).filePath(QStringLiteral("%1/%2").arg(ordner, eingaben)));
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
                // "regressions/maschine/x"; the twin's replay of it "zwilling:regressions/...".
                QTest::addRow("%s%s/%s/%s", qstrcmp(ziel, eingaben) == 0 ? "" : "zwilling:", ordner,
                    eingaben, qPrintable(name))
                    << QString::fromLatin1(ziel) << dir.filePath(name);
                ++zeilen;
            }
        }
    }
    QVERIFY(zeilen > 0);
}

void TstFuzzfunde::fuzzFunde()
{
    QFETCH(QString, ziel);
    QFETCH(QString, datei);

    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray eingabe = f.readAll();
    const auto* daten = reinterpret_cast<const std::uint8_t*>(eingabe.constData());
    std::string fehler;
    if (ziel == u"zahltext") {
        fehler = uxafuzz::PruefeZahltext(
            uxafuzz::ZahltextAusEingabe(daten, std::size_t(eingabe.size())));
    } else if (ziel == u"lauf") {
        fehler = uxafuzz::PruefeLaufeingabe(daten, std::size_t(eingabe.size()));
    } else if (ziel == u"schleife") {
        fehler = uxafuzz::PruefeSchleifenerkennung(daten, std::size_t(eingabe.size()));
    } else {
        // The run answers its dialogs itself and checks each of them.
        const testhilfe::Dauerantwort selbst([](QWidget*) {});
        uxafuzz::Laufart art;
        art.zeitPruefen = false;
        fehler = ziel == u"zwilling"
            ? uxafuzz::PruefeZwilling(daten, std::size_t(eingabe.size()), art)
            : uxafuzz::PruefeMaschine(daten, std::size_t(eingabe.size()), art);
    }
    QVERIFY2(fehler.empty(), fehler.c_str());
}

QTEST_MAIN(TstFuzzfunde)
#include "tst_fuzzfunde.moc"
