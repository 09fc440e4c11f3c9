// SPDX-License-Identifier: GPL-3.0-or-later
// A real class's hand-ins for one exercise, checked by the teachers' runner as a teacher checks
// them: the files as students save them (empty, in another encoding, a renamed Word document,
// lowercase, without addresses, for another edition), each with the verdicts and the hints it must
// get; and the answer key's lines that name the edition, forbid instructions and give points.

#include "Bilddatei.h"
#include "Testhilfe.h"
#include "Zipdatei.h"

#include "fuzz/Laufeingabe.h"
#include "lauf/Hauptprogramm.h"
#include "lauf/ausgaben/Bewertungstabelle.h"
#include "lauf/ausgaben/Noten.h"
#include "lauf/lesen/Archiv.h"
#include "lauf/lesen/Onlinetext.h"
#include "lauf/lesen/Ordner.h"
#include "lauf/pruefung/Faelle.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>
#include <clocale>
#include <string>

#include <unistd.h>

namespace {

// The exercise: multiply two inputs by repeated addition, without MUL_.
const QByteArray Schluessel = "# Multiplikation durch wiederholte Addition\n"
                              "Ausgabe: 2.0\n"
                              "Verboten: MUL_\n"
                              "3 4 -> 12\n"
                              "5 0 -> 0   (2 Punkte)\n";

QByteArray musterloesung()
{
    QFile datei(QStringLiteral(UXA_BEISPIELE "/multiplikation.txt"));
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// The model solution with one line changed.
QByteArray mitZeile(const QByteArray& alt, const QByteArray& neu)
{
    QByteArray t = musterloesung();
    return t.replace(alt, neu);
}

// Every line of the model solution without its address.
QByteArray ohneAdressen()
{
    QByteArray t;
    for (const QByteArray& zeile : musterloesung().split('\n'))
        t += zeile.mid(4) + '\n';
    return t;
}

// A multiplication for edition 1.0: it counts down until the counter is negative (BNE_ there,
// BMI_ in the later editions, where BNE_ does nothing and the loop never ends).
const QByteArray Mit10 = "000 READ\n001 STO_ 20\n002 READ\n003 STO_ 21\n004 LDA# 0\n005 STO_ 22\n"
                         "006 LDA_ 21\n007 SUB_ 23\n008 STO_ 21\n009 BNE_ 14\n010 LDA_ 22\n"
                         "011 ADD_ 20\n012 STO_ 22\n013 JMP_ 6\n014 LDA_ 22\n015 WRIT\n"
                         "016 STOP\n017\n018\n019\n020\n021\n022\n023 1\n";

// A file of a download: its path below the download's folder, its bytes, when it was changed.
struct Datei {
    QString pfad;
    QByteArray inhalt;
    qint64 geaendert = 1700000000;
};
using Download = QList<Datei>;

// What students hand in besides their listings.
const QByteArray Pdf = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n";
const QByteArray Jpeg = "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00";
// The model solution typed into the platform's editor, as the download's onlinetext.html holds
// it: a paragraph per line, a non-breaking blank after the address, an empty paragraph.
QByteArray onlinetext()
{
    QByteArray html = "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"></head><body>\n";
    for (QByteArray zeile : musterloesung().split('\n')) {
        if (!zeile.isEmpty())
            html += "<p>" + zeile.replace(' ', "&nbsp;") + "</p>\n";
    }
    return html + "<p><br></p></body></html>";
}
// An HTML page that is no online text.
const QByteArray Html = "<html><body><p>Meine Lösung steht im PDF.</p></body></html>";
// Stops after one output: 3 instead of 12, and 5 instead of 0.
const QByteArray Falsch = "000 READ\n001 WRIT\n002 STOP\n";

bool schreibe(const QString& pfad, const QByteArray& inhalt, qint64 geaendert)
{
    if (!QDir().mkpath(QFileInfo(pfad).absolutePath()))
        return false;
    QFile f(pfad);
    // The time is set after the bytes have reached the file, which would set it again.
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size() && f.flush()
        && f.setFileTime(
            QDateTime::fromSecsSinceEpoch(geaendert), QFileDevice::FileModificationTime);
}

// A CSV file read by rules of its own, independent of the writers: `trenner` between fields, a
// field in quotes may hold anything, a doubled quote stands for one, a record ends at LF or CR LF
// outside quotes.
QList<QStringList> leseCsv(const QString& text, QChar trenner)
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
        } else if (c == u'"') {
            inQuotes = true;
        } else if (c == trenner) {
            zeile << feld;
            feld.clear();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            zeile << feld;
            feld.clear();
            zeilen << zeile;
            zeile.clear();
        } else {
            feld += c;
        }
    }
    if (!feld.isEmpty() || !zeile.isEmpty())
        zeilen << (zeile << feld);
    return zeilen;
}

struct Ausgang {
    int status = -1;
    QString aus;
    QString fehler;
};

Ausgang laufe(const QStringList& argumente)
{
    Ausgang a;
    QTextStream aus(&a.aus);
    QTextStream fehler(&a.fehler);
    a.status = uxa::lauf::Laufe(argumente, { QDir::currentPath() }, aus, fehler);
    aus.flush();
    fehler.flush();
    return a;
}

// One entry of a ZIP archive's central directory: its name's bytes and its general purpose flags.
struct Zipname {
    QByteArray name;
    quint16 flags = 0;
    quint16 flagsLokal = 0; // the same flags in the entry's local header
};

// The names in an archive, read from its bytes as the format lays them out (the end record, then
// the central directory, each entry pointing to its local header). Empty when it is no archive.
QList<Zipname> zipnamen(const QByteArray& bytes)
{
    auto zahl = [&bytes](qsizetype stelle, int breite) {
        quint32 n = 0;
        for (int i = breite - 1; i >= 0; --i)
            n = (n << 8) | quint8(bytes.at(stelle + i));
        return qsizetype(n);
    };
    QList<Zipname> namen;
    const qsizetype ende = bytes.lastIndexOf("PK\x05\x06");
    if (ende < 0 || ende + 22 > bytes.size())
        return namen;
    qsizetype stelle = zahl(ende + 16, 4);
    for (qsizetype n = zahl(ende + 10, 2); n > 0; --n) {
        if (bytes.mid(stelle, 4) != "PK\x01\x02")
            return {};
        const qsizetype lokal = zahl(stelle + 42, 4);
        if (bytes.mid(lokal, 4) != "PK\x03\x04")
            return {};
        namen << Zipname { bytes.mid(stelle + 46, zahl(stelle + 28, 2)),
            quint16(zahl(stelle + 8, 2)), quint16(zahl(lokal + 6, 2)) };
        stelle += 46 + zahl(stelle + 28, 2) + zahl(stelle + 30, 2) + zahl(stelle + 32, 2);
    }
    return namen;
}

// PHP's explode(trenner, text, grenze): at most `grenze` parts, the last holding the rest.
QStringList explode(QChar trenner, const QString& text, qsizetype grenze)
{
    QStringList teile = text.split(trenner);
    if (teile.size() > grenze)
        teile = teile.mid(0, grenze - 1) << teile.mid(grenze - 1).join(trenner);
    return teile;
}

// The participant whose feedback a file of the archive is, as Moodle's importer finds it
// (assignfeedback_file_zip_importer::is_valid_filename_for_import), the file unpacked below
// "/import/": 0 for none. Moodle 4.1 and later look at each component of the path for one with
// at least four "_"-parts, a participant's number second and the plugin third and fourth; Moodle
// 3.x to 4.0 split the whole path and need five parts.
qint64 moodleTeilnehmer(const QString& pfad, bool vor41, const QList<qint64>& teilnehmer)
{
    auto passt = [&teilnehmer](const QStringList& info) -> qint64 {
        bool zahl = false;
        const qint64 id = info.value(1).toLongLong(&zahl);
        const bool plugin = info.value(2) == u"assignfeedback" && info.value(3) == u"file";
        return zahl && teilnehmer.contains(id) && plugin ? id : 0;
    };
    const QString ganz = QStringLiteral("/import/") + pfad;
    if (vor41) {
        const QStringList info = explode(u'_', ganz, 5);
        return info.size() < 5 ? 0 : passt(info);
    }
    for (const QString& teil : ganz.split(u'/')) {
        const QStringList info = explode(u'_', teil, 5);
        if (info.size() < 4)
            continue;
        if (const qint64 id = passt(info))
            return id;
    }
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(Download)
Q_DECLARE_METATYPE(uxa::lauf::Urteil)
Q_DECLARE_METATYPE(QList<uxa::lauf::Urteil>)

class TstAbgaben : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_ordner;
    testhilfe::Dialogwache m_dialogwache;

private slots:
    void initTestCase();
    void cleanup() { m_dialogwache.pruefe(); }

    void abgabe_data();
    void abgabe();
    void schluessel_data();
    void schluessel();
    void beispielschluessel();
    void ausgabeDesSchluessels();
    void ordner();
    void download_data();
    void download();
    void archivGrenzen_data();
    void archivGrenzen();
    void bewertungstabelle_data();
    void bewertungstabelle();
    void rueckmeldung_data();
    void rueckmeldung();
    void rueckmeldungen();
    void onlinetextAlsListe_data();
    void onlinetextAlsListe();
    void notenschluessel_data();
    void notenschluessel();
};

void TstAbgaben::initTestCase()
{
    QVERIFY(m_ordner.isValid());
    QVERIFY(!musterloesung().isEmpty());
    QVERIFY(bilddatei::schreibeDatei(m_ordner.filePath("mult.faelle"), Schluessel));
}

