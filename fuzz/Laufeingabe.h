// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the teachers' runner reads from outside, the command line and the answer key, and the CSV
// and Markdown trace rows it writes, checked against what they must be. Used by the fuzz target
// fuzz_lauf and by tst_fuzzfunde, which replays its seeds and findings.
//
// The first byte of an input picks the part; the rest is its text:
//   0  command line: arguments separated by NUL bytes
//   1  answer key: the text of a key file (any bytes, read as the runner reads a file)
//   2  trace row: register texts separated by NUL bytes, written as one CSV row
//   3  a checked hand-in, written as a grade sheet and a JUnit report: NUL-separated texts, the
//      file's name, then one byte per case (its verdict), then the hints
//   4  answer key's own lines: the text of a key file, checked for its edition, forbidden
//      instructions, points and warnings, and written back with them
//   5  hand-in: the bytes of a listing file, decoded as the runner reads a hand-in, with its hints
//   6  folder of hand-ins: pairs of bytes build a tree of folders, files and links (back up the
//      tree, or to nothing), which is then searched for hand-ins
//   7  worksheet row: a --spalten list, then register texts, separated by NUL bytes, written as
//      a row of the Excel CSV and of Markdown without code

#include "lauf/Optionen.h"
#include "lauf/ausgaben/Junit.h"
#include "lauf/ausgaben/Notenliste.h"
#include "lauf/lesen/Datei.h"
#include "lauf/lesen/Ordner.h"
#include "lauf/material/Spurtabelle.h"
#include "lauf/pruefung/Faelle.h"
#include "lauf/pruefung/Hinweise.h"
#include "lauf/pruefung/Urteil.h"
#include "units/Fehler.h"
#include "units/Zahltext.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdint>
#include <string>

