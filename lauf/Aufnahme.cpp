// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Aufnahme.h"

#include "lauf/Lauf.h"
#include "units/mIoWerk1.h"
#include "units/mRechenwerk1.h"
#include "units/mSpeicherwerk1.h"
#include "units/mSteuerwerk1.h"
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

QList<Feldstand> Registerstand(const TFrmMain& fenster)
{
    const QWidget* felder[] = { fenster.Steuerwerk->EdBefehlszaehler,
        fenster.Steuerwerk->EdBefehlsregister, fenster.Speicherwerk->EdAdressregister,
        fenster.Speicherwerk->EdDatenregister, fenster.Rechenwerk->EdOperand,
        fenster.Rechenwerk->EdAkku, fenster.Rechenwerk->EdOperation, fenster.Rechenwerk->EdZFlag,
        fenster.Rechenwerk->EdNFlag, fenster.IoWerk->EdEingabe, fenster.IoWerk->EdAusgabe };
    QList<Feldstand> stand;
    for (std::size_t i = 0; i < Registerzahl; ++i) {
        const auto* feld = static_cast<const QLineEdit*>(felder[i]);
        stand << Feldstand { Registernamen()[i], feld->text(),
            QRect(feld->mapTo(&fenster, QPoint(0, 0)), feld->size()) };
    }
    return stand;
}

QImage MitBericht(const QImage& fensterbild, const QString& meldung, const QString& ausgabe)
{
    QMessageBox box(QMessageBox::Critical, AnwendungsTitel(programmDatei(ausgabe)),
        BerichtsText(meldung), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setAttribute(Qt::WA_DontShowOnScreen);
    box.show();
    const QImage boxBild = box.grab().toImage();
    box.hide();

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