void TstAbgaben::abgabe_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QStringList>("urteile");
    QTest::addColumn<QStringList>("hinweise"); // a piece of each hint, in order
    QTest::addColumn<QString>("grund"); // a piece of why the file did not run

    const QStringList ok { "ok", "ok" };
    const QStringList haelt { "hält nicht", "hält nicht" };
    // Nothing runs: the counter goes round all cells, and the machine's state repeats.
    const QStringList endlos { "Endlosschleife", "Endlosschleife" };
    QTest::newRow("richtig") << musterloesung() << ok << QStringList() << QString();
    QTest::newRow("leere Datei") << QByteArray() << QStringList { "leer", "leer" } << QStringList()
                                 << QString();
    QTest::newRow("nur BOM und Leerzeilen")
        << QByteArray("\xEF\xBB\xBF\r\n  \r\n\t\r\n") << QStringList { "leer", "leer" }
        << QStringList() << QStringLiteral("nur Leerzeichen und Zeilenenden");
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("Windows-Editor „Unicode“") << QByteArray(utf16.encode(
        QString::fromUtf8(musterloesung()).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))))
                                              << ok << QStringList { "gelesen als UTF-16 LE" }
                                              << QString();
    QTest::newRow("Windows-1252 mit Umlauten")
        << mitZeile("020 1", "020 1\r\n021 Jörg Müller, Klasse 9ä")
               .replace("ö", "\xF6")
               .replace("ü", "\xFC")
               .replace("ä", "\xE4")
        << ok << QStringList { "kein UTF-8, gelesen als Windows-1252" } << QString();
    static const char docx[] = "PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00!\x00word/document.xml";
    QTest::newRow("umbenannte Word-Datei")
        << QByteArray(docx, sizeof docx - 1) << QStringList { "keine Liste", "keine Liste" }
        << QStringList() << QStringLiteral("ein Word-Dokument (.docx)");
    static const char odt[] = "PK\x03\x04\x14\x00\x00\x08\x00\x00\x00\x00!\x00mimetype"
                              "application/vnd.oasis.opendocument.text";
    QTest::newRow("umbenannte LibreOffice-Datei")
        << QByteArray(odt, sizeof odt - 1) << QStringList { "keine Liste", "keine Liste" }
        << QStringList() << QStringLiteral("ein LibreOffice-Dokument (.odt)");
    QTest::newRow("RTF aus WordPad")
        << QByteArray("{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Arial;}}\\f0 000 READ\\par }")
        << QStringList { "keine Liste", "keine Liste" } << QStringList()
        << QStringLiteral("ein RTF-Dokument");
    QTest::newRow("Kleinbuchstaben")
        << musterloesung().toLower() << endlos
        << QStringList { "in keiner Zeile einen Befehl der Ausgabe 2.0",
               "Kleinbuchstaben führt der Rechner nicht aus: „read“ in Zeile 1 und 15 "
               "weitere" }
        << QString();
    QTest::newRow("ohne Adressen") << ohneAdressen() << endlos
                                   << QStringList { "in keiner Zeile einen Befehl",
                                          "Zeile 1 („READ“) und 16 weitere Zeilen beginnen "
                                          "nicht mit einer dreistelligen Adresse" }
                                   << QString();
    // Aligned by hand: two blanks after the address, and the cell begins with a blank.
    QTest::newRow("zwei Leerzeichen")
        << mitZeile("000 READ", "000  READ").replace("002 READ", "002  READ")
        << QStringList { "Meldung", "Meldung" }
        << QStringList { "Zeile 1 („000  READ“) und eine weitere Zeile: nach der Adresse steht "
                         "mehr als ein Leerzeichen" }
        << QString();
    // A data cell left out: the lines after it are cells one lower than their addresses say,
    // and cell 20, whose 1 counts the rounds down, is gone (times 0 needs no round).
    QTest::newRow("Zelle ausgelassen")
        << mitZeile("\n016\n", "\n") << QStringList { "Meldung", "ok" }
        << QStringList { "Zeile 17 trägt die Adresse 017, ist aber Zelle 016 (ebenso 3 "
                         "weitere Zeilen): der Rechner zählt die Zeilen" }
        << QString();
    QTest::newRow("1.0-Liste") << Mit10 << haelt
                               << QStringList { "BNE_ (Zeile 10) gibt es nur in Ausgabe 1.0" }
                               << QString();
    // The counter runs on through the empty cells, wraps round to READ, and no input is left.
    QTest::newRow("STOP vergessen")
        << mitZeile("015 STOP", "015") << QStringList { "Meldung", "Meldung" }
        << QStringList { "keine Zeile enthält STOP" } << QString();
    // What the machine reads as part of a number, and a teacher hunts for by eye.
    const QStringList meldung { "Meldung", "Meldung" };
    QTest::newRow("Kommentar nach dem Operanden")
        << mitZeile("001 STO_ 17", "001 STO_ 17 ; erster Faktor") << meldung
        << QStringList { "Zeile 2 („001 STO_ 17 ; erster Fak…“): ein Kommentar nach dem "
                         "Operanden; der Rechner liest ihn als Teil der Zahl" }
        << QString();
    QTest::newRow("Leerzeichen am Zeilenende")
        << mitZeile("004 LDA# 0", "004 LDA# 0 ") << meldung
        << QStringList { "Zeile 5 („004 LDA# 0\u2423“) endet mit einem Leerzeichen" } << QString();
    QTest::newRow("Tabulator vor dem Operanden")
        << mitZeile("004 LDA# 0", "004 LDA#\t0") << meldung
        << QStringList { "Zeile 5 („004 LDA#\u21E50“): ein Tabulator vor dem Operanden" }
        << QString();
    // SUB# is no instruction: the counter never goes down (5 · 0 never enters the loop).
    QTest::newRow("Befehl keiner Ausgabe")
        << mitZeile("010 SUB_ 20", "010 SUB# 20") << QStringList { "hält nicht", "ok" }
        << QStringList { "SUB# (Zeile 11) ist in keiner Ausgabe ein Befehl (es gibt SUB_)" }
        << QString();
    // The sum goes nowhere, and reading it back finds an empty cell.
    QTest::newRow("STO_ hinter das Ende")
        << mitZeile("008 STO_ 19", "008 STO_ 25") << QStringList { "Meldung", "ok" }
        << QStringList { "Zeile 9: „008 STO_ 25“ schreibt in Zelle 025, aber die Liste endet bei "
                         "Zelle 020; der Rechner ändert dann nichts" }
        << QString();
    // Blanks before a comment in a cell that is never read are no hint's business.
    QTest::newRow("Kommentarzeile")
        << mitZeile("\n016\n", "\n016    ; Variablen\n") << ok << QStringList() << QString();
    // Files pasted together: a byte-order mark at every seam, three at the start.
    QTest::newRow("drei Marken vor UTF-16")
        << QByteArray("\xFF\xFE\xFF\xFE")
            + QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)
                             .encode(QString::fromUtf8(musterloesung())))
        << ok << QStringList { "gelesen als UTF-16 LE" } << QString();
    // Right outputs, but by the instruction the exercise forbids.
    QTest::newRow("mit MUL_") << QByteArray("000 READ\n001 STO_ 10\n002 READ\n003 MUL_ 10\n"
                                            "004 WRIT\n005 STOP\n006\n007\n008\n009\n010\n")
                              << QStringList { "verboten", "verboten" } << QStringList()
                              << QString();
    QTest::newRow("Null vergessen") << mitZeile("006 BZE_ 14", "006 NOOP")
                                    << QStringList { "ok", "falsch" } << QStringList() << QString();
}

// One hand-in of the class, checked through the runner's whole program.
void TstAbgaben::abgabe()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QStringList, urteile);
    QFETCH(QStringList, hinweise);
    QFETCH(QString, grund);
    const QString datei = m_ordner.filePath(QStringLiteral("abgabe.txt"));
    QVERIFY(bilddatei::schreibeDatei(datei, inhalt));

    // A hand-in that never halts stops at the limit, which keeps the test short.
    const Ausgang a = laufe(
        { "--json", "--schritte", "3000", "--pruefe", m_ordner.filePath("mult.faelle"), datei });
    QVERIFY2(a.status == (urteile == QStringList { "ok", "ok" } ? 0 : 1), qPrintable(a.fehler));
    const QJsonObject dokument = QJsonDocument::fromJson(a.aus.toUtf8()).object();
    const QJsonObject ergebnis = dokument.value("dateien").toArray().at(0).toObject();
    QCOMPARE(ergebnis.value("datei").toString(), datei);

    QStringList ist;
    for (const QJsonValue& fall : ergebnis.value("faelle").toArray())
        ist << fall.toObject().value("urteil").toString();
    QCOMPARE(ist, urteile);
    const QString fehler = ergebnis.value("fehler").toString();
    QVERIFY2(grund.isEmpty() ? fehler.isEmpty() : fehler.contains(grund), qPrintable(fehler));

    const QJsonArray gegeben = ergebnis.value("hinweise").toArray();
    QStringList texte;
    for (const QJsonValue& h : gegeben)
        texte << h.toString();
    QVERIFY2(texte.size() == hinweise.size(), qPrintable(texte.join(u'\n')));
    for (qsizetype i = 0; i < hinweise.size(); ++i)
        QVERIFY2(texte[i].contains(hinweise[i]), qPrintable(texte[i]));
}

