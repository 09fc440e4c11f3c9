// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// ZIP archives for the tests, written in memory with libarchive, as a student's computer writes
// them: deflated entries with a name, a time and the bytes, an archive inside an archive as an
// entry's bytes.

#include <QByteArray>
#include <QList>
#include <QString>

#include <archive.h>
#include <archive_entry.h>

#include <ctime>

namespace zipdatei {

struct Eintrag {
    QString name;
    QByteArray inhalt;
    std::time_t geaendert = 1700000000; // November 2023
};

inline la_ssize_t anhaengen(archive*, void* ziel, const void* puffer, std::size_t n)
{
    static_cast<QByteArray*>(ziel)->append(static_cast<const char*>(puffer), qsizetype(n));
    return la_ssize_t(n);
}

// The archive's bytes; empty when libarchive refused something.
inline QByteArray Zip(const QList<Eintrag>& eintraege)
{
    QByteArray bytes;
    archive* a = archive_write_new();
    bool gut = archive_write_set_format_zip(a) == ARCHIVE_OK
        && archive_write_set_bytes_in_last_block(a, 1) == ARCHIVE_OK
        && archive_write_open(a, &bytes, nullptr, anhaengen, nullptr) == ARCHIVE_OK;
    for (const Eintrag& e : eintraege) {
        if (!gut)
            break;
        archive_entry* eintrag = archive_entry_new();
        const QByteArray name = e.name.toUtf8();
        archive_entry_set_pathname_utf8(eintrag, name.constData());
        archive_entry_set_filetype(eintrag, AE_IFREG);
        archive_entry_set_perm(eintrag, 0644);
        archive_entry_set_size(eintrag, e.inhalt.size());
        archive_entry_set_mtime(eintrag, e.geaendert, 0);
        gut = archive_write_header(a, eintrag) == ARCHIVE_OK
            && archive_write_data(a, e.inhalt.constData(), std::size_t(e.inhalt.size()))
                == e.inhalt.size();
        archive_entry_free(eintrag);
    }
    gut = archive_write_close(a) == ARCHIVE_OK && gut;
    archive_write_free(a);
    return gut ? bytes : QByteArray();
}

} // namespace zipdatei
