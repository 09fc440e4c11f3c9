// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Fehlerbericht.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace uxa {

QString MitPunkt(const QString& meldung)
{
    if (!meldung.isEmpty() && meldung.back() > QChar(u'.'))
        return meldung + QLatin1Char('.');
    return meldung;
}

QString BerichtsText(const QString& meldung)
{
    const QString text = MitPunkt(meldung);
    if (text.size() <= BerichtsLaenge)
        return text;
    // Laying out a text of this length takes the box seconds, and all but a line of it would be
    // cut off anyway. Neither end may keep half of a character outside the BMP.
    qsizetype vorn = BerichtsLaenge / 2;
    if (text[vorn - 1].isHighSurrogate())
        --vorn;
    qsizetype hinten = text.size() - BerichtsLaenge / 2;
    if (text[hinten].isLowSurrogate())
        ++hinten;
    return text.left(vorn) + QChar(0x2026) + text.mid(hinten);
}

QString AnwendungsTitel(const QString& programmDatei)
{
    QString name = QFileInfo(programmDatei).fileName();
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    if (punkt >= 0)
        name.truncate(punkt);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString AnwendungsTitel()
{
    return AnwendungsTitel(QCoreApplication::applicationFilePath());
}

void ZeigeFehlerbericht(QWidget* fenster, const QString& meldung)
{
    QMessageBox box(
        QMessageBox::Critical, AnwendungsTitel(), BerichtsText(meldung), QMessageBox::Ok, fenster);
    box.setObjectName(QStringLiteral("Fehlerbericht"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace uxa