void TstAbgaben::schluessel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("punkte"); // of each case
    QTest::addColumn<QString>("ausgabe");
    QTest::addColumn<QStringList>("verboten");
    QTest::addColumn<QList<int>>("warnungen"); // their lines
    QTest::addColumn<int>("fehlerzeile"); // 0: none
    QTest::addColumn<QString>("fehler");

    QTest::newRow("alter Schlüssel")
        << QStringLiteral("3 4 -> 12\n\"Ausgabe: 1\" -> 1\n") << QList<int> { 1, 1 } << QString()
        << QStringList() << QList<int> { 2 } << 0 << QString();
    QTest::newRow("alles") << QStringLiteral("# Multiplikation\r\nausgabe: 1.1\r\n"
                                             "VERBOTEN: mul_, DIV_ LDA# # kein Kommentar\r\n"
                                             "3 4 -> 12 (3 Punkte)\r\n-> (1 Punkt) # leer\r\n"
                                             "0 0 -> 0 ( 0 punkte )\r\n")
                           << QList<int> { 3, 1, 0 } << QStringLiteral("1.1")
                           << QStringList { "MUL_", "DIV_", "LDA#" } << QList<int>() << 0
                           << QString();
    QTest::newRow("Komma statt Leerzeichen")
        << QStringLiteral("6,7 -> 42\n\"\" -> 0\n$FF -> 255\n") << QList<int> { 1, 1, 1 }
        << QString() << QStringList() << QList<int> { 1, 2 } << 0 << QString();
    QTest::newRow("unbekannte Ausgabe")
        << QStringLiteral("Ausgabe: 3.0\n") << QList<int>() << QString() << QStringList()
        << QList<int>() << 1 << QStringLiteral("unbekannte Ausgabe „3.0“");
    QTest::newRow("zwei Ausgaben")
        << QStringLiteral("Ausgabe: 2.0\n1 -> 1\nAusgabe: 1.0\n") << QList<int>() << QString()
        << QStringList() << QList<int>() << 3 << QStringLiteral("widerspricht der Ausgabe 2.0");
    QTest::newRow("kein Befehl") << QStringLiteral("Verboten: MULT\n") << QList<int>() << QString()
                                 << QStringList() << QList<int>() << 1
                                 << QStringLiteral("„MULT“ ist kein Befehl");
    QTest::newRow("Befehl einer anderen Ausgabe")
        << QStringLiteral("Verboten: BNE_\n\nAusgabe: 2.0\n") << QList<int>() << QString()
        << QStringList() << QList<int>() << 1
        << QStringLiteral("„BNE_“ gibt es in Ausgabe 2.0 nicht");
    QTest::newRow("Punkte ohne Klammer")
        << QStringLiteral("1 -> 1 2 Punkte\n") << QList<int>() << QString() << QStringList()
        << QList<int>() << 1 << QStringLiteral("etwa „(2 Punkte)“");
    QTest::newRow("Punkte nicht am Ende")
        << QStringLiteral("1 -> (2 Punkte) 1\n") << QList<int>() << QString() << QStringList()
        << QList<int>() << 1 << QStringLiteral("etwa „(2 Punkte)“");
    QTest::newRow("zu viele Punkte")
        << QStringLiteral("1 -> 1 (1001 Punkte)\n") << QList<int>() << QString() << QStringList()
        << QList<int>() << 1 << QStringLiteral("mehr als 1000 Punkte");
}

// The key's lines for the edition, forbidden instructions and points; every key written
// before them reads as it did.
void TstAbgaben::schluessel()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, punkte);
    QFETCH(QString, ausgabe);
    QFETCH(QStringList, verboten);
    QFETCH(QList<int>, warnungen);
    QFETCH(int, fehlerzeile);
    QFETCH(QString, fehler);

    const uxa::lauf::Schluessel s = uxa::lauf::LeseSchluessel(text);
    if (fehlerzeile > 0) {
        QVERIFY(s.fehler);
        QCOMPARE(s.fehler->zeile, fehlerzeile);
        QVERIFY2(s.fehler->text.contains(fehler), qPrintable(s.fehler->text));
        return;
    }
    QVERIFY2(!s.fehler, qPrintable(s.fehler ? s.fehler->text : QString()));
    QList<int> ist;
    for (const uxa::lauf::Fall& f : s.faelle)
        ist << f.punkte;
    QCOMPARE(ist, punkte);
    QCOMPARE(s.ausgabe.value_or(QString()), ausgabe);
    QCOMPARE(s.verboten, verboten);
    QList<int> zeilen;
    for (const uxa::lauf::Schluesselfehler& w : s.warnungen)
        zeilen << w.zeile;
    QCOMPARE(zeilen, warnungen);
    // Written back, each case reads as the same case with the same points.
    for (const uxa::lauf::Fall& f : s.faelle) {
        const uxa::lauf::Schluessel wieder = uxa::lauf::LeseSchluessel(uxa::lauf::AlsZeile(f));
        QCOMPARE(wieder.faelle.size(), 1);
        QCOMPARE(wieder.faelle[0].punkte, f.punkte);
        QCOMPARE(wieder.faelle[0].eingaben, f.eingaben);
    }
}

// The example key with every line it may hold: the model solution passes it, as the check of a
// class with --loesung requires, and the one with MUL_ is forbidden.
void TstAbgaben::beispielschluessel()
{
    const QString schluessel = QStringLiteral(UXA_BEISPIELE "/multiplikation.faelle");
    const QString loesung = QStringLiteral(UXA_BEISPIELE "/multiplikation.txt");
    const Ausgang a = laufe({ "--json", "--pruefe", schluessel, "--loesung", loesung, loesung });
    QVERIFY2(a.status == 0 && a.fehler.isEmpty(), qPrintable(a.fehler));
    const QJsonObject dokument = QJsonDocument::fromJson(a.aus.toUtf8()).object();
    QCOMPARE(dokument.value("ausgabe").toString(), QStringLiteral("2.0"));
    QCOMPARE(dokument.value("verboten").toArray(), QJsonArray { "MUL_" });
    QCOMPARE(dokument.value("dateien").toArray().at(0).toObject().value("punkte").toInt(), 6);

    // The table's legend shows a case's points once, as the key writes them.
    const Ausgang tabelle = laufe({ "--pruefe", schluessel, loesung });
    QVERIFY(tabelle.aus.contains(QStringLiteral("): 5 0 -> 0 (2 Punkte)\n")));
}

// The key's edition is the run's, unless --ausgabe names another: that is a usage error.
void TstAbgaben::ausgabeDesSchluessels()
{
    const QString liste = m_ordner.filePath(QStringLiteral("mit10.txt"));
    const QString schluessel = m_ordner.filePath(QStringLiteral("mult10.faelle"));
    QVERIFY(bilddatei::schreibeDatei(liste, Mit10));
    QVERIFY(bilddatei::schreibeDatei(schluessel, "Ausgabe: 1.0\n3 4 -> 12\n6,7 -> 42\n"));

    Ausgang a = laufe({ "--pruefe", schluessel, liste });
    QVERIFY2(a.fehler.startsWith(
                 QStringLiteral("modellrechner-lauf: %1:3: Warnung: die Eingabe „6,7“ liest "
                                "der Rechner nicht als Zahl")
                     .arg(schluessel)),
        qPrintable(a.fehler));
    QVERIFY2(a.aus.contains(QStringLiteral("1 von 2 Fällen bestanden")), qPrintable(a.aus));
    QCOMPARE(laufe({ "--ausgabe", "1.0", "--pruefe", schluessel, liste }).status, 1);

    a = laufe({ "--ausgabe", "2.0", "--pruefe", schluessel, liste });
    QCOMPARE(a.status, 2);
    QCOMPARE(a.fehler,
        QStringLiteral("modellrechner-lauf: %1: der Schlüssel gilt für Ausgabe 1.0, "
                       "--ausgabe nennt 2.0\n")
            .arg(schluessel));
    QVERIFY(a.aus.isEmpty());
}