namespace uxafuzz {

namespace laufeingabe {

// A check that failed, with what it found.
struct Verletzt {
    QString was;
};

[[noreturn]] inline void verletzt(const QString& was)
{
    throw Verletzt { was };
}

inline void pruefe(bool bedingung, const char* was)
{
    if (!bedingung)
        verletzt(QString::fromUtf8(was));
}

inline QStringList teile(const QByteArray& text)
{
    QStringList teile;
    for (const QByteArray& teil : text.split('\0'))
        teile << QString::fromUtf8(teil);
    return teile;
}

inline void befehlszeile(const QByteArray& text)
{
    const QStringList argumente = text.isEmpty() ? QStringList() : teile(text);
    const uxa::lauf::Aufruf aufruf = uxa::lauf::LeseAufruf(argumente);
    if (!aufruf.optionen) {
        pruefe(!aufruf.fehler.isEmpty(), "ein abgelehnter Aufruf ohne Meldung");
        return;
    }
    const uxa::lauf::Optionen& o = *aufruf.optionen;
    if (o.hilfe || o.version)
        return;
    pruefe(!o.dateien.isEmpty(), "ein Aufruf ohne Datei wurde angenommen");
    pruefe(o.ausgabe == u"1.0" || o.ausgabe == u"1.1" || o.ausgabe == u"2.0",
        "unbekannte Ausgabe angenommen");
    pruefe(o.schritte >= 1 && o.schritte <= uxa::lauf::MeisteSchritte, "Schrittgrenze außerhalb");
    pruefe(o.pruefe || !(o.loesung || o.notenliste || o.junit || o.bewertungstabelle),
        "--loesung, --notenliste, --junit oder --bewertungstabelle ohne --pruefe angenommen");
    // The solution and the files to write come from the command line, each ending an argument.
    for (const auto& datei : { o.loesung, o.notenliste, o.junit, o.bewertungstabelle })
        pruefe(!datei
                || std::any_of(argumente.begin(), argumente.end(),
                    [&datei](const QString& a) { return a.endsWith(*datei); }),
            "eine Datei für --loesung, --notenliste oder --junit, die nicht im Aufruf stand");
    // Every input ends an argument ("-e7", "--eingabe=7" or "7" after "-e"), every file is one.
    for (const QString& e : o.eingaben)
        pruefe(std::any_of(argumente.begin(), argumente.end(),
                   [&e](const QString& a) { return a.endsWith(e); }),
            "eine Eingabe, die nicht im Aufruf stand");
    for (const QString& d : o.dateien)
        pruefe(argumente.contains(d), "eine Datei, die nicht im Aufruf stand");
}

inline void schluessel(const QByteArray& bytes)
{
    const QString text = uxa::lauf::AlsText(bytes).text;
    const uxa::lauf::Schluessel s = uxa::lauf::LeseSchluessel(text);
    const qsizetype zeilen = QString(text)
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                 .replace(u'\r', u'\n')
                                 .count(u'\n')
        + 1;
    if (s.fehler) {
        pruefe(
            s.fehler->zeile >= 1 && s.fehler->zeile <= zeilen, "Fehlerzeile außerhalb der Datei");
        pruefe(!s.fehler->text.isEmpty(), "ein Fehler ohne Text");
        return;
    }
    int vorige = 0;
    QStringList neu;
    for (const uxa::lauf::Fall& f : s.faelle) {
        pruefe(
            f.zeile > vorige && f.zeile <= zeilen, "Fälle nicht in der Reihenfolge ihrer Zeilen");
        vorige = f.zeile;
        // An expected output is kept as the output register would show it.
        for (const QString& e : f.erwartet) {
            try {
                pruefe(uxa::TextAusZahl(uxa::ZahlAusText(e)) == e,
                    "erwartete Ausgabe nicht so, wie das Register sie zeigt");
            } catch (const uxa::EConvertError&) {
                verletzt(QStringLiteral("erwartete Ausgabe ist keine Zahl: ") + e);
            }
        }
        neu << uxa::lauf::AlsZeile(f);
    }
    // Written back, the key reads as the same cases.
    const uxa::lauf::Schluessel wieder = uxa::lauf::LeseSchluessel(neu.join(u'\n'));
    if (wieder.fehler)
        verletzt(QStringLiteral("zurückgeschriebene Zeile %1 abgelehnt: %2")
                     .arg(wieder.fehler->zeile)
                     .arg(wieder.fehler->text));
    pruefe(
        wieder.faelle.size() == s.faelle.size(), "zurückgeschrieben eine andere Zahl von Fällen");
    for (qsizetype i = 0; i < s.faelle.size(); ++i) {
        pruefe(
            wieder.faelle[i].eingaben == s.faelle[i].eingaben, "zurückgeschrieben andere Eingaben");
        pruefe(
            wieder.faelle[i].erwartet == s.faelle[i].erwartet, "zurückgeschrieben andere Ausgaben");
    }
}

// A reading of one CSV record by the rules of RFC 4180, independent of the writer: fields split
// at commas, a field in quotes may hold anything, a doubled quote stands for one. Returns false
// for a record that breaks the rules.
inline bool leseCsv(const QString& zeile, QStringList& felder, QChar trenner = u',')
{
    if (!zeile.endsWith(QStringLiteral("\r\n")))
        return false;
    const QString t = zeile.chopped(2);
    QString feld;
    qsizetype i = 0;
    for (;;) {
        feld.clear();
        if (i < t.size() && t[i] == u'"') {
            ++i;
            for (;;) {
                if (i >= t.size())
                    return false;
                if (t[i] == u'"') {
                    if (i + 1 < t.size() && t[i + 1] == u'"') {
                        feld += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                feld += t[i++];
            }
            if (i < t.size() && t[i] != trenner)
                return false;
        } else {
            while (i < t.size() && t[i] != trenner) {
                if (t[i] == u'"' || t[i] == u'\r' || t[i] == u'\n')
                    return false;
                feld += t[i++];
            }
        }
        felder << feld;
        if (i >= t.size())
            return true;
        ++i; // the comma
    }
}

inline void spurzeile(const QByteArray& text)
{
    QStringList werte = teile(text);
    uxa::lauf::Spurzeile z;
    z.schritt = 7;
    z.phase = werte.value(0);
    for (std::size_t i = 0; i < uxa::lauf::Registerzahl; ++i)
        z.register_[i] = werte.value(qsizetype(i + 1));
    z.meldung = werte.value(qsizetype(uxa::lauf::Registerzahl + 1));
    const QString datei = werte.value(qsizetype(uxa::lauf::Registerzahl + 2));

    QStringList felder;
    pruefe(leseCsv(uxa::lauf::CsvZeile(datei, z), felder), "die CSV-Zeile bricht die Regeln");
    QStringList soll { datei, QStringLiteral("7"), z.phase };
    for (const QString& r : z.register_)
        soll << r;
    soll << z.meldung;
    pruefe(felder == soll, "die CSV-Zeile liest sich nicht als dieselben Felder");
    // A Markdown row stays one line of the table, with its fourteen cells.
    const QString md = uxa::lauf::MarkdownZeile(z);
    pruefe(md.count(u'\n') == 1 && md.endsWith(u'\n'), "eine Markdown-Zeile über mehrere Zeilen");
    // A table reader splits the row at every pipe that no backslash escapes, and a backslash
    // escapes whatever follows it.
    int grenzen = 0;
    for (qsizetype i = 0; i < md.size(); ++i) {
        if (md[i] == u'\\')
            ++i;
        else if (md[i] == u'|')
            ++grenzen;
    }
    pruefe(grenzen == 15, "eine Markdown-Zeile mit einer anderen Zahl von Zellen");
}

// The grade sheet read as a spreadsheet reads it, independent of the writer (tst_lauf reads the
// real program's sheets with it too): ";" between fields, a field in quotes may hold
// anything, a doubled quote stands for one, a record ends at CR LF outside quotes.
inline QList<QStringList> leseNotenliste(const QString& text)
{
    QList<QStringList> zeilen;
    QStringList zeile;
    QString feld;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                feld += c;
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                feld += c;
            }
        } else if (c == u'"' && feld.isEmpty()) {
            inQuotes = true;
        } else if (c == u';') {
            zeile << feld;
            feld.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            zeile << feld;
            feld.clear();
            zeilen << zeile;
            zeile.clear();
            ++i;
        } else {
            pruefe(c != u'"' && c != u'\r' && c != u'\n',
                "ein ungeschütztes Zeichen in der Notenliste");
            feld += c;
        }
    }
    pruefe(!inQuotes && zeile.isEmpty() && feld.isEmpty(),
        "die Notenliste endet mitten in einer Zeile");
    return zeilen;
}

inline void abgabe(const QByteArray& text)
{
    const QStringList teile_ = teile(text);
    uxa::lauf::Pruefung pruefung;
    uxa::lauf::Abgabe a;
    a.datei = teile_.value(0);
    const QByteArray urteile = teile_.size() > 1 ? text.split('\0').value(1) : QByteArray();
    constexpr auto Urteile = std::size(uxa::lauf::AlleUrteile);
    for (qsizetype i = 0; i < std::min<qsizetype>(urteile.size(), 12); ++i) {
        uxa::lauf::Fall fall;
        fall.zeile = int(i + 1);
        fall.eingaben = { a.datei };
        fall.erwartet = { QStringLiteral("1") };
        pruefung.faelle << fall;
        uxa::lauf::Fallurteil f;
        f.urteil = uxa::lauf::AlleUrteile[std::uint8_t(urteile[i]) % Urteile];
        f.ergebnis.ausgaben = teile_.mid(2);
        f.ergebnis.ausgabenGesamt = f.ergebnis.ausgaben.size();
        a.faelle << f;
    }
    a.hinweise = teile_.mid(2);
    pruefung.abgaben << a;

    const QByteArray bytes = uxa::lauf::Notenliste(pruefung);
    pruefe(bytes.startsWith("\xEF\xBB\xBF"), "die Notenliste ohne Bytereihenfolgemarke");
    const QList<QStringList> zeilen = leseNotenliste(QString::fromUtf8(bytes.mid(3)));
    pruefe(zeilen.size() == 2, "die Notenliste hat nicht Kopf und eine Zeile");
    const QStringList& z = zeilen.constLast();
    const qsizetype n = pruefung.faelle.size();
    pruefe(z.size() == n + 9 && zeilen.constFirst().size() == n + 9,
        "die Notenliste hat eine andere Zahl von Spalten");
    const QString name = z.value(2);
    pruefe(name == a.datei || name == u'\'' + a.datei, "der Dateiname liest sich anders");
    pruefe(!name.startsWith(u'=') && !name.startsWith(u'+') && !name.startsWith(u'@')
            && (!name.startsWith(u'-') || name == u"-"),
        "ein Dateiname, den eine Tabellenkalkulation als Formel nimmt");
    for (qsizetype i = 0; i < n; ++i)
        pruefe(z.value(i + 4) == uxa::lauf::UrteilWort(a.faelle[i].urteil),
            "ein Urteil liest sich anders");

    QXmlStreamReader xml(uxa::lauf::JunitXml(pruefung));
    qsizetype tests = 0;
    qsizetype fehlschlaege = 0;
    QString angesagt;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"testsuite") {
            const QXmlStreamAttributes at = xml.attributes();
            angesagt = QStringLiteral("%1/%2")
                           .arg(at.value(QStringLiteral("tests")).toLongLong())
                           .arg(at.value(QStringLiteral("failures")).toLongLong()
                               + at.value(QStringLiteral("errors")).toLongLong());
        }
        tests += xml.name() == u"testcase";
        fehlschlaege += xml.name() == u"failure" || xml.name() == u"error";
    }
    if (xml.hasError())
        verletzt(QStringLiteral("der JUnit-Bericht ist kein gültiges XML: ") + xml.errorString());
    pruefe(tests == n, "der JUnit-Bericht hat eine andere Zahl von Fällen");
    pruefe(angesagt == QStringLiteral("%1/%2").arg(tests).arg(fehlschlaege),
        "die Zählung im JUnit-Bericht stimmt nicht");
}

