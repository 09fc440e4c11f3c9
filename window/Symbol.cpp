// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Symbol.h"

#include <QVector>

#include <cstring>

namespace uxa {

QImage ZeichneSymbol()
{
    // The 16 colours of the classic palette.
    const QVector<QRgb> palette {
        qRgb(0, 0, 0),
        qRgb(128, 0, 0),
        qRgb(0, 128, 0),
        qRgb(128, 128, 0),
        qRgb(0, 0, 128),
        qRgb(128, 0, 128),
        qRgb(0, 128, 128),
        qRgb(192, 192, 192),
        qRgb(128, 128, 128),
        qRgb(255, 0, 0),
        qRgb(0, 255, 0),
        qRgb(255, 255, 0),
        qRgb(0, 0, 255),
        qRgb(255, 0, 255),
        qRgb(0, 255, 255),
        qRgb(255, 255, 255),
    };
    enum : uint { Schwarz = 0, Dunkelblau = 4, Hellgrau = 7, Grau = 8, Gelb = 11, Weiss = 15 };

    QImage bild(32, 32, QImage::Format_Indexed8);
    bild.setColorTable(palette);
    bild.fill(Weiss);
    // Row by row: drawn twice at every start (application and window), so it should cost nothing.
    auto rechteck = [&](int x0, int y0, int x1, int y1, uint farbe) {
        for (int y = y0; y <= y1; ++y)
            std::memset(bild.scanLine(y) + x0, int(farbe), std::size_t(x1 - x0 + 1));
    };

    rechteck(3, 2, 28, 21, Schwarz); // housing outline
    rechteck(4, 3, 27, 20, Hellgrau); // housing
    rechteck(6, 5, 25, 17, Schwarz); // screen frame
    rechteck(7, 6, 24, 16, Dunkelblau); // screen
    // "1010" on the screen: four yellow digits, the second and the fourth hollow (zeros).
    rechteck(9, 8, 10, 14, Gelb);
    rechteck(13, 8, 14, 14, Gelb);
    rechteck(17, 8, 18, 14, Gelb);
    rechteck(21, 8, 22, 14, Gelb);
    rechteck(13, 10, 14, 12, Dunkelblau); // the zeros' hollows
    rechteck(21, 10, 22, 12, Dunkelblau);
    rechteck(12, 22, 19, 23, Grau); // stand
    rechteck(2, 24, 29, 29, Schwarz); // keyboard outline
    rechteck(3, 25, 28, 28, Hellgrau);
    for (int x = 4; x <= 26; x += 3)
        rechteck(x, 26, x + 1, 27, Grau); // keys
    return bild;
}

} // namespace uxa
