// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The check as a JUnit XML report, the format that GitLab's test reports, Jenkins, Artemis and
// other platforms read: one test suite per hand-in, named after its file, one test case per case
// of the key, named by its line in the key. A wrong output is a failure whose message holds the
// expected and the actual outputs; every other verdict is a failure with its word; a file that
// could not be read is an error. The outputs go to the test case's system-out.

#include "lauf/pruefung/Urteil.h"

#include <QByteArray>

namespace uxa::lauf {

QByteArray JunitXml(const Pruefung& pruefung);

} // namespace uxa::lauf