// The Excel CSV's field read back: the text formula ="…" and the leading "'" give the text.
inline QString excelWert(const QString& feld)
{
    if (feld.startsWith(QStringLiteral("=\"")) && feld.endsWith(u'"') && feld.size() >= 3)
        return feld.mid(2, feld.size() - 3).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (feld.startsWith(u'\''))
        return feld.mid(1);
    return feld;
}

inline void arbeitsblattzeile(const QByteArray& text)
{
    QStringList werte = teile(text);
    QList<uxa::lauf::Spalte> spalten;
    for (const QString& name : werte.value(0).split(u',')) {
        const std::optional<uxa::lauf::Spalte> s = uxa::lauf::SpalteAusName(name);
        if (s && !spalten.contains(*s))
            spalten << *s;
    }
    if (spalten.isEmpty())
        spalten = uxa::lauf::AlleSpalten();
    uxa::lauf::Spurzeile z;
    z.schritt = 7;
    z.phase = werte.value(1);
    for (std::size_t i = 0; i < uxa::lauf::Registerzahl; ++i)
        z.register_[i] = werte.value(qsizetype(i + 2));
    z.meldung = werte.value(qsizetype(uxa::lauf::Registerzahl + 2));
    const QString datei = werte.value(qsizetype(uxa::lauf::Registerzahl + 3));
    const QStringList soll = QStringList { datei } + uxa::lauf::Werte(spalten, z, {});

    // Excel's CSV: by the rules with ";", and every field gives back its text, never a formula
    // of its own: a field that begins with "=" is the text formula around the whole text.
    QStringList felder;
    const QString excel
        = uxa::lauf::CsvZeile(datei, spalten, soll.mid(1), uxa::lauf::Csvart::Excel);
    pruefe(leseCsv(excel, felder, u';'), "die Excel-Zeile bricht die Regeln");
    pruefe(felder.size() == soll.size(), "die Excel-Zeile hat eine andere Zahl von Feldern");
    for (qsizetype i = 0; i < felder.size() && i < soll.size(); ++i) {
        pruefe(excelWert(felder[i]) == soll[i], "ein Excel-Feld gibt einen anderen Text");
        static const QRegularExpression negativ(QStringLiteral("^-[0-9]+$"));
        const bool formel = felder[i].startsWith(u'=') || felder[i].startsWith(u'+')
            || felder[i].startsWith(u'@')
            || (felder[i].startsWith(u'-') && !negativ.match(felder[i]).hasMatch());
        pruefe(!formel || felder[i].startsWith(QStringLiteral("=\"")),
            "ein Excel-Feld, das als Formel gelesen wird");
    }

    // Markdown without code: one line, one cell per column, no backtick added.
    const QString md = uxa::lauf::MarkdownZeile(spalten, soll.mid(1), true);
    pruefe(md.count(u'\n') == 1 && md.endsWith(u'\n'), "eine Markdown-Zeile über mehrere Zeilen");
    int grenzen = 0;
    for (qsizetype i = 0; i < md.size(); ++i) {
        if (md[i] == u'\\')
            ++i;
        else if (md[i] == u'|')
            ++grenzen;
    }
    pruefe(grenzen == spalten.size() + 1, "eine Markdown-Zeile mit einer anderen Zahl von Zellen");
    pruefe(md.count(u'`') == soll.mid(1).join(QString()).count(u'`'),
        "Markdown ohne Code mit einem Backtick");
}

