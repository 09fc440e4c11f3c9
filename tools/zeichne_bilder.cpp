// Draws the four unit pictures as Windows bitmaps into the folder given on the command line.

#include "units/Lage.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

using uxa::lage::Feld;

void rahmen(QPainter& p, const Feld& f, const QString& titel)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(f.links - 3, f.oben - 3, f.breite + 5, 30);
    p.drawText(f.links, f.oben - 18, f.breite + 40, 14, Qt::AlignLeft, titel);
}

bool zeichne(const QString& ordner, const char* datei, const uxa::lage::Panel& panel,
             const QString& titel, std::initializer_list<std::pair<Feld, QString>> felder)
{
    QImage bild(panel.breite, panel.hoehe, QImage::Format_RGB32);
    bild.fill(QColor(236, 240, 246));
    QPainter p(&bild);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    p.setFont(f);
    p.drawRect(0, 0, panel.breite - 1, panel.hoehe - 1);
    p.drawText(8, panel.hoehe - 18, panel.breite - 16, 14, Qt::AlignLeft, titel);
    for (const auto& [feld, name] : felder)
        rahmen(p, feld, name);
    p.end();
    return bild.save(QDir(ordner).filePath(QString::fromLatin1(datei)), "BMP");
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication anwendung(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: zeichne_bilder ZIELORDNER\n");
        return 2;
    }
    namespace l = uxa::lage;
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    bool gut = zeichne(ordner, l::SteuerwerkDatei, l::GrossesPanel, QStringLiteral("Steuerwerk"),
                       { { l::Befehlsregister, QStringLiteral("Befehlsregister") },
                         { l::Befehlszaehler, QStringLiteral("Befehlszähler") } });
    gut = zeichne(ordner, l::SpeicherwerkDatei, l::GrossesPanel, QStringLiteral("Speicherwerk"),
                  { { l::Datenregister, QStringLiteral("Datenregister") },
                    { l::Adressregister, QStringLiteral("Adressregister") } })
        && gut;
    gut = zeichne(ordner, l::RechenwerkDatei, l::GrossesPanel, QStringLiteral("Rechenwerk"),
                  { { l::Operand, QStringLiteral("Operand") },
                    { l::Akku, QStringLiteral("Akkumulator") },
                    { l::ZFlag, QStringLiteral("Z") },
                    { l::NFlag, QStringLiteral("N") } })
        && gut;
    gut = zeichne(ordner, l::IoWerkDatei, l::IoPanel, QStringLiteral("Ein-Ausgabewerk"),
                  { { l::Eingabe, QStringLiteral("ER") }, { l::Ausgabe, QStringLiteral("Ausgabe") } })
        && gut;
    return gut ? 0 : 1;
}
