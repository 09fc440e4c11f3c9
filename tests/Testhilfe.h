#pragma once

// Helpers shared by the test programs: building a window of an edition, stepping it, and driving
// the real modal dialogs (the input dialog, the error report) from the test.

#include "window/Edition.h"
#include "window/FrmMain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace testhilfe {

// Runs `antwort` on the next modal dialog as soon as it is open (polling from a timer, since the
// dialog's own event loop is what runs the timer). Gives up after a few seconds, so a dialog that
// never opens fails the test instead of hanging it.
inline void beiDialog(std::function<void(QWidget*)> antwort, int wartezeitMs = 5000)
{
    auto* uhr = new QTimer;
    auto* seit = new QElapsedTimer;
    seit->start();
    uhr->setInterval(10);
    QObject::connect(uhr, &QTimer::timeout, [uhr, seit, antwort, wartezeitMs] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible()) {
            uhr->stop();
            uhr->deleteLater();
            delete seit;
            antwort(dialog);
        } else if (seit->elapsed() > wartezeitMs) {
            uhr->stop();
            uhr->deleteLater();
            delete seit;
        }
    });
    uhr->start();
}

// Answers the input dialog of "READ" with a text and "OK", or with "Abbrechen" when abbrechen.
inline void beantworteEingabe(const QString& text, bool abbrechen = false)
{
    beiDialog([text, abbrechen](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        if (!dialog) {
            w->close();
            return;
        }
        if (abbrechen) {
            dialog->reject();
            return;
        }
        dialog->setTextValue(text);
        dialog->accept();
    });
}

// What an error report showed.
struct Bericht {
    bool gesehen = false;
    QString titel;
    QString text;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    int knoepfe = 0;
};

// Records the next error report and closes it with its "OK" button.
inline std::shared_ptr<Bericht> erwarteBericht()
{
    auto bericht = std::make_shared<Bericht>();
    beiDialog([bericht](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            w->close();
            return;
        }
        bericht->gesehen = true;
        bericht->titel = box->windowTitle();
        bericht->text = box->text();
        bericht->symbol = box->icon();
        bericht->knoepfe = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    return bericht;
}

// A window of the edition, built from the pictures in the working directory.
inline std::unique_ptr<uxa::TFrmMain> neuesFenster(const uxa::Edition& edition)
{
    return std::make_unique<uxa::TFrmMain>(edition);
}

} // namespace testhilfe
