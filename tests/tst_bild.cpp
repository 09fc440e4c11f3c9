// SPDX-License-Identifier: GPL-3.0-or-later
// The picture control: reading bitmap files that are missing, no bitmap, or damaged, and what a
// unit leaves behind when its picture fails.

#include "Bilddatei.h"
#include "Testhilfe.h"

#include "units/Fehler.h"
#include "units/Werkbilder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegion>
#include <QTest>

#include <climits>
#include <memory>
#include <optional>

using namespace uxa;
using namespace bilddatei;

namespace {

constexpr const char* Name = "Bild.250x350.1.bmp";

// A bitmap of 8 bits per pixel with the given palette, the pixels given row by row from the top.
QByteArray bitmap8(int breite, int hoehe, const QList<QRgb>& palette, const QByteArray& pixel)
{
    const int zeile = (breite + 3) / 4 * 4;
    const qint32 anfang = 54 + 4 * qint32(palette.size());
    QByteArray b("BM");
    haenge32(b, anfang + zeile * hoehe);
    haenge32(b, 0);
    haenge32(b, anfang);
    haenge32(b, 40);
    haenge32(b, breite);
    haenge32(b, -hoehe); // top row first
    haenge16(b, 1);
    haenge16(b, 8);
    haenge32(b, 0);
    haenge32(b, zeile * hoehe);
    haenge32(b, 2835);
    haenge32(b, 2835);
    haenge32(b, qint32(palette.size()));
    haenge32(b, 0);
    for (QRgb farbe : palette)
        haenge32(b, qint32(farbe & 0xffffff)); // blue, green, red, 0
    for (int y = 0; y < hoehe; ++y)
        b += pixel.mid(y * breite, breite) + QByteArray(zeile - breite, '\0');
    return b;
}

// A picture whose every pixel differs from its neighbours: true colour, or 200 colours of a
// palette (so that Qt writes a bitmap of 8 bits per pixel).
QImage muster(const QSize& groesse, bool palette)
{
    QImage i(groesse, QImage::Format_RGB32);
    for (int y = 0; y < i.height(); ++y) {
        for (int x = 0; x < i.width(); ++x)
            i.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
    }
    if (!palette)
        return i;
    QList<QRgb> farben;
    for (int k = 0; k < 200; ++k)
        farben.append(qRgb(k, 255 - k, (k * 37) % 256));
    QImage p(groesse, QImage::Format_Indexed8);
    p.setColorTable(farben);
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x)
            p.setPixel(x, y, uint((x + 3 * y) % 200));
    }
    return p;
}

QByteArray alsBmp(const QImage& i)
{
    QByteArray b;
    QBuffer puffer(&b);
    puffer.open(QIODevice::WriteOnly);
    i.save(&puffer, "BMP");
    return b;
}

enum class Art { Datei, Ordner, Fehlt };

// Builds the unit of the given name on the window; throws what its construction throws.
void baueEinheit(const QString& einheit, QWidget* fenster)
{
    if (einheit == u"Rechenwerk")
        new TRechenwerkBild(fenster);
    else if (einheit == u"Steuerwerk")
        new TSteuerwerkBild(fenster);
    else if (einheit == u"Speicherwerk")
        new TSpeicherwerkBild(fenster);
    else
        new TIoWerkBild(fenster);
}

} // namespace

Q_DECLARE_METATYPE(Art)

class TstBild : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private slots:
    void cleanup() { m_dialogwache.pruefe(); }

    void leseBitmap_data();
    void leseBitmap();
    void einheitMitFehlerhaftemBild_data();
    void einheitMitFehlerhaftemBild();
    void bildFalscherGroesse();
    void malen_data();
    void malen();
};

