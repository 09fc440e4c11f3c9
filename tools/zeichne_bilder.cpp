// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the four unit pictures as Windows bitmaps into the folder given on the command line.
//
// Each picture is a small schematic of its unit. The register fields of the program stand over the
// picture at the offsets of units/Lage.h; under each of them the picture has only a light box, and
// every label sits beside its field. The three large panels stand side by side at the same height
// in the window, so a line that leaves one panel's edge at some height goes on in the next panel at
// the same height: that is how the control signals, the fetched instruction and the address of the
// next instruction cross from one unit to another.

#include "units/Lage.h"

#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

namespace l = uxa::lage;

// The palette: a light ground, dark blue lines and text, one accent colour for the data paths.
const QColor Grund(246, 248, 252);
const QColor Leiste(217, 227, 240);
const QColor Rand(64, 86, 120);
const QColor Linie(40, 62, 98);
const QColor Schrift(28, 38, 58);
const QColor Blockgrund(226, 234, 245);
const QColor Feldgrund(255, 255, 255);
const QColor Datenfarbe(214, 120, 32);
const QColor Steuerfarbe(96, 110, 134);

constexpr int Leistenhoehe = 24;

enum class Art { Normal, Fett, Klein, Fein, Titel };

// How high a register field stands on the window: a field that sizes itself (and a flag, which
// takes its font's height once) is one line of its font plus the border; the others keep the
// height they are given.
int zeilenhoehe(int punkte)
{
    QFont f(QStringLiteral("Courier New"), punkte, QFont::Bold);
    f.setStyleHint(QFont::TypeWriter);
    return QFontMetrics(f).height() + 8;
}

QRect selbstGross(const l::Feld& feld, int punkte = l::FeldPunkte)
{
    return { feld.links, feld.oben, feld.breite, zeilenhoehe(punkte) };
}

QRect festeGroesse(const l::Feld& feld)
{
    return { feld.links, feld.oben, feld.breite, feld.hoehe };
}

// The pictures are stored as 256-colour bitmaps, one byte per pixel: a quarter of the file, and
// the program reads them in that form and keeps them at a quarter of the memory of true colour.
// A drawing has the dozen colours of the palette above, but the anti-aliased edges and text add
// several hundred shades between them. The palette starts from every colour the picture uses and
// drops, one at a time, the colour whose pixels lose least when they take the nearest remaining
// colour (their number times the squared distance), until 256 are left; each pixel then takes the
// nearest colour of the palette. So the flat areas and lines keep their exact colours, and only
// the rarest shades of an edge move to a neighbouring one.
QList<QRgb> palette256(const QImage& bild)
{
    QHash<QRgb, qint64> zaehler;
    for (int y = 0; y < bild.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            ++zaehler[zeile[x] | 0xff000000u];
    }
    struct Farbe {
        QRgb rgb;
        qint64 pixel;
        std::size_t naechste = 0;
        qint64 abstand = 0; // squared, to the nearest remaining colour
        bool weg = false;
    };
    std::vector<Farbe> farben;
    for (auto f = zaehler.cbegin(); f != zaehler.cend(); ++f)
        farben.push_back({ f.key(), f.value() });
    std::sort(
        farben.begin(), farben.end(), [](const Farbe& a, const Farbe& b) { return a.rgb < b.rgb; });

    const auto abstand = [](QRgb a, QRgb b) {
        const qint64 r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), b2 = qBlue(a) - qBlue(b);
        return r * r + g * g + b2 * b2;
    };
    const auto sucheNaechste = [&](std::size_t i) {
        farben[i].abstand = std::numeric_limits<qint64>::max();
        for (std::size_t j = 0; j < farben.size(); ++j) {
            if (j == i || farben[j].weg)
                continue;
            const qint64 d = abstand(farben[i].rgb, farben[j].rgb);
            if (d < farben[i].abstand) {
                farben[i].abstand = d;
                farben[i].naechste = j;
            }
        }
    };
    for (std::size_t i = 0; i < farben.size(); ++i)
        sucheNaechste(i);

    for (std::size_t uebrig = farben.size(); uebrig > 256; --uebrig) {
        std::size_t billigste = 0;
        qint64 kosten = std::numeric_limits<qint64>::max();
        for (std::size_t i = 0; i < farben.size(); ++i) {
            if (!farben[i].weg && farben[i].pixel * farben[i].abstand < kosten) {
                kosten = farben[i].pixel * farben[i].abstand;
                billigste = i;
            }
        }
        farben[billigste].weg = true;
        farben[farben[billigste].naechste].pixel += farben[billigste].pixel;
        for (std::size_t i = 0; i < farben.size(); ++i) {
            if (!farben[i].weg && farben[i].naechste == billigste)
                sucheNaechste(i);
        }
    }

    QList<QRgb> palette;
    for (const Farbe& f : farben) {
        if (!f.weg)
            palette.append(f.rgb);
    }
    return palette;
}