// A platform's bulk download: a folder per student, with whatever they uploaded; a link that
// leads back up, one that leads nowhere, and a folder nobody may read.
void TstAbgaben::ordner()
{
    const QString wurzel = m_ordner.filePath(QStringLiteral("klasse"));
    const QDir k(wurzel);
    for (const char* o : { "Anna Becker_12_abgabe", "Ben Vogel_7", "Carla", "Dora/zip", "Emil",
             "Abgabe 10", "Abgabe 2" })
        QVERIFY(k.mkpath(QString::fromUtf8(o)));
    const QByteArray liste = musterloesung();
    QVERIFY(bilddatei::schreibeDatei(k.filePath("Anna Becker_12_abgabe/mult.txt"), liste));
    QVERIFY(bilddatei::schreibeDatei(k.filePath("Ben Vogel_7/Ben Vogel.TXT"), liste));
    QVERIFY(bilddatei::schreibeDatei(k.filePath("Carla/mult.docx"), "PK\x03\x04"));
    QVERIFY(bilddatei::schreibeDatei(k.filePath("Carla/leer.txt"), ""));
    QVERIFY(bilddatei::schreibeDatei(k.filePath("Dora/zip/a.Txt"), liste));
    QVERIFY(bilddatei::schreibeDatei(k.filePath("Abgabe 10/x.txt"), liste));
    QVERIFY(bilddatei::schreibeDatei(k.filePath("Abgabe 2/x.txt"), liste));
    QVERIFY(QFile::link(QStringLiteral(".."), k.filePath("Dora/zurueck")));
    QVERIFY(QFile::link(QStringLiteral("weg.txt"), k.filePath("Dora/fehlt.txt")));
    QVERIFY(bilddatei::schreibeDatei(k.filePath("Emil/geheim.txt"), liste));
    QVERIFY(QFile::setPermissions(k.filePath("Emil"), QFileDevice::Permissions()));
    const bool root = geteuid() == 0;

    const uxa::lauf::Abgaben a = uxa::lauf::SammleAbgaben(
        { m_ordner.filePath("klasse/"), k.filePath("Carla/mult.docx") }, QDir::root());
    QFile::setPermissions(k.filePath("Emil"),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QStringList namen;
    for (const uxa::lauf::Abgabedatei& d : a.dateien)
        namen << d.name;
    QStringList dateien { "Abgabe 2/x.txt", "Abgabe 10/x.txt", "Anna Becker_12_abgabe/mult.txt",
        "Ben Vogel_7/Ben Vogel.TXT", "Carla/leer.txt", "Dora/zip/a.Txt" };
    if (root)
        dateien.insert(dateien.size(), "Emil/geheim.txt");
    for (QString& d : dateien)
        d.prepend(wurzel + u'/');
    // A file named explicitly is checked, whatever its name.
    dateien << k.filePath("Carla/mult.docx");
    QCOMPARE(namen, dateien);
    QStringList genannt;
    for (const uxa::lauf::Uebersprungen& u : a.uebersprungen)
        genannt << uxa::lauf::UebersprungenText(u);
    QStringList uebersprungen { "Carla/mult.docx (Word-Dokument)",
        "Dora/fehlt.txt (Verknüpfung ins Leere)", "Dora/zurueck (Verknüpfung auf einen Ordner)" };
    if (!root)
        uebersprungen.insert(3, "Emil (Ordner nicht lesbar)");
    for (QString& u : uebersprungen)
        u.prepend(wurzel + u'/');
    QCOMPARE(genannt, uebersprungen);

    // Through the runner: every hand-in gets its row, the rest is named, and the teacher's
    // model solution in the same folder is no hand-in.
    QVERIFY(bilddatei::schreibeDatei(k.filePath("musterloesung.txt"), liste));
    const Ausgang lauf = laufe({ "--pruefe", m_ordner.filePath("mult.faelle"), "--loesung",
        k.filePath("musterloesung.txt"), "--json", wurzel });
    const QJsonObject dokument = QJsonDocument::fromJson(lauf.aus.toUtf8()).object();
    QCOMPARE(dokument.value("dateien").toArray().size(), dateien.size() - 1);
    // The first folder below the one checked names the student.
    const QJsonObject erste = dokument.value("dateien").toArray().at(0).toObject();
    QCOMPARE(erste.value("name").toString(), QStringLiteral("Abgabe 2"));
    QCOMPARE(erste.value("zaehlt").toBool(), true);
    const QJsonArray inJson = dokument.value("uebersprungen").toArray();
    QCOMPARE(inJson.size(), uebersprungen.size() + 1);
    QVERIFY(inJson.contains(wurzel + QStringLiteral("/musterloesung.txt (die Lösung)")));
}

void TstAbgaben::download_data()
{
    QTest::addColumn<Download>("dateien");
    QTest::addColumn<QStringList>("argumente");
    // The grade sheet's rows: name; participant number; file below the download; counts; case 1.
    QTest::addColumn<QStringList>("zeilen");

    const QByteArray richtig = musterloesung();
    const QString anna = QStringLiteral("Becker Anna_101_assignsubmission_file_/");
    QTest::newRow("Moodle, ein Ordner je Schüler")
        << Download { { anna + "mult.txt", richtig },
               { "Yilmaz Cem_102_assignsubmission_file_/Cem.TXT", Falsch },
               { "Vogel Ben_103_assignsubmission_file_/Aufgabe.pdf", Pdf },
               { "Schmidt Dora_104_assignsubmission_onlinetext_/onlinetext.html", onlinetext() },
               { "Vogel Ben_103_assignsubmission_file_/seite.html", Html },
               { "loesung.txt", richtig } }
        << QStringList { "--loesung", "loesung.txt" }
        << QStringList { "Becker Anna;101;" + anna + "mult.txt;ja;ok",
               "Schmidt Dora;104;Schmidt Dora_104_assignsubmission_onlinetext_/onlinetext.html;"
               "ja;ok",
               "Yilmaz Cem;102;Yilmaz Cem_102_assignsubmission_file_/Cem.TXT;ja;falsch",
               ";;loesung.txt;nein;übersprungen: die Lösung",
               "Vogel Ben;103;Vogel Ben_103_assignsubmission_file_/Aufgabe.pdf;nein;übersprungen: "
               "PDF",
               "Vogel Ben;103;Vogel Ben_103_assignsubmission_file_/seite.html;nein;übersprungen: "
               "HTML-Seite" };
    // Moodle 4.1 and later end the folders without "_"; blind marking names no one; the online
    // text of the plugin onlinetext is a hand-in.
    QTest::newRow("Moodle 4.1 und später")
        << Download { { "Anna Becker_1184203_assignsubmission_file/mult.txt", richtig },
               { "Cem Yilmaz_1184205_assignsubmission_file/Cem.TXT", Falsch },
               { "Dora Schmidt_1184207_assignsubmission_onlinetext/onlinetext.html", onlinetext() },
               { "Teilnehmerin_1184206_assignsubmission_file/mult.txt", richtig },
               { "Participant_1184208_assignsubmission_file_mult.txt", Falsch } }
        << QStringList()
        << QStringList {
               "Anna Becker;1184203;Anna Becker_1184203_assignsubmission_file/mult.txt;ja;ok",
               "Cem Yilmaz;1184205;Cem Yilmaz_1184205_assignsubmission_file/Cem.TXT;ja;falsch",
               "Dora Schmidt;1184207;Dora Schmidt_1184207_assignsubmission_onlinetext/"
               "onlinetext.html;ja;ok",
               "Teilnehmer/in 1184208;1184208;Participant_1184208_assignsubmission_file_mult.txt;"
               "ja;falsch",
               "Teilnehmer/in 1184206;1184206;Teilnehmerin_1184206_assignsubmission_file/mult.txt;"
               "ja;ok"
           };
    // Names with umlauts: Moodle flags them as UTF-8; an older tool stores code page 437 or
    // UTF-8 without the flag.
    const QByteArray mitMarke = zipdatei::ZipMitNamen(
        { { "Greta Kr\xC3\xBCger_201_assignsubmission_file/mult.txt", richtig },
            { "Deniz Y\xC4\xB1lmaz_202_assignsubmission_file/mult.txt", Falsch } },
        true);
    const QByteArray ohneMarke = zipdatei::ZipMitNamen(
        { { "J\x81rgen \x99z_203_assignsubmission_file/mult.txt", richtig },
            { "Lena M\xC3\xBCller_204_assignsubmission_file/mult.txt", richtig } },
        false);
    QTest::newRow("Namen mit Umlauten im ZIP")
        << Download { { "mit.zip", mitMarke }, { "ohne.zip", ohneMarke } } << QStringList()
        << QStringList {
               "Deniz Yılmaz;202;mit.zip/Deniz Yılmaz_202_assignsubmission_file/mult.txt;ja;falsch",
               "Greta Krüger;201;mit.zip/Greta Krüger_201_assignsubmission_file/mult.txt;ja;ok",
               "Jürgen Öz;203;ohne.zip/Jürgen Öz_203_assignsubmission_file/mult.txt;ja;ok",
               "Lena Müller;204;ohne.zip/Lena Müller_204_assignsubmission_file/mult.txt;ja;ok"
           };
    const QString emil = QStringLiteral("Wolf Emil_105_assignsubmission_file_/");
    const Download zweiVersuche { { emil + "erster Versuch.txt", Falsch, 1700000500 },
        { emil + "mult.txt", richtig, 1700000000 } };
    QTest::newRow("mehrere Dateien, die neueste zählt")
        << zweiVersuche << QStringList()
        << QStringList { "Wolf Emil;105;" + emil + "erster Versuch.txt;ja;falsch",
               "Wolf Emil;105;" + emil + "mult.txt;nein;ok" };
    QTest::newRow("mehrere Dateien, die wie die Aufgabe heißt, zählt")
        << zweiVersuche << QStringList { "--zaehlt", "name" }
        << QStringList { "Wolf Emil;105;" + emil + "erster Versuch.txt;nein;falsch",
               "Wolf Emil;105;" + emil + "mult.txt;ja;ok" };
    // A folder zipped on a Mac, with a photo and an older attempt zipped inside.
    const QString fatma = QStringLiteral("Fuchs Fatma_106_assignsubmission_file_/abgabe.zip/");
    QTest::newRow("ZIP mit Ordner, Foto und Archiv im Archiv")
        << Download { { "Fuchs Fatma_106_assignsubmission_file_/abgabe.zip",
               zipdatei::Zip(
                   { { "abgabe/mult.txt", richtig, 1700000900 }, { "abgabe/foto.jpg", Jpeg },
                       { "alt.zip", zipdatei::Zip({ { "mult.txt", Falsch, 1700000100 } }) },
                       { "__MACOSX/abgabe/._mult.txt", "\x00\x05\x16\x07" } }) } }
        << QStringList()
        << QStringList { "Fuchs Fatma;106;" + fatma + "abgabe/mult.txt;ja;ok",
               "Fuchs Fatma;106;" + fatma + "alt.zip/mult.txt;nein;falsch",
               "Fuchs Fatma;106;" + fatma + "abgabe/foto.jpg;nein;übersprungen: Bild" };
    QTest::newRow("andere Plattform, ein Ordner je Schüler")
        << Download { { "Anna/mult.txt", richtig }, { "Ben/versuch1.txt", Falsch, 1600000000 },
               { "Ben/versuch2.txt", richtig, 1600000100 }, { "Carla.txt", richtig } }
        << QStringList()
        << QStringList { "Anna;;Anna/mult.txt;ja;ok", "Ben;;Ben/versuch1.txt;nein;falsch",
               "Ben;;Ben/versuch2.txt;ja;ok", "Carla;;Carla.txt;ja;ok" };
    QTest::newRow("Moodle, ältere flache Liste")
        << Download { { "Becker Anna_101_assignsubmission_file_mult.txt", richtig } }
        << QStringList()
        << QStringList { "Becker Anna;101;Becker Anna_101_assignsubmission_file_mult.txt;ja;ok" };
    QTest::newRow("der ganze Download als ZIP")
        << Download { { "9b-Multiplikation-123.zip",
               zipdatei::Zip({ { anna + "mult.txt", richtig },
                   { "Vogel Ben_103_assignsubmission_file_/Aufgabe.pdf", Pdf } }) } }
        << QStringList()
        << QStringList { "Becker Anna;101;9b-Multiplikation-123.zip/" + anna + "mult.txt;ja;ok",
               "Vogel Ben;103;9b-Multiplikation-123.zip/Vogel Ben_103_assignsubmission_file_/"
               "Aufgabe.pdf;nein;übersprungen: PDF" };
}

// A platform's download as a teacher gets it, through the runner's whole program: every file is
// a row of the grade sheet with its student, the one that counts marked, the skipped ones with
// their reason; every skipped one is a skipped test in the JUnit report.
void TstAbgaben::download()
{
    QFETCH(Download, dateien);
    QFETCH(QStringList, argumente);
    QFETCH(QStringList, zeilen);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString wurzel = ordner.filePath(QStringLiteral("download"));
    for (const Datei& d : std::as_const(dateien)) {
        QVERIFY(!d.inhalt.isEmpty());
        QVERIFY(schreibe(wurzel + u'/' + d.pfad, d.inhalt, d.geaendert));
    }
    for (QString& a : argumente) {
        if (a.endsWith(QStringLiteral(".txt")))
            a = wurzel + u'/' + a;
    }
    const QString noten = ordner.filePath(QStringLiteral("noten.csv"));
    const QString junit = ordner.filePath(QStringLiteral("junit.xml"));
    const Ausgang a = laufe(QStringList { "--pruefe", m_ordner.filePath("mult.faelle"),
                                "--notenliste", noten, "--junit", junit }
        + argumente + QStringList { wurzel });
    QVERIFY2(a.status == 0 || a.status == 1, qPrintable(a.fehler));

    QFile f(noten);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QStringList> tabelle
        = uxafuzz::laufeingabe::leseNotenliste(QString::fromUtf8(f.readAll().mid(3)));
    QCOMPARE(tabelle.value(0).mid(0, 5),
        QStringList({ "Name", "Teilnehmernummer", "Datei", "zählt", "Fall 1" }));
    QStringList ist;
    for (const QStringList& z : tabelle.mid(1)) {
        QVERIFY(z.value(2).startsWith(wurzel + u'/'));
        ist << QStringList { z.value(0), z.value(1), z.value(2).mid(wurzel.size() + 1), z.value(3),
            z.value(4) }
                   .join(u';');
    }
    QCOMPARE(ist, zeilen);

    QFile x(junit);
    QVERIFY(x.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&x);
    int uebersprungen = 0;
    int angesagt = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"testsuites")
            angesagt = xml.attributes().value("skipped").toInt();
        uebersprungen += xml.name() == u"skipped";
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(uebersprungen, int(zeilen.filter(QStringLiteral(";übersprungen: ")).size()));
    QCOMPARE(angesagt, uebersprungen);
}

