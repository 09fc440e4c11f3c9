// SPDX-License-Identifier: GPL-3.0-or-later
// Lesson material from the runner: the window's pictures, the film to step through and the
// worksheet, tried in a real browser (Debian's chromium, headless: its layout on a phone, a tablet
// and a projector, its printed PDF measured), and the tables for a word processor read back by
// the programs a teacher's would use.

#include "Bilddatei.h"
#include "Testhilfe.h"

#include "lauf/material/Aufnahme.h"
#include "lauf/material/Film.h"
#include "lauf/pruefung/Lauf.h"
#include "units/Speicherliste.h"
#include "units/Werkbilder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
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

// A page with a script of the test added at its end, which runs after the page's own and writes
// what it finds as JSON into <pre id="probe">; chromium's DOM dump gives it back.
//
// With `rahmen`, the page stands in a frame of that size, as on a screen of that size: chromium's
// own window is never narrower than 500 pixels.
QJsonObject probe(Browser& browser, const QString& seite, const QString& skript,
    const QString& anker, const QSize& rahmen = QSize())
{
    QFile f(seite);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray html = f.readAll();
    html.replace("</body>",
        "<script>(function () {\n"
        "function melde(r) {\n"
        "  if (window.parent !== window) { parent.postMessage(JSON.stringify(r), '*'); return; }\n"
        "  var p = document.createElement('pre'); p.id = 'probe';\n"
        "  p.textContent = JSON.stringify(r); document.body.appendChild(p); }\n"
            + skript.toUtf8() + "\n})();</script>\n</body>");
    const QString mit = seite + QStringLiteral(".probe.html");
    if (!bilddatei::schreibeDatei(mit, html))
        return {};
    QStringList argumente { QStringLiteral("--virtual-time-budget=20000"),
        QStringLiteral("--dump-dom") };
    QString ziel = QUrl::fromLocalFile(mit).toString() + anker;
    if (rahmen.isValid()) {
        const QString aussen = seite + QStringLiteral(".rahmen.html");
        const QString text = QStringLiteral(
            "<!DOCTYPE html><html><body style=\"margin:0\"><iframe style=\"border:0;width:%1px;"
            "height:%2px\" src=\"%3\"></iframe><script>addEventListener('message', function (e) {"
            "var p = document.createElement('pre'); p.id = 'probe'; p.textContent = e.data;"
            "document.body.appendChild(p); });</script></body></html>")
                                 .arg(rahmen.width())
                                 .arg(rahmen.height())
                                 .arg(ziel);
        if (!bilddatei::schreibeDatei(aussen, text.toUtf8()))
            return {};
        argumente << QStringLiteral("--window-size=%1,%2")
                         .arg(std::max(rahmen.width(), 500) + 20)
                         .arg(rahmen.height() + 20);
        ziel = QUrl::fromLocalFile(aussen).toString();
    }
    const QString dom = QString::fromUtf8(browser.laufe(argumente, ziel));
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("<pre id=\"probe\">([^<]*)</pre>")).match(dom);
    QString json = m.captured(1);
    json.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    json.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    json.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    json.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// A colour as a person with deuteranopia sees it (Machado, Oliveira and Fernandes 2009, severity
// 1), in sRGB.
QColor deuteranop(const QColor& c)
{
    const auto linear
        = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const auto srgb = [](double v) {
        v = std::clamp(v, 0.0, 1.0);
        return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    };
    const double r = linear(c.redF());
    const double g = linear(c.greenF());
    const double b = linear(c.blueF());
    return QColor::fromRgbF(float(srgb(0.367322 * r + 0.860646 * g - 0.227968 * b)),
        float(srgb(0.280085 * r + 0.672501 * g + 0.047413 * b)),
        float(srgb(-0.011820 * r + 0.042940 * g + 0.968881 * b)));
}

double abstand(const QColor& a, const QColor& b)
{
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// The orange of the unit pictures' data paths: the commonest strongly orange colour.
QColor pfeilfarbe(const QImage& bild)
{
    QHash<QRgb, int> zahl;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (c.red() > 180 && c.green() > 90 && c.green() < 170 && c.blue() < 90)
                ++zahl[c.rgb()];
        }
    }
    QRgb beste = 0;
    for (auto it = zahl.cbegin(); it != zahl.cend(); ++it) {
        if (!beste || it.value() > zahl.value(beste))
            beste = it.key();
    }
    return QColor(beste);
}

// The words of a PDF page with their boxes, in the page's points, as pdftotext finds them.
struct Wort {
    QRectF r;
    QString text;
};
QList<Wort> woerter(const QString& pdf, int seite)
{
    const QString xml = ausgabeVon(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(seite),
            QStringLiteral("-l"), QString::number(seite), pdf, QStringLiteral("-") });
    static const QRegularExpression wort(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
        "</word>"));
    QList<Wort> w;
    for (const QRegularExpressionMatch& m : wort.globalMatch(xml))
        w << Wort { QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
            m.captured(5) };
    return w;
}

