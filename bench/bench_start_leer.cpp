// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the start-up measurement: a bare Qt Widgets window with the client size of
// edition 2.0 (779 x 497) and no children, up to its first complete frame. Started by
// bench_start, once per round, in turn with bench_start_uxa.

#include "bench/Startmessung.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    const long long start = startmessung::startzeit(argc, argv);
    messhilfe::stilleBekannteMeldungen();
    QApplication anwendung(argc, argv);
    QWidget fenster;
    fenster.setFixedSize(779, 497);
    startmessung::Malwaechter waechter(&fenster, start);
    fenster.show();
    return QApplication::exec();
}
