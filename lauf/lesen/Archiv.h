// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A ZIP archive in a class's download: a student who zipped the folder of their work, or a zip
// inside a zip. Its entries are read into memory with libarchive, never unpacked onto the disk, so
// that an entry's name ("../../x.txt", "/etc/x.txt") is only ever a name. Limits on the number of
// entries, the bytes unpacked and the nesting keep an archive built to explode (a "zip bomb")
// from filling the memory or the time of a check: what lies beyond a limit is named, not read.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace uxa::lauf {

struct Archivgrenzen {
    qsizetype eintraege = 2000; // entries in all, those of nested archives included
    std::int64_t bytes = std::int64_t(256) * 1024 * 1024; // bytes unpacked in all
    int tiefe = 4; // an archive in an archive is depth 2
};

// One file in an archive.
struct Archiveintrag {
    QString name; // the archive's name as shown, "/", the entry's path (nested ones likewise)
    // Its path's components inside the archive (a nested archive's name, then the paths in it).
    QStringList teile;
    // A hand-in (its name ends in ".txt") or an HTML page, which may be the platform's online
    // text: its bytes, or why they could not be read.
    std::optional<QByteArray> inhalt;
    std::optional<QString> fehler;
    // Anything else: what it is ("PDF", "macOS-Zusatzdatei"), and it is not checked.
    QString uebersprungen;
    bool unerreicht = false; // it may be a hand-in, but could not be read as one
    QDateTime geaendert;
};

struct Archivinhalt {
    QList<Archiveintrag> eintraege; // in the archive's order, nested archives' entries in place
    // The archive could not be read on (damaged, or a limit reached): why, in German, without the
    // archive's name. What was read before stays in `eintraege`.
    std::optional<QString> fehler;
};

// Reads the ZIP archive at `pfad`, shown as `name`.
Archivinhalt LeseArchiv(
    const QString& pfad, const QString& name, const Archivgrenzen& grenzen = {});
// The same for an archive's bytes in memory.
Archivinhalt LeseArchiv(
    const QByteArray& bytes, const QString& name, const Archivgrenzen& grenzen = {});

} // namespace uxa::lauf
