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
    QMessageBox box(QMessageBox::Critical, AnwendungsTitel(), MitPunkt(meldung), QMessageBox::Ok,
                    fenster);
    box.setObjectName(QStringLiteral("Fehlerbericht"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace uxa
