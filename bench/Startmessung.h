// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The end of a start-up measurement, shared by the start programs: as soon as the window has been
// painted for the first time, the program prints how long ago the driver started it, the
// processor time it has used, and its peak resident memory, and quits.
//
// The driver passes its CLOCK_MONOTONIC time just before it started the process as the one
// argument (nanoseconds); that clock is the same in every process, so the difference covers
// loading the program and its libraries too. The output is one line: elapsed nanoseconds,
// processor nanoseconds, VmHWM in kB.

#include "bench/Prozess.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <utility>

namespace startmessung {

inline long long jetztNs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The driver's start time from the command line; without one, the time the program reached main.
inline long long startzeit(int argc, char** argv)
{
    if (argc > 1)
        return std::strtoll(argv[1], nullptr, 10);
    return jetztNs();
}

// Watches every paint event of the application. The first one that reaches the window or one of
// its children starts the window's first frame; a zero-time timer then runs right after that
// frame is complete, takes the figures and quits.
class Malwaechter : public QObject {
public:
    // The window is the given one.
    Malwaechter(QWidget* fenster, long long startNs)
        : Malwaechter(
            [fenster](QWidget* w) { return w == fenster || fenster->isAncestorOf(w); }, startNs)
    { }

    // The window is the one whose widgets `imFenster` accepts (for a program that builds its
    // window itself; the watcher is then made as soon as the application exists, as its child).
    Malwaechter(
        std::function<bool(QWidget*)> imFenster, long long startNs, QObject* eltern = nullptr)
        : QObject(eltern)
        , m_imFenster(std::move(imFenster))
        , m_startNs(startNs)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* ziel, QEvent* ereignis) override
    {
        if (!m_gemalt && ereignis->type() == QEvent::Paint && ziel->isWidgetType()
            && m_imFenster(static_cast<QWidget*>(ziel))) {
            m_gemalt = true;
            QTimer::singleShot(0, this, [this] { fertig(); });
        }
        return false;
    }

private:
    void fertig()
    {
        const long long dauer = jetztNs() - m_startNs;
        std::printf(
            "%lld %lld %ld\n", dauer, messhilfe::prozessorzeitNs(), messhilfe::statusKB("VmHWM"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    std::function<bool(QWidget*)> m_imFenster;
    long long m_startNs;
    bool m_gemalt = false;
};

} // namespace startmessung
