// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/lesen/Archiv.h"

#include "lauf/lesen/Datei.h"

#include <QFile>
#include <QStringDecoder>

#include <archive.h>
#include <archive_entry.h>

#include <clocale>
#include <memory>

#include <iconv.h>
#include <locale.h>

namespace uxa::lauf {

namespace {

struct Schliesser {
    void operator()(archive* a) const { archive_read_free(a); }
};
using Leser = std::unique_ptr<archive, Schliesser>;

Leser neuerLeser()
{
    Leser a(archive_read_new());
    // ZIP only: it is what schools and platforms make. Its entries come uncompressed or deflated;
    // libarchive reads them as a stream and never writes anything.
    archive_read_support_format_zip(a.get());
    return a;
}

QString fehlertext(archive* a)
{
    const char* t = archive_error_string(a);
    return t ? QString::fromLocal8Bit(t) : QStringLiteral("unbekannter Fehler");
}

// The reader's character set: UTF-8, for this thread while an archive is read, whatever the
// program's locale (a script's "C"). libarchive hands out an entry's name converted to it when the
// entry says its name is UTF-8 (bit 11 of its flags, which Moodle, current Windows and macOS set),
// and as the bytes it holds when not; in the "C" locale a flagged "Krüger" could not be converted
// and came out as no name at all.
class Utf8Leser {
public:
    Utf8Leser()
        : m_utf8(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr)))
    {
        if (m_utf8)
            m_vorher = uselocale(m_utf8);
    }
    ~Utf8Leser()
    {
        if (m_utf8) {
            uselocale(m_vorher);
            freelocale(m_utf8);
        }
    }
    Utf8Leser(const Utf8Leser&) = delete;
    Utf8Leser& operator=(const Utf8Leser&) = delete;

private:
    locale_t m_utf8;
    locale_t m_vorher = LC_GLOBAL_LOCALE;
};

// A name's bytes in code page 437, the zip format's own character set for a name not flagged as
// UTF-8 (an old Windows or DOS tool's "Krüger" is "Kr\x81ger"). Decoded by the C library's iconv.
QString ausCp437(const QByteArray& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP437");
    if (cd == iconv_t(-1))
        return QString::fromLatin1(bytes);
    QByteArray aus(bytes.size() * 3 + 4, '\0');
    char* ein = const_cast<char*>(bytes.constData());
    std::size_t einRest = std::size_t(bytes.size());
    char* ziel = aus.data();
    std::size_t zielRest = std::size_t(aus.size());
    const std::size_t r = iconv(cd, &ein, &einRest, &ziel, &zielRest);
    iconv_close(cd);
    if (r == std::size_t(-1))
        return QString::fromLatin1(bytes);
    aus.truncate(aus.size() - qsizetype(zielRest));
    return QString::fromUtf8(aus);
}

// An entry's path as the archive names it: flagged names are UTF-8; an unflagged name is UTF-8
// where its bytes are valid UTF-8 (many tools write UTF-8 without the flag), else code page 437.
// Empty when the archive holds no name libarchive can give.
QString eintragsname(archive_entry* e)
{
    const char* roh = archive_entry_pathname(e);
    if (!roh) {
        if (const char* utf8 = archive_entry_pathname_utf8(e))
            return QString::fromUtf8(utf8);
        return QString();
    }
    const QByteArray bytes(roh);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? ausCp437(bytes) : text;
}

// What a check may still unpack, shared by an archive and every archive inside it.
struct Vorrat {
    Archivgrenzen grenzen;
    qsizetype eintraege = 0;
    std::int64_t bytes = 0;
};

QString grenzenText(const Vorrat& v)
{
    return QStringLiteral("mehr als %1 MiB entpackt; der Rest ist nicht geöffnet")
        .arg(v.grenzen.bytes / (1024 * 1024));
}

