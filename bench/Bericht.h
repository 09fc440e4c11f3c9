// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the Google Benchmark programs report: Google Benchmark's table, in colour only on a
// terminal so that a log file stays plain text, and a count of the runs whose own checks failed,
// which ends the program with status 1.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <vector>

namespace messhilfe {

class Bericht : public benchmark::ConsoleReporter {
public:
    Bericht()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    { }

    void ReportRuns(const std::vector<Run>& laeufe) override
    {
        ConsoleReporter::ReportRuns(laeufe);
        for (const Run& lauf : laeufe)
            fehlgeschlagen += lauf.error_occurred;
    }

    // The exit status: 1, with a line on standard error, when a run's own check failed.
    int status(const char* programm) const
    {
        if (fehlgeschlagen == 0)
            return 0;
        std::fprintf(stderr, "%s: %d Messung(en) gescheitert\n", programm, fehlgeschlagen);
        return 1;
    }

    int fehlgeschlagen = 0; // runs whose own checks failed
};

} // namespace messhilfe
