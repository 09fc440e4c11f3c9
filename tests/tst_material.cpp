// SPDX-License-Identifier: GPL-3.0-or-later
// Lesson material from the runner: the film to step through, tried in a real browser (Debian's
// chromium, headless) and validated as HTML.

#include "Bilddatei.h"
#include "Testhilfe.h"

#include "lauf/Aufnahme.h"
#include "lauf/Film.h"
#include "lauf/Lauf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Headless chromium as root on a machine without a display or a network: no sandbox, no GPU, none
// of its own connections, and a fresh profile each time.
struct Browser {
    QString programm;
    QTemporaryDir profil;

    Browser()
        : programm(QStandardPaths::findExecutable(QStringLiteral("chromium")))
    { }

    // Runs chromium on a page with further arguments; returns its standard output.
    QByteArray laufe(const QStringList& argumente, const QString& seite)
    {
        QProcess p;
        p.start(programm,
            QStringList { QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                QStringLiteral("--disable-background-networking"),
                QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                QStringLiteral("--disable-quic"), QStringLiteral("--hide-scrollbars"),
                QStringLiteral("--force-device-scale-factor=1"),
                QStringLiteral("--user-data-dir=") + profil.path() }
                + argumente + QStringList { seite });
        // A guard against a hang, not a measure of speed.
        if (!p.waitForFinished(120000))
            p.kill();
        return p.readAllStandardOutput();
    }
};