void TstAbgaben::archivGrenzen_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<int>("eintraege"); // the limits
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QStringList>("gefunden"); // each entry: its name, then what became of it
    QTest::addColumn<QString>("fehler"); // a piece of why the archive was not read to its end

    constexpr qint64 MiB = 1024 * 1024;
    const QByteArray liste = "000 STOP\n";
    QByteArray tief = zipdatei::Zip({ { "mult.txt", liste } });
    for (int i = 0; i < 5; ++i)
        tief = zipdatei::Zip({ { QStringLiteral("ebene%1.zip").arg(5 - i), tief } });
    QTest::newRow("Archive zu tief ineinander")
        << tief << 2000 << 256 * MiB
        << QStringList { "a.zip/ebene1.zip/ebene2.zip/ebene3.zip/ebene4.zip: ZIP-Archiv, mehr "
                         "als 4 ineinander; nicht geöffnet" }
        << QString();
    QList<zipdatei::Eintrag> viele;
    for (int i = 0; i < 30; ++i)
        viele << zipdatei::Eintrag { QStringLiteral("s%1.txt").arg(i), liste };
    QTest::newRow("zu viele Einträge")
        << zipdatei::Zip(viele) << 2 << 256 * MiB
        << QStringList { "a.zip/s0.txt: gelesen", "a.zip/s1.txt: gelesen" }
        << QStringLiteral("mehr als 2 Einträge; der Rest ist nicht geöffnet");
    // Megabytes of zeros pack into a few kilobytes: the limit counts what is unpacked.
    QTest::newRow("zu viel entpackt")
        << zipdatei::Zip({ { "a.txt", liste }, { "null.txt", QByteArray(3 * MiB, '\0') },
               { "b.txt", liste } })
        << 2000 << 2 * MiB << QStringList { "a.zip/a.txt: gelesen" }
        << QStringLiteral("mehr als 2 MiB entpackt; der Rest ist nicht geöffnet");
    QTest::newRow("eine Abgabe über 16 MiB")
        << zipdatei::Zip({ { "gross.txt", QByteArray(17 * MiB, ' ') }, { "b.txt", liste } }) << 2000
        << 256 * MiB << QStringList { "a.zip/gross.txt: größer als 16 MiB", "a.zip/b.txt: gelesen" }
        << QString();
    // A name that would lead out of any folder stays a name: nothing is written anywhere.
    QTest::newRow("Namen aus dem Ordner hinaus")
        << zipdatei::Zip({ { "../../boese.txt", liste }, { "/tmp/boese.txt", liste } }) << 2000
        << 256 * MiB
        << QStringList { "a.zip/../../boese.txt: gelesen", "a.zip//tmp/boese.txt: gelesen" }
        << QString();
}

// An archive built to explode stops at the limits, and what lies beyond them is said.
void TstAbgaben::archivGrenzen()
{
    QFETCH(QByteArray, zip);
    QFETCH(int, eintraege);
    QFETCH(qint64, bytes);
    QFETCH(QStringList, gefunden);
    QFETCH(QString, fehler);
    QVERIFY(!zip.isEmpty());
    uxa::lauf::Archivgrenzen grenzen;
    grenzen.eintraege = eintraege;
    grenzen.bytes = bytes;
    const uxa::lauf::Archivinhalt inhalt
        = uxa::lauf::LeseArchiv(zip, QStringLiteral("a.zip"), grenzen);
    QStringList ist;
    for (const uxa::lauf::Archiveintrag& e : inhalt.eintraege) {
        const QString was = !e.uebersprungen.isEmpty() ? e.uebersprungen
            : e.fehler                                 ? e.fehler->section(u';', 0, 0)
                                                       : QStringLiteral("gelesen");
        ist << e.name + QStringLiteral(": ") + was;
        QVERIFY(!e.inhalt || e.inhalt->size() <= uxa::lauf::GroessteDatei);
    }
    QCOMPARE(ist, gefunden);
    QCOMPARE(inhalt.fehler.value_or(QString()), fehler);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/boese.txt")));
    QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("../../boese.txt"))));
}

