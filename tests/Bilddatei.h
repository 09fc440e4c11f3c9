// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Picture files made by the tests: the names of the four pictures, a fresh working directory to
// put pictures in, and Windows bitmaps written byte by byte from a header that may say anything.

#include "window/ImOrdner.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace bilddatei {

// The four pictures, as the units read them from the working directory, in the order in which the
// window creates the units: arithmetic, control, memory, input/output unit. Written out here, not
// taken from the code, so that a wrong name there fails the tests.
inline const QStringList BildDateien { QStringLiteral("Rechenwerk.250x350.1.bmp"),
    QStringLiteral("Steuerwerk.250x350.1.bmp"), QStringLiteral("Speicherwerk.250x350.1.bmp"),
    QStringLiteral("IOWerk.250x120.1.bmp") };

// Runs a test in a fresh, empty working directory and returns to the old one afterwards.
class Arbeitsordner {
public:
    bool gueltig() const { return m_ordner.isValid() && m_im.gewechselt(); }
    QString pfad() const { return QDir(m_ordner.path()).canonicalPath(); }
    // The folder the test started in, which holds the good pictures.
    const QString& alt() const { return m_im.vorher(); }

private:
    QTemporaryDir m_ordner;
    uxa::ImOrdner m_im { m_ordner.path() };
};

// Copies the four pictures from the folder `von` into the working directory, all but those named
// in `ausser`.
inline bool kopiereBilder(const QString& von, const QStringList& ausser = {})
{
    for (const QString& datei : BildDateien) {
        if (!ausser.contains(datei) && !QFile::copy(QDir(von).filePath(datei), datei))
            return false;
    }
    return true;
}

inline bool schreibeDatei(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

inline void haenge16(QByteArray& b, quint16 wert)
{
    char roh[2];
    qToLittleEndian(wert, roh);
    b.append(roh, 2);
}

inline void haenge32(QByteArray& b, qint32 wert)
{
    char roh[4];
    qToLittleEndian(wert, roh);
    b.append(roh, 4);
}

// What a bitmap's headers say; by default a panel-sized picture of 24 bits per pixel.
struct Kopf {
    qint32 breite = 250;
    qint32 hoehe = 350;
    quint16 bits = 24;
    qint32 kompression = 0;
    qint32 farben = 0; // entries of the colour table
    qint32 versatz = -1; // where the pixels start; -1: right after the headers
    qint32 kopfgroesse = 40;
};

// A Windows bitmap as its headers describe it, followed by `pixelZeilen` rows of grey pixels (an
// empty colour table of `farben` entries, when there are 1 to 256).
inline QByteArray bitmap(const Kopf& k, int pixelZeilen)
{
    const qint64 zeile = ((std::max<qint64>(k.breite, 0) * k.bits + 31) / 32) * 4;
    const qint32 tabelle = k.farben > 0 && k.farben <= 256 ? k.farben * 4 : 0;
    const QByteArray pixel(qsizetype(zeile * pixelZeilen), '\x80');
    const auto feld = [](qint64 wert) {
        return qint32(std::min<qint64>(wert, std::numeric_limits<qint32>::max()));
    };
    QByteArray b("BM");
    haenge32(b, feld(54 + tabelle + pixel.size())); // file size
    haenge32(b, 0);
    haenge32(b, k.versatz >= 0 ? k.versatz : 54 + tabelle);
    haenge32(b, k.kopfgroesse);
    haenge32(b, k.breite);
    haenge32(b, k.hoehe);
    haenge16(b, 1); // planes
    haenge16(b, k.bits);
    haenge32(b, k.kompression);
    haenge32(b, feld(pixel.size()));
    haenge32(b, 2835); // 72 dots per inch
    haenge32(b, 2835);
    haenge32(b, k.farben);
    haenge32(b, 0);
    b += QByteArray(tabelle, '\0');
    return b + pixel;
}

// A valid picture of the given size in one of Qt's formats ("BMP", "PNG"), filled with one colour.
inline QByteArray bildImFormat(const QSize& groesse, const char* format)
{
    QImage i(groesse, QImage::Format_RGB32);
    i.fill(Qt::darkCyan);
    QByteArray b;
    QBuffer puffer(&b);
    puffer.open(QIODevice::WriteOnly);
    i.save(&puffer, format);
    return b;
}

} // namespace bilddatei