// The key's lines for the edition and the forbidden instructions, and the points of its cases:
// what LeseSchluessel keeps is what the key may say, and written back it reads the same.
inline void schluesselAngaben(const QByteArray& bytes)
{
    const uxa::lauf::Schluessel s = uxa::lauf::LeseSchluessel(uxa::lauf::AlsText(bytes).text);
    if (s.fehler)
        return; // the line and the text of an error are checked by part 1
    std::optional<uxa::Edition> edition;
    if (s.ausgabe) {
        edition = uxa::Edition::ausVersion(*s.ausgabe);
        pruefe(edition.has_value(), "eine unbekannte Ausgabe angenommen");
    }
    for (const QString& befehl : s.verboten) {
        pruefe(s.verboten.count(befehl) == 1, "ein verbotener Befehl doppelt");
        const bool bekannt = edition ? uxa::sucheBefehl(edition->befehlssatz, befehl).has_value()
                                     : uxa::sucheBefehl(uxa::BefehlssatzV10(), befehl)
                || uxa::sucheBefehl(uxa::BefehlssatzV20(), befehl);
        pruefe(bekannt, "ein verbotener Befehl, den die Ausgabe nicht kennt");
    }
    qsizetype nichtZahlen = 0;
    for (const uxa::lauf::Fall& f : s.faelle) {
        pruefe(f.punkte >= 0 && f.punkte <= uxa::lauf::MeistePunkte, "Punkte außerhalb");
        for (const QString& e : f.eingaben) {
            try {
                uxa::ZahlAusText(e);
            } catch (const uxa::EConvertError&) {
                ++nichtZahlen;
            }
        }
    }
    pruefe(s.warnungen.size() == nichtZahlen, "nicht jede Eingabe ohne Zahl gewarnt");

    QStringList neu;
    if (s.ausgabe)
        neu << QStringLiteral("Ausgabe: ") + *s.ausgabe;
    if (!s.verboten.isEmpty())
        neu << QStringLiteral("Verboten: ") + s.verboten.join(u' ');
    for (const uxa::lauf::Fall& f : s.faelle)
        neu << uxa::lauf::AlsZeile(f);
    const uxa::lauf::Schluessel wieder = uxa::lauf::LeseSchluessel(neu.join(u'\n'));
    if (wieder.fehler)
        verletzt(QStringLiteral("zurückgeschrieben abgelehnt: ") + wieder.fehler->text);
    pruefe(wieder.ausgabe == s.ausgabe, "zurückgeschrieben eine andere Ausgabe");
    pruefe(wieder.verboten == s.verboten, "zurückgeschrieben andere verbotene Befehle");
    pruefe(wieder.faelle.size() == s.faelle.size(), "zurückgeschrieben andere Fälle");
    for (qsizetype i = 0; i < s.faelle.size(); ++i)
        pruefe(wieder.faelle[i].punkte == s.faelle[i].punkte, "zurückgeschrieben andere Punkte");
}

