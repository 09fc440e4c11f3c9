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

// Where `teil` lies in `ganz`, at its own scale: the first place where its top row matches; an
// invalid point when it lies nowhere.
QPoint finde(const QImage& ganz, const QImage& teil)
{
    const QImage g = ganz.convertToFormat(QImage::Format_RGB32);
    const QImage t = teil.convertToFormat(QImage::Format_RGB32);
    const auto zeile = [](const QImage& b, int y) {
        return reinterpret_cast<const quint32*>(b.constScanLine(y));
    };
    for (int y = 0; y + t.height() <= g.height(); ++y) {
        for (int x = 0; x + t.width() <= g.width(); ++x) {
            if (std::memcmp(zeile(g, y) + x, zeile(t, 0), std::size_t(t.width()) * 4) == 0)
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

// One frame per phase step of a window driven by its own step button, as the film takes them.
struct Aufgenommen {
    QList<uxa::lauf::Filmbild> bilder;
    QStringList ausgaben;
};

Aufgenommen nimmAuf(const QString& version, const QStringList& eingabenListe)
{
    Aufgenommen a;
    testhilfe::Maschine m(version, false);
    QStringList eingaben = eingabenListe;
    const testhilfe::Dauerantwort antworter([&](QWidget* d) {
        if (auto* dialog = qobject_cast<QInputDialog*>(d)) {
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
    QObject::connect(
        m.w->IoWerk, &uxa::TIoWerk::ausgegeben, [&a](const QString& text) { a.ausgaben << text; });
    auto bild = [&](std::int64_t n, const QString& phase) {
        const auto stand = m.w->registerstand();
        a.bilder << uxa::lauf::Filmbild { n, phase, uxa::lauf::Fensterbild(*m.w),
            { stand.begin(), stand.end() }, a.ausgaben.size(), QString() };
    };
    m.w->BtModus->click();
    bild(0, QStringLiteral("Rechner Start"));
    for (std::int64_t n = 1; m.w->BtZyklus->isEnabled() && n < 1000; ++n) {
        const QString phase = m.w->BtZyklus->text();
        m.w->BtZyklus->click();
        bild(n, phase);
    }
    return a;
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

private slots:
    void initTestCase()
    {
        QVERIFY(m_ordner.isValid());
        QVERIFY2(!m_browser.programm.isEmpty(),
            "chromium fehlt; bash scripts/install-deps.sh installiert ihn");
    }
    void cleanup() { m_dialogwache.pruefe(); }

    // The typical road of edition 2.0 as a film: small enough, and in the browser at step 5 it
    // shows exactly the window's picture of that step, with the changed fields outlined.
    void filmImBrowser()
    {
        const Aufgenommen a = nimmAuf(QStringLiteral("2.0"), { QStringLiteral("5") });
        QCOMPARE(a.bilder.size(), 67);
        uxa::lauf::Film film({ QStringLiteral("start.txt"), QStringLiteral("2.0"),
            uxa::Edition::V20().startProgramm.join(u'\n'), { QStringLiteral("5") } });
        for (const auto& b : a.bilder)
            film.fuegeHinzu(b);
        const QByteArray html
            = film.html(a.ausgaben, QStringLiteral("angehalten bei STOP nach 66 Phasenschritten"));
        QVERIFY2(html.size() <= 1024 * 1024, QByteArray::number(html.size()).constData());
        const QString datei = m_ordner.filePath(QStringLiteral("film.html"));
        QVERIFY(bilddatei::schreibeDatei(datei, html));

        // Step 7 fetches: four registers change, and only their outlines lie over the picture.
        const int n = 7;
        const QString bildschirm = m_ordner.filePath(QStringLiteral("browser.png"));
        m_browser.laufe({ QStringLiteral("--window-size=1200,1000"),
                            QStringLiteral("--virtual-time-budget=10000"),
                            QStringLiteral("--screenshot=") + bildschirm },
            QUrl::fromLocalFile(datei).toString() + QStringLiteral("#schritt-%1").arg(n));
        const QImage foto(bildschirm);
        QVERIFY2(!foto.isNull(), "kein Bildschirmfoto");
        const QImage soll = a.bilder[n].bild;
        // The picture's top row holds no register field, so no outline covers it.
        const QPoint ort = finde(foto, soll.copy(0, 0, soll.width(), 1));
        QVERIFY2(ort.x() >= 0, "das Bild des Schritts steht nicht auf der Seite");
        const QImage gezeigt
            = foto.copy(QRect(ort, soll.size())).convertToFormat(QImage::Format_RGB32);
        QRegion rahmen;
        int geaendert = 0;
        for (qsizetype i = 0; i < a.bilder[n].register_.size(); ++i) {
            if (a.bilder[n].register_[i].text != a.bilder[n - 1].register_[i].text) {
                const QRect r = a.bilder[n].register_[i].feld;
                rahmen += QRegion(r.adjusted(-5, -5, 5, 5)) - QRegion(r);
                ++geaendert;
                // The outline's middle line, just outside the field, is red.
                const QColor mitte = gezeigt.pixelColor(r.center().x(), r.top() - 3);
                QVERIFY2(mitte.red() > 180 && mitte.green() < 60,
                    qPrintable(a.bilder[n].register_[i].name));
            }
        }
        QCOMPARE(geaendert, 4);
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
    void arbeitsblattGedruckt()
    {
        const QString start = m_ordner.filePath(QStringLiteral("start.txt"));
        QVERIFY(bilddatei::schreibeDatei(
            start, uxa::Edition::V20().startProgramm.join(u'\n').toUtf8() + '\n'));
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
            m_browser.laufe({ QStringLiteral("--no-pdf-header-footer"),
                                QStringLiteral("--print-to-pdf=") + pdf },
                QUrl::fromLocalFile(html).toString());
            const QString info = ausgabeVon(QStringLiteral("pdfinfo"), { pdf });
            d.seiten
                = info.section(QStringLiteral("Pages:"), 1).section(u'\n', 0, 0).trimmed().toInt();
            if (!info.contains(QStringLiteral("(A4)")))
                d.seiten = -1;
            for (int i = 1; i <= d.seiten; ++i)
                d.seitenTexte << ausgabeVon(QStringLiteral("pdftotext"),
                    { QStringLiteral("-f"), QString::number(i), QStringLiteral("-l"),
                        QString::number(i), pdf, QStringLiteral("-") });
            return d;
        };

        const Druck loesung = drucke({ QStringLiteral("--je-befehl") }, QStringLiteral("loesung"));
        QCOMPARE(loesung.seiten, 1);
        const Druck leer = drucke(
            { QStringLiteral("--je-befehl"), QStringLiteral("--leer") }, QStringLiteral("leer"));
        QCOMPARE(leer.seiten, 1);

        const QList<QStringList> voll = tabellenZellen(loesung.html);
        const QList<QStringList> blank = tabellenZellen(leer.html);
        QCOMPARE(voll.size(), 22); // the typical road: 22 instructions
        QCOMPARE(blank.size(), voll.size());
        QCOMPARE(blank.first(), voll.first());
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
};

QTEST_MAIN(TstMaterial)
#include "tst_material.moc"