// One picture being drawn: the ground, the title bar, the field boxes and the labels. It remembers
// the fields so that it can refuse a label that a field would cover.
class Tafel {
    QImage m_bild; // before the painter, which draws on it

public:
    Tafel(const l::Panel& panel, const QString& titel)
        : m_bild(panel.breite, panel.hoehe, QImage::Format_RGB32)
    {
        m_bild.fill(Grund);
        p.begin(&m_bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);

        p.setPen(Qt::NoPen);
        p.setBrush(Leiste);
        p.drawRect(0, 0, panel.breite, Leistenhoehe);
        p.setPen(QPen(Rand, 1));
        p.drawLine(QPointF(0, Leistenhoehe - 0.5), QPointF(panel.breite, Leistenhoehe - 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, panel.breite - 1, panel.hoehe - 1));
        schreibe(QRect(0, 0, panel.breite, Leistenhoehe), Qt::AlignCenter, titel, Art::Titel);
    }

    QPainter p;

    // The place of a register field: a white box with a thin frame just outside the field.
    QRect feld(const QRect& r)
    {
        m_felder.append(r);
        p.setPen(Qt::NoPen);
        p.setBrush(Feldgrund);
        p.drawRect(r);
        p.setPen(QPen(Linie, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(r).adjusted(-2.5, -2.5, 2.5, 2.5));
        return r;
    }

    // A unit inside the panel (decoder, arithmetic logic unit): a light block with a dark outline.
    void block(const QPainterPath& umriss)
    {
        p.setPen(QPen(Linie, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Blockgrund);
        p.drawPath(umriss);
    }

    // Text inside the rectangle, aligned as given. A field that covers the text is an error.
    void schreibe(const QRect& rahmen, int ausrichtung, const QString& text, Art art = Art::Normal,
        const QColor& farbe = Schrift)
    {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(art == Art::Titel ? 14
                : art == Art::Klein      ? 11
                : art == Art::Fein       ? 10
                                         : 12);
        f.setBold(art == Art::Fett || art == Art::Titel);
        p.setFont(f);
        p.setPen(farbe);
        QRect belegt;
        p.drawText(rahmen, ausrichtung, text, &belegt);
        for (const QRect& feld : std::as_const(m_felder)) {
            if (feld.intersects(belegt)) {
                std::fprintf(stderr, "zeichne_bilder: \"%s\" liegt unter einem Registerfeld\n",
                    qPrintable(text));
                m_gut = false;
            }
        }
    }

    // Text centred over a field, just above its frame.
    void ueber(const QRect& feld, const QString& text, Art art = Art::Normal)
    {
        schreibe(QRect(feld.left() - 40, feld.top() - 19, feld.width() + 80, 14),
            Qt::AlignHCenter | Qt::AlignBottom, text, art);
    }

    // Stored with 8 bits per pixel and a palette of 256 colours (see palette256).
    bool speichere(const QString& ordner, const char* datei)
    {
        p.end();
        const QImage gespeichert
            = m_bild.convertToFormat(QImage::Format_Indexed8, palette256(m_bild));
        return gespeichert.save(QDir(ordner).filePath(QString::fromLatin1(datei)), "BMP") && m_gut;
    }

private:
    QList<QRect> m_felder;
    bool m_gut = true;
};

// A line along the points with a filled arrowhead at the last point (and at the first one when
// asked). The line stops short of the tip, so the head stays sharp.
void pfeil(
    QPainter& p, QList<QPointF> weg, const QColor& farbe, qreal breite, bool beideEnden = false)
{
    const qreal laenge = 4 + 2.5 * breite;
    const qreal halb = 1.5 + 1.2 * breite;
    auto spitze = [&](QPointF ziel, QPointF von) {
        const QPointF d = ziel - von;
        const qreal n = std::hypot(d.x(), d.y());
        const QPointF e = d / n;
        const QPointF q(-e.y(), e.x());
        const QPointF fuss = ziel - e * laenge;
        p.setPen(Qt::NoPen);
        p.setBrush(farbe);
        p.drawPolygon(QPolygonF { ziel, fuss + q * halb, fuss - q * halb });
        return fuss + e * 0.5;
    };
    const QPointF ende = weg.last();
    weg.last() = spitze(ende, weg[weg.size() - 2]);
    if (beideEnden)
        weg.first() = spitze(weg.first(), weg[1]);
    p.setPen(QPen(farbe, breite, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF(weg));
}

void datenpfad(QPainter& p, const QList<QPointF>& weg, bool beideEnden = false)
{
    pfeil(p, weg, Datenfarbe, 2.2, beideEnden);
}

// Control signals: a thin line with a small tick across it, the sign of a bundle of lines.
void steuerleitung(QPainter& p, const QList<QPointF>& weg, QPointF strich)
{
    pfeil(p, weg, Steuerfarbe, 1.2);
    p.setPen(QPen(Steuerfarbe, 1.2));
    p.drawLine(strich + QPointF(-3, 4), strich + QPointF(3, -4));
}

// Lines of the three large panels that go on from one panel into the next.
// The fetched instruction: from the memory's data register into the instruction register.
int befehlsleitungY()
{
    const QRect dr = selbstGross(l::Datenregister);
    const QRect br = selbstGross(l::Befehlsregister);
    return (std::max(dr.top(), br.top()) + std::min(dr.bottom(), br.bottom())) / 2;
}
// The address of the next instruction: from the program counter into the address register.
int adressleitungY()
{
    return selbstGross(l::Adressregister).center().y();
}
// The control unit's decoder, between its two registers.
QRect dekoderRechteck()
{
    const QRect br = selbstGross(l::Befehlsregister);
    return { br.center().x() - 62, br.bottom() + 36, 125, 70 };
}
// Control signals leave the lower, steering half of the decoder to the memory unit on the right;
// those to the arithmetic unit on the left run lower, below that unit's result loop.
int steuerRechtsY()
{
    const QRect d = dekoderRechteck();
    return d.top() + d.height() * 3 / 4;
}
constexpr int SteuerLinksY = 244;

bool zeichneRechenwerk(const QString& ordner)
{
    Tafel t(l::GrossesPanel, QStringLiteral("Rechenwerk"));
    QPainter& p = t.p;
    const QRect operand = t.feld(selbstGross(l::Operand));
    const QRect akku = t.feld(selbstGross(l::Akku));
    t.ueber(operand, QStringLiteral("Operand"));
    t.ueber(akku, QStringLiteral("Akkumulator"));

    // The arithmetic logic unit: the V-shaped trapezoid, its two inputs at the top, the result at
    // the narrow bottom; the operation display sits in its middle.
    const QRect operation = selbstGross(l::Operation, l::OperationPunkte);
    const qreal mitte = operation.center().x() + 0.5;
    const qreal oben = operand.bottom() + 22;
    const qreal unten = operation.bottom() + 40;
    const qreal halbOben = 58, halbUnten = 26, kerbe = 14;
    QPainterPath alu;
    alu.moveTo(mitte - halbOben, oben);
    alu.lineTo(mitte - kerbe, oben);
    alu.lineTo(mitte, oben + kerbe);
    alu.lineTo(mitte + kerbe, oben);
    alu.lineTo(mitte + halbOben, oben);
    alu.lineTo(mitte + halbUnten, unten);
    alu.lineTo(mitte - halbUnten, unten);
    alu.closeSubpath();
    t.block(alu);
    t.feld(operation);
    t.schreibe(QRect(operation.left() - 20, operation.top() - 17, operation.width() + 40, 14),
        Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Operation"), Art::Klein);
    t.schreibe(QRect(operation.left(), operation.bottom() + 6, operation.width(), 16),
        Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("ALU"), Art::Fett);

    // Both registers feed the two inputs; the result goes back into the accumulator.
    const qreal linksEin = mitte - (halbOben + kerbe) / 2;
    const qreal rechtsEin = mitte + (halbOben + kerbe) / 2;
    datenpfad(p, { { linksEin, operand.bottom() + 4.0 }, { linksEin, oben - 1 } });
    datenpfad(p, { { rechtsEin, akku.bottom() + 4.0 }, { rechtsEin, oben - 1 } });
    const qreal schleifeY = unten + 12;
    const qreal schleifeX = akku.right() + 17;
    datenpfad(p,
        { { mitte, unten + 1 }, { mitte, schleifeY }, { schleifeX, schleifeY },
            { schleifeX, akku.center().y() + 0.5 },
            { akku.right() + 4.0, akku.center().y() + 0.5 } });
    t.schreibe(QRect(int(mitte) + 8, int(schleifeY) + 3, int(schleifeX - mitte) - 8, 14),
        Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Ergebnis"), Art::Klein);

    // The flags, set by the ALU after each operation.
    const QRect z = t.feld(selbstGross(l::ZFlag));
    const QRect n = t.feld(selbstGross(l::NFlag));
    t.ueber(z, QStringLiteral("Z"), Art::Fett);
    t.ueber(n, QStringLiteral("N"), Art::Fett);
    const QRect flags = z.united(n);
    t.schreibe(QRect(flags.left() - 10, z.top() - 36, flags.width() + 20, 14),
        Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Flags"));
    const qreal flagY = unten - 8;
    const qreal aluLinks
        = mitte - halbOben + (halbOben - halbUnten) * (flagY - oben) / (unten - oben);
    pfeil(p,
        { { aluLinks - 1, flagY }, { flags.center().x() + 0.5, flagY },
            { flags.center().x() + 0.5, flags.bottom() + 4.0 } },
        Linie, 1.4);

    // The control signals come in from the control unit on the right.
    const qreal steuerX = mitte - halbUnten + 10;
    steuerleitung(p,
        { { qreal(l::GrossesPanel.breite), SteuerLinksY + 0.5 }, { steuerX, SteuerLinksY + 0.5 },
            { steuerX, unten + 1 } },
        { 200, SteuerLinksY + 0.5 });
    t.schreibe(
        QRect(int(steuerX) + 8, SteuerLinksY + 4, l::GrossesPanel.breite - int(steuerX) - 12, 14),
        Qt::AlignRight | Qt::AlignTop, QStringLiteral("Steuersignale"), Art::Klein, Steuerfarbe);

    // What the two kinds of line mean, for the whole window.
    const int legendeY = l::GrossesPanel.hoehe - 46;
    datenpfad(p, { { 16, legendeY + 7.5 }, { 46, legendeY + 7.5 } });
    t.schreibe(QRect(54, legendeY, 150, 15), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Datenweg"), Art::Klein);
    steuerleitung(p, { { 16, legendeY + 25.5 }, { 46, legendeY + 25.5 } }, { 28, legendeY + 25.5 });
    t.schreibe(QRect(54, legendeY + 18, 150, 15), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Steuersignale"), Art::Klein);
    return t.speichere(ordner, l::RechenwerkDatei);
}

bool zeichneSteuerwerk(const QString& ordner)
{
    Tafel t(l::GrossesPanel, QStringLiteral("Steuerwerk"));
    QPainter& p = t.p;
    const int breite = l::GrossesPanel.breite;
    const QRect br = t.feld(selbstGross(l::Befehlsregister));
    const QRect bz = t.feld(selbstGross(l::Befehlszaehler));
    t.ueber(br, QStringLiteral("Befehlsregister"));
    t.schreibe(QRect(4, bz.top(), bz.left() - 10, bz.height()), Qt::AlignRight | Qt::AlignVCenter,
        QStringLiteral("Befehlszähler"));

    // The decoder between the two registers, its upper half decoding, its lower half steering.
    const QRect dekoder = dekoderRechteck();
    QPainterPath umriss;
    umriss.addRoundedRect(QRectF(dekoder).adjusted(0.5, 0.5, 0.5, 0.5), 6, 6);
    t.block(umriss);
    const QRect dekodierteil(
        dekoder.left(), dekoder.top() + 4, dekoder.width(), dekoder.height() / 2 - 4);
    const QRect steuerteil(
        dekoder.left(), dekoder.center().y() + 1, dekoder.width(), dekoder.height() / 2 - 4);
    p.setPen(QPen(Linie, 1, Qt::DashLine));
    p.drawLine(QPointF(dekoder.left() + 8, dekoder.center().y() + 0.5),
        QPointF(dekoder.right() - 7, dekoder.center().y() + 0.5));
    t.schreibe(dekodierteil, Qt::AlignCenter, QStringLiteral("Dekodierer"), Art::Fett);
    t.schreibe(steuerteil, Qt::AlignCenter, QStringLiteral("Steuerung"), Art::Fett);

    // The instruction comes in from the memory unit and goes down into the decoder.
    const int befehlY = befehlsleitungY();
    datenpfad(p, { { qreal(breite), befehlY + 0.5 }, { br.right() + 4.0, befehlY + 0.5 } });
    t.schreibe(QRect(br.right() + 6, befehlY - 16, breite - br.right() - 8, 14),
        Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Befehl"), Art::Klein);
    const qreal mitteBr = br.center().x() + 0.5;
    datenpfad(p, { { mitteBr, br.bottom() + 4.0 }, { mitteBr, dekoder.top() - 1.0 } });

    // The counter: read and set by the control (jumps), advanced by one after each fetch, and
    // handed to the memory unit as the address of the next instruction.
    const qreal zuDekoder = bz.left() + 20.5;
    datenpfad(p, { { zuDekoder, bz.top() - 4.0 }, { zuDekoder, dekoder.bottom() + 2.0 } }, true);
    const qreal schleifeAus = bz.right() - 14.5;
    const qreal schleifeX = bz.right() + 34.5;
    const qreal schleifeOben = bz.top() - 33.5;
    const QPointF plusEins(schleifeX, (schleifeOben + bz.center().y()) / 2);
    datenpfad(p,
        { { schleifeAus, bz.top() - 4.0 }, { schleifeAus, schleifeOben },
            { schleifeX, schleifeOben }, { schleifeX, bz.center().y() + 0.5 },
            { bz.right() + 4.0, bz.center().y() + 0.5 } });
    p.setPen(QPen(Linie, 1.4));
    p.setBrush(Blockgrund);
    p.drawEllipse(plusEins, 10, 10);
    t.schreibe(QRect(int(plusEins.x()) - 10, int(plusEins.y()) - 9, 21, 18), Qt::AlignCenter,
        QStringLiteral("+1"), Art::Fett);

    const int adresseY = adressleitungY();
    const qreal zurAdresse = bz.center().x() + 0.5;
    datenpfad(p,
        { { zurAdresse, bz.bottom() + 4.0 }, { zurAdresse, adresseY + 0.5 },
            { qreal(breite), adresseY + 0.5 } });
    t.schreibe(QRect(int(zurAdresse) + 8, adresseY - 16, breite - int(zurAdresse) - 12, 14),
        Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Adresse"), Art::Klein);

    // Control signals leave to the arithmetic unit (left) and the memory unit (right).
    const int steuerY = steuerRechtsY();
    const qreal linksX = 18.5;
    steuerleitung(p,
        { { dekoder.left() - 1.0, steuerY + 0.5 }, { linksX, steuerY + 0.5 },
            { linksX, SteuerLinksY + 0.5 }, { 0, SteuerLinksY + 0.5 } },
        { linksX, dekoder.bottom() - 2.0 });
    t.schreibe(QRect(int(linksX) + 6, dekoder.bottom() + 8, 80, 14), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("Steuersignale"), Art::Klein, Steuerfarbe);
    steuerleitung(p, { { dekoder.right() + 1.0, steuerY + 0.5 }, { qreal(breite), steuerY + 0.5 } },
        { (dekoder.right() + breite) / 2.0, steuerY + 0.5 });
    t.schreibe(QRect(dekoder.right() + 2, steuerY - 18, breite - dekoder.right() - 4, 14),
        Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Steuersignale"), Art::Klein,
        Steuerfarbe);
    return t.speichere(ordner, l::SteuerwerkDatei);
}

bool zeichneSpeicherwerk(const QString& ordner)
{
    Tafel t(l::GrossesPanel, QStringLiteral("Speicherwerk"));
    QPainter& p = t.p;
    const QRect dr = t.feld(selbstGross(l::Datenregister));
    const QRect speicher = t.feld(festeGroesse(l::Speicher));
    const QRect ar = t.feld(selbstGross(l::Adressregister));
    t.ueber(dr, QStringLiteral("Datenregister"));
    t.schreibe(QRect(ar.right() + 8, ar.top(), 100, ar.height()), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Adressregister"));
    t.schreibe(QRect(speicher.left(), speicher.bottom() + 5, speicher.width(), 16),
        Qt::AlignRight | Qt::AlignTop, QStringLiteral("Speicher"), Art::Fett);

    // Address register -> memory: which cell is read or written.
    const qreal adressX
        = (std::max(ar.left(), speicher.left()) + std::min(ar.right(), speicher.right())) / 2 + 0.5;
    datenpfad(p, { { adressX, ar.top() - 4.0 }, { adressX, speicher.bottom() + 4.0 } });
    t.schreibe(QRect(int(adressX) + 6, speicher.bottom() + 5, 60, 16), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("Adresse"), Art::Klein);

    // Memory <-> data register: the cell's content, both ways.
    const qreal datenX = speicher.right() + 22.5;
    const qreal zellY = speicher.top() + 40.5;
    datenpfad(p,
        { { dr.right() + 4.0, dr.center().y() + 0.5 }, { datenX, dr.center().y() + 0.5 },
            { datenX, zellY }, { speicher.right() + 4.0, zellY } },
        true);
    t.schreibe(QRect(dr.right() + 4, dr.center().y() - 16, int(datenX) - dr.right() + 12, 14),
        Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Daten"), Art::Klein);

    // From and to the control unit on the left: the fetched instruction leaves, the address of the
    // next instruction and the control signals come in.
    const int befehlY = befehlsleitungY();
    datenpfad(p, { { dr.left() - 4.0, befehlY + 0.5 }, { 0, befehlY + 0.5 } });
    const int adresseY = adressleitungY();
    datenpfad(p, { { 0, adresseY + 0.5 }, { ar.left() - 4.0, adresseY + 0.5 } });
    const int steuerY = steuerRechtsY();
    steuerleitung(p, { { 0, steuerY + 0.5 }, { speicher.left() - 4.0, steuerY + 0.5 } },
        { speicher.left() / 2.0 - 6, steuerY + 0.5 });
    t.schreibe(QRect(0, steuerY + 6, speicher.left() - 6, 28), Qt::AlignHCenter | Qt::AlignTop,
        QStringLiteral("Lesen/\nSchreiben"), Art::Fein, Steuerfarbe);
    return t.speichere(ordner, l::SpeicherwerkDatei);
}

// A small keyboard: a rounded body with three rows of keys.
void tastatur(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Linie, 1.2));
    p.setBrush(Blockgrund);
    p.drawRoundedRect(r, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Linie);
    const int spalten = 6;
    const qreal taste = (r.width() - 4) / spalten;
    for (int zeile = 0; zeile < 3; ++zeile) {
        const qreal y = r.top() + 2.5 + zeile * (r.height() - 4) / 3;
        for (int s = 0; s < spalten - (zeile == 2 ? 2 : 0); ++s) {
            const qreal x = r.left() + 2.5 + s * taste + (zeile == 2 ? taste : 0);
            p.drawRect(QRectF(x, y, taste - 1.5, (r.height() - 4) / 3 - 1.5));
        }
    }
}

// A small screen: a framed display on a stand.
void bildschirm(QPainter& p, const QRectF& r)
{
    const QRectF schirm(r.left(), r.top(), r.width(), r.height() - 5);
    p.setPen(QPen(Linie, 1.2));
    p.setBrush(Blockgrund);
    p.drawRoundedRect(schirm, 2, 2);
    p.setBrush(Feldgrund);
    p.drawRect(schirm.adjusted(3, 3, -3, -3));
    p.drawLine(QPointF(r.center().x(), schirm.bottom()), QPointF(r.center().x(), r.bottom() - 1));
    p.drawLine(QPointF(r.center().x() - 6, r.bottom() - 0.5),
        QPointF(r.center().x() + 6, r.bottom() - 0.5));
}

bool zeichneIoWerk(const QString& ordner)
{
    Tafel t(l::IoPanel, QStringLiteral("Ein-Ausgabewerk"));
    QPainter& p = t.p;
    const QRect er = t.feld(festeGroesse(l::Eingabe));
    const QRect aus = t.feld(festeGroesse(l::Ausgabe));
    t.ueber(er, QStringLiteral("ER (Eingabe)"));
    t.ueber(aus, QStringLiteral("Ausgaberegister"));

    // Typed values come in from the keyboard at the left, results go out to the screen at the
    // right.
    const qreal unten = l::IoPanel.hoehe - 12;
    const QRectF taste(5.5, unten - 18, 30, 16);
    const QRectF schirm(l::IoPanel.breite - 35.5, unten - 20, 28, 24);
    tastatur(p, taste);
    bildschirm(p, schirm);
    const qreal einX = er.left() + 20.5;
    const qreal ausX = aus.right() - 20.5;
    datenpfad(p,
        { { taste.right() + 2, taste.center().y() }, { einX, taste.center().y() },
            { einX, er.bottom() + 4.0 } });
    datenpfad(p,
        { { ausX, aus.bottom() + 4.0 }, { ausX, schirm.center().y() - 2 },
            { schirm.left() - 2, schirm.center().y() - 2 } });
    t.schreibe(QRect(int(einX) + 8, int(taste.top()), 80, int(taste.height())),
        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tastatur"), Art::Klein);
    t.schreibe(QRect(int(ausX) - 88, int(taste.top()), 80, int(taste.height())),
        Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Bildschirm"), Art::Klein);
    return t.speichere(ordner, l::IoWerkDatei);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication anwendung(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: zeichne_bilder ZIELORDNER\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    bool gut = zeichneSteuerwerk(ordner);
    gut = zeichneSpeicherwerk(ordner) && gut;
    gut = zeichneRechenwerk(ordner) && gut;
    gut = zeichneIoWerk(ordner) && gut;
    return gut ? 0 : 1;
}
