// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A real class's hand-ins for one exercise, as a teacher collects them: multiply two inputs by
// repeated addition without MUL_, five cases. Thirty files, written into a folder: nine right ones
// (some in UTF-16 from Windows Notepad, with a byte-order mark and CR LF, or in Windows-1252), two
// empty ones, a renamed Word document, an RTF file, three in lowercase, two without addresses, two
// for edition 1.0, three whose loop misses a zero factor, three whose loop never asks for the end,
// two that start the sum at the first factor, one with MUL_ and one without STOP. A third of the
// 150 cases never halt.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringEncoder>

namespace klassensatz {

// The key, with the answers of the model solution.
inline const QByteArray Schluessel = "# Multiplikation durch wiederholte Addition\n"
                                     "Ausgabe: 2.0\n"
                                     "Verboten: MUL_\n"
                                     "6 7   -> 42\n"
                                     "5 0   -> 0\n"
                                     "12 12 -> 144\n"
                                     "3 1   -> 3\n"
                                     "9 20  -> 180\n";

// How many of the 150 cases pass, and how many never halt.
inline constexpr int Bestanden = 9 * 5 + 3 * 4 + 3 * 1;
inline constexpr int HaltenNicht = 3 * 5 + 2 * 5 + 2 * 5 + 3 * 1 + 3 * 4;

struct Abgabe {
    QString name;
    QByteArray inhalt;
};

inline QByteArray ersetze(QByteArray text, const QByteArray& alt, const QByteArray& neu)
{
    return text.replace(alt, neu);
}

inline QByteArray ohneAdressen(const QByteArray& liste)
{
    QByteArray t;
    for (const QByteArray& zeile : liste.split('\n')) {
        if (!zeile.isEmpty())
            t += zeile.mid(4) + '\n';
    }
    return t;
}

// The thirty hand-ins, from the model solution (the example multiplikation.txt).
inline QList<Abgabe> Abgaben(const QByteArray& loesung)
{
    const QByteArray crlf = ersetze(loesung, "\n", "\r\n");
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray notepad = utf16.encode(QString::fromUtf8(crlf));
    // Counts down and tests for zero only after the first addition: 5 · 0 never ends.
    const QByteArray ohneNull = "000 READ\n001 STO_ 17\n002 READ\n003 STO_ 18\n004 LDA# 0\n"
                                "005 STO_ 19\n006 LDA_ 19\n007 ADD_ 17\n008 STO_ 19\n"
                                "009 LDA_ 18\n010 SUB_ 20\n011 STO_ 18\n012 BZE_ 14\n"
                                "013 JMP_ 6\n014 LDA_ 19\n015 WRIT\n016 STOP\n017\n018\n019\n"
                                "020 1\n";
    // For edition 1.0: BNE_ is its negative-flag branch, and does nothing in 2.0.
    const QByteArray mit10 = "000 READ\n001 STO_ 20\n002 READ\n003 STO_ 21\n004 LDA# 0\n"
                             "005 STO_ 22\n006 LDA_ 21\n007 SUB_ 23\n008 STO_ 21\n009 BNE_ 14\n"
                             "010 LDA_ 22\n011 ADD_ 20\n012 STO_ 22\n013 JMP_ 6\n014 LDA_ 22\n"
                             "015 WRIT\n016 STOP\n017\n018\n019\n020\n021\n022\n023 1\n";
    // Jumps back without asking whether the counter has reached zero: only 5 · 0 ends.
    const QByteArray ohneAbbruch = ersetze(loesung, "013 BPL_ 7", "013 JMP_ 7");
    const QByteArray mitMul
        = "000 READ\n001 STO_ 10\n002 READ\n003 MUL_ 10\n004 WRIT\n005 STOP\n006\n007\n008\n009\n"
          "010\n";
    static const char docx[] = "PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00"
                               "[Content_Types].xml";

    return {
        { "Anton Adler.txt", loesung },
        { "Berta Brandt.txt", loesung },
        { "Cem Cakir.txt", ersetze(loesung, "017", "017 ") },
        { "Dana Dietz.txt", loesung + "021\n022\n" },
        { "Emil Engel.txt", "\xEF\xBB\xBF" + crlf },
        { "Fatma Fuchs.txt", "\xEF\xBB\xBF" + crlf },
        { "Greta Graf.txt", notepad },
        { "Hanno Hahn.txt", notepad },
        { "Ilse Igel.txt", loesung + "021 Ilse M\xFCller, 9b, Multiplikation f\xFCr \xC4rger\n" },
        { "Jonas Jung.txt", QByteArray() },
        { "Kira Kunz.txt", "\xEF\xBB\xBF\r\n\r\n" },
        { "Lars Lang.txt", QByteArray(docx, sizeof docx - 1) },
        { "Mia Maier.txt", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Calibri;}}\\f0 000 READ\\par}" },
        { "Nils Noack.txt", loesung.toLower() },
        { "Olga Ott.txt", loesung.toLower() },
        { "Paul Peters.txt", crlf.toLower() },
        { "Quirin Quast.txt", ohneAdressen(loesung) },
        { "Rosa Roth.txt", ohneAdressen(crlf) },
        { "Sven Sauer.txt", mit10 },
        { "Tina Thiel.txt", mit10 },
        { "Udo Ulrich.txt", ohneNull },
        { "Vera Vogt.txt", ohneNull },
        { "Willi Wolf.txt", ohneNull },
        { "Xaver Xu.txt", ohneAbbruch },
        { "Yara Yilmaz.txt", ohneAbbruch },
        { "Zoe Zander.txt", ohneAbbruch },
        { "Ali Arslan.txt", ersetze(loesung, "004 LDA# 0", "004 LDA_ 17") },
        { "Ben Vogel.TXT", ersetze(loesung, "004 LDA# 0", "004 LDA_ 17") },
        { "Carla Cordes.txt", mitMul },
        { "Dora Dahl.txt", ersetze(loesung, "015 STOP", "015") },
    };
}

inline bool schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

// Writes the key as "mult.faelle" into the folder and the hand-ins into its subfolder "abgaben",
// as a platform's download gives them. Returns false when a file cannot be written.
inline bool Schreibe(const QDir& ordner, const QByteArray& loesung)
{
    if (!ordner.mkpath(QStringLiteral("abgaben"))
        || !schreibe(ordner.filePath(QStringLiteral("mult.faelle")), Schluessel))
        return false;
    for (const Abgabe& a : Abgaben(loesung)) {
        if (!schreibe(ordner.filePath(QStringLiteral("abgaben/") + a.name), a.inhalt))
            return false;
    }
    return true;
}

} // namespace klassensatz