// Reads the current entry's data, at most `hoechstens` bytes and no more than the store allows.
// Returns none when the store ran out; `zuGross` tells that the entry is larger than `hoechstens`.
std::optional<QByteArray> liesDaten(archive* a, std::int64_t hoechstens, Vorrat& vorrat,
    bool& zuGross, std::optional<QString>& fehler)
{
    QByteArray daten;
    char puffer[65536];
    zuGross = false;
    for (;;) {
        const la_ssize_t n = archive_read_data(a, puffer, sizeof puffer);
        if (n < 0) {
            fehler = fehlertext(a);
            return daten;
        }
        if (n == 0)
            return daten;
        vorrat.bytes += n;
        if (vorrat.bytes > vorrat.grenzen.bytes)
            return std::nullopt;
        daten.append(puffer, qsizetype(n));
        if (daten.size() > hoechstens) {
            zuGross = true;
            return daten;
        }
    }
}

std::optional<QString> lies(archive* a, const QString& archivname, const QStringList& vorne,
    int tiefe, Vorrat& vorrat, Archivinhalt& inhalt);

bool erschoepft(const Vorrat& v)
{
    return v.bytes > v.grenzen.bytes || v.eintraege > v.grenzen.eintraege;
}

// Opens an archive found inside another, from its bytes.
std::optional<QString> liesInnen(const QByteArray& bytes, const QString& name,
    const QStringList& teile, int tiefe, Vorrat& vorrat, Archivinhalt& inhalt)
{
    Leser innen = neuerLeser();
    if (archive_read_open_memory(innen.get(), bytes.constData(), std::size_t(bytes.size()))
        != ARCHIVE_OK)
        return QStringLiteral("nicht zu öffnen: %1").arg(fehlertext(innen.get()));
    return lies(innen.get(), name, teile, tiefe, vorrat, inhalt);
}