// A hand-in's bytes: how they are decoded, whether they count as empty or as no text, and hints
// that are one line of plain text each.
inline void eingelesen(const QByteArray& bytes)
{
    using uxa::lauf::Inhalt;
    using uxa::lauf::Kodierung;
    const uxa::lauf::Textdatei t = uxa::lauf::AlsText(bytes);
    pruefe(!t.fehler, "Bytes, die nicht gelesen werden konnten");
    pruefe(!t.text.startsWith(QChar(0xFEFF)), "die Byte-Reihenfolge-Marke blieb im Text");
    // UTF-8's mark read as Windows-1252.
    pruefe(!t.text.startsWith(QStringLiteral("\u00EF\u00BB\u00BF")),
        "die Byte-Reihenfolge-Marke blieb als Windows-1252 im Text");
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    pruefe(utf16 == (t.kodierung == Kodierung::Utf16Le || t.kodierung == Kodierung::Utf16Be),
        "UTF-16 ohne seine Marke oder die Marke übersehen");
    if (bytes.contains('\0') && !utf16)
        pruefe(t.inhalt == Inhalt::KeineListe, "Null-Bytes als Liste angenommen");
    if (t.inhalt == Inhalt::KeineListe) {
        pruefe(!t.art.isEmpty(), "keine Liste, ohne zu sagen, was die Datei ist");
    } else {
        bool nurLeerraum = true;
        for (const QChar c : t.text)
            nurLeerraum = nurLeerraum && (c.isSpace() || c == QChar(0xFEFF));
        pruefe(nurLeerraum == (t.inhalt == Inhalt::Leer), "leer und nicht leer verwechselt");
    }
    if (!utf16 && t.inhalt != Inhalt::KeineListe) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString alsUtf8 = utf8.decode(bytes);
        pruefe(utf8.hasError() == (t.kodierung == Kodierung::Windows1252),
            "gültiges UTF-8 als Windows-1252 gelesen oder umgekehrt");
        if (!utf8.hasError()) {
            QString ohneMarken = alsUtf8;
            while (ohneMarken.startsWith(QChar(0xFEFF)))
                ohneMarken.remove(0, 1);
            pruefe(t.text == ohneMarken, "UTF-8 anders gelesen");
        }
    }
    for (const uxa::Edition& e : { uxa::Edition::V10(), uxa::Edition::V20() }) {
        for (const QString& h : uxa::lauf::Hinweise(t, e)) {
            pruefe(!h.isEmpty(), "ein leerer Hinweis");
            for (const QChar c : h)
                pruefe(c.category() != QChar::Other_Control, "ein Steuerzeichen in einem Hinweis");
        }
    }
}

