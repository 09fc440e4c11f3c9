// SPDX-License-Identifier: GPL-3.0-or-later
// The clock of editions 1.1 and 2.0: the speed bar selects 0 to 5 phase steps per second, and each
// tick of the timer runs one step, exactly as a press of the step button.

#include "units/Fehler.h"
#include "window/FrmMain.h"

#include <QScrollBar>
#include <QTimer>

namespace uxa {

void TFrmMain::SbTaktChange()
{
    if (SbTakt->value() == 0) {
        schalteTakt(false);
        return;
    }
    starteTaktNachPosition();
}

void TFrmMain::starteTaktNachPosition()
{
    const int position = SbTakt->value();
    if (position <= 0)
        return;
    schalteTakt(true);
    setzeTaktIntervall(1000 / position);
}

void TFrmMain::pausiereTakt()
{
    if (TiTakt)
        schalteTakt(false);
}

void TFrmMain::setzeTaktFort()
{
    if (SbTakt)
        starteTaktNachPosition();
}

void TFrmMain::TiTaktTimer()
{
    // No step inside another step, and none while an error report is open: a tick that falls due
    // then is dropped, so reports never stack, and the clock goes on after the report is closed.
    if (m_berichtOffen || m_schrittLaeuft)
        return;
    geschuetzt([this] { BtZyklusClick(); });
}

void TFrmMain::schalteTakt(bool an)
{
    if (an == TiTakt->isActive())
        return;
    if (!an) {
        TiTakt->stop();
        return;
    }
    starteTakt();
}

void TFrmMain::setzeTaktIntervall(int millisekunden)
{
    // Only a real change may touch the timer: a running timer starts counting afresh with its new
    // interval, by a start of its own, so that every restart of the count is a start.
    if (millisekunden == TiTakt->interval())
        return;
    if (!TiTakt->isActive()) {
        TiTakt->setInterval(millisekunden);
        return;
    }
    TiTakt->stop();
    TiTakt->setInterval(millisekunden);
    starteTakt();
}

void TFrmMain::starteTakt()
{
    TiTakt->start();
    if (!TiTakt->isActive())
        throw Fensterfehler(QStringLiteral("Nicht genügend Timer verfügbar"));
}

} // namespace uxa
