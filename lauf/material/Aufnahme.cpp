// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/material/Aufnahme.h"

#include "window/Fehlerbericht.h"
#include "window/FrmMain.h"

#include <QMessageBox>
#include <QPainter>

namespace uxa::lauf {

namespace {

// 96 dots per inch in the unit PNG stores.
constexpr int PunkteJeMeter = 3780;

// The program of each edition, whose file name makes the report's title.
QString programmDatei(const QString& ausgabe)
{
    if (ausgabe == u"1.0")
        return QStringLiteral("pUXA1");
    if (ausgabe == u"1.1")
        return QStringLiteral("pUxa11");
    return QStringLiteral("pUxa2");
}

} // namespace

QImage Fensterbild(const TFrmMain& fenster)
{
    // grab() renders the widgets into a picture and changes nothing of the window.
    QImage bild
        = const_cast<TFrmMain&>(fenster).grab().toImage().convertToFormat(QImage::Format_RGB32);
    bild.setDotsPerMeterX(PunkteJeMeter);
    bild.setDotsPerMeterY(PunkteJeMeter);
    return bild;
}

QImage Berichtsbild(const QString& meldung, const QString& ausgabe)
{
    QMessageBox box(QMessageBox::Critical, AnwendungsTitel(programmDatei(ausgabe)),
        BerichtsText(meldung), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setAttribute(Qt::WA_DontShowOnScreen);
    box.show();
    QImage bild = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    box.hide();
    bild.setDotsPerMeterX(PunkteJeMeter);
    bild.setDotsPerMeterY(PunkteJeMeter);
    return bild;
}

QImage MitBericht(const QImage& fensterbild, const QString& meldung, const QString& ausgabe)
{
    const QImage boxBild = Berichtsbild(meldung, ausgabe);

    QImage bild = fensterbild.convertToFormat(QImage::Format_RGB32);
    QPainter maler(&bild);
    const QPoint ort((bild.width() - boxBild.width()) / 2, (bild.height() - boxBild.height()) / 2);
    maler.drawImage(ort, boxBild);
    // The box has a frame on screen; here a thin line sets it off from the window.
    maler.setPen(QColor(0x40, 0x40, 0x40));
    maler.drawRect(QRect(ort, boxBild.size()).adjusted(-1, -1, 0, 0));
    maler.end();
    return bild;
}

} // namespace uxa::lauf
