// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Selbstauskunft.h"

#include "window/FrmMain.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace uxa {

namespace {

void zeile(const QString& name, const QString& wert)
{
    const QByteArray text = (name + QStringLiteral(": ") + wert + QLatin1Char('\n')).toUtf8();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fflush(stdout);
}

QString jaNein(bool wert)
{
    return wert ? QStringLiteral("ja") : QStringLiteral("nein");
}

// One look at the application: answers an open error report, or describes and closes the main
// window once it is on screen. Returns whether there is nothing left to do.
bool schaue()
{
    if (auto* bericht = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        zeile(QStringLiteral("Berichtstitel"), bericht->windowTitle());
        zeile(QStringLiteral("Bericht"), bericht->text());
        if (QAbstractButton* ok = bericht->button(QMessageBox::Ok))
            ok->click();
        return false;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* fenster = qobject_cast<TFrmMain*>(w);
        if (!fenster || !fenster->isVisible())
            continue;
        zeile(QStringLiteral("Titel"), fenster->windowTitle());
        zeile(QStringLiteral("Ausgabe"), fenster->edition().version);
        zeile(QStringLiteral("Schrittknopf"), fenster->BtZyklus->text());
        zeile(QStringLiteral("Takt"), jaNein(fenster->SbTakt && fenster->TiTakt));
        zeile(QStringLiteral("Menü"), jaNein(fenster->MainMenu1 != nullptr));
        // The entry of an edit field's context menu, as the installed translation names it.
        zeile(QStringLiteral("Qt-Text"), QLineEdit::tr("&Undo"));
        zeile(QStringLiteral("Symbol"), jaNein(!QApplication::windowIcon().isNull()));
        zeile(QStringLiteral("Arbeitsordner"), QDir::currentPath());
        fenster->close();
        return true;
    }
    return false;
}

} // namespace

void RichteSelbstauskunftEin(QApplication& anwendung)
{
    if (!qEnvironmentVariableIsSet(SelbstauskunftVariable))
        return;
    // Runs in every event loop, the error report's own included, until the window is described.
    auto* blick = new QTimer(&anwendung);
    blick->setInterval(20);
    QObject::connect(blick, &QTimer::timeout, blick, [blick] {
        if (schaue())
            blick->stop();
    });
    blick->start();
}

} // namespace uxa
