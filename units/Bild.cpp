// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Bild.h"

#include "units/Fehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace uxa {

namespace {

// The largest picture we accept, in megabytes of decoded image. The panels are 250 x 350 pixels;
// this leaves room for any sensible bitmap and refuses a header that claims a gigantic one.
constexpr int GroessteBildMB = 16;

// The operating system's text for the error number, as the system words it.
QString systemText(int fehler)
{
    return QString::fromLocal8Bit(std::strerror(fehler));
}

// Whether an uncompressed bitmap of the checked size ends before its last row of pixels. Qt's
// reader accepts such a file and leaves the missing rows undefined, so that the panel would show
// whatever the memory held. Other headers and compressed bitmaps are left to the reader.
bool pixelFehlen(const QByteArray& kopf, qint64 breite, qint64 hoehe, qint64 dateigroesse)
{
    if (kopf.size() < 54)
        return false;
    const auto wort = [&kopf](int i) { return qFromLittleEndian<quint32>(kopf.constData() + i); };
    const quint32 kompression = wort(30);
    if (wort(14) < 40 || (kompression != 0 && kompression != 3))
        return false;
    const qint64 bits = qFromLittleEndian<quint16>(kopf.constData() + 28);
    const qint64 zeile = (breite * bits + 31) / 32 * 4;
    return qint64(wort(10)) + zeile * hoehe > dateigroesse;
}

} // namespace

TBild::TBild(QWidget* fenster, int breite, int hoehe)
    : QWidget(fenster)
{
    setGeometry(0, 0, breite, hoehe);
}

QImage TBild::leseBitmap(const QString& relativerName)
{
    const QString voll = QDir::current().absoluteFilePath(relativerName);
    if (QFileInfo(relativerName).isDir())
        throw EFOpenError(relativerName, voll, systemText(EISDIR));
    // Opened through the C library, so that the failure carries the system's own text for it,
    // in the system's language.
    errno = 0;
    std::FILE* handle = std::fopen(QFile::encodeName(relativerName).constData(), "rb");
    if (!handle)
        throw EFOpenError(relativerName, voll, systemText(errno != 0 ? errno : ENOENT));
    QFile datei;
    if (!datei.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        std::fclose(handle);
        throw EFOpenError(relativerName, voll, datei.errorString());
    }

    const QByteArray kopf = datei.peek(54);
    if (!kopf.startsWith("BM"))
        throw EInvalidGraphic();

    QImageReader leser(&datei, "bmp");
    // Only Qt's own bitmap reader: otherwise Qt would first load every image format plugin to
    // ask whether one of them reads bitmaps.
    leser.setAutoDetectImageFormat(false);
    leser.setAllocationLimit(GroessteBildMB);
    const QSize groesse = leser.size();
    // A negative height is a bitmap stored from the top row down; it is just as high.
    const qint64 breite = groesse.width();
    const qint64 hoehe = qAbs(qint64(groesse.height()));
    if (breite <= 0 || hoehe <= 0)
        throw EInvalidGraphic(QStringLiteral("Bitmap ist beschädigt: ungültige Bildgröße"));
    if (breite * hoehe > qint64(GroessteBildMB) * 1024 * 1024 / 4)
        throw EInvalidGraphic(QStringLiteral("Bitmap ist zu groß"));
    if (pixelFehlen(kopf, breite, hoehe, datei.size()))
        throw EInvalidGraphic(QStringLiteral("Bitmap ist beschädigt: Pixeldaten fehlen"));
    QImage bild = leser.read();
    if (bild.isNull())
        throw EInvalidGraphic(QStringLiteral("Bitmap ist beschädigt"));
    return bild;
}

void TBild::ladeBild(const QString& relativerName)
{
    m_bild = leseBitmap(relativerName);
    m_farben.clear();
    if (m_bild.format() == QImage::Format_Indexed8) {
        // A bitmap's palette has no transparency. A pixel may name an entry beyond the file's
        // palette; it paints black.
        m_farben = m_bild.colorTable();
        m_farben.resize(256, qRgb(0, 0, 0));
        for (QRgb& farbe : m_farben)
            farbe |= 0xff000000u;
    }
    update();
}

void TBild::paintEvent(QPaintEvent* ereignis)
{
    QPainter maler(this);
    if (m_farben.isEmpty()) {
        maler.drawImage(0, 0, m_bild);
        return;
    }
    // A 256-colour picture stays at one byte per pixel. Qt's painter would take a slow general
    // path for it, so the parts to be painted (after a step, only the fields that changed) are
    // turned into 32-bit pixels here through the palette, a strip of rows at a time, which the
    // painter then copies as they are.
    constexpr int Streifen = 32;
    const QRgb* farben = m_farben.constData();
    for (const QRect& bereich : ereignis->region()) {
        const QRect teil = bereich & m_bild.rect();
        if (teil.isEmpty())
            continue;
        const int breite = teil.width();
        QImage streifen(breite, qMin(Streifen, teil.height()), QImage::Format_RGB32);
        uchar* streifenDaten = streifen.bits();
        const qsizetype streifenZeile = streifen.bytesPerLine();
        for (int oben = teil.top(); oben <= teil.bottom(); oben += Streifen) {
            const int zeilen = qMin(Streifen, teil.bottom() + 1 - oben);
            for (int z = 0; z < zeilen; ++z) {
                const uchar* quelle = m_bild.constScanLine(oben + z) + teil.left();
                auto* ziel = reinterpret_cast<QRgb*>(streifenDaten + z * streifenZeile);
                // Four pixels a turn: the loop's own counting costs as much as a pixel.
                int x = 0;
                for (; x + 4 <= breite; x += 4) {
                    ziel[x] = farben[quelle[x]];
                    ziel[x + 1] = farben[quelle[x + 1]];
                    ziel[x + 2] = farben[quelle[x + 2]];
                    ziel[x + 3] = farben[quelle[x + 3]];
                }
                for (; x < breite; ++x)
                    ziel[x] = farben[quelle[x]];
            }
            maler.drawImage(QPoint(teil.left(), oben), streifen, QRect(0, 0, breite, zeilen));
        }
    }
}

} // namespace uxa