// A tree built from the bytes, searched: every regular file whose name ends in ".txt" in any
// case is found once, and every other file and every link is named once as skipped.
inline void ordner(const QByteArray& bytes)
{
    QTemporaryDir wurzel;
    pruefe(wurzel.isValid(), "kein Ordner für den Baum");
    QSet<QString> txt;
    QSet<QString> andere;
    QString hier; // the folder being filled, below the root
    const qsizetype paare = std::min<qsizetype>(bytes.size() / 2, 48);
    for (qsizetype i = 0; i < paare; ++i) {
        const auto art = std::uint8_t(bytes[2 * i]) % 6;
        const auto n = std::uint8_t(bytes[2 * i + 1]);
        static const char* const endungen[] = { ".txt", ".TXT", ".Txt", ".docx", "", ".txt.bak" };
        const QString name
            = QStringLiteral("e%1").arg(n % 16) + QString::fromLatin1(endungen[n / 16 % 6]);
        const QString pfad = hier.isEmpty() ? name : hier + u'/' + name;
        const QString voll = wurzel.filePath(pfad);
        if (QFileInfo::exists(voll) || QFileInfo(voll).isSymLink())
            continue;
        switch (art) {
        case 0:
            if (hier.count(u'/') < 6 && QDir().mkdir(voll))
                hier = pfad;
            break;
        case 1:
            if (QFile f(voll); f.open(QIODevice::WriteOnly))
                (name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ? txt : andere) << pfad;
            break;
        case 2:
            if (QFile::link(QStringLiteral(".."), voll))
                andere << pfad;
            break;
        case 3:
            if (QFile::link(QStringLiteral("fehlt.txt"), voll))
                andere << pfad;
            break;
        case 4:
            hier = hier.section(u'/', 0, -2);
            break;
        default:
            break;
        }
    }
    const uxa::lauf::Abgaben a = uxa::lauf::SammleAbgaben({ wurzel.path() }, QDir::root());
    QSet<QString> gefunden;
    for (const uxa::lauf::Abgabedatei& d : a.dateien) {
        pruefe(d.name.startsWith(wurzel.path() + u'/'), "eine Abgabe außerhalb des Ordners");
        gefunden << d.name.mid(wurzel.path().size() + 1);
    }
    pruefe(gefunden.size() == a.dateien.size(), "eine Abgabe doppelt");
    pruefe(gefunden == txt, "nicht genau die .txt-Dateien als Abgaben");
    pruefe(a.uebersprungen.size() == andere.size(), "nicht jede andere Datei genau einmal genannt");
    for (const uxa::lauf::Uebersprungen& u : a.uebersprungen) {
        pruefe(andere.contains(u.name.mid(wurzel.path().size() + 1)),
            "etwas übersprungen, das keine andere Datei ist");
        pruefe(!u.grund.isEmpty(), "übersprungen ohne Grund");
    }
    pruefe(a.ohneAbgabe.isEmpty() == !txt.isEmpty(), "ein Ordner ohne Abgabe falsch gemeldet");
}

} // namespace laufeingabe

// Checks one input; returns what was violated, or the empty text.
inline std::string PruefeLaufeingabe(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse == 0)
        return {};
    const QByteArray rest(reinterpret_cast<const char*>(daten) + 1, qsizetype(groesse - 1));
    try {
        switch (daten[0] % 8) {
        case 0:
            laufeingabe::befehlszeile(rest);
            break;
        case 1:
            laufeingabe::schluessel(rest);
            break;
        case 2:
            laufeingabe::spurzeile(rest);
            break;
        case 3:
            laufeingabe::abgabe(rest);
            break;
        case 4:
            laufeingabe::schluesselAngaben(rest);
            break;
        case 5:
            laufeingabe::eingelesen(rest);
            break;
        case 6:
            laufeingabe::ordner(rest);
            break;
        default:
            laufeingabe::arbeitsblattzeile(rest);
            break;
        }
    } catch (const laufeingabe::Verletzt& v) {
        return v.was.toStdString();
    }
    return {};
}

} // namespace uxafuzz
