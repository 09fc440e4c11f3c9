// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the README's picture of the window: edition 2.0 in the middle of a run of its initial
// program. It presses Start, answers the input dialog with 7 and steps on until the first call of
// the subroutine has added 1 and the next instruction ("017 STO_ 10") is decoded, then saves the
// window as PNG. Run it in the folder of the pictures (scripts/screenshot.sh does so under Xvfb).
// Usage: bildschirmfoto <file.png>

#include "cycle/Edition.h"
#include "window/FrmMain.h"
#include "window/Programm.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// READ, STO_ 10, JSR_ 15, LDA# 1, ADD_ 10 (three phases each), then fetch and decode of STO_ 10.
constexpr int Schritte = 5 * 3 + 2;

} // namespace

int main(int argc, char** argv)
{
    QApplication anwendung(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: bildschirmfoto <Datei.png>\n");
        return 2;
    }
    uxa::RichteAnwendungEin(anwendung);

    uxa::TFrmMain fenster(uxa::Edition::V20());
    if (!fenster.bereit())
        return 1;
    fenster.show();
    QApplication::processEvents();

    // The input dialog gets 7; an error report (there should be none) ends the picture taking.
    bool fehler = false;
    QTimer antwort;
    antwort.setInterval(20);
    QObject::connect(&antwort, &QTimer::timeout, [&fehler] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (auto* eingabe = qobject_cast<QInputDialog*>(dialog)) {
            eingabe->setTextValue(QStringLiteral("7"));
            eingabe->accept();
        } else if (auto* bericht = qobject_cast<QMessageBox*>(dialog)) {
            std::fprintf(stderr, "Fehlerbericht: %s\n", qPrintable(bericht->text()));
            fehler = true;
            bericht->accept();
        }
    });
    antwort.start();

    fenster.BtModus->click();
    for (int i = 0; i < Schritte; ++i) {
        fenster.BtZyklus->click();
        QApplication::processEvents();
    }
    if (fehler)
        return 1;

    const QString datei = QString::fromLocal8Bit(argv[1]);
    if (!fenster.grab().save(datei, "PNG")) {
        std::fprintf(stderr, "%s kann nicht geschrieben werden\n", argv[1]);
        return 1;
    }
    return 0;
}