// A printed table's grid, measured on the page's picture: the x of each vertical border through
// the head row and the y of each horizontal border left in the first column, in millimetres.
struct Gitter {
    QList<double> spalten;
    QList<double> zeilen;
};
constexpr int Dpi = 150;
Gitter gitter(const QImage& seite, QPointF kopf)
{
    const auto dunkel = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < seite.width() && y < seite.height()
            && qGray(seite.pixel(x, y)) < 110;
    };
    const auto mm = [](int px) { return px * 25.4 / Dpi; };
    Gitter g;
    // A border runs down from the head into the rows, longer than any letter of the table's type.
    const int y = int(kopf.y());
    int letztes = -10;
    for (int x = 0; x < seite.width(); ++x) {
        int lauf = 0;
        while (lauf < 40 && dunkel(x, y + lauf))
            ++lauf;
        if (lauf == 40) {
            if (x > letztes + 3)
                g.spalten << mm(x);
            letztes = x;
        }
    }
    if (g.spalten.isEmpty())
        return g;
    // Rows: a line as long as the first column is wide, just right of its left border.
    const int x = int(g.spalten.first() * Dpi / 25.4) + 4;
    letztes = -10;
    for (int yy = y - Dpi / 2; yy < seite.height(); ++yy) {
        bool linie = true;
        for (int dx = 0; dx < 25 && linie; ++dx)
            linie = dunkel(x + dx, yy);
        if (linie) {
            if (yy > letztes + 3)
                g.zeilen << mm(yy);
            letztes = yy;
        }
    }
    return g;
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
    QString datei(const QString& name, const QByteArray& inhalt)
    {
        const QString pfad = m_ordner.filePath(name);
        bilddatei::schreibeDatei(pfad, inhalt);
        return pfad;
    }
    // The window's picture after step `n` of a run, as the runner writes it.
    QImage fensterNach(const QStringList& argumente, const QString& listing, int n)
    {
        const QString ordner = m_ordner.filePath(QStringLiteral("soll-%1").arg(n));
        runner(argumente
                + QStringList { QStringLiteral("--bilder"), ordner,
                    QStringLiteral("--bilder-schritte"), QString::number(n), listing },
            m_ordner.path());
        QDir d(ordner);
        const QStringList bilder = d.entryList({ QStringLiteral("schritt-*[0-9].png") });
        return bilder.size() == 1
            ? QImage(d.filePath(bilder.first())).convertToFormat(QImage::Format_RGB32)
            : QImage();
    }
    // The typical road's film, made once, with a long title as a teacher might give.
    QString typischerFilm()
    {
        const QString film = m_ordner.filePath(QStringLiteral("typisch.html"));
        if (!QFileInfo::exists(film))
            runner({ QStringLiteral("--film"), film, QStringLiteral("--titel"),
                       QStringLiteral("Arbeitsauftrag_") + QString(60, u'x'),
                       QStringLiteral("--bilder"), m_ordner.filePath(QStringLiteral("typisch")),
                       QStringLiteral("-e"), QStringLiteral("5"), startliste() },
                m_ordner.path());
        return film;
    }

private slots:
    void initTestCase();
    void cleanup() { m_dialogwache.pruefe(); }

    void bilderWieDasFenster_data();
    void bilderWieDasFenster();
    void filmImBrowser_data();
    void filmImBrowser();
    void filmBedienen();
    void filmAufJedemBildschirm_data();
    void filmAufJedemBildschirm();
    void arbeitsblattGedruckt_data();
    void arbeitsblattGedruckt();
    void tabelleFuerTextverarbeitung();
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

void TstMaterial::filmImBrowser_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("schritt");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QStringList>("geaendert");
    QTest::addColumn<QString>("meldung");
    const QString b = QStringLiteral(UXA_BEISPIELE "/");
    const QString start = startliste();
    const QStringList fuenf { QStringLiteral("-e"), QStringLiteral("5") };
    const QStringList dreiVier { QStringLiteral("-e"), QStringLiteral("3"), QStringLiteral("-e"),
        QStringLiteral("4") };
    QTest::newRow("Befehl holen") << start << fuenf << 7
                                  << QStringLiteral("Schritt 7 von 66 – Befehl holen")
                                  << QStringList { "Befehlszähler", "Befehlsregister",
                                         "Adressregister", "Datenregister" }
                                  << QString();
    QTest::newRow("Dekodieren füllt die Anzeige")
        << start << fuenf << 8 << QStringLiteral("Schritt 8 von 66 – Befehl dekodieren")
        << QStringList { "Dekodierung" } << QString();
    QTest::newRow("JSR_ legt die Rücksprungadresse ab")
        << b + "unterprogramm.txt" << dreiVier << 6
        << QStringLiteral("Schritt 6 von 42 – Befehl ausführen")
        << QStringList { "Befehlszähler", "Adressregister", "Datenregister", "Zelle 022" }
        << QString();
    QTest::newRow("STO_ schreibt eine Variable")
        << b + "unterprogramm.txt" << dreiVier << 9
        << QStringLiteral("Schritt 9 von 42 – Befehl ausführen")
        << QStringList { "Adressregister", "Datenregister", "Zelle 021" } << QString();
    QTest::newRow("Division durch Null")
        << datei(QStringLiteral("teilt.txt"),
               "000 READ\n001 DIV_ 5\n002 WRIT\n003 STOP\n004\n005 0\n")
        << QStringList { "-e", "3" } << 6 << QStringLiteral("Schritt 6 von 12 – Befehl ausführen")
        << QStringList { "Adressregister", "Datenregister", "Operand", "Operation" }
        << QStringLiteral("Division durch Null.");
    QTest::newRow("READ ohne Eingabe")
        << datei(QStringLiteral("lesen.txt"), "000 READ\n001 STOP\n") << QStringList() << 3
        << QStringLiteral("Schritt 3 von 6 – Befehl ausführen") << QStringList { "Eingabe" }
        << QStringLiteral("READ fand keine Eingabe mehr");
    // A film of every step of a long run, in a few megabytes.
    QTest::newRow("5000 Schritte")
        << b + "zaehlschleife.txt" << QStringList { "-e", "1000000", "--schritte", "5000" } << 5000
        << QStringLiteral("Schritt 5000 von 5000 – Befehl dekodieren")
        << QStringList { "Dekodierung" } << QString();
}

