// SPDX-License-Identifier: GPL-3.0-or-later
// A second floor for the start-up measurement: the bare window of bench_start_leer with one line
// of text on it (a label). It pays what every window with text pays once per process: the font
// configuration is read, the font list built and one font loaded and shaped. The difference
// between this floor and the bare window is the part of the simulator's start-up that no choice of
// its own can avoid.

#include "bench/Startmessung.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    const long long start = startmessung::startzeit(argc, argv);
    messhilfe::stilleBekannteMeldungen();
    QApplication anwendung(argc, argv);
    QWidget fenster;
    fenster.setFixedSize(779, 497);
    auto* zeile = new QLabel(QStringLiteral("Modellrechner"), &fenster);
    zeile->move(24, 400);
    startmessung::Malwaechter waechter(&fenster, start);
    fenster.show();
    return QApplication::exec();
}
