// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon as PNG files for the desktop: the 32 x 32 picture the window shows, and
// the same picture doubled to 64 x 64 with every pixel kept sharp. Usage: zeichne_symbol <folder>;
// the files are modellrechner-32.png and modellrechner-64.png.

#include "window/Symbol.h"

#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: zeichne_symbol <Ordner>\n");
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    if (!ordner.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "Ordner %s kann nicht angelegt werden\n", argv[1]);
        return 1;
    }
    const QImage symbol = uxa::ZeichneSymbol();
    const QImage doppelt = symbol.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const struct {
        const QImage& bild;
        const char* name;
    } dateien[] = { { symbol, "modellrechner-32.png" }, { doppelt, "modellrechner-64.png" } };
    for (const auto& d : dateien) {
        const QString pfad = ordner.filePath(QString::fromLatin1(d.name));
        if (!d.bild.save(pfad, "PNG")) {
            std::fprintf(stderr, "%s kann nicht geschrieben werden\n", qPrintable(pfad));
            return 1;
        }
    }
    return 0;
}
