// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>

namespace uxa {

// Works in another folder while it lives: the working directory becomes the given folder, and the
// one before comes back when it goes. The programs read their pictures from the working
// directory; the runner works in the pictures' folder, and tests in folders of their own.
class ImOrdner {
public:
    // A folder that cannot be entered leaves the working directory as it was (gewechselt() is
    // false); whoever then looks for the pictures reports them missing.
    explicit ImOrdner(const QString& ordner)
        : m_vorher(QDir::currentPath())
        , m_gewechselt(QDir::setCurrent(ordner))
    { }
    ~ImOrdner() { QDir::setCurrent(m_vorher); }
    ImOrdner(const ImOrdner&) = delete;
    ImOrdner& operator=(const ImOrdner&) = delete;

    bool gewechselt() const { return m_gewechselt; }
    // The folder that was the working directory before.
    const QString& vorher() const { return m_vorher; }

private:
    QString m_vorher;
    bool m_gewechselt;
};

} // namespace uxa
