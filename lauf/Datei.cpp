// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Datei.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>

namespace uxa::lauf {

namespace {

QString zuGross()
{
    return QStringLiteral("größer als %1 MiB; ein Speicherprogramm ist nur wenige Kilobyte groß")
        .arg(GroessteDatei / (1024 * 1024));
}

// The first bytes by which the files that students hand in by mistake show what they are.
struct Kennung {
    QByteArrayView anfang;
    const char16_t* art;
};

constexpr Kennung Kennungen[] = {
    { "PK\x03\x04", u"eine ZIP-Datei (etwa ein Word- oder LibreOffice-Dokument, .docx oder .odt)" },
    { "PK\x05\x06", u"eine leere ZIP-Datei" },
    { "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", u"ein altes Office-Dokument (etwa Word, .doc)" },
    { "{\\rtf", u"ein RTF-Dokument (WordPad oder Word)" },
    { "%PDF", u"ein PDF-Dokument" },
    { "\x89PNG", u"ein PNG-Bild" },
    { "\xFF\xD8\xFF", u"ein JPEG-Bild" },
    { "GIF8", u"ein GIF-Bild" },
    { "\x1F\x8B", u"ein gzip-Archiv" },
    { "Rar!", u"ein RAR-Archiv" },
    { "7z\xBC\xAF", u"ein 7z-Archiv" },
    { "\x7F"
      "ELF",
        u"ein Programm" },
};

bool nurLeerraum(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isSpace() && c != QChar(0xFEFF))
            return false;
    }
    return true;
}

// Reads at most one byte more than the limit, so that a stream without a known size (standard
// input, a pipe, a device) cannot grow past it either.
std::optional<QByteArray> leseBegrenzt(QFile& datei)
{
    QByteArray bytes;
    char puffer[65536];
    for (;;) {
        const qint64 n = datei.read(puffer, sizeof puffer);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(puffer, n);
        if (bytes.size() > GroessteDatei)
            return bytes;
    }
}

} // namespace

Textdatei AlsText(const QByteArray& bytes)
{
    Textdatei datei;
    for (const Kennung& k : Kennungen) {
        if (bytes.startsWith(k.anfang)) {
            datei.inhalt = Inhalt::KeineListe;
            datei.art = QString::fromUtf16(k.art);
        }
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.startsWith("\xFF\xFE");
        datei.kodierung = le ? Kodierung::Utf16Le : Kodierung::Utf16Be;
        QStringDecoder utf16(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
            QStringDecoder::Flag::Stateless);
        datei.text = utf16.decode(bytes);
    } else {
        // Files pasted together carry a mark at every seam; those at the start are all dropped,
        // also before bytes that are read as Windows-1252, where they would become "ï»¿".
        QByteArrayView rest(bytes);
        while (rest.startsWith("\xEF\xBB\xBF"))
            rest = rest.sliced(3);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        datei.text = utf8.decode(rest);
        if (utf8.hasError()) {
            // Not UTF-8: a German Windows editor's default. Every byte is a character there.
            datei.kodierung = Kodierung::Windows1252;
            QStringDecoder ansi("windows-1252", QStringDecoder::Flag::Stateless);
            datei.text = ansi.isValid() ? ansi.decode(rest) : QString::fromLatin1(rest);
        }
    }
    // A mark is no character of the listing: every one at the start goes, whatever the encoding
    // (a first cell "\uFEFF000 STOP" would not be STOP).
    qsizetype marken = 0;
    while (marken < datei.text.size() && datei.text[marken] == QChar(0xFEFF))
        ++marken;
    datei.text.remove(0, marken);
    // An office document is a ZIP archive whose entries' names stand uncompressed in its bytes:
    // say which, so that the verdict's reason tells the teacher what the student saved.
    if (bytes.startsWith("PK\x03\x04")) {
        if (bytes.contains("word/document.xml"))
            datei.art = QStringLiteral("ein Word-Dokument (.docx), kein reiner Text");
        else if (bytes.contains("application/vnd.oasis.opendocument.text"))
            datei.art = QStringLiteral("ein LibreOffice-Dokument (.odt), kein reiner Text");
    }
    if (datei.inhalt == Inhalt::Text && datei.text.contains(QChar(0))) {
        // No editor writes a NUL into a text; a binary file of any kind is full of them.
        datei.inhalt = Inhalt::KeineListe;
        datei.art
            = QStringLiteral("eine Binärdatei (mit Null-Bytes, die kein Texteditor schreibt)");
    }
    if (datei.inhalt == Inhalt::Text && nurLeerraum(datei.text))
        datei.inhalt = Inhalt::Leer;
    return datei;
}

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
        { " html htm ", u"HTML, etwa ein Online-Text der Plattform" },
        { " zip ", u"ZIP-Archiv" },
        { " rar 7z tar gz tgz bz2 xz ", u"Archiv, geöffnet wird nur ZIP" },
        { " faelle ", u"Antwortschlüssel" },
    };
    const qsizetype punkt = name.lastIndexOf(u'.');
    if (punkt > 0 && !name.mid(punkt).contains(u'/')) {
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
    return QString();
}

Textdatei LeseText(const QString& pfad)
{
    Textdatei fehlschlag;
    QFile datei;
    if (pfad == u"-") {
        if (!datei.open(stdin, QIODevice::ReadOnly)) {
            fehlschlag.fehler = datei.errorString();
            return fehlschlag;
        }
    } else {
        const QFileInfo info(pfad);
        if (info.isFile() && info.size() > GroessteDatei) {
            fehlschlag.fehler = zuGross();
            return fehlschlag;
        }
        datei.setFileName(pfad);
        if (!datei.open(QIODevice::ReadOnly)) {
            fehlschlag.fehler = datei.errorString();
            return fehlschlag;
        }
    }
    const std::optional<QByteArray> bytes = leseBegrenzt(datei);
    if (!bytes) {
        fehlschlag.fehler = datei.errorString();
        return fehlschlag;
    }
    if (bytes->size() > GroessteDatei) {
        fehlschlag.fehler = zuGross();
        return fehlschlag;
    }
    return AlsText(*bytes);
}

} // namespace uxa::lauf