// The film in the browser at one step: its picture is the window's picture of that step, with an
// outline around everything the step changed and around nothing else, in a colour that people
// with red-green weakness tell apart from the pictures' orange arrows; the table under it names
// the same fields, and a report's step shows the report as the runner words it.
void TstMaterial::filmImBrowser()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, argumente);
    QFETCH(int, schritt);
    QFETCH(QString, titel);
    QFETCH(QStringList, geaendert);
    QFETCH(QString, meldung);

    const QString film = m_ordner.filePath(
        QStringLiteral("film-%1.html").arg(QString::fromUtf8(QTest::currentDataTag()).size()));
    const Ausgang a = runner(
        argumente + QStringList { QStringLiteral("--film"), film, listing }, m_ordner.path());
    QVERIFY2(QFileInfo(film).size() > 0, qPrintable(a.fehler));
    QVERIFY2(
        QFileInfo(film).size() <= 5'000'000, qPrintable(QString::number(QFileInfo(film).size())));
    const QImage soll = fensterNach(argumente, listing, schritt);
    QVERIFY(!soll.isNull());

    const QJsonObject r = probe(m_browser, film,
        QStringLiteral(R"JS(
var ziel = '%1';
(function warte() {
  var c = document.getElementById('bild'), b = document.getElementById('meldungsbild');
  if (c.getAttribute('data-gezeigt') !== ziel) { setTimeout(warte, 50); return; }
  melde({ bild: c.toDataURL('image/png'), titel: document.getElementById('titel').textContent,
    kopf: document.querySelector('header').textContent,
    meldung: document.getElementById('meldung').hidden ? '' :
      document.getElementById('meldungstext').textContent,
    meldungsbild: !b.hidden && b.naturalWidth > 0,
    zeilen: [].map.call(document.querySelectorAll('#register-zeilen tr'), function (z) {
      return [].map.call(z.children, function (c) { return c.textContent; });
    }) });
})();)JS")
            .arg(schritt),
        QStringLiteral("#schritt-%1").arg(schritt));
    QCOMPARE(r.value(QStringLiteral("titel")).toString(), titel);
    const QString url = r.value(QStringLiteral("bild")).toString();
    const QImage ist = QImage::fromData(QByteArray::fromBase64(url.section(u',', 1).toLatin1()))
                           .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(ist.size(), soll.size());

    // Only outlines lie over the window's picture: blue, with a white edge.
    const QColor blau(0x00, 0x50, 0xd8);
    int fremd = 0;
    for (int y = 0; y < soll.height(); ++y) {
        for (int x = 0; x < soll.width(); ++x) {
            const QRgb p = ist.pixel(x, y);
            if (p != soll.pixel(x, y) && p != blau.rgb() && p != qRgb(255, 255, 255))
                ++fremd;
        }
    }
    QCOMPARE(fremd, 0);

    // Which fields are outlined: the middle of an outline's top edge lies 3 pixels above a field.
    uxa::TFrmMain fenster(uxa::Edition::V20());
    fenster.setAttribute(Qt::WA_DontShowOnScreen);
    fenster.show();
    QList<QPair<QString, QRect>> felder;
    for (const uxa::Registerstand& f : fenster.registerstand())
        felder.append({ f.name, f.feld });
    felder.append({ QStringLiteral("Dekodierung"),
        QRect(fenster.MemDekodierung->mapTo(&fenster, QPoint()), fenster.MemDekodierung->size()) });
    QStringList umrandet;
    QColor umriss;
    for (const auto& [name, feld] : std::as_const(felder)) {
        const QPoint oben(feld.center().x(), feld.top() - 3);
        if (ist.pixel(oben) != soll.pixel(oben)) {
            umrandet << name;
            umriss = ist.pixelColor(oben);
        }
    }
    // A written cell: an outline over the listing.
    const QWidget* liste = fenster.Speicherwerk->MemSpeicher;
    const QRect listenFeld = QRect(liste->mapTo(&fenster, QPoint()), liste->size());
    for (int y = listenFeld.top(); y <= listenFeld.bottom(); ++y) {
        if (ist.pixel(listenFeld.center().x(), y) == blau.rgb()) {
            umrandet << QStringLiteral("Zelle");
            break;
        }
    }
    QStringList erwartet;
    for (const QString& g : geaendert)
        erwartet << (g.startsWith(QStringLiteral("Zelle")) ? QStringLiteral("Zelle") : g);
    std::sort(umrandet.begin(), umrandet.end());
    std::sort(erwartet.begin(), erwartet.end());
    QCOMPARE(umrandet, erwartet);
    if (umriss.isValid()) {
        const QColor pfeil = pfeilfarbe(soll);
        QVERIFY2(abstand(deuteranop(umriss), deuteranop(pfeil)) > 150,
            qPrintable(umriss.name() + u' ' + pfeil.name()));
    }

    // The table names the same changes, the written cells among them.
    QStringList zeilen;
    for (const QJsonValue& z : r.value(QStringLiteral("zeilen")).toArray()) {
        const QJsonArray zellen = z.toArray();
        if (zellen.at(2).toString() == u"geändert")
            zeilen << zellen.at(0).toString();
    }
    std::sort(zeilen.begin(), zeilen.end());
    std::sort(geaendert.begin(), geaendert.end());
    QCOMPARE(zeilen, geaendert);

    // A report: the window stays whole, and the box is shown beside it; the text is the one the
    // runner prints, in the step and in the page's head.
    const QString gezeigt = r.value(QStringLiteral("meldung")).toString();
    if (meldung.isEmpty()) {
        QCOMPARE(gezeigt, QString());
        return;
    }
    const QRegularExpressionMatch zeile
        = QRegularExpression(QStringLiteral("\n    (Schritt %1 \\(.*)\n").arg(schritt))
              .match(QString::fromUtf8(a.aus));
    QVERIFY2(zeile.hasMatch(), a.aus.constData());
    QVERIFY2(zeile.captured(1).contains(meldung), qPrintable(zeile.captured(1)));
    QCOMPARE(gezeigt, QStringLiteral("Meldung in diesem Schritt: ") + zeile.captured(1));
    QVERIFY2(r.value(QStringLiteral("kopf")).toString().contains(zeile.captured(1)),
        qPrintable(r.value(QStringLiteral("kopf")).toString()));
    QVERIFY(r.value(QStringLiteral("meldungsbild")).toBool());
}

