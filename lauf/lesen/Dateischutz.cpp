// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/lesen/Dateischutz.h"

#include "lauf/material/Aufzeichnung.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace uxa::lauf {

namespace {

std::filesystem::path pfad(const QDir& start, const QString& name)
{
    return std::filesystem::path(QFile::encodeName(start.absoluteFilePath(name)).toStdString());
}

// Whether two names lead to the same file: the same device and the same file on it, after every
// link is followed (std::filesystem::equivalent). A name that leads nowhere is no file yet, and so
// the same as none.
bool dieselbe(const QDir& start, const QString& a, const QString& b)
{
    std::error_code fehler;
    const bool gleich = std::filesystem::equivalent(pfad(start, a), pfad(start, b), fehler);
    return !fehler && gleich;
}

} // namespace

std::optional<QString> Ueberschneidung(const QList<Quelle>& quellen, const QList<Ziel>& ziele,
    const std::optional<QString>& bilder, const QDir& start)
{
    for (qsizetype i = 0; i < ziele.size(); ++i) {
        const Ziel& ziel = ziele[i];
        for (const Quelle& q : quellen) {
            if (q.name != u"-" && dieselbe(start, ziel.name, q.name))
                return QStringLiteral("%1 „%2“ würde %3 „%4“ überschreiben (dieselbe Datei); "
                                      "es lief nichts, und nichts wurde geschrieben")
                    .arg(ziel.option, ziel.name, q.rolle, q.name);
        }
        for (qsizetype j = 0; j < i; ++j) {
            // The same spelling names the same file even before it exists.
            if (ziele[j].name == ziel.name || dieselbe(start, ziele[j].name, ziel.name))
                return QStringLiteral("%1 und %2 nennen dieselbe Datei „%3“")
                    .arg(ziele[j].option, ziel.option, ziel.name);
        }
    }
    if (bilder) {
        // The pictures take names of their own in their folder and clear out an earlier run's.
        for (const Quelle& q : quellen) {
            if (q.name == u"-" || !IstBildname(QFileInfo(q.name).fileName()))
                continue;
            const QString ordner = QFileInfo(start.absoluteFilePath(q.name)).absolutePath();
            if (dieselbe(start, *bilder, ordner))
                return QStringLiteral("--bilder „%1“ würde %2 „%3“ überschreiben (ein Name der "
                                      "Bilder); nichts wurde geschrieben")
                    .arg(*bilder, q.rolle, q.name);
        }
    }
    return std::nullopt;
}

} // namespace uxa::lauf
