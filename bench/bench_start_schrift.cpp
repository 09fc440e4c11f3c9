// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the simulator's start-up: the bare window of bench_start_leer with one line in
// each of the four font faces the simulator's window shows, and nothing else: "Arial" at 12
// pixels (buttons and labels), "MS Sans Serif" with its stand-in "Liberation Sans" at 12 pixels
// (the decode display), and "Courier New" bold at the register fields' and the operation
// display's sizes. None of the four families is installed under its name, so each is looked up
// and substituted, as in the simulator. What edition 2.0 needs beyond this window is what its
// panels, pictures, menu bar and machine cost.

#include "bench/Startmessung.h"
#include "units/Lage.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    const long long start = startmessung::startzeit(argc, argv);
    messhilfe::stilleBekannteMeldungen();
    QApplication anwendung(argc, argv);
    QWidget fenster;
    fenster.setFixedSize(779, 497);

    QFont arial(QStringLiteral("Arial"));
    arial.setStyleHint(QFont::SansSerif);
    arial.setPixelSize(12);
    fenster.setFont(arial);
    QFont dekodierung;
    dekodierung.setFamilies({ QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans") });
    dekodierung.setStyleHint(QFont::SansSerif);
    dekodierung.setPixelSize(12);
    QFont feld(QStringLiteral("Courier New"), uxa::lage::FeldPunkte, QFont::Bold);
    feld.setStyleHint(QFont::TypeWriter);
    QFont operation(QStringLiteral("Courier New"), uxa::lage::OperationPunkte, QFont::Bold);
    operation.setStyleHint(QFont::TypeWriter);

    const QFont* schriften[] = { nullptr, &dekodierung, &feld, &operation };
    int y = 24;
    for (const QFont* schrift : schriften) {
        auto* zeile = new QLabel(QStringLiteral("Modellrechner 012 LDA_ 5"), &fenster);
        if (schrift)
            zeile->setFont(*schrift);
        zeile->move(24, y);
        zeile->adjustSize();
        y += 40;
    }
    startmessung::Malwaechter waechter(&fenster, start);
    fenster.show();
    return QApplication::exec();
}