void TstBild::leseBitmap_data()
{
    QTest::addColumn<Art>("art");
    QTest::addColumn<QByteArray>("inhalt");
    // "EFOpenError", "EInvalidGraphic", or empty when the file is accepted
    QTest::addColumn<QString>("fehler");
    // the exact message; null where any clear message will do
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QSize>("groesse"); // of an accepted picture

    const QString kaputt; // any non-empty message
    const QString ungueltig = QStringLiteral("Bitmap ist ungültig");
    const QByteArray gut = bitmap({ .breite = 250, .hoehe = 350 }, 350);

    QTest::newRow("fehlt") << Art::Fehlt << QByteArray() << "EFOpenError"
                           << QString("Datei %1 kann nicht geöffnet werden").arg(Name) << QSize();
    QTest::newRow("Ordner dieses Namens")
        << Art::Ordner << QByteArray() << "EFOpenError"
        << QString("Datei %1 kann nicht geöffnet werden").arg(Name) << QSize();
    QTest::newRow("Text statt Bitmap")
        << Art::Datei << QByteArray("Hallo Welt\n") << "EInvalidGraphic" << ungueltig << QSize();
    QTest::newRow("PNG als bmp") << Art::Datei << bildImFormat(QSize(250, 350), "PNG")
                                 << "EInvalidGraphic" << ungueltig << QSize();
    QTest::newRow("nur B") << Art::Datei << QByteArray("B") << "EInvalidGraphic" << ungueltig
                           << QSize();
    QTest::newRow("leer") << Art::Datei << QByteArray() << "EInvalidGraphic" << kaputt << QSize();
    QTest::newRow("nur BM") << Art::Datei << QByteArray("BM") << "EInvalidGraphic" << kaputt
                            << QSize();
    QTest::newRow("Dateikopf abgeschnitten")
        << Art::Datei << gut.left(10) << "EInvalidGraphic" << kaputt << QSize();
    QTest::newRow("Infokopf abgeschnitten")
        << Art::Datei << gut.left(30) << "EInvalidGraphic" << kaputt << QSize();
    QTest::newRow("100000 x 100000 Pixel")
        << Art::Datei << bitmap({ .breite = 100000, .hoehe = 100000 }, 1) << "EInvalidGraphic"
        << kaputt << QSize();
    QTest::newRow("Breite 0") << Art::Datei << bitmap({ .breite = 0, .hoehe = 350 }, 0)
                              << "EInvalidGraphic" << kaputt << QSize();
    QTest::newRow("Hoehe 0") << Art::Datei << bitmap({ .breite = 250, .hoehe = 0 }, 0)
                             << "EInvalidGraphic" << kaputt << QSize();
    QTest::newRow("negative Breite") << Art::Datei << bitmap({ .breite = -250, .hoehe = 350 }, 0)
                                     << "EInvalidGraphic" << kaputt << QSize();
    QTest::newRow("kleinste negative Hoehe")
        << Art::Datei << bitmap({ .breite = 250, .hoehe = INT_MIN }, 0) << "EInvalidGraphic"
        << kaputt << QSize();
    QTest::newRow("groesste Breite und Hoehe")
        << Art::Datei << bitmap({ .breite = INT_MAX, .hoehe = INT_MAX }, 0) << "EInvalidGraphic"
        << kaputt << QSize();
    QTest::newRow("gueltig 250 x 350") << Art::Datei << gut << "" << QString() << QSize(250, 350);
    // A negative height is a bitmap stored from the top row down: a valid file.
    QTest::newRow("gueltig von oben nach unten")
        << Art::Datei << bitmap({ .breite = 250, .hoehe = -120 }, 120) << "" << QString()
        << QSize(250, 120);
    QTest::newRow("gueltig in falscher Groesse")
        << Art::Datei << bildImFormat(QSize(100, 50), "BMP") << "" << QString() << QSize(100, 50);
    // The largest picture accepted has 2048 x 2048 pixels (16 MB at four bytes a pixel).
    const Kopf groesst { .breite = 2048, .hoehe = 2048, .bits = 8, .farben = 256 };
    QTest::newRow("groesstes Bild 2048 x 2048")
        << Art::Datei << bitmap(groesst, 2048) << "" << QString() << QSize(2048, 2048);
    QTest::newRow("eine Zeile zu hoch: 2048 x 2049")
        << Art::Datei << bitmap({ .breite = 2048, .hoehe = 2049, .bits = 8, .farben = 256 }, 2049)
        << "EInvalidGraphic" << QStringLiteral("Bitmap ist zu groß") << QSize();
}