void TstAbgaben::bewertungstabelle_data()
{
    QTest::addColumn<QByteArray>("tabelle");
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QStringList>("bewertungen"); // participants 101 to 104, in the sheet's order

    // As Moodle writes the sheet (dataformat_csv): UTF-8 with a byte-order mark, ",", LF, a field
    // quoted where it holds a blank; the grade as format_float writes it in the course's language.
    const QByteArray deutsch(
        "\xEF\xBB\xBFID,\"Vollständiger Name\",E-Mail-Adresse,Status,Bewertung,"
        "Bestwertung,\"Bewertung kann geändert werden\",\"Zuletzt geändert "
        "(Abgabe)\",\"Zuletzt geändert (Bewertung)\",\"Feedback als Kommentar\"\n"
        "Teilnehmer/in101,\"Anna Becker\",anna@schule.de,\"Zur Bewertung "
        "abgegeben\",,\"3,00\",Ja,\"Montag, 7. Dezember 2026, 10:37\",-,\n"
        "Teilnehmer/in102,\"Cem Yilmaz\",cem@schule.de,\"Zur Bewertung "
        "abgegeben\",,\"3,00\",Ja,\"Montag, 7. Dezember 2026, 10:40\",-,\n"
        "Teilnehmer/in103,\"Ben Vogel\",ben@schule.de,\"Zur Bewertung abgegeben\",,"
        "\"3,00\",Ja,\"Montag, 7. Dezember 2026, 11:02\",-,\n"
        "Teilnehmer/in104,\"Dora Schmidt\",dora@schule.de,\"Keine Abgabe\",,"
        "\"3,00\",Ja,-,-,\n"
        "Teilnehmer/in106,\"Hanna Kühn\",hanna@schule.de,\"Zur Bewertung abgegeben\",\"2,00\","
        "\"3,00\",Ja,\"Montag, 7. Dezember 2026, 11:30\",\"Dienstag, 8. Dezember 2026, "
        "08:15\",\"<p>Im PDF richtig, in der Liste ein Tippfehler.</p>\"\n");
    QTest::newRow("deutsch, wie heruntergeladen")
        << deutsch << QStringList() << QStringList { "3,00", "0,00", "", "", "2,00" };
    QTest::newRow("deutsch, von Hand Bewertetes ersetzt")
        << deutsch << QStringList { "--ueberschreiben" }
        << QStringList { "3,00", "0,00", "", "", "0,00" };
    QTest::newRow("englisch") << QByteArray(
        "\xEF\xBB\xBFIdentifier,\"Full name\",\"Email address\",Status,Grade,"
        "\"Maximum grade\",\"Grade can be changed\",\"Last modified "
        "(submission)\",\"Last modified (grade)\",\"Feedback comments\"\n"
        "\"Participant 101\",\"Anna Becker\",anna@schule.de,\"Submitted for "
        "grading\",,3.00,Yes,\"Monday, 7 December 2026, 10:37 AM\",-,\n"
        "\"Participant 102\",\"Cem Yilmaz\",cem@schule.de,\"Submitted for "
        "grading\",,3.00,Yes,\"Monday, 7 December 2026, 10:40 AM\",-,\n"
        "\"Participant 103\",\"Ben Vogel\",ben@schule.de,\"Submitted for "
        "grading\",,3.00,Yes,\"Monday, 7 December 2026, 11:02 AM\",-,\n"
        "\"Participant 104\",\"Dora Schmidt\",dora@schule.de,\"No submission\",,"
        "3.00,Yes,-,-,\n"
        "\"Participant 106\",\"Hanna Kühn\",hanna@schule.de,\"Submitted for grading\",,"
        "3.00,Yes,\"Monday, 7 December 2026, 11:30 AM\",-,\n")
                              << QStringList() << QStringList { "3.00", "0.00", "", "", "0.00" };
    // Saved again by a German spreadsheet: ";", CR LF, no mark; graded on a scale of words.
    QTest::newRow("Skala, aus der Tabellenkalkulation")
        << QByteArray("ID;Vollständiger Name;Status;Bewertung;Skala;Zuletzt geändert "
                      "(Bewertung);Feedback als Kommentar\r\n"
                      "Teilnehmer/in101;Anna Becker;abgegeben;;\"ungenügend\nmangelhaft\n"
                      "ausreichend\nbefriedigend\ngut\nsehr gut\";-;\r\n"
                      "Teilnehmer/in102;Cem Yilmaz;abgegeben;;\"ungenügend\nmangelhaft\n"
                      "ausreichend\nbefriedigend\ngut\nsehr gut\";-;\r\n"
                      "Teilnehmer/in103;Ben Vogel;abgegeben;;\"ungenügend\nmangelhaft\n"
                      "ausreichend\nbefriedigend\ngut\nsehr gut\";-;\r\n"
                      "Teilnehmer/in104;Dora Schmidt;-;mangelhaft;\"ungenügend\nmangelhaft\n"
                      "ausreichend\nbefriedigend\ngut\nsehr gut\";\"Freitag, 4. Dezember 2026, "
                      "09:00\";alt\r\n")
        << QStringList { "--notenschluessel", "87,73,59,45,18" }
        << QStringList { "sehr gut", "ungenügend", "", "mangelhaft" };
}

// A Moodle grading worksheet filled in and read back by a reader of its own: only the grade and
// the feedback of participants with a hand-in change, every other cell and the file's form stay
// as downloaded; the downloaded file itself is left as it was.
void TstAbgaben::bewertungstabelle()
{
    QFETCH(QByteArray, tabelle);
    QFETCH(QStringList, argumente);
    QFETCH(QStringList, bewertungen);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString wurzel = ordner.filePath(QStringLiteral("download"));
    QVERIFY(schreibe(
        wurzel + "/Becker Anna_101_assignsubmission_file_/mult.txt", musterloesung(), 1700000000));
    QVERIFY(
        schreibe(wurzel + "/Yilmaz Cem_102_assignsubmission_file_/mult.txt", Falsch, 1700000000));
    QVERIFY(schreibe(wurzel + "/Vogel Ben_103_assignsubmission_file_/mult.pdf", Pdf, 1700000000));
    QVERIFY(schreibe(
        wurzel + "/Graf Gerd_105_assignsubmission_file_/mult.txt", musterloesung(), 1700000000));
    QVERIFY(
        schreibe(wurzel + "/Hanna Kühn_106_assignsubmission_file/mult.txt", Falsch, 1700000000));
    const QString datei = ordner.filePath(QStringLiteral("Bewertungen 9b.csv"));
    QVERIFY(bilddatei::schreibeDatei(datei, tabelle));

    const Ausgang a = laufe(
        QStringList { "--pruefe", m_ordner.filePath("mult.faelle"), "--bewertungstabelle", datei }
        + argumente + QStringList { wurzel });
    QCOMPARE(a.status, 1);
    const QString ergebnis = ordner.filePath(QStringLiteral("Bewertungen 9b-bewertet.csv"));
    QVERIFY2(a.fehler.contains(ergebnis), qPrintable(a.fehler));
    // Named for the teacher: the hand-in with no row, the PDF left to grade by hand.
    QVERIFY2(
        a.fehler.contains(QStringLiteral("Graf Gerd (Teilnehmer/in 105)")), qPrintable(a.fehler));
    QVERIFY2(
        a.fehler.contains(QStringLiteral("Vogel Ben (Teilnehmer/in 103)")), qPrintable(a.fehler));

    QFile vorher(datei);
    QVERIFY(vorher.open(QIODevice::ReadOnly));
    QCOMPARE(vorher.readAll(), tabelle);
    QFile nachher(ergebnis);
    QVERIFY(nachher.open(QIODevice::ReadOnly));
    const QByteArray bytes = nachher.readAll();
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), tabelle.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes.count("\r\n") > 0, tabelle.count("\r\n") > 0);

    const QChar trenner = tabelle.startsWith("ID;") ? u';' : u',';
    const QString ohneMarke = QStringLiteral("\uFEFF");
    const QList<QStringList> alt = leseCsv(QString::fromUtf8(tabelle).remove(ohneMarke), trenner);
    const QList<QStringList> neu = leseCsv(QString::fromUtf8(bytes).remove(ohneMarke), trenner);
    QCOMPARE(neu.size(), alt.size());
    const QStringList kopf = neu.constFirst();
    QCOMPARE(kopf, alt.constFirst());
    qsizetype spalteBewertung = kopf.indexOf(QStringLiteral("Bewertung"));
    if (spalteBewertung < 0)
        spalteBewertung = kopf.indexOf(QStringLiteral("Grade"));
    const qsizetype spalteKommentar = kopf.size() - 1;
    QVERIFY(spalteBewertung > 0);
    for (qsizetype r = 1; r < neu.size(); ++r) {
        QCOMPARE(neu[r].size(), kopf.size());
        for (qsizetype c = 0; c < kopf.size(); ++c) {
            if (c != spalteBewertung && c != spalteKommentar)
                QCOMPARE(neu[r][c], alt[r][c]);
        }
        QCOMPARE(neu[r][spalteBewertung], bewertungen[r - 1]);
    }
    // The feedback: what was checked, in lines joined as HTML, for those who handed something in.
    QVERIFY2(neu[1][spalteKommentar].startsWith(QStringLiteral("Geprüft: mult.txt – 3 von 3 "
                                                               "Punkten")),
        qPrintable(neu[1][spalteKommentar]));
    QVERIFY2(neu[2][spalteKommentar].contains(
                 QStringLiteral("<br>Fall 1: Bei den Eingaben 3 und 4 sollte das Programm 12 "
                                "ausgeben, es gab aber 3 aus.<br>Fall 2: ")),
        qPrintable(neu[2][spalteKommentar]));
    QVERIFY2(neu[3][spalteKommentar].startsWith(QStringLiteral("Nicht geprüft: mult.pdf (PDF)")),
        qPrintable(neu[3][spalteKommentar]));
    QCOMPARE(neu[4][spalteKommentar], alt[4][spalteKommentar]);
    // A row the teacher graded keeps grade and comment, and is named, unless replaced on request.
    const bool ersetzt = argumente.contains(QStringLiteral("--ueberschreiben"));
    if (neu.size() > 5) {
        const bool vonHand = alt[5][spalteBewertung] == u"2,00";
        QCOMPARE(neu[5][spalteKommentar] == alt[5][spalteKommentar], vonHand && !ersetzt);
        QCOMPARE(a.fehler.contains(QStringLiteral("beibehalten")), vonHand && !ersetzt);
    } else {
        QVERIFY2(
            a.fehler.contains(QStringLiteral("Teilnehmernummer ohne Zeile")), qPrintable(a.fehler));
    }
}

