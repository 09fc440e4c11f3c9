// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Fehlerbericht.h"

#include "maschine/Maschine.h"
#include "units/Textbruecke.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace uxa {

QString MitPunkt(const QString& meldung)
{
    // The rule itself lives in the machine's code, which has its own text type; this only converts
    // there and back.
    return AlsQString(maschine::MitPunkt(Sicht(meldung)));
}

QString BerichtsText(const QString& meldung)
{
    return AlsQString(maschine::BerichtsText(Sicht(meldung)));
}

QString AnwendungsTitel(const QString& programmDatei)
{
    QString name = QFileInfo(programmDatei).fileName();
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    // The cut is at the first dot, so "pUxa2.1.exe" becomes "pUxa2"; a name without a dot stays
    // whole.
    if (punkt >= 0)
        name.truncate(punkt);
    // A name that begins with a dot, such as ".uxa", has been cut to nothing by now.
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString AnwendungsTitel()
{
    return AnwendungsTitel(QCoreApplication::applicationFilePath());
}

void ZeigeFehlerbericht(QWidget* fenster, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, AnwendungsTitel(), text, QMessageBox::Ok, fenster);
    box.setObjectName(QStringLiteral("Fehlerbericht"));
    box.setWindowModality(Qt::ApplicationModal);
    // Messages can carry file names or typed text; as plain text, a "<b>" in them is shown
    // literally.
    box.setTextFormat(Qt::PlainText);
    // Runs its own event loop until the box closes, so timers keep firing meanwhile.
    box.exec();
}

} // namespace uxa
