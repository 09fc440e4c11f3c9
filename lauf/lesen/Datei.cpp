// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/lesen/Datei.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <string_view>

namespace uxa::lauf {

namespace {

// Turns a path or standard input into decoded text, or into a German reason why that failed, and
// words file kinds, encodings and system errors for the user. LeseText opens the source,
// leseBegrenzt collects its bytes, and AlsText passes them to DateitextAus and repacks the result
// as Qt strings. A failure comes back as a Textdatei with its fehler set, so callers test that
// before they use the text. zuGross serves both size checks, the one before opening and the one
// after reading, so that they answer alike.
QString zuGross()
{
    return QStringLiteral("größer als %1 MiB; ein Speicherprogramm ist nur wenige Kilobyte groß")
        .arg(GroessteDatei / (1024 * 1024));
}

// Reads at most one byte more than the limit, so that a stream without a known size (standard
// input, a pipe, a device) cannot grow past it either.
std::optional<QByteArray> leseBegrenzt(QFile& datei)
{
    QByteArray bytes;
    char puffer[65536];
    for (;;) {
        const qint64 n = datei.read(puffer, sizeof puffer);
        // Only a failed read gives nullopt, and the caller then asks the QFile for the reason. An
        // empty file ends at n == 0 and gives an empty array, which is no error.
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(puffer, n);
        // Too many bytes are handed back, not refused here: a size above GroessteDatei is the sign
        // that LeseText looks for.
        if (bytes.size() > GroessteDatei)
            return bytes;
    }
}

} // namespace

Textdatei AlsText(const QByteArray& bytes)
{
    // The length is passed along, so a NUL byte does not cut the view short; DateitextAus needs to
    // see such bytes to recognise a binary file.
    const Dateitext gelesen
        = DateitextAus(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    Textdatei datei;
    // Taken as the code units they are (QString::fromUtf16 would read a mark at the start).
    datei.text = QString(
        reinterpret_cast<const QChar*>(gelesen.text.data()), qsizetype(gelesen.text.size()));
    datei.kodierung = gelesen.kodierung;
    datei.inhalt = gelesen.inhalt;
    datei.art = QString(
        reinterpret_cast<const QChar*>(gelesen.art.data()), qsizetype(gelesen.art.size()));
    return datei;
}

// The ending wins over the content: "scan.png" is "Bild" even if its bytes begin with "%PDF". The
// first bytes decide only when the ending is missing or not in the table.
QString Dateiart(const QString& name, QByteArrayView anfang)
{
    struct Endung {
        const char* endungen;
        const char16_t* art;
    };
    // A platform's download holds what students upload: scans, photos of the screen, office
    // documents, the platform's own "online text" as HTML, and archives.
    static constexpr Endung Endungen[] = {
        { " pdf ", u"PDF" },
        { " jpg jpeg png gif heic heif bmp webp tif tiff ", u"Bild" },
        { " doc docx ", u"Word-Dokument" },
        { " odt ott ", u"LibreOffice-Dokument" },
        { " rtf ", u"RTF-Dokument" },
        { " pages ", u"Pages-Dokument" },
        { " html htm ", u"HTML-Seite" },
        { " zip ", u"ZIP-Archiv" },
        { " rar 7z tar gz tgz bz2 xz ", u"Archiv, geöffnet wird nur ZIP" },
        { " faelle ", u"Antwortschlüssel" },
    };
    // A dot at position 0 (".pdf") begins a name and not an ending. A "/" after the last dot means
    // that the dot belongs to a folder, as in "a.b/datei".
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt > 0 && !name.mid(punkt).contains(u'/')) {
        // The blanks on both sides make the search match whole endings only: "Blatt.JPG" becomes "
        // jpg " and is found, while " jp " is not.
        const QByteArray endung = QByteArray(" ") + name.mid(punkt + 1).toLower().toUtf8() + ' ';
        for (const Endung& e : Endungen) {
            if (QByteArrayView(e.endungen).contains(endung))
                return QString::fromUtf16(e.art);
        }
    }
    if (anfang.startsWith("%PDF"))
        return QStringLiteral("PDF");
    if (anfang.startsWith("\x89PNG") || anfang.startsWith("\xFF\xD8\xFF")
        || anfang.startsWith("GIF8"))
        return QStringLiteral("Bild");
    // A .docx or .zip has already returned by its ending, so a ZIP header seen here can belong to
    // either kind.
    if (anfang.startsWith("PK\x03\x04"))
        return QStringLiteral("ZIP-Archiv oder Office-Dokument");
    return QStringLiteral("keine .txt-Datei");
}

QString Kodierungsname(Kodierung kodierung)
{
    switch (kodierung) {
    case Kodierung::Utf8:
        return QStringLiteral("UTF-8");
    case Kodierung::Utf16Le:
        return QStringLiteral("UTF-16 LE (Windows-Editor „Unicode“)");
    case Kodierung::Utf16Be:
        return QStringLiteral("UTF-16 BE");
    case Kodierung::Windows1252:
        return QStringLiteral("Windows-1252 (ANSI)");
    }
    // Reached only by a value outside the four enumerators; a new Kodierung needs a case above or
    // its name stays empty.
    return QString();
}

QString Systemfehler(const QString& text)
{
    struct Uebersetzung {
        const char* englisch;
        const char16_t* deutsch;
    };
    // Qt's own texts (qt_error_string) and the C library's (strerror) for what goes wrong with a
    // file on a teacher's computer.
    static constexpr Uebersetzung Texte[] = {
        { "No such file or directory", u"Datei oder Ordner nicht vorhanden" },
        { "Permission denied", u"keine Berechtigung" },
        { "Operation not permitted", u"keine Berechtigung" },
        { "Too many open files", u"zu viele Dateien offen" },
        { "No space left on device", u"kein Platz mehr auf dem Datenträger" },
        { "Disk quota exceeded", u"der Speicherplatz des Benutzers ist aufgebraucht" },
        { "Read-only file system", u"der Datenträger ist schreibgeschützt" },
        { "Is a directory", u"ist ein Ordner" },
        { "Not a directory", u"ein Teil des Pfads ist kein Ordner" },
        { "File name too long", u"der Dateiname ist zu lang" },
        { "Too many levels of symbolic links", u"zu viele Verknüpfungen hintereinander" },
        { "Input/output error", u"Ein-/Ausgabefehler des Datenträgers" },
        { "File too large", u"die Datei ist zu groß" },
        { "Text file busy", u"die Datei wird gerade ausgeführt" },
        { "Device or resource busy", u"das Gerät ist belegt" },
        { "No such device or address", u"kein solches Gerät" },
        { "Invalid argument", u"ungültiger Name" },
        { "File exists", u"die Datei gibt es schon" },
        { "Unknown error", u"unbekannter Fehler" },
        // QSaveFile's own.
        { "Filename refers to a directory", u"der Name ist der eines Ordners" },
        { "Partial write. Partition full?",
            u"nur zum Teil geschrieben; ist der Datenträger voll?" },
    };
    // Blanks and full stops at the end are taken off first, so that "Permission denied." still
    // equals its entry in the table.
    QString t = text.trimmed();
    while (t.endsWith(u'.'))
        t.chop(1);
    for (const Uebersetzung& u : Texte) {
        // The whole text must match, apart from case. A message with anything added falls through
        // to the general wording at the end.
        if (t.compare(QLatin1StringView(u.englisch), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(u.deutsch);
    }
    // This message has a file name in its middle, so only its two ends can be compared.
    if (t.startsWith(QStringLiteral("Existing file "))
        && t.endsWith(QStringLiteral(" is not writable")))
        return QStringLiteral("die vorhandene Datei ist schreibgeschützt");
    if (t.isEmpty())
        return QStringLiteral("unbekannter Fehler");
    return QStringLiteral("Fehler des Systems (%1)").arg(t);
}

Textdatei LeseText(const QString& pfad)
{
    Textdatei fehlschlag;
    QFile datei;
    if (pfad == u"-") {
        if (!datei.open(stdin, QIODevice::ReadOnly)) {
            fehlschlag.fehler = Systemfehler(datei.errorString());
            return fehlschlag;
        }
    } else {
        // Only a regular file is judged by its size before opening; a pipe or device goes on to
        // the limit in leseBegrenzt.
        const QFileInfo info(pfad);
        if (info.isFile() && info.size() > GroessteDatei) {
            fehlschlag.fehler = zuGross();
            return fehlschlag;
        }
        datei.setFileName(pfad);
        if (!datei.open(QIODevice::ReadOnly)) {
            fehlschlag.fehler = Systemfehler(datei.errorString());
            return fehlschlag;
        }
    }
    const std::optional<QByteArray> bytes = leseBegrenzt(datei);
    if (!bytes) {
        fehlschlag.fehler = Systemfehler(datei.errorString());
        return fehlschlag;
    }
    // Catches what the check before opening could not: standard input, devices, and a file that
    // grew in the meantime. Exactly 16 MiB (16777216 bytes) still passes both checks.
    if (bytes->size() > GroessteDatei) {
        fehlschlag.fehler = zuGross();
        return fehlschlag;
    }
    return AlsText(*bytes);
}

} // namespace uxa::lauf