// Reads every entry of an open archive into `inhalt`, shown after `archivname`, its components
// after `vorne` (the archive's own inside the archives around it). Returns why it stopped early,
// if it did; when the store ran out (erschoepft), every archive around it stops as well.
std::optional<QString> lies(archive* a, const QString& archivname, const QStringList& vorne,
    int tiefe, Vorrat& vorrat, Archivinhalt& inhalt)
{
    for (;;) {
        archive_entry* e = nullptr;
        const int r = archive_read_next_header(a, &e);
        if (r == ARCHIVE_EOF)
            return std::nullopt;
        if (r < ARCHIVE_WARN)
            return QStringLiteral("beschädigt (%1); der Rest ist nicht geöffnet")
                .arg(fehlertext(a));
        if (archive_entry_filetype(e) == AE_IFDIR)
            continue;
        if (++vorrat.eintraege > vorrat.grenzen.eintraege)
            return QStringLiteral("mehr als %1 Einträge; der Rest ist nicht geöffnet")
                .arg(vorrat.grenzen.eintraege);

        Archiveintrag eintrag;
        QString pfad = eintragsname(e);
        if (pfad.isEmpty()) {
            // Still an entry someone put there: it gets its row, under its place in the archive.
            eintrag.teile = vorne;
            eintrag.name = archivname + QStringLiteral("/(Eintrag %1)").arg(vorrat.eintraege);
            eintrag.uebersprungen = QStringLiteral("Eintrag ohne lesbaren Namen; nicht geprüft, "
                                                   "das Archiv neu packen");
            eintrag.unerreicht = true;
            inhalt.eintraege.append(eintrag);
            continue;
        }
        eintrag.teile = vorne;
        eintrag.teile << pfad.split(u'/', Qt::SkipEmptyParts);
        eintrag.name = archivname + u'/' + pfad;
        if (archive_entry_mtime_is_set(e))
            eintrag.geaendert = QDateTime::fromSecsSinceEpoch(archive_entry_mtime(e));
        const QString datei = eintrag.teile.isEmpty() ? QString() : eintrag.teile.constLast();

        if (archive_entry_filetype(e) != AE_IFREG) {
            eintrag.uebersprungen = QStringLiteral("keine gewöhnliche Datei");
        } else if (pfad.startsWith(QStringLiteral("__MACOSX/")) || datei.startsWith(u'.')) {
            // What a Mac's Finder adds to every archive it makes ("__MACOSX/._abgabe.txt",
            // ".DS_Store"), which nobody sees on a Mac: no one's work, even where its name ends
            // in ".txt", and not worth a row of its own.
            continue;
        } else if (datei.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)
            || datei.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive)
            || datei.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive)) {
            // A listing, or the platform's online text (an HTML page) that may hold one.
            bool zuGross = false;
            const std::optional<QByteArray> daten
                = liesDaten(a, GroessteDatei, vorrat, zuGross, eintrag.fehler);
            if (!daten)
                return grenzenText(vorrat);
            if (zuGross)
                eintrag.fehler = QStringLiteral("größer als %1 MiB; ein Speicherprogramm ist nur "
                                                "wenige Kilobyte groß")
                                     .arg(GroessteDatei / (1024 * 1024));
            if (!eintrag.fehler)
                eintrag.inhalt = *daten;
        } else if (datei.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) {
            if (tiefe + 1 > vorrat.grenzen.tiefe) {
                eintrag.uebersprungen
                    = QStringLiteral("ZIP-Archiv, mehr als %1 ineinander; nicht geöffnet")
                          .arg(vorrat.grenzen.tiefe);
                eintrag.unerreicht = true;
            } else {
                bool zuGross = false;
                std::optional<QString> fehler;
                const std::optional<QByteArray> daten
                    = liesDaten(a, vorrat.grenzen.bytes, vorrat, zuGross, fehler);
                if (!daten)
                    return grenzenText(vorrat);
                if (fehler) {
                    eintrag.uebersprungen
                        = QStringLiteral("ZIP-Archiv, nicht zu lesen: %1").arg(*fehler);
                    eintrag.unerreicht = true;
                } else {
                    // The inner archive's entries take its place; where it stopped is said once,
                    // and the outer one goes on unless the store ran out.
                    const auto f
                        = liesInnen(*daten, eintrag.name, eintrag.teile, tiefe + 1, vorrat, inhalt);
                    if (f && erschoepft(vorrat))
                        return f;
                    if (!f)
                        continue;
                    eintrag.uebersprungen = QStringLiteral("ZIP-Archiv, ") + *f;
                    eintrag.unerreicht = true;
                }
            }
        } else {
            // What it is shows in its first bytes where its name does not tell.
            bool zuGross = false;
            std::optional<QString> fehler;
            const std::optional<QByteArray> anfang = liesDaten(a, 8, vorrat, zuGross, fehler);
            if (!anfang)
                return grenzenText(vorrat);
            eintrag.uebersprungen = Dateiart(datei, *anfang);
        }
        inhalt.eintraege.append(eintrag);
    }
}

Archivinhalt ergebnis(archive* a, bool offen, const QString& name, const Archivgrenzen& grenzen)
{
    Archivinhalt inhalt;
    if (!offen) {
        inhalt.fehler = QStringLiteral("nicht zu öffnen: %1").arg(fehlertext(a));
        return inhalt;
    }
    Vorrat vorrat { grenzen };
    const Utf8Leser utf8;
    inhalt.fehler = lies(a, name, {}, 1, vorrat, inhalt);
    return inhalt;
}

} // namespace

Archivinhalt LeseArchiv(const QString& pfad, const QString& name, const Archivgrenzen& grenzen)
{
    Leser a = neuerLeser();
    const QByteArray datei = QFile::encodeName(pfad);
    const bool offen = archive_read_open_filename(a.get(), datei.constData(), 65536) == ARCHIVE_OK;
    return ergebnis(a.get(), offen, name, grenzen);
}

Archivinhalt LeseArchiv(const QByteArray& bytes, const QString& name, const Archivgrenzen& grenzen)
{
    Leser a = neuerLeser();
    const bool offen
        = archive_read_open_memory(a.get(), bytes.constData(), std::size_t(bytes.size()))
        == ARCHIVE_OK;
    return ergebnis(a.get(), offen, name, grenzen);
}

} // namespace uxa::lauf