void TstAbgaben::rueckmeldung_data()
{
    using uxa::lauf::Urteil;
    QTest::addColumn<int>("faelle"); // how many of the key's three cases
    QTest::addColumn<QList<Urteil>>("urteile"); // empty: the file did not run
    QTest::addColumn<Urteil>("dateiurteil");
    QTest::addColumn<QStringList>("hinweise");
    QTest::addColumn<QStringList>("zeilen");

    const QString nieStop = QStringLiteral("Das Programm hielt nicht an: Nach 100000 "
                                           "Phasenschritten lief es immer noch und wurde "
                                           "abgebrochen. Erreicht es STOP?");
    QTest::newRow("alles bestanden, die Kodierung verschwiegen")
        << 3 << QList<Urteil> { Urteil::Bestanden, Urteil::Bestanden, Urteil::Bestanden }
        << Urteil::Bestanden << QStringList { "kein UTF-8, gelesen als Windows-1252 (ANSI)" }
        << QStringList { "Geprüft: mult.txt – 4 von 4 Punkten; alle 3 Fälle bestanden." };
    QTest::newRow("ein Fall, ein Punkt")
        << 1 << QList<Urteil> { Urteil::Bestanden } << Urteil::Bestanden << QStringList()
        << QStringList { "Geprüft: mult.txt – 1 von 1 Punkt; den einen Fall bestanden." };
    QTest::newRow("in jedem Fall dasselbe, einmal gesagt")
        << 3
        << QList<Urteil> { Urteil::NichtAngehalten, Urteil::NichtAngehalten,
               Urteil::NichtAngehalten }
        << Urteil::Bestanden
        << QStringList { "keine Zeile enthält STOP; der Rechner hält nur bei STOP an" }
        << QStringList { "Geprüft: mult.txt – 0 von 4 Punkten; 0 von 3 Fällen bestanden.",
               "Fälle 1–3: " + nieStop,
               "Tipp: Keine Zeile enthält STOP; der Rechner hält nur bei STOP an." };
    QTest::newRow("falsche Ausgaben mit Eingaben")
        << 3 << QList<Urteil> { Urteil::Falsch, Urteil::Bestanden, Urteil::Falsch }
        << Urteil::Bestanden << QStringList()
        << QStringList { "Geprüft: mult.txt – 2 von 4 Punkten; 1 von 3 Fällen bestanden.",
               "Fall 1: Bei den Eingaben 3 und 4 sollte das Programm 12 ausgeben, es gab aber "
               "3 aus.",
               "Fall 3: Bei der Eingabe 2 sollte das Programm 2 und 4 ausgeben, es gab aber 3 "
               "aus." };
    QTest::newRow("verboten, zweimal dieselbe Meldung")
        << 3 << QList<Urteil> { Urteil::Verboten, Urteil::Meldung, Urteil::Meldung }
        << Urteil::Bestanden << QStringList()
        << QStringList { "Geprüft: mult.txt – 0 von 4 Punkten; 0 von 3 Fällen bestanden.",
               "Fall 1: Das Programm benutzt den Befehl MUL_, den die Aufgabe verbietet.",
               "Fälle 2 und 3: Der Rechner meldete „Division durch Null.“ beim Befehl in "
               "Zelle 005." };
    QTest::newRow("die richtige Ausgabe, dann kein STOP")
        << 1 << QList<Urteil> { Urteil::Endlosschleife } << Urteil::Bestanden << QStringList()
        << QStringList { "Geprüft: mult.txt – 0 von 1 Punkt; 0 von 1 Fall bestanden.",
               "Fall 1: Das Programm steckt in einer Endlosschleife: Es wiederholt immer wieder "
               "dieselben Schritte und kann STOP nie erreichen. Die Ausgaben bis dahin "
               "stimmten." };
    QTest::newRow("verlangte Befehle nie ausgeführt")
        << 3 << QList<Urteil> { Urteil::BefehlFehlt, Urteil::BefehlFehlt, Urteil::Bestanden }
        << Urteil::Bestanden << QStringList()
        << QStringList { "Geprüft: mult.txt – 1 von 4 Punkten; 1 von 3 Fällen bestanden.",
               "Fälle 1 und 2: Die Aufgabe verlangt die Befehle JSR_ und RTSR; das Programm hat "
               "sie nie ausgeführt." };
    QTest::newRow("Endlosschleife und hält nicht")
        << 3
        << QList<Urteil> { Urteil::Endlosschleife, Urteil::NichtAngehalten, Urteil::Endlosschleife }
        << Urteil::Bestanden << QStringList()
        << QStringList { "Geprüft: mult.txt – 0 von 4 Punkten; 0 von 3 Fällen bestanden.",
               "Fälle 1 und 3: Das Programm steckt in einer Endlosschleife: Es wiederholt immer "
               "wieder dieselben Schritte und kann STOP nie erreichen.",
               "Fall 2: " + nieStop };
    QTest::newRow("leere Datei") << 3 << QList<Urteil>() << Urteil::Leer << QStringList()
                                 << QStringList { "Geprüft: mult.txt – 0 von 4 Punkten.",
                                        "Die abgegebene Datei ist leer, es gab nichts zu prüfen. "
                                        "Abzugeben ist die Speicherliste als Textdatei (.txt)." };
    QTest::newRow("Word-Dokument")
        << 3 << QList<Urteil>() << Urteil::KeineListe << QStringList()
        << QStringList { "Geprüft: mult.txt – 0 von 4 Punkten.",
               "Die abgegebene Datei ist keine Speicherliste, sondern ein Word-Dokument. "
               "Abzugeben ist die Speicherliste als Textdatei (.txt), etwa mit „Liste "
               "speichern“ oder einem Texteditor." };
}

// The feedback a student reads in the platform: points, a line per finding with the cases it
// holds, the student's inputs, expected and actual outputs, hints as advice, German numbers right.
void TstAbgaben::rueckmeldung()
{
    using namespace uxa::lauf;
    QFETCH(int, faelle);
    QFETCH(QList<Urteil>, urteile);
    QFETCH(Urteil, dateiurteil);
    QFETCH(QStringList, hinweise);
    QFETCH(QStringList, zeilen);

    Pruefung pruefung;
    const QList<Fall> schluessel { { 4, { "3", "4" }, { "12" }, 1 },
        { 5, { "5", "0" }, { "0" }, 2 }, { 6, { "2" }, { "2", "4" }, 1 } };
    pruefung.faelle = schluessel.mid(0, faelle);
    Abgabe abgabe;
    if (urteile.isEmpty()) {
        abgabe = Ungelaufen(QStringLiteral("download/Anna/mult.txt"), dateiurteil,
            dateiurteil == Urteil::KeineListe ? QStringLiteral("ein Word-Dokument") : QString(),
            faelle);
    } else {
        abgabe.datei = QStringLiteral("download/Anna/mult.txt");
        for (const Urteil u : urteile) {
            Fallurteil f;
            f.urteil = u;
            f.ergebnis.schritte = 100000;
            // A one-case key's loop shows the right output; any other run shows 3.
            f.ergebnis.ausgaben = QStringList { faelle == 1 ? "12" : "3" };
            f.ergebnis.ausgabenGesamt = 1;
            f.verbotenerBefehl = QStringLiteral("MUL_");
            if (u == Urteil::BefehlFehlt)
                f.fehlendeBefehle = QStringList { "JSR_", "RTSR" };
            if (u == Urteil::Meldung) {
                Meldung m;
                m.text = QStringLiteral("Division durch Null.");
                m.zelle = QStringLiteral("005");
                m.schritt = f.ergebnis.schritte - abgabe.faelle.size(); // differs case by case
                f.ergebnis.meldungen << m;
                f.ergebnis.meldungenGesamt = 1;
            }
            if (u == Urteil::Endlosschleife)
                f.ergebnis.endlos = Endlosschleife { 20 + abgabe.faelle.size(), 6 };
            abgabe.faelle << f;
        }
    }
    abgabe.hinweise = hinweise;
    QCOMPARE(Rueckmeldung(abgabe, pruefung), zeilen);
}

void TstAbgaben::onlinetextAlsListe_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("liste");
    QTest::newRow("Absätze, wie der Editor sie schreibt")
        << "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"><title>x</title></head><body>\n"
           "<p>000 READ</p>\n<p>001&nbsp;STO_ 17</p>\n<p><br></p><p>003 STOP</p></body></html>"
        << "000 READ\n001 STO_ 17\n\n003 STOP\n";
    QTest::newRow("Zeilenumbrüche in einem Absatz, ältere Fassung")
        << "<html><body><p>000 READ<br />001 WRIT<br>\n002 STOP</p></body></html>"
        << "000 READ\n001 WRIT\n002 STOP\n";
    QTest::newRow("vorformatiert, mit Zeichenreferenzen")
        << "<pre>000 LDA# 5\n001 STO_ 3\n002 STOP\n003 &lt;&#65;&#x42;&amp;&gt;</pre>"
        << "000 LDA# 5\n001 STO_ 3\n002 STOP\n003 <AB&>\n";
    QTest::newRow("Formatierung, Kommentar und Skript fallen weg")
        << "<div><strong>000</strong> <em>READ</em><!-- <p>x</p> --></div>"
           "<script>document.write('<p>9</p>')</script><div>001   STOP </div>"
        << "000 READ\n001 STOP\n";
    QTest::newRow("kein Text") << "<html><body><p></p></body></html>"
                               << "\n";
}

// The platform's online text becomes the listing a browser shows of it.
void TstAbgaben::onlinetextAlsListe()
{
    QFETCH(QString, html);
    QFETCH(QString, liste);
    const std::u16string aus = uxa::lauf::OnlinetextAlsListe(std::u16string_view(
        reinterpret_cast<const char16_t*>(html.utf16()), std::size_t(html.size())));
    QCOMPARE(QString::fromUtf16(aus.data(), qsizetype(aus.size())), liste);
}

void TstAbgaben::notenschluessel_data()
{
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<int>("hoechste");
    QTest::addColumn<QList<int>>("noten"); // for 0, 1, … hoechste points
    QTest::addColumn<QString>("fehler");

    QTest::newRow("üblich, 6 Punkte") << QString::fromLatin1(uxa::lauf::UeblicherNotenschluessel)
                                      << 6 << QList<int> { 6, 6, 5, 4, 3, 2, 1 } << QString();
    // 87 % of 100 points is a 1 exactly at 87; 86 is a 2.
    QTest::newRow("an der Grenze")
        << QStringLiteral("87,73,59,45,18") << 100 << QList<int>() << QString();
    QTest::newRow("mit Nachkommastellen") << QStringLiteral("87.5,75,62.5,50,25") << 8
                                          << QList<int> { 6, 6, 5, 5, 4, 3, 2, 1, 1 } << QString();
    QTest::newRow("vier Werte") << QStringLiteral("87,73,59,45") << 6 << QList<int>()
                                << QStringLiteral("fünf Prozentwerte");
    QTest::newRow("nicht absteigend") << QStringLiteral("87,73,73,45,18") << 6 << QList<int>()
                                      << QStringLiteral("weniger als die bessere davor");
    QTest::newRow("Komma als Dezimalzeichen")
        << QStringLiteral("87,5,73,59,45,18") << 6 << QList<int>() << QStringLiteral("fünf");
    QTest::newRow("über 100") << QStringLiteral("187,73,59,45,18") << 6 << QList<int>()
                              << QStringLiteral("„187“ ist kein Prozentwert");
}