// Keys page the film while it has the focus (arrows a step, with Shift an instruction, Pos1 and
// Ende to either end), and leave the page alone while something else has it; Space plays at the
// chosen speed in the page's clock, which headless chromium runs on virtual time, and stops. The
// buttons' arrow signs are not part of their names. Without scripts the page shows the first
// picture and the table of the first step.
void TstMaterial::filmBedienen()
{
    const QString film = typischerFilm();
    const QJsonObject r = probe(m_browser, film, QStringLiteral(R"JS(
var f = document.getElementById('fenster'), titel = document.getElementById('titel'), p = [];
function taste(k, umschalt) {
  document.activeElement.dispatchEvent(new KeyboardEvent('keydown',
    { key: k, shiftKey: !!umschalt, bubbles: true }));
  p.push(titel.textContent + ' ' + location.hash);
}
var namen = [].map.call(document.querySelectorAll('#steuerung button'), function (b) {
  var k = b.cloneNode(true);
  [].forEach.call(k.querySelectorAll('[aria-hidden=true]'), function (x) { x.remove(); });
  return (b.getAttribute('aria-label') || '') + '|' + k.textContent;
});
var fokus = document.activeElement === f;
['ArrowRight', 'ArrowRight', 'ArrowLeft', 'End', 'ArrowRight', 'Home'].forEach(function (k) {
  taste(k);
});
taste('ArrowRight', true);
taste('ArrowRight', true);
taste('ArrowLeft', true);
document.querySelector('summary').focus();
taste('End');
taste('Home');
f.focus();
document.getElementById('tempo').value = '5';
taste(' ');
setTimeout(function () {
  taste(' ');
  setTimeout(function () {
    p.push(titel.textContent);
    melde({ p: p, namen: namen, fokus: fokus });
  }, 1000);
}, 1000);)JS"),
        QStringLiteral("#schritt-5"));
    QVERIFY(r.value(QStringLiteral("fokus")).toBool());
    QStringList p;
    for (const QJsonValue& v : r.value(QStringLiteral("p")).toArray())
        p << v.toString();
    QCOMPARE(p.mid(0, 11),
        QStringList({ "Schritt 6 von 66 – Befehl ausführen #schritt-6",
            "Schritt 7 von 66 – Befehl holen #schritt-7",
            "Schritt 6 von 66 – Befehl ausführen #schritt-6",
            "Schritt 66 von 66 – Befehl ausführen #schritt-66",
            "Schritt 66 von 66 – Befehl ausführen #schritt-66",
            "Schritt 0 von 66 – Rechner Start #schritt-0",
            "Schritt 3 von 66 – Befehl ausführen #schritt-3",
            "Schritt 6 von 66 – Befehl ausführen #schritt-6",
            "Schritt 3 von 66 – Befehl ausführen #schritt-3",
            "Schritt 3 von 66 – Befehl ausführen #schritt-3",
            "Schritt 3 von 66 – Befehl ausführen #schritt-3" }));
    // Five phases a second: one second of play goes from step 3 to step 7 or 8, as the clock's
    // ticks and the test's fall; then it stands.
    QCOMPARE(p.size(), 14);
    QVERIFY2(p[12].startsWith(QStringLiteral("Schritt 7 von"))
            || p[12].startsWith(QStringLiteral("Schritt 8 von")),
        qPrintable(p[12]));
    QCOMPARE(p[13], p[12].section(u' ', 0, 6));
    for (const QJsonValue& n : r.value(QStringLiteral("namen")).toArray()) {
        static const QRegularExpression pfeile(QStringLiteral("[«‹›»▶❚]"));
        QVERIFY2(!n.toString().contains(pfeile), qPrintable(n.toString()));
    }

    // Without scripts (the page's copy without them; chromium takes no picture with scripts
    // off): the first picture at its own size, and the first step's table.
    const QImage erstes(m_ordner.filePath(QStringLiteral("typisch/schritt-000.png")));
    QVERIFY(!erstes.isNull());
    QFile f(film);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    QString ohne = html;
    ohne.remove(QRegularExpression(QStringLiteral("<script[^>]*>.*?</script>"),
        QRegularExpression::DotMatchesEverythingOption));
    const QString ohneSkript = datei(QStringLiteral("ohne-skript.html"), ohne.toUtf8());
    const QString bildschirm = m_ordner.filePath(QStringLiteral("ohne-skript.png"));
    m_browser.laufe({ QStringLiteral("--window-size=%1,900").arg(erstes.width() + 26),
                        QStringLiteral("--screenshot=") + bildschirm },
        QUrl::fromLocalFile(ohneSkript).toString());
    QVERIFY2(finde(QImage(bildschirm), erstes.copy(0, 0, erstes.width(), 40)).x() >= 0,
        "ohne JavaScript fehlt das erste Bild");
    const QString tabelle = html.section(QStringLiteral("<tbody id=\"register-zeilen\">"), 1)
                                .section(QStringLiteral("</tbody>"), 0, 0);
    QCOMPARE(tabelle.count(QStringLiteral("<tr>")), 11);

    // And it is valid HTML: tidy finds neither an error nor a warning.
    QProcess tidy;
    tidy.start(QStringLiteral("tidy"),
        { QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-utf8"), film });
    QVERIFY2(tidy.waitForFinished(60000), "tidy fehlt oder endet nicht");
    QVERIFY2(tidy.exitStatus() == QProcess::NormalExit && tidy.exitCode() == 0,
        tidy.readAllStandardError().constData());
}

void TstMaterial::filmAufJedemBildschirm_data()
{
    QTest::addColumn<QSize>("groesse");
    QTest::newRow("Telefon hochkant") << QSize(390, 844);
    QTest::newRow("Telefon quer") << QSize(844, 390);
    QTest::newRow("Tablet") << QSize(1024, 768);
    QTest::newRow("Beamer") << QSize(1920, 1080);
}

// On every screen: the page never scrolls sideways (the long heading wraps); the window stands at
// least at its own size, where its texts are as readable as in the classroom, and scrolls
// sideways on a phone, which then offers to fit it; the step buttons stay in one or two rows on
// the screen; the controls stand below or beside the window and never over it; on a projector
// the window grows into the width.
void TstMaterial::filmAufJedemBildschirm()
{
    QFETCH(QSize, groesse);
    const QString film = typischerFilm();
    const QJsonObject r = probe(m_browser, film, QStringLiteral(R"JS(
(function warte() {
  var c = document.getElementById('bild');
  if (!c.getAttribute('data-gezeigt')) { setTimeout(warte, 50); return; }
  function rechteck(e) { var b = e.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; }
  var rahmen = document.getElementById('rahmen');
  melde({ breite: window.innerWidth, seite: document.documentElement.scrollWidth,
    h1: rechteck(document.querySelector('h1')), bild: rechteck(c), natur: c.width,
    rahmen: [rahmen.clientWidth, rahmen.scrollWidth],
    knoepfe: [].map.call(document.querySelectorAll('.knoepfe button'), rechteck),
    steuerung: rechteck(document.getElementById('steuerung')),
    einpassen: !document.getElementById('einpassen').hidden });
})();)JS"),
        QStringLiteral("#schritt-7"), groesse);
    const auto rechteck = [&](const QString& name) {
        const QJsonArray a = r.value(name).toArray();
        return QRectF(QPointF(a.at(0).toDouble(), a.at(1).toDouble()),
            QPointF(a.at(2).toDouble(), a.at(3).toDouble()));
    };
    const double breite = r.value(QStringLiteral("breite")).toDouble();
    QCOMPARE(breite, double(groesse.width()));
    QVERIFY2(r.value(QStringLiteral("seite")).toDouble() <= breite, "die Seite rollt seitwärts");
    QVERIFY(rechteck(QStringLiteral("h1")).right() <= breite);
    const QRectF bild = rechteck(QStringLiteral("bild"));
    const double natur = r.value(QStringLiteral("natur")).toDouble();
    QVERIFY2(bild.width() >= natur, qPrintable(QString::number(bild.width())));
    const QJsonArray rahmen = r.value(QStringLiteral("rahmen")).toArray();
    const bool rollt = rahmen.at(1).toDouble() > rahmen.at(0).toDouble();
    QCOMPARE(rollt, natur > breite - 26);
    QCOMPARE(r.value(QStringLiteral("einpassen")).toBool(), rollt);
    QSet<int> reihen;
    for (const QJsonValue& k : r.value(QStringLiteral("knoepfe")).toArray()) {
        const QJsonArray a = k.toArray();
        QVERIFY(a.at(0).toDouble() >= 0 && a.at(2).toDouble() <= breite);
        reihen.insert(qRound(a.at(1).toDouble()));
    }
    QVERIFY2(reihen.size() <= 2, qPrintable(QString::number(reihen.size())));
    const QRectF steuerung = rechteck(QStringLiteral("steuerung"));
    QVERIFY(steuerung.left() >= 0 && steuerung.right() <= breite);
    QVERIFY(!steuerung.intersects(bild));
    if (breite >= 1200) {
        QVERIFY2(steuerung.left() >= bild.right(), "die Knöpfe stehen nicht neben dem Fenster");
        QVERIFY2(bild.width() >= 0.65 * breite, qPrintable(QString::number(bild.width())));
    }
}

void TstMaterial::arbeitsblattGedruckt_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<QString>("schluss");
    QTest::addColumn<QStringList>("ergebnisse");
    QTest::addColumn<QString>("lang");
    const QString b = QStringLiteral(UXA_BEISPIELE "/");
    QTest::newRow("typischer Weg je Befehl")
        << startliste() << QStringList { "-e", "5", "--je-befehl", "--zellen", "10" } << 22
        << QString() << QStringList() << QString();
    QTest::newRow("hält nicht")
        << b + "zaehlschleife.txt"
        << QStringList { "-e", "1000000", "--schritte", "5000", "--je-befehl" } << 50
        << QStringLiteral("Die Tabelle endet nach 50 Befehlen (Schritt 150); der Lauf ging weiter.")
        << QStringList { "Ausgaben: 1, 2, 3, 4", "Akkumulator      333" } << QString();
    QTest::newRow("Meldung je Phase")
        << datei(QStringLiteral("lesen.txt"), "000 READ\n001 STOP\n") << QStringList() << 6
        << QStringLiteral("Der Lauf brachte Meldungen.")
        << QStringList { "Schritt 3 (Befehl ausführen, Zelle 000): ",
               "READ fand keine Eingabe mehr" }
        << QString();
    // A student's listing with a line of 60 and one of 300 characters, shown in many columns.
    const QByteArray sechzig = "Dies ist eine Zeile, die viel zu lang für ein Register ist!!";
    QTest::newRow("lange Zellen") << datei(QStringLiteral("lang.txt"),
        "000 LDA_ 3\n001 STOP\n002 " + sechzig + "\n003 " + QByteArray(300, 'W') + "\n")
                                  << QStringList { "--zellen", "2,3,4,5,6" } << 6
                                  << QStringLiteral("Der Lauf brachte Meldungen.")
                                  << QStringList { "ist kein gültiger Integerwert" }
                                  << QString::fromUtf8(sechzig);
}

// The worksheet printed by the browser, solution and blank sheet: every row as high as a line of
// handwriting and the flags' columns as wide as a written digit, measured on the printed page;
// every column on the page, a long text cut with a visible mark; the title and the page's number
// on every page, no teacher's folder anywhere; the blank sheet breaks at the same rows. A run that
// did not halt, showed reports or went on past the table says so under it, as the runner's
// summary does; the blank sheet keeps how the run ended and leaves out what it computed.
void TstMaterial::arbeitsblattGedruckt()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, argumente);
    QFETCH(int, zeilen);
    QFETCH(QString, schluss);
    QFETCH(QStringList, ergebnisse);
    QFETCH(QString, lang);

    struct Druck {
        QString html;
        QString pdf;
        int seiten = 0;
        QStringList seitenTexte;
    };
    const QString name
        = QStringLiteral("blatt-%1").arg(QString::fromUtf8(QTest::currentDataTag()).size());
    auto drucke = [&](bool leer) {
        Druck d;
        const Ausgang a = runner(QStringList { QStringLiteral("--spur"), QStringLiteral("html") }
                + argumente + (leer ? QStringList { QStringLiteral("--leer") } : QStringList())
                + QStringList { listing },
            m_ordner.path());
        d.html = QString::fromUtf8(a.aus);
        const QString html = m_ordner.filePath(name + (leer ? "-leer.html" : ".html"));
        d.pdf = m_ordner.filePath(name + (leer ? "-leer.pdf" : ".pdf"));
        bilddatei::schreibeDatei(html, a.aus);
        m_browser.laufe(
            { QStringLiteral("--no-pdf-header-footer"), QStringLiteral("--print-to-pdf=") + d.pdf },
            QUrl::fromLocalFile(html).toString());
        const QString info = ausgabeVon(QStringLiteral("pdfinfo"), { d.pdf });
        d.seiten = info.section(QStringLiteral("Pages:"), 1).section(u'\n', 0, 0).trimmed().toInt();
        if (!info.contains(QStringLiteral("(A4)")))
            d.seiten = -1;
        for (int i = 1; i <= d.seiten; ++i)
            d.seitenTexte << ausgabeVon(QStringLiteral("pdftotext"),
                { QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(i),
                    QStringLiteral("-l"), QString::number(i), d.pdf, QStringLiteral("-") });
        return d;
    };
    const Druck loesung = drucke(false);
    const Druck leer = drucke(true);
    QVERIFY(loesung.seiten > 0);
    QVERIFY(leer.seiten > 0);

    const QList<QStringList> voll = tabellenZellen(loesung.html);
    const QList<QStringList> blank = tabellenZellen(leer.html);
    QCOMPARE(voll.size(), zeilen);
    QCOMPARE(blank.size(), zeilen);
    QCOMPARE(blank.first(), voll.first());
    const bool jeBefehl = argumente.contains(QStringLiteral("--je-befehl"));
    for (qsizetype z = 0; z < voll.size(); ++z) {
        // One row per instruction counts the instructions; the step stands beside the number.
        if (jeBefehl)
            QCOMPARE(voll[z].first(), QString::number(z + 1));
        if (z > 0)
            QCOMPARE(blank[z].mid(0, 2), voll[z].mid(0, 2));
    }
    QCOMPARE(loesung.html.contains(QStringLiteral("<th scope=\"col\">Phase</th>")), !jeBefehl);

    // No teacher's folder in the students' material.
    QVERIFY(!loesung.html.contains(m_ordner.path()));
    const QString titel = QStringLiteral("Schreibtischtest: ") + QFileInfo(listing).fileName();
    for (const Druck* d : { &loesung, &leer }) {
        for (int i = 0; i < d->seiten; ++i) {
            const QString& seite = d->seitenTexte[i];
            QVERIFY2(seite.contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(d->seiten)),
                qPrintable(seite));
            QVERIFY2(seite.contains(titel), qPrintable(seite));
        }
    }
    // The blank sheet breaks at the same rows as the solution.
    const auto zeilenJeSeite = [&](const Druck& d) {
        QList<QStringList> nummern;
        static const QRegularExpression zeile(QStringLiteral("^\\s*(\\d+)\\s"));
        for (const QString& seite : d.seitenTexte) {
            QStringList n;
            for (const QString& z : seite.split(u'\n')) {
                const QRegularExpressionMatch m = zeile.match(z);
                if (m.hasMatch())
                    n << m.captured(1);
            }
            nummern << n;
        }
        return nummern;
    };
    const QList<QStringList> seitenVoll = zeilenJeSeite(loesung);
    const QList<QStringList> seitenLeer = zeilenJeSeite(leer);
    for (qsizetype i = 0; i < std::min(seitenVoll.size(), seitenLeer.size()); ++i)
        QCOMPARE(seitenLeer[i], seitenVoll[i]);

    // Measured on the printed first page: rows, the flags' columns, the table's right edge.
    const QString png = m_ordner.filePath(name + QStringLiteral("-seite"));
    ausgabeVon(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-f"), QStringLiteral("1"),
            QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
            QStringLiteral("-singlefile"), loesung.pdf, png });
    const QImage seite(png + QStringLiteral(".png"));
    QVERIFY(!seite.isNull());
    QRectF z;
    QRectF n;
    double seitenBreite = 0;
    for (const Wort& w : woerter(loesung.pdf, 1)) {
        if (w.text == u"Z" && z.isNull())
            z = w.r;
        if (w.text == u"N" && n.isNull())
            n = w.r;
    }
    {
        const QString xml = ausgabeVon(QStringLiteral("pdftotext"),
            { QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), loesung.pdf,
                QStringLiteral("-") });
        seitenBreite
            = xml.section(QStringLiteral("<page width=\""), 1).section(u'"', 0, 0).toDouble();
    }
    QVERIFY(!z.isNull() && !n.isNull() && seitenBreite > 0);
    const double pxJePt = Dpi / 72.0;
    const Gitter g = gitter(seite, z.center() * pxJePt);
    const int spalten = loesung.html.count(QStringLiteral("<th scope=\"col\">"));
    QCOMPARE(g.spalten.size(), spalten + 1);
    const auto breiteBei = [&](double xPt) {
        const double x = xPt * 25.4 / 72;
        for (qsizetype i = 0; i + 1 < g.spalten.size(); ++i) {
            if (g.spalten[i] <= x && x <= g.spalten[i + 1])
                return g.spalten[i + 1] - g.spalten[i];
        }
        return 0.0;
    };
    QVERIFY2(
        breiteBei(z.center().x()) >= 8, qPrintable(QString::number(breiteBei(z.center().x()))));
    QVERIFY2(
        breiteBei(n.center().x()) >= 8, qPrintable(QString::number(breiteBei(n.center().x()))));
    QVERIFY2(g.spalten.constLast() <= seitenBreite * 25.4 / 72 - 9.5,
        qPrintable(QString::number(g.spalten.constLast())));
    // The rows below the head: each at least 8 mm.
    QVERIFY2(g.zeilen.size() >= 3, qPrintable(QString::number(g.zeilen.size())));
    for (qsizetype i = 2; i < g.zeilen.size(); ++i)
        QVERIFY2(g.zeilen[i] - g.zeilen[i - 1] >= 8,
            qPrintable(
                QStringLiteral("Zeile %1: %2 mm").arg(i - 1).arg(g.zeilen[i] - g.zeilen[i - 1])));

    if (!lang.isEmpty()) {
        const QString erste = loesung.seitenTexte.first();
        QVERIFY2(erste.contains(QStringLiteral("…")), qPrintable(erste));
        // The listing shows the long line whole (wrapped in its column), the table cut.
        QVERIFY(loesung.html.contains(QStringLiteral("<pre class=\"liste\">")));
        QVERIFY(loesung.html.section(QStringLiteral("<pre class=\"liste\">"), 1)
                    .section(QStringLiteral("</pre>"), 0, 0)
                    .contains(lang));
        QVERIFY(!erste.contains(lang.right(12)) || erste.count(lang.right(12)) == 1);
    }

    // How the run ended, under the table.
    const QString notiz = loesung.html.section(QStringLiteral("<div class=\"ende\">"), 1);
    const QString notizLeer = leer.html.section(QStringLiteral("<div class=\"ende\">"), 1);
    if (schluss.isEmpty()) {
        QVERIFY(notiz.isEmpty());
        return;
    }
    QVERIFY2(notiz.contains(schluss), qPrintable(notiz));
    QVERIFY(notizLeer.contains(schluss));
    QVERIFY(notiz.contains(QStringLiteral("  Ende: ")));
    QVERIFY(notizLeer.contains(QStringLiteral("  Ende: ")));
    for (const QString& e : ergebnisse) {
        QVERIFY2(notiz.contains(e), qPrintable(e));
        QVERIFY2(!notizLeer.contains(e), qPrintable(e));
    }
}

