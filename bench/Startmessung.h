#pragma once

// The end of a start-up measurement, shared by the start programs: as soon as the window has been
// painted for the first time, the program prints how long ago the driver started it, the
// processor time it has used, and its peak resident memory, and quits.
//
// The driver passes its CLOCK_MONOTONIC time just before it started the process as the one
// argument (nanoseconds); that clock is the same in every process, so the difference covers
// loading the program and its libraries too. The output is one line: elapsed nanoseconds,
// processor nanoseconds, VmHWM in kB.

#include "Prozess.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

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
    Malwaechter(QWidget* fenster, long long startNs)
        : m_fenster(fenster)
        , m_startNs(startNs)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* ziel, QEvent* ereignis) override
    {
        if (!m_gemalt && ereignis->type() == QEvent::Paint && ziel->isWidgetType()) {
            auto* w = static_cast<QWidget*>(ziel);
            if (w == m_fenster || m_fenster->isAncestorOf(w)) {
                m_gemalt = true;
                QTimer::singleShot(0, this, [this] { fertig(); });
            }
        }
        return false;
    }

private:
    void fertig()
    {
        const long long dauer = jetztNs() - m_startNs;
        std::printf("%lld %lld %ld\n", dauer, messhilfe::prozessorzeitNs(),
                    messhilfe::statusKB("VmHWM"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    QWidget* m_fenster;
    long long m_startNs;
    bool m_gemalt = false;
};

} // namespace startmessung