void TstAbgaben::notenschluessel()
{
    QFETCH(QString, schluessel);
    QFETCH(int, hoechste);
    QFETCH(QList<int>, noten);
    QFETCH(QString, fehler);
    uxa::lauf::Notenschluessel n;
    const std::optional<QString> f = uxa::lauf::LeseNotenschluessel(schluessel, n);
    if (!fehler.isEmpty()) {
        QVERIFY(f);
        QVERIFY2(f->contains(fehler), qPrintable(*f));
        return;
    }
    QVERIFY2(!f, qPrintable(f.value_or(QString())));
    if (noten.isEmpty()) {
        QCOMPARE(uxa::lauf::Note(n, 87, hoechste), 1);
        QCOMPARE(uxa::lauf::Note(n, 86, hoechste), 2);
        QCOMPARE(uxa::lauf::Note(n, 18, hoechste), 5);
        QCOMPARE(uxa::lauf::Note(n, 17, hoechste), 6);
        return;
    }
    QList<int> ist;
    for (int p = 0; p <= hoechste; ++p)
        ist << uxa::lauf::Note(n, p, hoechste);
    QCOMPARE(ist, noten);
}

// The feedback archive for Moodle's feedback upload: a folder per participant that every version's
// importer matches to that participant, the page of the file that counts, the trace of the first
// case that failed, and a student without a number named, not guessed.
void TstAbgaben::rueckmeldungen()
{
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString wurzel = ordner.filePath(QStringLiteral("download"));
    // Passes case 1 and fails case 2, whose inputs (5, 0) the trace must show.
    const QByteArray zwoelf = "000 LDA# 12\n001 WRIT\n002 STOP\n";
    const Download download {
        { "Anna Becker_1184203_assignsubmission_file/mult.txt", musterloesung() },
        { "J\xC3\xBCrgen \xC3\x96z_1184205_assignsubmission_file_/mult.txt", zwoelf },
        { "Teilnehmerin_1184206_assignsubmission_file/mult.txt", Falsch },
        { "Participant_1184208_assignsubmission_file_mult.txt", musterloesung() },
        { "Cem <b>Yilmaz & Co_1184207_assignsubmission_file/mult.txt", Falsch },
        { "Dora Schmidt_1184209_assignsubmission_file/alt.txt", musterloesung(), 1700000000 },
        { "Dora Schmidt_1184209_assignsubmission_file/neu.txt", Falsch, 1700000500 },
        { "Max ohne Nummer/mult.txt", musterloesung() },
        // Writes in every turn of a loop of 36864 steps: 4097 outputs before the state repeats.
        { "Emil Wolf_1184210_assignsubmission_file/mult.txt",
            "000 READ\n001 ADD_ 5\n002 WRIT\n003 JMP_ 1\n004\n005 1\n" },
    };
    for (const Datei& d : download)
        QVERIFY(schreibe(wurzel + u'/' + d.pfad, d.inhalt, d.geaendert));
    const QString zip = ordner.filePath(QStringLiteral("Rückmeldungen.zip"));
    // In the "C" locale of a script, where libarchive would write "Jürgen" unflagged unless told.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const Ausgang a = laufe(QStringList {
        "--pruefe", m_ordner.filePath("mult.faelle"), "--rueckmeldungen", zip, wurzel });
    std::setlocale(LC_ALL, locale.c_str());
    QCOMPARE(a.status, 1);
    QVERIFY2(a.fehler.contains(QStringLiteral("Rückmeldungen geschrieben: %1 (7 Seiten").arg(zip)),
        qPrintable(a.fehler));
    QVERIFY2(a.fehler.contains(QStringLiteral("ohne Teilnehmernummer, also keine Rückmeldung")),
        qPrintable(a.fehler));
    QVERIFY2(a.fehler.contains(QStringLiteral("Max ohne Nummer/mult.txt")), qPrintable(a.fehler));

    QFile f(zip);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QList<Zipname> namen = zipnamen(bytes);
    const QList<qint64> teilnehmer { 1184203, 1184205, 1184206, 1184207, 1184208, 1184209,
        1184210 };
    QCOMPARE(namen.size(), teilnehmer.size());
    QHash<QString, QString> seiteJe; // the participant's number, the entry's name
    for (const Zipname& z : namen) {
        const QString name = QString::fromUtf8(z.name);
        QCOMPARE(name.toUtf8(), z.name);
        // A name beyond ASCII says it is UTF-8, in the central directory and the local header.
        const bool ascii = std::all_of(z.name.begin(), z.name.end(), [](char c) { return c >= 0; });
        QCOMPARE(bool(z.flags & 0x0800), !ascii);
        QCOMPARE(bool(z.flagsLokal & 0x0800), !ascii);
        const qint64 neu = moodleTeilnehmer(name, false, teilnehmer);
        QVERIFY2(neu != 0, qPrintable(name));
        QCOMPARE(moodleTeilnehmer(name, true, teilnehmer), neu);
        QVERIFY2(!seiteJe.contains(QString::number(neu)), qPrintable(name));
        seiteJe.insert(QString::number(neu), name);
    }
    // The download's own spelling of the name; blind marking keeps the participant's word.
    QCOMPARE(seiteJe.value("1184205"),
        QStringLiteral("Jürgen Öz_1184205_assignfeedback_file_/Rueckmeldung.html"));
    QCOMPARE(seiteJe.value("1184206"),
        QStringLiteral("Teilnehmerin_1184206_assignfeedback_file_/Rueckmeldung.html"));
    QCOMPARE(seiteJe.value("1184208"),
        QStringLiteral("Participant_1184208_assignfeedback_file_/Rueckmeldung.html"));

    // The pages, read back as any unzip would.
    QHash<QString, QString> seiten;
    for (const uxa::lauf::Archiveintrag& e : uxa::lauf::LeseArchiv(bytes, "r.zip").eintraege)
        seiten.insert(e.teile.join(u'/'), QString::fromUtf8(e.inhalt.value_or(QByteArray())));
    QCOMPARE(seiten.size(), teilnehmer.size());
    for (const QString& seite : std::as_const(seiten)) {
        QVERIFY(seite.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">")));
        QVERIFY(seite.contains(QStringLiteral("<meta name=\"viewport\"")));
        QVERIFY(!seite.contains(QStringLiteral("<script")));
        QVERIFY(
            !seite.contains(QStringLiteral("src=")) && !seite.contains(QStringLiteral("href=")));
    }
    const QString juergen = seiten.value(seiteJe.value("1184205"));
    QVERIFY2(juergen.contains(QStringLiteral("<h3>Fall 1: ok</h3>")), qPrintable(juergen));
    QVERIFY(juergen.contains(QStringLiteral("<h3>Fall 2: falsch</h3>")));
    QVERIFY(juergen.contains(QStringLiteral("<dt>Erwartet</dt><dd>0</dd><dt>Ausgegeben</dt>"
                                            "<dd>12</dd><dt>Punkte</dt><dd>0 von 2</dd>")));
    QVERIFY(juergen.contains(QStringLiteral("<p>Bei den Eingaben 5 und 0 sollte das Programm 0 "
                                            "ausgeben, es gab aber 12 aus.</p>")));
    // The trace of case 2, the first that failed: LDA#, WRIT, STOP, one row each.
    QVERIFY(juergen.contains(QStringLiteral("<h2>Schreibtischtest zu Fall 2</h2>")));
    QVERIFY(juergen.contains(QStringLiteral("mit den Eingaben 5, 0")));
    const QString tabelle
        = juergen.section(QStringLiteral("<tbody>"), 1).section(QStringLiteral("</tbody>"), 0, 0);
    QCOMPARE(tabelle.count(QStringLiteral("<tr>")), 3);
    QVERIFY2(tabelle.contains(QStringLiteral("<td class=\"feld\">WRIT</td>"
                                             "<td class=\"feld\">12</td>")),
        qPrintable(tabelle));
    // A long run's trace ends at the worksheet's 50 rows and says so; its thousands of outputs
    // stand nowhere in full.
    const QString emil = seiten.value(seiteJe.value("1184210"));
    QCOMPARE(emil.section(QStringLiteral("<tbody>"), 1).count(QStringLiteral("<tr>")), 50);
    QVERIFY(emil.contains(QStringLiteral("Die Tabelle endet nach 50 Befehlen")));
    QVERIFY2(emil.size() < 20000, qPrintable(QString::number(emil.size())));
    // A page without a failed case has no trace; the one that counts of two files is named.
    QVERIFY(!seiten.value(seiteJe.value("1184203")).contains(QStringLiteral("Schreibtischtest")));
    QVERIFY(
        seiten.value(seiteJe.value("1184209")).contains(QStringLiteral("Rückmeldung zu neu.txt")));
    // A name that looks like markup is text on the page.
    const QString cem = seiten.value(seiteJe.value("1184207"));
    QVERIFY2(cem.contains(QStringLiteral("<p class=\"wer\">Cem &lt;b&gt;Yilmaz &amp; Co</p>")),
        qPrintable(cem));
    QVERIFY(!cem.contains(QStringLiteral("<b>")));
}

QTEST_MAIN(TstAbgaben)
#include "tst_abgaben.moc"