// Where `teil` lies in `ganz`, at its own scale, pixel for pixel; an invalid point when it lies
// nowhere.
QPoint finde(const QImage& ganz, const QImage& teil)
{
    const QImage g = ganz.convertToFormat(QImage::Format_RGB32);
    const QImage t = teil.convertToFormat(QImage::Format_RGB32);
    const auto zeile = [](const QImage& b, int y) {
        return reinterpret_cast<const quint32*>(b.constScanLine(y));
    };
    const std::size_t breite = std::size_t(t.width()) * 4;
    for (int y = 0; y + t.height() <= g.height(); ++y) {
        for (int x = 0; x + t.width() <= g.width(); ++x) {
            int z = 0;
            while (z < t.height() && std::memcmp(zeile(g, y + z) + x, zeile(t, z), breite) == 0)
                ++z;
            if (z == t.height())
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

struct Ausgang {
    int status = -1;
    QByteArray aus;
    QString fehler;
};

// The runner's program, started as a teacher starts it.
Ausgang runner(const QStringList& argumente, const QString& ordner)
{
    QProcess p;
    p.setWorkingDirectory(ordner);
    p.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/modellrechner-lauf"), argumente);
    // A guard against a hang, not a measure of speed.
    p.waitForFinished(240000);
    return Ausgang { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
        p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError()) };
}

// A program's standard output.
QString ausgabeVon(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The cells of every row of a worksheet's table body.
QList<QStringList> tabellenZellen(const QString& html)
{
    QList<QStringList> zeilen;
    const QString tabelle
        = html.section(QStringLiteral("<tbody>"), 1).section(QStringLiteral("</tbody>"), 0, 0);
    static const QRegularExpression zeile(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression zelle(QStringLiteral("<td[^>]*>(.*?)</td>"));
    for (const QRegularExpressionMatch& z : zeile.globalMatch(tabelle)) {
        QStringList zellen;
        for (const QRegularExpressionMatch& c : zelle.globalMatch(z.captured(1)))
            zellen << c.captured(1);
        zeilen << zellen;
    }
    return zeilen;
}

} // namespace

class TstMaterial : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    testhilfe::Dialogwache m_dialogwache;
    Browser m_browser;

    // The typical road: edition 2.0's own start listing, as a file.
    QString startliste()
    {
        const QString start = m_ordner.filePath(QStringLiteral("start.txt"));
        bilddatei::schreibeDatei(
            start, uxa::Edition::V20().startProgramm.join(u'\n').toUtf8() + '\n');
        return start;
    }

private slots:
    void initTestCase();
    void cleanup() { m_dialogwache.pruefe(); }

    void bilderWieDasFenster_data();
    void bilderWieDasFenster();
    void filmImBrowser();
    void arbeitsblattGedruckt();
};

void TstMaterial::initTestCase()
{
    QVERIFY(m_ordner.isValid());
    QVERIFY2(!m_browser.programm.isEmpty(),
        "chromium fehlt; bash scripts/install-deps.sh installiert ihn");
}

void TstMaterial::bilderWieDasFenster_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("eingaben");
    const QString b = QStringLiteral(UXA_BEISPIELE "/");
    QTest::newRow("1.0 Maximum") << QStringLiteral("1.0") << b + "maximum-1.0.txt"
                                 << QStringList { "12", "7" };
    QTest::newRow("1.1 Maximum") << QStringLiteral("1.1") << b + "maximum.txt"
                                 << QStringList { "7", "12" };
    QTest::newRow("2.0 Unterprogramm")
        << QStringLiteral("2.0") << b + "unterprogramm.txt" << QStringList { "3", "4" };
    // A division by zero: the report over the window, as the class sees it.
    const QString teilt = m_ordner.filePath(QStringLiteral("teilt.txt"));
    bilddatei::schreibeDatei(
        teilt, "000 READ\n001 DIV_ 10\n002 WRIT\n003 STOP\n004\n005\n006\n007\n008\n009\n010 0\n");
    QTest::newRow("2.0 Meldung") << QStringLiteral("2.0") << teilt << QStringList { "3" };
}

// Every picture of the runner is what a grab of the window shows after the same steps of the
// step button, and a report's picture shows the real report box over the window.
void TstMaterial::bilderWieDasFenster()
{
    QFETCH(QString, version);
    QFETCH(QString, listing);
    QFETCH(QStringList, eingaben);
    const QString ordner = m_ordner.filePath(QStringLiteral("bilder-") + QTest::currentDataTag());
    QStringList argumente { QStringLiteral("--ausgabe"), version, QStringLiteral("--bilder"),
        ordner };
    for (const QString& e : eingaben)
        argumente << QStringLiteral("-e") << e;
    const Ausgang a = runner(argumente << listing, m_ordner.path());
    QVERIFY2(a.status == 0 || a.fehler.isEmpty(), qPrintable(a.fehler));

    testhilfe::Maschine m(version, false);
    m.w->setAttribute(Qt::WA_DontShowOnScreen);
    m.w->show();
    QFile datei(listing);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    m.w->setzeListe(QString::fromUtf8(datei.readAll()));
    QImage box;
    const testhilfe::Dauerantwort antworter([&](QWidget* d) {
        if (auto* dialog = qobject_cast<QInputDialog*>(d)) {
            dialog->setTextValue(eingaben.takeFirst());
            dialog->accept();
        } else if (auto* bericht = qobject_cast<QMessageBox*>(d)) {
            box = bericht->grab().toImage().convertToFormat(QImage::Format_RGB32);
            bericht->button(QMessageBox::Ok)->click();
        } else {
            testhilfe::Dialogwache::unerwartet(d);
        }
    });
    auto vergleiche = [&](int n) {
        const QString name = QStringLiteral("schritt-%1.png").arg(n, 3, 10, QLatin1Char('0'));
        const QImage bild(QDir(ordner).filePath(name));
        const QImage fenster = m.w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(bild.convertToFormat(QImage::Format_RGB32) == fenster, qPrintable(name));
        // 96 dpi, as the PNG says.
        QCOMPARE(qRound(bild.dotsPerMeterX() * 0.0254), 96);
    };
    m.w->BtModus->click();
    vergleiche(0);
    int n = 0;
    int berichte = 0;
    while (m.w->laeuft() && n < 1000) {
        box = QImage();
        m.w->BtZyklus->click();
        vergleiche(++n);
        if (QTest::currentTestFailed())
            return;
        if (!box.isNull()) {
            ++berichte;
            const QImage mitBericht(QDir(ordner).filePath(
                QStringLiteral("schritt-%1-meldung.png").arg(n, 3, 10, QLatin1Char('0'))));
            QVERIFY(!mitBericht.isNull());
            QVERIFY2(finde(mitBericht, box).x() >= 0, "das Meldungsfenster fehlt im Bild");
        }
    }
    // As many pictures as steps (and Start), and one more per report.
    QCOMPARE(QDir(ordner).entryList({ QStringLiteral("*.png") }).size(), n + 1 + berichte);
    QCOMPARE(berichte, QByteArray(QTest::currentDataTag()).endsWith("Meldung") ? 1 : 0);
}

// The typical road of edition 2.0 as a film: small enough, and in the browser at step 5 it
// shows exactly the window's picture of that step, with the changed fields outlined.
void TstMaterial::filmImBrowser()
{
    const QString start = startliste();
    // Names count from the working directory, as the teacher's shell gives them.
    const QString bilder = m_ordner.filePath(QStringLiteral("film-bilder"));
    const QString datei = m_ordner.filePath(QStringLiteral("film.html"));
    const Ausgang a = runner(
        { QStringLiteral("--film"), QStringLiteral("film.html"), QStringLiteral("--bilder"),
            QStringLiteral("film-bilder"), QStringLiteral("-e"), QStringLiteral("5"), start },
        m_ordner.path());
    QVERIFY2(a.status == 0, qPrintable(a.fehler));
    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray html = f.readAll();
    QVERIFY2(html.size() <= 1024 * 1024, QByteArray::number(html.size()).constData());
    auto bild = [&](int n) {
        return QImage(
            QDir(bilder).filePath(QStringLiteral("schritt-%1.png").arg(n, 3, 10, QLatin1Char('0'))))
            .convertToFormat(QImage::Format_RGB32);
    };
    // The fields of the four registers that a fetch changes (the trace's order: program
    // counter, instruction, address and data register), as the window places them.
    uxa::TFrmMain fenster(uxa::Edition::V20());
    fenster.setAttribute(Qt::WA_DontShowOnScreen);
    fenster.show();
    const auto stand = fenster.registerstand();

    // Step 7 fetches: four registers change, and only their outlines lie over the picture.
    const int n = 7;
    const QString bildschirm = m_ordner.filePath(QStringLiteral("browser.png"));
    m_browser.laufe(
        { QStringLiteral("--window-size=1200,1000"), QStringLiteral("--virtual-time-budget=10000"),
            QStringLiteral("--screenshot=") + bildschirm },
        QUrl::fromLocalFile(datei).toString() + QStringLiteral("#schritt-%1").arg(n));
    const QImage foto(bildschirm);
    QVERIFY2(!foto.isNull(), "kein Bildschirmfoto");
    const QImage soll = bild(n);
    QVERIFY(!soll.isNull());
    // The picture's top row holds no register field, so no outline covers it.
    const QPoint ort = finde(foto, soll.copy(0, 0, soll.width(), 1));
    QVERIFY2(ort.x() >= 0, "das Bild des Schritts steht nicht auf der Seite");
    const QImage gezeigt = foto.copy(QRect(ort, soll.size())).convertToFormat(QImage::Format_RGB32);
    QRegion rahmen;
    for (std::size_t i = 0; i < 4; ++i) {
        const QRect r = stand[i].feld;
        rahmen += QRegion(r.adjusted(-5, -5, 5, 5)) - QRegion(r);
        // The outline's middle line, just outside the field, is red.
        const QColor mitte = gezeigt.pixelColor(r.center().x(), r.top() - 3);
        QVERIFY2(mitte.red() > 180 && mitte.green() < 60, qPrintable(stand[i].name));
    }
    int falsch = 0;
    for (int y = 0; y < soll.height(); ++y) {
        for (int x = 0; x < soll.width(); ++x) {
            if (!rahmen.contains(QPoint(x, y)) && gezeigt.pixel(x, y) != soll.pixel(x, y))
                ++falsch;
        }
    }
    QCOMPARE(falsch, 0);

    // Keys as a student presses them, from the page opened at step 5; a script of the test,
    // added at the page's end, presses them and notes the caption and the address each time.
    QByteArray mitTasten = html;
    mitTasten.replace("</body>", R"(<script>
(function () {
  var protokoll = [];
  function taste(k) {
    document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true }));
    protokoll.push(document.getElementById('titel').textContent + ' ' + location.hash);
  }
  ['ArrowRight', 'ArrowRight', 'ArrowLeft', 'End', 'ArrowRight', 'Home'].forEach(taste);
  var p = document.createElement('pre');
  p.id = 'protokoll';
  p.textContent = protokoll.join('|');
  document.body.appendChild(p);
})();
</script>
</body>)");
    const QString tasten = m_ordner.filePath(QStringLiteral("tasten.html"));
    QVERIFY(bilddatei::schreibeDatei(tasten, mitTasten));
    const QString dom = QString::fromUtf8(m_browser.laufe(
        { QStringLiteral("--virtual-time-budget=5000"), QStringLiteral("--dump-dom") },
        QUrl::fromLocalFile(tasten).toString() + QStringLiteral("#schritt-5")));
    const QRegularExpressionMatch protokoll
        = QRegularExpression(QStringLiteral("<pre id=\"protokoll\">([^<]*)</pre>")).match(dom);
    QVERIFY2(protokoll.hasMatch(), qPrintable(dom.right(2000)));
    QCOMPARE(protokoll.captured(1).split(u'|'),
        QStringList({ "Schritt 6 von 66 – Befehl ausführen #schritt-6",
            "Schritt 7 von 66 – Befehl holen #schritt-7",
            "Schritt 6 von 66 – Befehl ausführen #schritt-6",
            "Schritt 66 von 66 – Befehl ausführen #schritt-66",
            "Schritt 66 von 66 – Befehl ausführen #schritt-66",
            "Schritt 0 von 66 – Rechner Start #schritt-0" }));

    // The page is valid HTML: tidy finds neither an error nor a warning.
    QProcess tidy;
    tidy.start(QStringLiteral("tidy"),
        { QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-utf8"), datei });
    QVERIFY2(tidy.waitForFinished(60000), "tidy fehlt oder endet nicht");
    QVERIFY2(tidy.exitStatus() == QProcess::NormalExit && tidy.exitCode() == 0,
        tidy.readAllStandardError().constData());
}

// The worksheet of the typical road, printed by the browser: with one row per instruction on
// one A4 page, per phase step on several with the table's head on each; the blank version has
// the same pages and rows, and only the first row and the rows' step and phase filled.
void TstMaterial::arbeitsblattGedruckt()
{
    const QString start = startliste();
    struct Druck {
        QString html;
        int seiten = 0;
        QStringList seitenTexte;
    };
    auto drucke = [&](const QStringList& optionen, const QString& name) {
        Druck d;
        const Ausgang a = runner(QStringList { QStringLiteral("--spur"), QStringLiteral("html"),
                                     QStringLiteral("-e"), QStringLiteral("5") }
                + optionen + QStringList { start },
            m_ordner.path());
        if (a.status != 0)
            qWarning() << a.fehler;
        d.html = QString::fromUtf8(a.aus);
        const QString html = m_ordner.filePath(name + QStringLiteral(".html"));
        const QString pdf = m_ordner.filePath(name + QStringLiteral(".pdf"));
        bilddatei::schreibeDatei(html, a.aus);
        m_browser.laufe(
            { QStringLiteral("--no-pdf-header-footer"), QStringLiteral("--print-to-pdf=") + pdf },
            QUrl::fromLocalFile(html).toString());
        const QString info = ausgabeVon(QStringLiteral("pdfinfo"), { pdf });
        d.seiten = info.section(QStringLiteral("Pages:"), 1).section(u'\n', 0, 0).trimmed().toInt();
        if (!info.contains(QStringLiteral("(A4)")))
            d.seiten = -1;
        for (int i = 1; i <= d.seiten; ++i)
            d.seitenTexte << ausgabeVon(QStringLiteral("pdftotext"),
                { QStringLiteral("-f"), QString::number(i), QStringLiteral("-l"),
                    QString::number(i), pdf, QStringLiteral("-") });
        return d;
    };

    // Cell 10 holds the typical road's variable: the input, then one more after each call.
    const QStringList jeBefehl { QStringLiteral("--je-befehl"), QStringLiteral("--zellen"),
        QStringLiteral("10") };
    const Druck loesung = drucke(jeBefehl, QStringLiteral("loesung"));
    QCOMPARE(loesung.seiten, 1);
    const Druck leer
        = drucke(jeBefehl + QStringList { QStringLiteral("--leer") }, QStringLiteral("leer"));
    QCOMPARE(leer.seiten, 1);

    const QList<QStringList> voll = tabellenZellen(loesung.html);
    const QList<QStringList> blank = tabellenZellen(leer.html);
    QCOMPARE(voll.size(), 22); // the typical road: 22 instructions
    QCOMPARE(blank.size(), voll.size());
    QCOMPARE(blank.first(), voll.first());
    QStringList zelle10;
    for (const QStringList& zeile : voll) {
        if (zelle10.isEmpty() || zelle10.constLast() != zeile.constLast())
            zelle10 << zeile.constLast();
    }
    QCOMPARE(zelle10, QStringList({ "", "5", "6", "7", "8" }));
    for (qsizetype z = 1; z < voll.size(); ++z) {
        QCOMPARE(blank[z].size(), voll[z].size());
        // Step and phase stay; every register (columns 2 to 12) is empty where the solution
        // shows a text.
        QCOMPARE(blank[z].mid(0, 2), voll[z].mid(0, 2));
        for (qsizetype s = 2; s < 13; ++s) {
            QVERIFY(!voll[z][s].isEmpty());
            QVERIFY(blank[z][s].isEmpty());
        }
    }

    const Druck schritte = drucke({}, QStringLiteral("schritte"));
    QVERIFY2(schritte.seiten >= 2, qPrintable(QString::number(schritte.seiten)));
    for (const QString& seite : schritte.seitenTexte)
        QVERIFY2(seite.contains(QStringLiteral("Befehlszähler")), qPrintable(seite));
}

QTEST_MAIN(TstMaterial)
#include "tst_material.moc"