void TstBild::leseBitmap()
{
    QFETCH(Art, art);
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, fehler);
    QFETCH(QString, meldung);
    QFETCH(QSize, groesse);
    Arbeitsordner ordner;
    QVERIFY(ordner.gueltig());
    if (art == Art::Datei)
        QVERIFY(schreibeDatei(Name, inhalt));
    else if (art == Art::Ordner)
        QVERIFY(QDir().mkdir(Name));

    QString geworfen;
    QImage gelesen;
    try {
        gelesen = TBild::leseBitmap(Name);
    } catch (const EFOpenError& e) {
        geworfen = "EFOpenError";
        QCOMPARE(uxa::Meldung(e), meldung);
        // All the window needs for each edition's wording of the report.
        QCOMPARE(e.relativerName(), QString(Name));
        QCOMPARE(e.vollerPfad(), QDir(ordner.pfad()).filePath(Name));
        QVERIFY(!e.systemText().trimmed().isEmpty());
    } catch (const EInvalidGraphic& e) {
        geworfen = "EInvalidGraphic";
        if (meldung.isNull())
            QVERIFY2(!uxa::Meldung(e).trimmed().isEmpty(), "the message is empty");
        else
            QCOMPARE(uxa::Meldung(e), meldung);
    }
    QCOMPARE(geworfen, fehler);
    if (fehler.isEmpty()) {
        QVERIFY(!gelesen.isNull());
        QCOMPARE(gelesen.size(), groesse);
    }
}

void TstBild::einheitMitFehlerhaftemBild_data()
{
    QTest::addColumn<QString>("einheit");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<Art>("art");
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<bool>("oeffnungsfehler"); // EFOpenError, else EInvalidGraphic

    // The units in the order of the picture names.
    const char* const einheiten[] = { "Rechenwerk", "Steuerwerk", "Speicherwerk", "IoWerk" };
    for (int i = 0; i < 4; ++i) {
        const char* einheit = einheiten[i];
        const QString& datei = BildDateien[i];
        QTest::addRow("%s Datei fehlt", einheit)
            << einheit << datei << Art::Fehlt << QByteArray() << true;
        QTest::addRow("%s kein Bitmap", einheit)
            << einheit << datei << Art::Datei << QByteArray("GIF89a") << false;
        QTest::addRow("%s Kopf abgeschnitten", einheit)
            << einheit << datei << Art::Datei
            << bitmap({ .breite = 250, .hoehe = 350 }, 350).left(20) << false;
    }
}

void TstBild::einheitMitFehlerhaftemBild()
{
    QFETCH(QString, einheit);
    QFETCH(QString, datei);
    QFETCH(Art, art);
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, oeffnungsfehler);
    Arbeitsordner ordner;
    QVERIFY(ordner.gueltig());
    // The other units' pictures are there and good; only this unit's own file is damaged.
    QVERIFY(kopiereBilder(ordner.alt(), { datei }));
    if (art == Art::Datei)
        QVERIFY(schreibeDatei(datei, inhalt));

    auto fenster = std::make_unique<QWidget>();
    fenster->resize(779, 497);
    try {
        baueEinheit(einheit, fenster.get());
        QFAIL("the unit was built on a damaged picture");
    } catch (const EFOpenError& e) {
        QVERIFY(oeffnungsfehler);
        QCOMPARE(e.relativerName(), datei);
    } catch (const EInvalidGraphic& e) {
        QVERIFY(!oeffnungsfehler);
        QVERIFY(!uxa::Meldung(e).isEmpty());
    }
    // Nothing of the unit remains on the window: no panel, no register field, no listing.
    QCOMPARE(fenster->findChildren<QObject*>(), QList<QObject*>());
}

