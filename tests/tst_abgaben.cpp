// SPDX-License-Identifier: GPL-3.0-or-later
// A real class's hand-ins for one exercise, checked by the teachers' runner as a teacher checks
// them: the files as students save them (empty, in another encoding, a renamed Word document,
// lowercase, without addresses, for another edition), each with the verdicts and the hints it must
// get; and the answer key's lines that name the edition, forbid instructions and give points.

#include "Bilddatei.h"
#include "Testhilfe.h"

#include "lauf/Faelle.h"
#include "lauf/Hauptprogramm.h"
#include "lauf/Ordner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextStream>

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

} // namespace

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
        << QStringList() << QStringLiteral("eine ZIP-Datei");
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
    const QJsonArray inJson = dokument.value("uebersprungen").toArray();
    QCOMPARE(inJson.size(), uebersprungen.size() + 1);
    QVERIFY(inJson.contains(wurzel + QStringLiteral("/musterloesung.txt (die Lösung)")));
}

QTEST_MAIN(TstAbgaben)
#include "tst_abgaben.moc"
