// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// ZIP archives for the tests, written in memory with libarchive, as a student's computer writes
// them: deflated entries with a name, a time and the bytes, an archive inside an archive as an
// entry's bytes.

#include <QByteArray>
#include <QList>
#include <QPair>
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

// The same archive with every entry's name given as the bytes a tool stored, and bit 11 of
// every entry's flags (its name is UTF-8) set or cleared as `utf8Marke` says, in the local
// header and in the central directory alike: as an old Windows tool (no flag, code page 437 or
// UTF-8 bytes) or Moodle (the flag) writes them. Empty when libarchive refused something.
inline QByteArray ZipMitNamen(const QList<QPair<QByteArray, QByteArray>>& eintraege, bool utf8Marke)
{
    QByteArray bytes;
    archive* a = archive_write_new();
    bool gut = archive_write_set_format_zip(a) == ARCHIVE_OK
        && archive_write_set_bytes_in_last_block(a, 1) == ARCHIVE_OK
        && archive_write_open(a, &bytes, nullptr, anhaengen, nullptr) == ARCHIVE_OK;
    for (const auto& [name, inhalt] : eintraege) {
        if (!gut)
            break;
        archive_entry* eintrag = archive_entry_new();
        archive_entry_copy_pathname(eintrag, name.constData());
        archive_entry_set_filetype(eintrag, AE_IFREG);
        archive_entry_set_perm(eintrag, 0644);
        archive_entry_set_size(eintrag, inhalt.size());
        archive_entry_set_mtime(eintrag, 1700000000, 0);
        gut = archive_write_header(a, eintrag) >= ARCHIVE_WARN
            && archive_write_data(a, inhalt.constData(), std::size_t(inhalt.size()))
                == inhalt.size();
        archive_entry_free(eintrag);
    }
    gut = archive_write_close(a) == ARCHIVE_OK && gut;
    archive_write_free(a);
    if (!gut || bytes.size() < 22)
        return QByteArray();
    auto zahl = [&bytes](qsizetype stelle, int breite) {
        quint32 n = 0;
        for (int i = breite - 1; i >= 0; --i)
            n = (n << 8) | quint8(bytes.at(stelle + i));
        return qsizetype(n);
    };
    auto setzeMarke = [&bytes, utf8Marke](qsizetype stelle) {
        const quint8 hoch = quint8(bytes.at(stelle + 1));
        bytes[stelle + 1] = char(utf8Marke ? (hoch | 0x08) : (hoch & ~0x08));
    };
    // The end of the central directory: its entries' count and where it begins.
    const qsizetype ende = bytes.lastIndexOf("PK\x05\x06");
    if (ende < 0)
        return QByteArray();
    qsizetype stelle = zahl(ende + 16, 4);
    for (qsizetype n = zahl(ende + 10, 2); n > 0; --n) {
        if (bytes.mid(stelle, 4) != "PK\x01\x02")
            return QByteArray();
        setzeMarke(stelle + 8);
        setzeMarke(zahl(stelle + 42, 4) + 6);
        stelle += 46 + zahl(stelle + 28, 2) + zahl(stelle + 30, 2) + zahl(stelle + 32, 2);
    }
    return bytes;
}

} // namespace zipdatei