void TstBild::bildFalscherGroesse()
{
    Arbeitsordner ordner;
    QVERIFY(ordner.gueltig());
    QVERIFY(schreibeDatei(BildDateien[2], bildImFormat(QSize(100, 50), "BMP")));
    QVERIFY(schreibeDatei(BildDateien[3], bildImFormat(QSize(400, 300), "BMP")));

    // A bitmap of another size is accepted; the panel keeps its own size.
    QWidget fenster;
    auto* speicher = new TSpeicherwerkBild(&fenster);
    speicher->PlaceAt(520, 10);
    QCOMPARE(speicher->bild().size(), QSize(100, 50));
    QCOMPARE(speicher->geometry(), QRect(520, 10, 250, 350));
    auto* io = new TIoWerkBild(&fenster);
    io->PlaceAt(520, 366);
    QCOMPARE(io->bild().size(), QSize(400, 300));
    QCOMPARE(io->geometry(), QRect(520, 366, 250, 120));
}

void TstBild::malen_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QImage>("erwartet"); // the picture as it must appear, 32 bits per pixel
    QTest::addColumn<QRegion>("teil"); // the part of the panel that is painted

    const QRegion ganz(0, 0, 250, 350);
    // Not aligned to anything: the painted part starts and ends inside rows and columns.
    const QRegion ausschnitt(37, 45, 101, 70);
    // Two fields far apart, as after a step: only they are painted, not the space between.
    const QRegion zweiFelder = QRegion(30, 66, 80, 25) + QRegion(130, 290, 80, 25);
    const QImage bunt = muster(QSize(250, 350), false);
    const QImage farben = muster(QSize(250, 350), true);
    const QImage gross = muster(QSize(300, 400), true);
    QTest::newRow("24 Bit ganz") << alsBmp(bunt) << bunt << ganz;
    QTest::newRow("24 Bit Ausschnitt") << alsBmp(bunt) << bunt << ausschnitt;
    QTest::newRow("256 Farben ganz")
        << alsBmp(farben) << farben.convertToFormat(QImage::Format_RGB32) << ganz;
    QTest::newRow("256 Farben Ausschnitt")
        << alsBmp(farben) << farben.convertToFormat(QImage::Format_RGB32) << ausschnitt;
    QTest::newRow("256 Farben zwei Felder")
        << alsBmp(farben) << farben.convertToFormat(QImage::Format_RGB32) << zweiFelder;
    QTest::newRow("256 Farben groesser als das Panel")
        << alsBmp(gross) << gross.convertToFormat(QImage::Format_RGB32) << ganz;

    // A pixel that names an entry beyond the palette of two colours paints black.
    QImage jenseits(3, 2, QImage::Format_RGB32);
    const QRgb rot = qRgb(200, 0, 0), blau = qRgb(0, 0, 200), schwarz = qRgb(0, 0, 0);
    const QRgb soll[] = { rot, blau, schwarz, blau, schwarz, rot };
    for (int k = 0; k < 6; ++k)
        jenseits.setPixel(k % 3, k / 3, soll[k]);
    QTest::newRow("Index jenseits der Palette")
        << bitmap8(3, 2, { rot, blau }, QByteArray("\x00\x01\x02\x01\xff\x00", 6)) << jenseits
        << ganz;
}

void TstBild::malen()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QImage, erwartet);
    QFETCH(QRegion, teil);
    Arbeitsordner ordner;
    QVERIFY(ordner.gueltig());
    QVERIFY(schreibeDatei(Name, inhalt));

    TBild panel(nullptr, 250, 350);
    panel.ladeBild(Name);
    const QRgb Grund = qRgb(1, 2, 3);
    QImage gemalt(250, 350, QImage::Format_RGB32);
    gemalt.fill(Grund);
    panel.render(&gemalt, teil.boundingRect().topLeft(), teil, QWidget::RenderFlags());

    for (int y = 0; y < gemalt.height(); ++y) {
        for (int x = 0; x < gemalt.width(); ++x) {
            const bool bemalt = teil.contains(QPoint(x, y)) && erwartet.rect().contains(x, y);
            const QRgb soll = bemalt ? erwartet.pixel(x, y) : Grund;
            if (gemalt.pixel(x, y) != soll) {
                QFAIL(qPrintable(QString("Pixel (%1, %2) ist %3, erwartet %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(gemalt.pixel(x, y), 8, 16, QChar('0'))
                                     .arg(soll, 8, 16, QChar('0'))));
            }
        }
    }
}

QTEST_MAIN(TstBild)
#include "tst_bild.moc"