// The table for a word processor: Markdown without code renders every text as it stands (Debian's
// cmark-gfm, with tables), and RTF opens as a real table in LibreOffice (its converter, headless),
// with the same rows and texts.
void TstMaterial::tabelleFuerTextverarbeitung()
{
    const QString text
        = QStringLiteral("*a* _b_ <i>c</i> `d` [e](f) | \\ ~g~ &amp; #h {\\rtf1} ÄÖü € 😀");
    const QString listing
        = datei(QStringLiteral("zeichen.txt"), ("000 " + text + "\n001 STOP\n").toUtf8());
    const QStringList spalten { QStringLiteral("--spalten"),
        QStringLiteral("Schritt,Phase,Befehlsregister,Operation") };

    const Ausgang md = runner(QStringList { QStringLiteral("--spur"), QStringLiteral("md-text") }
            + spalten + QStringList { listing },
        m_ordner.path());
    QProcess cmark;
    cmark.start(QStringLiteral("cmark-gfm"), { QStringLiteral("-e"), QStringLiteral("table") });
    QVERIFY2(
        cmark.waitForStarted(), "cmark-gfm fehlt; bash scripts/install-deps.sh installiert es");
    cmark.write(md.aus);
    cmark.closeWriteChannel();
    QVERIFY(cmark.waitForFinished(60000));
    const QString gerendert = QString::fromUtf8(cmark.readAllStandardOutput());
    const auto zellenAus = [](const QString& html) {
        QList<QStringList> z;
        static const QRegularExpression zeile(
            QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression zelle(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"),
            QRegularExpression::DotMatchesEverythingOption);
        for (const QRegularExpressionMatch& m : zeile.globalMatch(html)) {
            QStringList zellen;
            for (const QRegularExpressionMatch& c : zelle.globalMatch(m.captured(1))) {
                QString t = c.captured(1);
                t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
                t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
                t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
                t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
                t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
                zellen << t.simplified();
            }
            z << zellen;
        }
        return z;
    };
    const QList<QStringList> mdZeilen = zellenAus(gerendert);
    QVERIFY2(mdZeilen.size() >= 2, qPrintable(gerendert));
    QCOMPARE(mdZeilen.first(), QStringList({ "Schritt", "Phase", "Befehlsregister", "Operation" }));
    QCOMPARE(mdZeilen.at(1).at(2), text);
    QVERIFY2(!gerendert.contains(QStringLiteral("<em>"))
            && !gerendert.contains(QStringLiteral("<a "))
            && !gerendert.contains(QStringLiteral("<code>"))
            && !gerendert.contains(QStringLiteral("<i>")),
        qPrintable(gerendert));

    const Ausgang rtf = runner(QStringList { QStringLiteral("--spur"), QStringLiteral("rtf") }
            + spalten + QStringList { listing },
        m_ordner.path());
    QVERIFY(rtf.aus.startsWith("{\\rtf1"));
    const QString rtfDatei = datei(QStringLiteral("spur.rtf"), rtf.aus);
    const QString aus = m_ordner.filePath(QStringLiteral("libreoffice"));
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
        { QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(m_ordner.filePath("lo-profil")).toString(),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("html"),
            QStringLiteral("--outdir"), aus, rtfDatei });
    QVERIFY2(
        soffice.waitForStarted(), "LibreOffice fehlt; bash scripts/install-deps.sh installiert es");
    // A guard against a hang, not a measure of speed.
    QVERIFY(soffice.waitForFinished(180000));
    QFile umgewandelt(QDir(aus).filePath(QStringLiteral("spur.html")));
    QVERIFY2(umgewandelt.open(QIODevice::ReadOnly), soffice.readAllStandardError().constData());
    const QString html = QString::fromUtf8(umgewandelt.readAll());
    QCOMPARE(html.count(QStringLiteral("<table")), 1);
    const QList<QStringList> rtfZeilen = zellenAus(html.section(QStringLiteral("<table"), 1));
    // The head and one row per step, as in Markdown.
    QCOMPARE(rtfZeilen.size(), mdZeilen.size());
    QCOMPARE(rtfZeilen.first(), mdZeilen.first());
    for (qsizetype i = 1; i < rtfZeilen.size(); ++i) {
        QStringList soll = mdZeilen[i];
        for (QString& t : soll)
            t = t.replace(QChar(0x2423), u' ').simplified();
        QCOMPARE(rtfZeilen[i], soll);
    }
}

QTEST_MAIN(TstMaterial)
#include "tst_material.moc"
