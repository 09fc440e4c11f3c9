// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' runner: it must report exactly what the window shows for the same listing and the
// same inputs, check listings against an answer key, and answer bad input clearly, without a
// window and without hanging.

#include "Bilddatei.h"
#include "Testhilfe.h"

#include "fuzz/Laufeingabe.h"
#include "lauf/Hauptprogramm.h"
#include "lauf/Optionen.h"
#include "lauf/ausgaben/Json.h"
#include "lauf/lesen/Datei.h"
#include "lauf/material/Aufgabentext.h"
#include "lauf/pruefung/Lauf.h"
#include "lauf/pruefung/Texte.h"
#include "lauf/pruefung/Urteil.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include <csignal>
#include <unordered_map>

#include <unistd.h>

using uxa::lauf::Spurzeile;

namespace {

// A listing that runs into most of the machine's reports: WRIT of the empty accumulator, an
// input that is no number, a division by zero, a READ with no answer left (cancelled) and an
// operand that is no number; "$FF" and " 7" are read as the dialog reads them.
const QString Fehlerliste
    = QStringLiteral("000 WRIT\n001 READ\n002 STO_ 15\n003 READ\n004 READ\n"
                     "005 DIV_ 16\n006 ADD_ 15\n007 WRIT\n008 READ\n"
                     "009 LDA# 1x\n010 STOP\n011\n012\n013\n014\n015\n016 0\n");
const QStringList FehlerEingaben { QStringLiteral("$FF"), QStringLiteral("abc"),
    QStringLiteral(" 7") };

// One phase step as the window showed it.
struct Schritt {
    QString phase;
    QStringList register_;
    QString meldung;
};

// Runs a listing in the window as a student does: pastes it over the listing, presses Start and
// then the step button until STOP, typing the inputs into READ's dialog, cancelling it when they
// have run out, and closing every error report with OK.
QList<Schritt> imFenster(
    const QString& version, const QString& listing, QStringList eingaben, int grenze)
{
    testhilfe::Maschine m(version, false);
    auto* liste = m.w->Speicherwerk->MemSpeicher;
    liste->selectAll();
    QApplication::clipboard()->setText(listing);
    liste->paste();

    QString bericht;
    const testhilfe::Dauerantwort antworter([&](QWidget* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d)) {
            bericht = box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto* dialog = qobject_cast<QInputDialog*>(d)) {
            if (eingaben.isEmpty()) {
                dialog->reject();
            } else {
                dialog->setTextValue(eingaben.takeFirst());
                dialog->accept();
            }
        } else {
            testhilfe::Dialogwache::unerwartet(d);
        }
    });

    QList<Schritt> schritte;
    m.w->BtModus->click();
    while (schritte.size() < grenze && m.w->BtZyklus->isEnabled()) {
        const QString phase = m.w->BtZyklus->text();
        bericht.clear();
        m.w->BtZyklus->click();
        QStringList register_;
        for (const char* name :
            { "BZ", "BR", "AR", "DR", "Operand", "Akku", "Op", "Z", "N", "ER", "Aus" })
            register_ << m.feld(QString::fromLatin1(name));
        schritte << Schritt { phase, register_, bericht };
    }
    return schritte;
}

struct Ausgang {
    int status = -1;
    QString aus;
    QString fehler;
};

// Runs the runner's whole program in this process, with the pictures of the working directory;
// file names count from `ordner` when it is given.
Ausgang laufe(const QStringList& argumente, const QString& ordner = QString())
{
    Ausgang a;
    QTextStream aus(&a.aus);
    QTextStream fehler(&a.fehler);
    const QString bilder = QDir::currentPath();
    if (!ordner.isEmpty())
        QDir::setCurrent(ordner);
    a.status = uxa::lauf::Laufe(argumente, { bilder }, aus, fehler);
    QDir::setCurrent(bilder);
    aus.flush();
    fehler.flush();
    return a;
}

} // namespace

class TstLauf : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_ordner;
    testhilfe::Dialogwache m_dialogwache;

    QString pfad(const QString& name) const { return m_ordner.filePath(name); }

private slots:
    void initTestCase();
    void cleanup() { m_dialogwache.pruefe(); }

    void gleicheSpurWieImFenster_data();
    void gleicheSpurWieImFenster();
    void ausgabenVorMeldung();
    void jederFallAufDerListe();
    void pruefTabelle();
    void urteil_data();
    void urteil();
    void verlangteBefehle();
    void schleifeBeiErsterWiederholung_data();
    void schleifeBeiErsterWiederholung();
    void meldungenImJson();
    void handbuchseite();
    void notenlisteUndJunit_data();
    void notenlisteUndJunit();
    void schlechteEingaben_data();
    void schlechteEingaben();
    void ausgabeUeberEingabe_data();
    void ausgabeUeberEingabe();
    void unterbrochen();
    void beispielAufrufe_data();
    void beispielAufrufe();
    void handbuchBeispiel();
    void fortschrittAufDemTerminal();
    void ohneBilder();
    void aufgabentext_data();
    void aufgabentext();
    void aufgabentextTief();
    void htmlImAufgabentext_data();
    void htmlImAufgabentext();
    void aufgabenseite();
    void aufgabenseiteGrenzeUndTitel();
    void aufgabenseiteFehler_data();
    void aufgabenseiteFehler();
};

void TstLauf::initTestCase()
{
    QVERIFY(m_ordner.isValid());
}

void TstLauf::gleicheSpurWieImFenster_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("eingaben");
    const QString beispiele = QStringLiteral(UXA_BEISPIELE "/");
    QTest::newRow("1.0 Maximum") << QStringLiteral("1.0")
                                 << uxa::lauf::LeseText(beispiele + "maximum-1.0.txt").text
                                 << QStringList { "12", "7" };
    QTest::newRow("1.1 Maximum") << QStringLiteral("1.1")
                                 << uxa::lauf::LeseText(beispiele + "maximum.txt").text
                                 << QStringList { "7", "12" };
    QTest::newRow("2.0 Unterprogramm")
        << QStringLiteral("2.0") << uxa::lauf::LeseText(beispiele + "unterprogramm.txt").text
        << QStringList { "3", "4" };
    for (const char* version : { "1.0", "1.1", "2.0" })
        QTest::newRow(qPrintable(QStringLiteral("%1 Meldungen").arg(version)))
            << QString::fromLatin1(version) << Fehlerliste << FehlerEingaben;
}

// Register for register, after every phase step, the runner's trace is what the window shows.
void TstLauf::gleicheSpurWieImFenster()
{
    QFETCH(QString, version);
    QFETCH(QString, listing);
    QFETCH(QStringList, eingaben);
    QVERIFY(!listing.isEmpty());
    constexpr int Grenze = 1000;

    const QList<Schritt> fenster = imFenster(version, listing, eingaben, Grenze);

    QList<Spurzeile> spur;
    uxa::lauf::Auftrag auftrag { testhilfe::editionAus(version) };
    auftrag.programm = listing;
    auftrag.eingaben = eingaben;
    auftrag.hoechstSchritte = Grenze;
    auftrag.spur = [&spur](const Spurzeile& z) { spur << z; };
    const uxa::lauf::Ergebnis ergebnis = uxa::lauf::FuehreAus(auftrag);

    QVERIFY(!ergebnis.startfehler);
    QVERIFY2(ergebnis.angehalten, "das Programm hält nicht an");
    QCOMPARE(spur.size(), fenster.size());
    QCOMPARE(ergebnis.schritte, std::int64_t(fenster.size()));
    int meldungen = 0;
    for (qsizetype i = 0; i < spur.size(); ++i) {
        const QByteArray wo = QByteArray("Schritt ") + QByteArray::number(i + 1);
        QCOMPARE(spur[i].schritt, std::int64_t(i + 1));
        QVERIFY2(spur[i].phase == fenster[i].phase, wo.constData());
        QVERIFY2(
            QStringList(spur[i].register_.begin(), spur[i].register_.end()) == fenster[i].register_,
            wo.constData());
        QVERIFY2(spur[i].meldung == fenster[i].meldung, wo.constData());
        meldungen += !fenster[i].meldung.isEmpty();
    }
    QCOMPARE(ergebnis.meldungen.size(), meldungen);
    if (listing == Fehlerliste) {
        // The listing meets each of its reports once, and the last register row is STOP's.
        QCOMPARE(meldungen, 5);
        QCOMPARE(ergebnis.ausgaben, QStringList { QStringLiteral("262") });
        QCOMPARE(ergebnis.meldungen.constFirst().text,
            QStringLiteral("'?\?\?' ist kein gültiger Integerwert."));
        QCOMPARE(ergebnis.meldungen.constFirst().zelle, QStringLiteral("000"));
    }
}

// A report knows how many values came before it, counted where WRIT shows them: "WRITE" is
// carried out as WRIT (only the first four characters are the mnemonic).
void TstLauf::ausgabenVorMeldung()
{
    uxa::lauf::Auftrag auftrag { testhilfe::editionAus(QStringLiteral("2.0")) };
    auftrag.programm = QStringLiteral(
        "000 LDA# 5\n001 WRITE\n002 WRIT\n003 DIV_ 5\n004 WRIT\n005 0\n006 STOP\n");
    const uxa::lauf::Ergebnis e = uxa::lauf::FuehreAus(auftrag);
    QCOMPARE(e.meldungen.size(), 1);
    QCOMPARE(e.meldungen.constFirst().ausgabenDavor, std::int64_t(2));
    QCOMPARE(e.ausgabenGesamt, std::int64_t(3));
}

// The cases of a check share one listing's lines: each runs on them as they were given, whatever
// the cases before wrote into them, also after a run that was stopped or found endless.
void TstLauf::jederFallAufDerListe()
{
    // With input 0 it shows cell 11 and counts it up; with 1 it writes 5 there for ever.
    const auto zellen = uxa::lauf::ZellenDerListe(
        QStringLiteral("000 READ\n001 ADD_ 13\n002 BZE_ 6\n003 LDA# 5\n004 STO_ 11\n005 JMP_ 3\n"
                       "006 LDA_ 11\n007 WRIT\n008 ADD_ 12\n009 STO_ 11\n010 STOP\n011 41\n"
                       "012 1\n013 0\n"));
    const std::vector<uxa::maschine::Text> vorher = *zellen;
    const std::atomic<bool> halt { true };
    for (const char* eingabe : { "0", "1", "0", "stopp", "0" }) {
        uxa::lauf::Auftrag auftrag { testhilfe::editionAus(QStringLiteral("2.0")) };
        auftrag.zellen = zellen;
        if (qstrcmp(eingabe, "stopp") == 0)
            auftrag.abbruch = &halt;
        else
            auftrag.eingaben = { QString::fromLatin1(eingabe) };
        auftrag.mitListe = true;
        const uxa::lauf::Ergebnis e = uxa::lauf::FuehreAus(auftrag);
        if (qstrcmp(eingabe, "0") == 0) {
            QCOMPARE(e.ausgaben, QStringList { "41" });
            QVERIFY(e.angehalten);
            QCOMPARE(e.liste.value(11), QStringLiteral("011 42"));
        } else if (qstrcmp(eingabe, "1") == 0) {
            QVERIFY(e.endlos.has_value());
        } else {
            QVERIFY(e.abgebrochen);
        }
        QVERIFY(*zellen == vorher);
    }
}

// A class set in a few files: one right, one wrong, one that never stops and one that fails.
void TstLauf::pruefTabelle()
{
    const QByteArray leer = "005\n006\n007\n008\n009\n010 0\n";
    QVERIFY(bilddatei::schreibeDatei(
        pfad("richtig.txt"), "000 READ\n001 STO_ 10\n002 ADD_ 10\n003 WRIT\n004 STOP\n" + leer));
    QVERIFY(bilddatei::schreibeDatei(pfad("falsch.txt"), "000 READ\n001 WRIT\n002 STOP\n"));
    QVERIFY(bilddatei::schreibeDatei(pfad("schleife.txt"), "000 READ\n001 JMP_ 2\n002 JMP_ 1\n"));
    // Counts up; its state repeats only after 4096 rounds, far beyond any limit here.
    QVERIFY(bilddatei::schreibeDatei(pfad("zaehlt.txt"),
        "000 LDA_ 5\n001 ADD_ 6\n002 STO_ 5\n003 JMP_ 0\n004 STOP\n005 0\n006 1\n"));
    QVERIFY(bilddatei::schreibeDatei(
        pfad("fehler.txt"), "000 READ\n001 DIV_ 10\n002 WRIT\n003 STOP\n004\n" + leer));
    QVERIFY(bilddatei::schreibeDatei(
        pfad("doppelt.faelle"), "# Eingabe -> das Doppelte\n3 -> 6\n\"$10\" -> 32 # hex\n"));

    const Ausgang a
        = laufe({ "--schritte", "300", "--pruefe", pfad("doppelt.faelle"), pfad("richtig.txt"),
            pfad("falsch.txt"), pfad("schleife.txt"), pfad("fehler.txt"), pfad("fehlt.txt") });
    QCOMPARE(a.status, 1);
    // The system's reason, in the system's language, follows the name.
    const QString vorn = QStringLiteral("modellrechner-lauf: %1: ").arg(pfad("fehlt.txt"));
    QVERIFY2(a.fehler.startsWith(vorn) && a.fehler.endsWith(u'\n'), qPrintable(a.fehler));
    const QString grund = a.fehler.mid(vorn.size()).chopped(1);

    // The columns are as wide as the longest file name and the longest verdict word, known
    // before the first row is written.
    const qsizetype breite = pfad("schleife.txt").size();
    auto zeile = [breite](const QString& datei, const QString& fall1, const QString& fall2) {
        return datei.leftJustified(breite) + QStringLiteral("  ")
            + fall1.leftJustified(QStringLiteral("Endlosschleife").size()) + QStringLiteral("  ")
            + fall2 + u'\n';
    };
    auto einzeln = [this](const char* datei, int fall, const QString& was) {
        return QStringLiteral("  %1, Fall %2: %3\n")
            .arg(pfad(QString::fromLatin1(datei)))
            .arg(fall)
            .arg(was);
    };
    // The state after step 11 (JMP_ 2 fetched and decoded again) is the one after step 5.
    const QString haelt
        = QStringLiteral("Endlosschleife: nach Schritt 11 steht der Rechner genau wie nach "
                         "Schritt 5 und wiederholt alle 6 Phasenschritte dasselbe (bis dahin "
                         "ausgegeben: nichts)");
    const QString teilt
        = QStringLiteral("Meldung in Schritt 6 (Befehl ausführen, Zelle 001): Division durch "
                         "Null. (davor keine Ausgabe)");
    const QString erwartet = zeile("Datei", "Fall 1", "Fall 2")
        + zeile(pfad("richtig.txt"), "ok", "ok") + zeile(pfad("falsch.txt"), "falsch", "falsch")
        + zeile(pfad("schleife.txt"), "Endlosschleife", "Endlosschleife")
        + QStringLiteral(
            "    Hinweis: keine Zeile enthält STOP; der Rechner hält nur bei STOP an\n")
        + zeile(pfad("fehler.txt"), "Meldung", "Meldung")
        + zeile(pfad("fehlt.txt"), "nicht gelesen", "nicht gelesen")
        + QStringLiteral(
            "\nFall 1 (Zeile 2): 3 -> 6\nFall 2 (Zeile 3): $10 -> 32\n\nNicht bestanden:\n")
        + einzeln("falsch.txt", 1, "Ausgabe 1: 3 statt 6")
        + einzeln("falsch.txt", 2, "Ausgabe 1: 16 statt 32") + einzeln("schleife.txt", 1, haelt)
        + einzeln("schleife.txt", 2, haelt) + einzeln("fehler.txt", 1, teilt)
        + einzeln("fehler.txt", 2, teilt) + QStringLiteral("  ") + pfad("fehlt.txt")
        + QStringLiteral(": nicht gelesen (") + grund + QStringLiteral(")\n")
        + QStringLiteral(
            "\nGesamt: 2 von 10 Fällen bestanden; 1 von 5 Dateien besteht jeden Fall.\n");
    if (a.aus != erwartet) {
        const QStringList ist = a.aus.split(u'\n');
        const QStringList soll = erwartet.split(u'\n');
        for (qsizetype i = 0; i < std::min(ist.size(), soll.size()); ++i)
            QCOMPARE(ist[i], soll[i]);
    }
    QCOMPARE(a.aus, erwartet);

    // With the model solution, which needs 15 steps a case, a hand-in may take ten times as
    // many but at least 1,000; --schritte still sets the limit outright.
    for (const auto& [schritte, grenze] : { std::pair { "", 1000 }, { "300", 300 } }) {
        QStringList argumente { "--pruefe", pfad("doppelt.faelle"), "--loesung",
            pfad("richtig.txt"), pfad("zaehlt.txt") };
        if (*schritte)
            argumente << "--schritte" << QString::fromLatin1(schritte);
        const Ausgang mitLoesung = laufe(argumente);
        QCOMPARE(mitLoesung.status, 1);
        QVERIFY2(mitLoesung.aus.contains(
                     QStringLiteral("hielt nach %1 Phasenschritten nicht an").arg(grenze)),
            qPrintable(mitLoesung.aus));
    }

    // Every listing right: exit status 0; so too for the example key and its program.
    QCOMPARE(laufe({ "--pruefe", pfad("doppelt.faelle"), pfad("richtig.txt") }).status, 0);
    const Ausgang beispiel = laufe(
        { "--pruefe", UXA_BEISPIELE "/unterprogramm.faelle", UXA_BEISPIELE "/unterprogramm.txt" });
    QVERIFY2(beispiel.status == 0, qPrintable(beispiel.aus + beispiel.fehler));
}

void TstLauf::urteil_data()
{
    QTest::addColumn<QStringList>("ausgaben");
    QTest::addColumn<int>("gesamt"); // outputs shown in all; the run kept `ausgaben`
    QTest::addColumn<bool>("angehalten");
    QTest::addColumn<bool>("meldung");
    QTest::addColumn<bool>("schleife");
    QTest::addColumn<QString>("befehl"); // one the run executed, besides LDA_
    QTest::addColumn<QStringList>("verlangt"); // what the key requires
    QTest::addColumn<QString>("urteil");
    QTest::addColumn<QString>("unterschied");
    QTest::addColumn<QString>("fehlt"); // the detail of "Befehl fehlt"

    const QStringList richtig { "1", "2", "8" };
    QTest::newRow("ok") << richtig << 3 << true << false << false << "" << QStringList() << "ok"
                        << ""
                        << "";
    QTest::newRow("anders") << QStringList { "1", "2", "7" } << 3 << true << false << false << ""
                            << QStringList() << "falsch"
                            << "Ausgabe 3: 7 statt 8"
                            << "";
    QTest::newRow("fehlt") << QStringList { "1" } << 1 << true << false << false << ""
                           << QStringList() << "falsch"
                           << "Ausgabe 2 fehlt"
                           << "";
    QTest::newRow("zu viel") << QStringList { "1", "2", "8", "9" } << 4 << true << false << false
                             << "" << QStringList() << "falsch"
                             << "Ausgabe 4 ist zu viel: 9"
                             << "";
    // A run keeps only its first outputs: the same ones, but more of them, are too many.
    QTest::newRow("mehr als gemerkt")
        << richtig << 200000 << true << false << false << "" << QStringList() << "falsch"
        << "Ausgabe 4 ist zu viel"
        << "";
    QTest::newRow("hält nicht") << richtig << 3 << false << false << false << "" << QStringList()
                                << "hält nicht"
                                << ""
                                << "";
    QTest::newRow("Endlosschleife vor hält nicht")
        << QStringList() << 0 << false << false << true << "" << QStringList() << "Endlosschleife"
        << "Ausgabe 1 fehlt"
        << "";
    QTest::newRow("Meldung vor Endlosschleife")
        << richtig << 3 << false << true << true << "" << QStringList() << "Meldung"
        << ""
        << "";
    QTest::newRow("verboten vor Meldung")
        << richtig << 3 << true << true << false << "MUL_" << QStringList() << "verboten"
        << ""
        << "";
    QTest::newRow("erlaubter Befehl")
        << richtig << 3 << true << false << false << "ADD_" << QStringList() << "ok"
        << ""
        << "";
    // A required instruction: missing for certain only in a run that stopped properly, and then
    // it wins over wrong outputs; every one missing is named.
    QTest::newRow("verlangt und ausgeführt")
        << richtig << 3 << true << false << false << "ADD_" << QStringList { "ADD_" } << "ok"
        << ""
        << "";
    QTest::newRow("Befehl fehlt vor falsch")
        << QStringList { "1", "2", "7" } << 3 << true << false << false << ""
        << QStringList { "JSR_", "RTSR" } << "Befehl fehlt"
        << "Ausgabe 3: 7 statt 8"
        << "JSR_ und RTSR nie ausgeführt";
    QTest::newRow("drei verlangt, einer ausgeführt")
        << richtig << 3 << true << false << false << "RTSR"
        << QStringList { "JSR_", "RTSR", "PUSH", "PULL" } << "Befehl fehlt"
        << ""
        << "JSR_, PUSH und PULL nie ausgeführt";
    QTest::newRow("hält nicht vor Befehl fehlt")
        << richtig << 3 << false << false << false << "" << QStringList { "JSR_" } << "hält nicht"
        << ""
        << "";
    QTest::newRow("Meldung vor Befehl fehlt")
        << richtig << 3 << true << true << false << "" << QStringList { "JSR_" } << "Meldung"
        << ""
        << "";
}

// Each case is judged once; when several verdicts apply, the documented order decides.
void TstLauf::urteil()
{
    QFETCH(QStringList, ausgaben);
    QFETCH(int, gesamt);
    QFETCH(bool, angehalten);
    QFETCH(bool, meldung);
    QFETCH(bool, schleife);
    QFETCH(QString, befehl);
    QFETCH(QStringList, verlangt);
    QFETCH(QString, urteil);
    QFETCH(QString, unterschied);
    QFETCH(QString, fehlt);
    uxa::lauf::Fall fall;
    fall.erwartet = { "1", "2", "8" };
    uxa::lauf::Ergebnis e;
    e.ausgaben = ausgaben;
    e.ausgabenGesamt = gesamt;
    e.angehalten = angehalten;
    if (meldung) {
        e.meldungen << uxa::lauf::Meldung { 3, "Befehl ausführen", "000", "Division durch Null." };
        e.meldungenGesamt = 1;
    }
    e.befehle = { QStringLiteral("LDA_") };
    if (!befehl.isEmpty())
        e.befehle << befehl;
    if (schleife)
        e.endlos = uxa::lauf::Endlosschleife { 7, 3 };
    const uxa::lauf::Fallurteil f = uxa::lauf::Beurteile(
        fall, e, { QStringLiteral("MUL_"), QStringLiteral("DIV_") }, verlangt);
    QCOMPARE(uxa::lauf::UrteilWort(f.urteil), urteil);
    QCOMPARE(f.verbotenerBefehl, urteil == u"verboten" ? befehl : QString());
    QCOMPARE(uxa::lauf::NieAusgefuehrt(f.fehlendeBefehle), fehlt);
    QCOMPARE(uxa::lauf::ErsterUnterschied(ausgaben, gesamt, fall.erwartet), unterschied);
}

// "Verlangt:" in a key: a hand-in that computes the right sum without the subroutine the
// exercise is about passes no case, in the table, in the JSON document, and as the model solution.
void TstLauf::verlangteBefehle()
{
    QVERIFY(bilddatei::schreibeDatei(
        pfad("quadrate.faelle"), "Ausgabe: 2.0\nVerlangt: JSR_ RTSR\n3 4 -> 25\n0 0 -> 0\n"));
    QVERIFY(bilddatei::schreibeDatei(pfad("ohne-unterprogramm.txt"),
        "000 READ\n001 STO_ 10\n002 MUL_ 10\n003 STO_ 11\n004 READ\n005 STO_ 10\n006 MUL_ 10\n"
        "007 ADD_ 11\n008 WRIT\n009 STOP\n010\n011\n"));
    const QString mit = QStringLiteral(UXA_BEISPIELE "/unterprogramm.txt");
    const QString ohne = pfad("ohne-unterprogramm.txt");

    const Ausgang tabelle = laufe({ "--pruefe", pfad("quadrate.faelle"), mit, ohne });
    QCOMPARE(tabelle.status, 1);
    QVERIFY2(tabelle.aus.contains(ohne.leftJustified(mit.size()) + QStringLiteral("  ")
                 + QStringLiteral("Befehl fehlt").leftJustified(14)
                 + QStringLiteral("  Befehl fehlt\n")),
        qPrintable(tabelle.aus));
    QVERIFY(tabelle.aus.contains(QStringLiteral("\nVerlangt: JSR_, RTSR\n")));
    QVERIFY2(
        tabelle.aus.contains(ohne + QStringLiteral(", Fall 1: JSR_ und RTSR nie ausgeführt\n")),
        qPrintable(tabelle.aus));
    QVERIFY(tabelle.aus.contains(QStringLiteral("Gesamt: 2 von 4 Fällen bestanden")));

    const Ausgang json = laufe({ "--json", "--pruefe", pfad("quadrate.faelle"), mit, ohne });
    const QJsonObject o = QJsonDocument::fromJson(json.aus.toUtf8()).object();
    QCOMPARE(o.value("verlangt").toArray(), QJsonArray({ "JSR_", "RTSR" }));
    const QJsonArray dateien = o.value("dateien").toArray();
    QCOMPARE(dateien.size(), 2);
    const QJsonObject gut = dateien[0].toObject().value("faelle").toArray()[0].toObject();
    QCOMPARE(gut.value("urteil").toString(), QStringLiteral("ok"));
    QVERIFY(!gut.contains("fehlendeBefehle"));
    const QJsonObject fall = dateien[1].toObject().value("faelle").toArray()[1].toObject();
    QCOMPARE(fall.value("urteil").toString(), QStringLiteral("Befehl fehlt"));
    QCOMPARE(fall.value("fehlendeBefehle").toArray(), QJsonArray({ "JSR_", "RTSR" }));
    QCOMPARE(fall.value("einzelheit").toString(), QStringLiteral("JSR_ und RTSR nie ausgeführt"));

    // A model solution without them: the key and the solution disagree, nothing runs.
    const Ausgang loesung = laufe({ "--pruefe", pfad("quadrate.faelle"), "--loesung", ohne, mit });
    QCOMPARE(loesung.status, 2);
    QVERIFY2(loesung.fehler.contains(
                 QStringLiteral("nicht, Urteil „Befehl fehlt“: JSR_ und RTSR nie ausgeführt\n")),
        qPrintable(loesung.fehler));
}

namespace {

// A program whose whole state repeats only after a long loop: it adds `schritt` to a cell and
// jumps back, `runde` instructions a round (fillers that load the cell again), so that the cell
// comes back to its value after 4096 / schritt rounds of 3 * runde phase steps.
QString zaehlschleife(int schritt, int runde)
{
    QStringList zeilen { QStringLiteral("LDA_ 50"), QStringLiteral("ADD_ 51"),
        QStringLiteral("STO_ 50") };
    while (zeilen.size() < runde - 1)
        zeilen << QStringLiteral("LDA_ 50");
    zeilen << QStringLiteral("JMP_ 0");
    QString t;
    for (int i = 0; i < zeilen.size(); ++i)
        t += QStringLiteral("%1 %2\n").arg(i, 3, 10, QChar(u'0')).arg(zeilen[i]);
    for (int i = int(zeilen.size()); i < 50; ++i)
        t += QStringLiteral("%1\n").arg(i, 3, 10, QChar(u'0'));
    return t + QStringLiteral("050 0\n051 %1\n").arg(schritt);
}

// Three counters one after the other, each round and round until it wraps to zero, then a jump
// to itself: a loop of three steps whose first state comes only after 184,000 steps.
const QString SpaeteSchleife = QStringLiteral(
    "000 LDA_ 20\n001 ADD_ 21\n002 STO_ 20\n003 BZE_ 5\n004 JMP_ 0\n005 LDA_ 22\n006 ADD_ 21\n"
    "007 STO_ 22\n008 BZE_ 10\n009 JMP_ 5\n010 LDA_ 23\n011 ADD_ 21\n012 STO_ 23\n013 BZE_ 15\n"
    "014 JMP_ 10\n015 JMP_ 15\n016\n017\n018\n019\n020 0\n021 1\n022 0\n023 0\n");

// The first step whose state is one from before, and that earlier step, found the plain way: every
// state of a run without the loop check, written out in full and hashed with the standard
// library's hash (two of a few hundred thousand states share one with a chance of 1 in 10^9).
// None when no state repeats.
std::optional<std::pair<std::int64_t, std::int64_t>> ersteWiederholung(
    const QString& programm, std::int64_t grenze)
{
    uxa::lauf::Auftrag auftrag { testhilfe::editionAus(QStringLiteral("2.0")) };
    auftrag.programm = programm;
    auftrag.hoechstSchritte = grenze;
    auftrag.schleifenErkennung = false;
    std::unordered_map<std::size_t, std::int64_t> gesehen;
    std::optional<std::pair<std::int64_t, std::int64_t>> gefunden;
    const auto nimm = [&](const Spurzeile& zeile) {
        if (gefunden)
            return;
        // Every field of the state, each ended by a character no text of these programs holds.
        const uxa::maschine::Zustand& z = *zeile.zustand;
        std::u16string text;
        for (const auto& r : z.register_)
            text += r + u'\x1f';
        for (const auto& c : z.zellen)
            text += c + u'\x1f';
        for (const auto* t : { &z.dekodierung, &z.befehl, &z.adressierung, &z.datum })
            text += *t + u'\x1f';
        for (const std::int64_t zahl : { std::int64_t(z.phase), std::int64_t(z.schrittAn),
                 std::int64_t(z.laeuft), std::int64_t(z.markiert), std::int64_t(z.ergebnis),
                 std::int64_t(z.adresseWert), std::int64_t(z.eingabeOffen) })
            text += QString::number(zahl).toStdU16String() + u'\x1f';
        const auto [wo, neu] = gesehen.emplace(std::hash<std::u16string> {}(text), zeile.schritt);
        if (!neu)
            gefunden = std::pair { zeile.schritt, wo->second };
    };
    auftrag.start = nimm;
    auftrag.spur = nimm;
    uxa::lauf::FuehreAus(auftrag);
    return gefunden;
}

} // namespace

void TstLauf::schleifeBeiErsterWiederholung_data()
{
    QTest::addColumn<QString>("programm");
    QTest::addColumn<qint64>("grenze");
    QTest::addColumn<bool>("endlos");

    // A loop of 768 steps under the limit of 1,000 that --loesung sets, one of 61,440 under the
    // default limit: both longer than half the limit, which the loop check once needed.
    QTest::newRow("768 unter 1000") << zaehlschleife(64, 4) << qint64(1000) << true;
    QTest::newRow("61440 unter 100000") << zaehlschleife(1, 5) << qint64(100000) << true;
    // The first repeat at the limit's very step, and one step beyond it.
    QTest::newRow("Wiederholung im letzten Schritt") << zaehlschleife(64, 4) << qint64(774) << true;
    QTest::newRow("Wiederholung einen Schritt zu spät")
        << zaehlschleife(64, 4) << qint64(773) << false;
    QTest::newRow("49152 genau an der Grenze") << zaehlschleife(1, 4) << qint64(49158) << true;
    QTest::newRow("49152 einen Schritt darüber") << zaehlschleife(1, 4) << qint64(49157) << false;
    // Loops that close after the states the check keeps: found later than they closed, but their
    // first repeat is named all the same, whether it began before or after.
    QTest::newRow("lange Schleife über die Grenze")
        << zaehlschleife(1, 11) << qint64(1000000) << true;
    QTest::newRow("spät beginnende Schleife") << SpaeteSchleife << qint64(1000000) << true;
}

// A run whose state repeats before its limit is an endless loop, named by its first repeat, and
// it stops there, whatever the loop's length.
void TstLauf::schleifeBeiErsterWiederholung()
{
    QFETCH(QString, programm);
    QFETCH(qint64, grenze);
    QFETCH(bool, endlos);
    uxa::lauf::Auftrag auftrag { testhilfe::editionAus(QStringLiteral("2.0")) };
    auftrag.programm = programm;
    auftrag.hoechstSchritte = grenze;
    const uxa::lauf::Ergebnis e = uxa::lauf::FuehreAus(auftrag);
    QVERIFY(!e.angehalten);
    if (!endlos) {
        QVERIFY(!e.endlos);
        QCOMPARE(e.schritte, grenze);
        return;
    }
    QVERIFY(e.endlos);
    const auto erste = ersteWiederholung(programm, e.endlos->schritt);
    QVERIFY(erste);
    const auto [schritt, frueher] = *erste;
    QCOMPARE(e.endlos->schritt, schritt);
    QCOMPARE(e.endlos->laenge, schritt - frueher);
    QVERIFY(EndlosText(*e.endlos).startsWith(QStringLiteral(
        "Endlosschleife: nach Schritt %1 steht der Rechner genau wie nach Schritt %2 ")
                                                 .arg(schritt)
                                                 .arg(frueher)));
    // Within the states the check keeps, the run ends at the repeat itself.
    if (schritt < uxa::lauf::SchleifenGedaechtnis)
        QCOMPARE(e.schritte, schritt);
    else
        QVERIFY(e.schritte >= schritt && e.schritte <= grenze);
}

// A run that fails in every round keeps many reports; the JSON document shows the first ones and
// how many there were, as it does with the outputs.
void TstLauf::meldungenImJson()
{
    uxa::lauf::Dateilauf lauf;
    lauf.name = QStringLiteral("teilt.txt");
    uxa::lauf::Auftrag auftrag { testhilfe::editionAus(QStringLiteral("2.0")) };
    // Divides by zero in every round of a loop that closes after 4096 rounds.
    auftrag.programm = QStringLiteral(
        "000 LDA_ 5\n001 ADD_ 6\n002 STO_ 5\n003 DIV_ 7\n004 JMP_ 0\n005 0\n006 1\n007 0\n");
    lauf.ergebnis = uxa::lauf::FuehreAus(auftrag);
    QVERIFY(lauf.ergebnis.meldungenGesamt > uxa::lauf::JsonMeldungen);
    const QJsonObject o = uxa::lauf::AlsJson(lauf, false);
    const QJsonArray meldungen = o.value("meldungen").toArray();
    QCOMPARE(meldungen.size(), uxa::lauf::JsonMeldungen);
    QCOMPARE(o.value("meldungenGesamt").toInteger(), lauf.ergebnis.meldungenGesamt);
    QCOMPARE(meldungen.first().toObject().value("text").toString(),
        lauf.ergebnis.meldungen.constFirst().text);
    QCOMPARE(o.value("ausgabenGesamt").toInteger(), 0);
}

// The manual page, which is installed and the handbook in docs/ is not, names every verdict as the
// program writes it, and no folder that the install prefix decides.
void TstLauf::handbuchseite()
{
    QFile f(QStringLiteral(UXA_BEISPIELE "/../paket/modellrechner-lauf.1.scd"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype urteile = text.indexOf(QStringLiteral("\n# URTEILE\n"));
    QVERIFY(urteile > 0);
    const QString abschnitt = text.mid(urteile, text.indexOf(u'#', urteile + 2) - urteile);
    for (const uxa::lauf::Urteil u : uxa::lauf::AlleUrteile)
        QVERIFY2(abschnitt.contains(u'*' + uxa::lauf::UrteilWort(u) + QStringLiteral("*\n")),
            qPrintable(uxa::lauf::UrteilWort(u)));
    QVERIFY(abschnitt.contains(QStringLiteral(
        "*verboten*, *Meldung*, *Endlosschleife*, *hält nicht*, *Befehl fehlt*, *falsch*")));
    QVERIFY(text.contains(QStringLiteral("jetzt %1.").arg(uxa::lauf::JsonSchemaVersion)));
    // The figures the page gives are the program's.
    QVERIFY(abschnitt.contains(
        QStringLiteral("vor Schritt %1 kommt").arg(uxa::lauf::SchleifenGedaechtnis)));
    QVERIFY(
        text.contains(QStringLiteral("höchstens die ersten %1),").arg(uxa::lauf::JsonMeldungen)));
    QVERIFY(!text.contains(QStringLiteral("/usr/")));
}

void TstLauf::notenlisteUndJunit_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QStringList>("urteile");

    const QByteArray zelle10 = "005\n006\n007\n008\n009\n010 0\n";
    QTest::newRow("richtig") << QStringLiteral("Anton Becker.txt")
                             << "000 READ\n001 STO_ 10\n002 ADD_ 10\n003 WRIT\n004 STOP\n" + zelle10
                             << QStringList { "ok", "ok" };
    QTest::newRow("falsch") << QStringLiteral("Ben Vogel.TXT")
                            << QByteArray("000 READ\n001 WRIT\n002 STOP\n")
                            << QStringList { "falsch", "falsch" };
    // Counts up: its state repeats only after 4096 rounds, far beyond the step limit.
    QTest::newRow("hält nicht")
        << QStringLiteral("zaehlt.txt")
        << QByteArray("000 LDA_ 5\n001 ADD_ 6\n002 STO_ 5\n003 JMP_ 0\n004 STOP\n005 0\n006 1\n")
        << QStringList { "hält nicht", "hält nicht" };
    QTest::newRow("Endlosschleife")
        << QStringLiteral("schleife.txt") << QByteArray("000 READ\n001 JMP_ 2\n002 JMP_ 1\n")
        << QStringList { "Endlosschleife", "Endlosschleife" };
    // Stops with the right first output, but never reads: the key requires READ.
    QTest::newRow("Befehl fehlt") << QStringLiteral("liest nicht.txt")
                                  << QByteArray("000 LDA# 6\n001 WRIT\n002 STOP\n")
                                  << QStringList { "Befehl fehlt", "Befehl fehlt" };
    QTest::newRow("Meldung") << QStringLiteral("teilt.txt")
                             << "000 READ\n001 DIV_ 10\n002 WRIT\n003 STOP\n004\n" + zelle10
                             << QStringList { "Meldung", "Meldung" };
    // Names a spreadsheet or an XML reader could take for something else.
    QTest::newRow("Formel und Trenner")
        << QStringLiteral("=SUMME(A1;A2) \"x\".txt") << QByteArray("000 READ\n001 WRIT\n002 STOP\n")
        << QStringList { "falsch", "falsch" };
    QTest::newRow("XML-Zeichen") << QStringLiteral("<a & b>.txt")
                                 << "000 READ\n001 STO_ 10\n002 ADD_ 10\n003 WRIT\n004 STOP\n"
            + zelle10 << QStringList { "ok", "ok" };
    QTest::newRow("nicht gelesen") << QStringLiteral("fehlt.txt") << QByteArray()
                                   << QStringList { "nicht gelesen", "nicht gelesen" };
}

// The grade sheet and the JUnit report, read back by readers of their own: the CSV split by
// hand as a spreadsheet splits it, the XML by Qt's stream reader.
void TstLauf::notenlisteUndJunit()
{
    QFETCH(QString, datei);
    QFETCH(QByteArray, listing);
    QFETCH(QStringList, urteile);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString abgabe = datei; // from the folder, as a teacher names it
    if (!listing.isEmpty())
        QVERIFY(bilddatei::schreibeDatei(ordner.filePath(datei), listing));
    QVERIFY(bilddatei::schreibeDatei(
        ordner.filePath("doppelt.faelle"), "Verlangt: READ\n3 -> 6\n\"$10\" -> 32 # hex\n"));
    const QString csv = ordner.filePath("noten.csv");
    const QString xml = ordner.filePath("junit.xml");
    const Ausgang a = laufe({ "--schritte", "300", "--pruefe", ordner.filePath("doppelt.faelle"),
                                "--notenliste", csv, "--junit", xml, abgabe },
        ordner.path());
    const int bestanden = int(urteile.count(QStringLiteral("ok")));
    QCOMPARE(a.status, bestanden == 2 ? 0 : 1);

    // UTF-8 with a byte-order mark, CR LF, ";" between fields, quoted where a field holds
    // one, a quote or a blank at its end; a name that begins like a formula with an apostrophe.
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    QCOMPARE(text.count(u'\n'), text.count(QStringLiteral("\r\n")));
    QList<QStringList> zeilen;
    try {
        zeilen = uxafuzz::laufeingabe::leseNotenliste(text);
    } catch (const uxafuzz::laufeingabe::Verletzt& v) {
        QFAIL(qPrintable(v.was));
    }
    QCOMPARE(zeilen.size(), 2);
    QCOMPARE(zeilen[0],
        QStringList({ "Name", "Teilnehmernummer", "Datei", "zählt", "Fall 1", "Fall 2", "bestanden",
            "Fälle", "Punkte", "Höchstpunkte", "Hinweise" }));
    // A file named on its own is its own student, named after it.
    const QString schueler = datei.chopped(4);
    const QString name = datei.startsWith(u'=') ? u'\'' + abgabe : abgabe;
    QCOMPARE(zeilen[1].mid(0, 10),
        QStringList(
            { datei.startsWith(u'=') ? u'\'' + schueler : schueler, "", name, "ja", urteile[0],
                urteile[1], QString::number(bestanden), "2", QString::number(bestanden), "2" }));

    // One suite named after the file, a case per line of the key, the counts right.
    QFile x(xml);
    QVERIFY(x.open(QIODevice::ReadOnly));
    QXmlStreamReader r(&x);
    QStringList faelle;
    QStringList gefunden;
    int suiten = 0;
    QMap<QString, int> zaehler;
    QMap<QString, QString> angesagt;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto attr = r.attributes();
        if (r.name() == u"testsuites" || r.name() == u"testsuite") {
            for (const char* n : { "tests", "failures", "errors" })
                angesagt[r.name().toString() + u'.' + QString::fromLatin1(n)]
                    = attr.value(QString::fromLatin1(n)).toString();
        }
        if (r.name() == u"testsuite") {
            ++suiten;
            QCOMPARE(attr.value("name").toString(), abgabe);
        } else if (r.name() == u"testcase") {
            faelle << attr.value("name").toString();
            gefunden << QStringLiteral("ok");
            ++zaehler["tests"];
        } else if (r.name() == u"failure" || r.name() == u"error") {
            gefunden.last() = attr.value("type").toString();
            ++zaehler[r.name() == u"failure" ? "failures" : "errors"];
            if (gefunden.last() == u"falsch")
                QVERIFY(attr.value("message").contains(QStringLiteral(" statt ")));
            // The verdict's word once: "Endlosschleife: nach …", not "Endlosschleife:
            // Endlosschleife: nach …".
            const QString wort = attr.value("type").toString();
            QVERIFY2(attr.value("message").startsWith(wort)
                    && !attr.value("message").mid(wort.size()).contains(wort),
                qPrintable(attr.value("message").toString()));
        }
    }
    QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
    QCOMPARE(suiten, 1);
    QCOMPARE(faelle, QStringList({ "Zeile 2: 3 -> 6", "Zeile 3: $10 -> 32" }));
    QCOMPARE(gefunden, urteile);
    QCOMPARE(zaehler.value("errors"), datei == u"fehlt.txt" ? 2 : 0);
    for (const QString& ebene : { QStringLiteral("testsuites"), QStringLiteral("testsuite") })
        for (const char* n : { "tests", "failures", "errors" })
            QCOMPARE(angesagt.value(ebene + u'.' + QString::fromLatin1(n)),
                QString::number(zaehler.value(QString::fromLatin1(n))));
}

void TstLauf::schlechteEingaben_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QByteArray>("standardeingabe");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("fehlerEnthaelt");
    QTest::addColumn<QString>("ausgabeEnthaelt");

    const QString d = m_ordner.path() + u'/';
    QVERIFY(
        bilddatei::schreibeDatei(d + "ungueltig.txt", "000 NOOP\n001 WR\xff\xfeIT\n002 STOP\n"));
    QVERIFY(bilddatei::schreibeDatei(
        d + "nul.txt", QByteArray("000 NOOP\n001 RE") + '\0' + QByteArray("AD\n002 STOP\n")));
    {
        QFile gross(d + "gross.txt");
        QVERIFY(gross.open(QIODevice::WriteOnly));
        QVERIFY(gross.resize(100 * 1024 * 1024));
    }
    QVERIFY(bilddatei::schreibeDatei(
        d + "langezeile.txt", "000 " + QByteArray(1024 * 1024, 'A') + "\n001 STOP\n"));
    QVERIFY(bilddatei::schreibeDatei(d + "schleife.txt", "000 JMP_ 0\n"));
    QVERIFY(bilddatei::schreibeDatei(d + "lesen.txt", "000 READ\n001 STOP\n"));
    QVERIFY(bilddatei::schreibeDatei(d + "kaputt.faelle", "1 -> 1\n# gut bis hier\n3 4\n"));
    QVERIFY(bilddatei::schreibeDatei(d + "nicht-lesbar.txt", "000 STOP\n"));
    QVERIFY(
        bilddatei::schreibeDatei(d + "ausgabe10.faelle", "Ausgabe: 1.0\nVerboten: MUL_\n1 -> 1\n"));
    QVERIFY(bilddatei::schreibeDatei(
        d + "bmi10.faelle", "Ausgabe: 1.0\nVerboten: MUL_ BMI_\n1 -> 1\n"));
    QVERIFY(bilddatei::schreibeDatei(
        d + "push10.faelle", "Ausgabe: 1.0\nVerlangt: READ, PUSH\n1 -> 1\n"));
    QVERIFY(bilddatei::schreibeDatei(d + "jsr.faelle", "Verlangt: JSR\n1 -> 1\n"));
    QVERIFY(bilddatei::schreibeDatei(
        d + "beides.faelle", "verlangt: jsr_ rtsr\nVerboten: MUL_, RTSR\n1 -> 1\n"));
    QVERIFY(bilddatei::schreibeDatei(d + "verlangt-leer.faelle", "Verlangt: # nichts\n1 -> 1\n"));
    QVERIFY(bilddatei::schreibeDatei(d + "verlangt-ohne.faelle", "Verlangt JSR_\n1 -> 1\n"));
    QVERIFY(QDir(d).mkpath(QStringLiteral("ohne-abgabe")));
    QVERIFY(bilddatei::schreibeDatei(d + "ohne-abgabe/loesung.docx", "PK\x03\x04"));
    QVERIFY(QFile::setPermissions(d + "nicht-lesbar.txt", QFileDevice::Permissions()));

    const QString lesen = d + "lesen.txt";
    QTest::newRow("fehlt") << QStringList { d + "fehlt.txt", lesen } << QByteArray() << 1
                           << QString(d + "fehlt.txt: Datei oder Ordner nicht vorhanden")
                           << QStringLiteral("'' ist kein gültiger Integerwert.");
    QTest::newRow("Ordner") << QStringList { m_ordner.path() } << QByteArray() << 1
                            << QString(m_ordner.path() + ": ") << QString();
    QTest::newRow("keine Leserechte") << QStringList { d + "nicht-lesbar.txt" } << QByteArray() << 1
                                      << QString(d + "nicht-lesbar.txt: ") << QString();
    QTest::newRow("ungültiges UTF-8")
        << QStringList { d + "ungueltig.txt" } << QByteArray() << 0
        << QStringLiteral("kein gültiges UTF-8")
        << QStringLiteral("angehalten bei STOP nach 9 Phasenschritten");
    QTest::newRow("NUL-Bytes") << QStringList { d + "nul.txt" } << QByteArray() << 0 << QString()
                               << QStringLiteral("angehalten bei STOP nach 9 Phasenschritten");
    QTest::newRow("100 MB") << QStringList { d + "gross.txt" } << QByteArray() << 1
                            << QStringLiteral("größer als 16 MiB") << QString();
    QTest::newRow("100 MB auf der Standardeingabe")
        << QStringList { "-" } << QByteArray(100 * 1024 * 1024, '\n') << 1
        << QStringLiteral("-: größer als 16 MiB") << QString();
    QTest::newRow("Zeile von einem Megabyte")
        << QStringList { d + "langezeile.txt" } << QByteArray() << 0 << QString()
        << QStringLiteral("angehalten bei STOP nach 6 Phasenschritten");
    QTest::newRow("Endlosschleife")
        << QStringList { "--schritte", "500", d + "schleife.txt" } << QByteArray() << 1 << QString()
        << QStringLiteral("Ende: Endlosschleife: nach Schritt 5 steht der Rechner genau wie "
                          "nach Schritt 2 und wiederholt alle 3 Phasenschritte dasselbe");
    QTest::newRow("READ ohne Eingabe")
        << QStringList { lesen } << QByteArray() << 1 << QString()
        << QStringLiteral(
               "Schritt 3 (Befehl ausführen, Zelle 000): '' ist kein gültiger Integerwert. – "
               "READ fand keine Eingabe mehr\n");
    QTest::newRow("Standardeingabe")
        << QStringList { "-e", "-3", "-" } << QByteArray("000 READ\n001 WRIT\n002 STOP") << 0
        << QString() << QStringLiteral("Ausgaben: -3\n");
    QTest::newRow("kaputter Schlüssel")
        << QStringList { "--pruefe", d + "kaputt.faelle", lesen } << QByteArray() << 2
        << QString(d + "kaputt.faelle:3: „->“ fehlt") << QString();
    QTest::newRow("Schlüssel gegen --ausgabe")
        << QStringList { "--ausgabe", "2.0", "--pruefe", d + "ausgabe10.faelle", lesen }
        << QByteArray() << 2
        << QString(d + "ausgabe10.faelle: der Schlüssel gilt für Ausgabe 1.0, --ausgabe nennt 2.0")
        << QString();
    QTest::newRow("verboten, was die Ausgabe nicht hat")
        << QStringList { "--pruefe", d + "bmi10.faelle", lesen } << QByteArray() << 2
        << QString(d + "bmi10.faelle:2: „BMI_“ gibt es in Ausgabe 1.0 nicht") << QString();
    // Required instructions are checked as forbidden ones are, and none may be both.
    QTest::newRow("verlangt, was die Ausgabe nicht hat")
        << QStringList { "--pruefe", d + "push10.faelle", lesen } << QByteArray() << 2
        << QString(d + "push10.faelle:2: „PUSH“ gibt es in Ausgabe 1.0 nicht") << QString();
    QTest::newRow("verlangt, was kein Befehl ist")
        << QStringList { "--pruefe", d + "jsr.faelle", lesen } << QByteArray() << 2
        << QString(d + "jsr.faelle:1: „JSR“ ist kein Befehl des Rechners") << QString();
    QTest::newRow("verboten und verlangt")
        << QStringList { "--pruefe", d + "beides.faelle", lesen } << QByteArray() << 2
        << QString(d + "beides.faelle:2: „RTSR“ ist zugleich verboten und verlangt") << QString();
    QTest::newRow("verlangt ohne Befehle")
        << QStringList { "--pruefe", d + "verlangt-leer.faelle", lesen } << QByteArray() << 2
        << QString(d
               + "verlangt-leer.faelle:1: nach „Verlangt:“ fehlen die Befehle (etwa „Verlangt: "
                 "JSR_“)")
        << QString();
    QTest::newRow("verlangt ohne Doppelpunkt")
        << QStringList { "--pruefe", d + "verlangt-ohne.faelle", lesen } << QByteArray() << 2
        << QString(d
               + "verlangt-ohne.faelle:1: nach „Verlangt“ fehlt der Doppelpunkt („Verlangt: "
                 "JSR_“)")
        << QString();
    QTest::newRow("leere Standardeingabe")
        << QStringList { "--pruefe", UXA_BEISPIELE "/unterprogramm.faelle", "-" }
        << QByteArray("\xEF\xBB\xBF\n") << 1 << QString() << QStringLiteral("-: leer");
    QTest::newRow("Ordner ohne Abgabe")
        << QStringList { "--pruefe", UXA_BEISPIELE "/unterprogramm.faelle", d + "ohne-abgabe" }
        << QByteArray() << 2
        << QString(d + "ohne-abgabe: keine Abgabe darin (keine Datei auf .txt)\n"
               + "modellrechner-lauf: keine Abgabe zu prüfen\n")
        << QString();
    QVERIFY(bilddatei::schreibeDatei(d + "plus3.faelle", "4 -> 7\n"));
    const QStringList pruefe { "--pruefe", d + "plus3.faelle" };
    QTest::newRow("--schritte 0")
        << QStringList { "--schritte", "0", lesen } << QByteArray() << 2
        << QStringLiteral("--schritte braucht eine ganze Zahl von 1 bis 1000000000, nicht „0“")
        << QString();
    QTest::newRow("--loesung ohne --pruefe")
        << QStringList { "--loesung", lesen, lesen } << QByteArray() << 2
        << QStringLiteral("gehören zu --pruefe") << QString();
    QTest::newRow("Notenliste nicht zu schreiben")
        << pruefe + QStringList { "--notenliste", d + "fehlt/noten.csv", lesen } << QByteArray()
        << 2
        << QString(d
               + "fehlt/noten.csv: kann nicht geschrieben werden: Datei oder Ordner nicht "
                 "vorhanden")
        << QString();
    QTest::newRow("JUnit in einen Ordner")
        << pruefe + QStringList { "--junit", m_ordner.path(), lesen } << QByteArray() << 2
        << QString(m_ordner.path()
               + ": kann nicht geschrieben werden: der Name ist der eines "
                 "Ordners")
        << QString();
    QTest::newRow("Notenliste und JUnit in eine Datei")
        << pruefe + QStringList { "--notenliste", "x", "--junit", "x", lesen } << QByteArray() << 2
        << QStringLiteral("dieselbe Datei „x“") << QString();
    QTest::newRow("Lösung besteht nicht")
        << pruefe + QStringList { "--loesung", lesen, lesen } << QByteArray() << 2
        << QString(QStringLiteral("die Lösung „") + lesen
               + QStringLiteral("“ besteht Fall 1 (Zeile 1: 4 -> 7) nicht, Urteil „falsch“: "
                                "Ausgabe 1 fehlt"))
        << QString();
    QTest::newRow("unbekannte Option")
        << QStringList { "--langsam", lesen } << QByteArray() << 2
        << QStringLiteral("unbekannte Option „--langsam“") << QString();
    QTest::newRow("unbekannte Ausgabe")
        << QStringList { "--ausgabe", "3.0", lesen } << QByteArray() << 2
        << QStringLiteral("unbekannte Ausgabe „3.0“") << QString();
    // What a teacher mistypes: one dash, a letter off; the spellings with umlauts are the options.
    QTest::newRow("Option mit einem Bindestrich")
        << QStringList { "-pruefe", d + "plus3.faelle", lesen } << QByteArray() << 2
        << QStringLiteral("unbekannte Option „-pruefe“; meinten Sie --pruefe?") << QString();
    QTest::newRow("Option einen Buchstaben daneben")
        << pruefe + QStringList { "--notenlist", "noten.csv", lesen } << QByteArray() << 2
        << QStringLiteral("unbekannte Option „--notenlist“; meinten Sie --notenliste?")
        << QString();
    QTest::newRow("Eingabe, die wie eine Option beginnt")
        << QStringList { "-e", "-loesung", lesen } << QByteArray() << 1 << QString()
        << QStringLiteral("'-loesung' ist kein gültiger Integerwert.");
    QTest::newRow("--prüfe mit Umlaut")
        << QStringList { "--prüfe", d + "plus3.faelle", lesen } << QByteArray() << 1 << QString()
        << QStringLiteral("Ausgabe 1 fehlt");
    QTest::newRow("--lösung mit Umlaut")
        << pruefe + QStringList { "--lösung", lesen, lesen } << QByteArray() << 2
        << QStringLiteral("die Lösung „") << QString();
    QVERIFY(bilddatei::schreibeDatei(d + "ohne-doppelpunkt.faelle", "Ausgabe 1.1\n4 -> 7\n"));
    QTest::newRow("Ausgabe ohne Doppelpunkt")
        << QStringList { "--pruefe", d + "ohne-doppelpunkt.faelle", lesen } << QByteArray() << 2
        << QString(d
               + "ohne-doppelpunkt.faelle:1: nach „Ausgabe“ fehlt der Doppelpunkt "
                 "(„Ausgabe: 1.1“)")
        << QString();
    // The registers a loop left: those of the step that proved it, and it says which.
    QTest::newRow("Register einer Endlosschleife")
        << QStringList { d + "schleife.txt" } << QByteArray() << 1 << QString()
        << QStringLiteral("Register nach Schritt 5, als die Schleife bewiesen war:\n"
                          "    Befehlszähler    001\n");
    QTest::newRow("Bewertungstabelle ohne Moodles Spalten")
        << pruefe + QStringList { "--bewertungstabelle", d + "plus3.faelle", lesen } << QByteArray()
        << 2
        << QStringLiteral("keine Bewertungstabelle, wie Moodle sie herunterlädt: es fehlt die "
                          "Spalte „ID“ (englisch „Identifier“)")
        << QString();
    QTest::newRow("keine Datei")
        << QStringList() << QByteArray() << 2
        << QStringLiteral("keine Datei angegeben: die Speicherliste nennen, die laufen soll (eine "
                          ".txt-Datei, oder - für die Standardeingabe)\nAufruf: modellrechner-lauf "
                          "[Optionen] DATEI...\n„modellrechner-lauf --help“ erklärt alles.\n")
        << QString();
    QTest::newRow("keine Abgabe")
        << pruefe << QByteArray() << 2
        << QStringLiteral("keine Abgabe angegeben: nach dem Antwortschlüssel die Abgaben nennen, "
                          "als Ordner (etwa den entpackten Download der Plattform), als ZIP-Datei "
                          "oder als .txt-Dateien")
        << QString();
    // The key where a hand-in belongs would run as a program.
    QTest::newRow("Schlüssel als Abgabe")
        << pruefe + QStringList { d + "plus3.faelle", lesen } << QByteArray() << 2
        << QString(d
               + "plus3.faelle: ist ein Antwortschlüssel, keine Abgabe; der Schlüssel steht "
                 "nach --pruefe")
        << QString();
    QTest::newRow("Schlüssel ohne --pruefe")
        << QStringList { d + "plus3.faelle", lesen } << QByteArray() << 2
        << QString(d
               + "plus3.faelle: ist ein Antwortschlüssel, keine Abgabe; prüfen mit "
                 "„modellrechner-lauf --pruefe ")
        << QString();
    // Lesson material: a folder or file that cannot be written stops the runner before the
    // run; a step list, a column or a cell that does not exist is a usage error.
    QTest::newRow("Bilderordner nicht anlegbar")
        << QStringList { "--bilder", d + "lesen.txt/bilder", lesen } << QByteArray() << 2
        << QStringLiteral("lesen.txt/bilder: der Ordner für --bilder lässt sich nicht anlegen")
        << QString();
    QTest::newRow("Film nicht schreibbar")
        << QStringList { "--film", d + "lesen.txt/film.html", lesen } << QByteArray() << 2
        << QStringLiteral("lesen.txt/film.html: ") << QString();
    QTest::newRow("Bildschritte hinter der Grenze")
        << QStringList { "--schritte", "100", "--bilder", d + "bilder", "--bilder-schritte",
               "0-12,200", lesen }
        << QByteArray() << 2 << QStringLiteral("Schritt 200 liegt hinter der Schrittgrenze 100")
        << QString();
    QTest::newRow("Bildschritte rückwärts")
        << QStringList { "--bilder", d + "bilder", "--bilder-schritte", "12-3", lesen }
        << QByteArray() << 2 << QStringLiteral("„12-3“ ist kein Schritt und kein Bereich")
        << QString();
    QTest::newRow("Bildschritte ohne Bilder")
        << QStringList { "--bilder-schritte", "3", lesen } << QByteArray() << 2
        << QStringLiteral("geht nur mit einem von ihnen") << QString();
    QTest::newRow("Film mit zwei Dateien")
        << QStringList { "--film", d + "film.html", lesen, lesen } << QByteArray() << 2
        << QStringLiteral("genau eine Datei") << QString();
    QTest::newRow("unbekannte Spalte")
        << QStringList { "--spur", "csv", "--spalten", "Schritt,Akku", lesen } << QByteArray() << 2
        << QStringLiteral("unbekannte Spalte „Akku“ für --spalten (Befehl, Schritt, Phase, ")
        << QString();
    // A cell the listing does not have: the column stays empty, and the teacher is told.
    QTest::newRow("Zelle hinter der Liste")
        << QStringList { "--spur", "csv", "--zellen", "1,30", "-e", "7", lesen } << QByteArray()
        << 0
        << QStringLiteral("--zellen: die Liste ") + lesen + QStringLiteral(" hat keine Zelle 030")
        << QStringLiteral(",Zelle 001,Zelle 030\r\n");
    QTest::newRow("keine Zeilen") << QStringList { "--spur", "html", "--zeilen", "0", lesen }
                                  << QByteArray() << 2
                                  << QStringLiteral("--zeilen braucht eine ganze Zahl von 1 bis")
                                  << QString();
    QTest::newRow("Titel ohne Film und Spur")
        << QStringList { "--titel", "Aufgabe 3", lesen } << QByteArray() << 2
        << QStringLiteral("geht nur mit --film oder --spur") << QString();
    QTest::newRow("Zelle gibt es nicht")
        << QStringList { "--spur", "md", "--zellen", "17,1000", lesen } << QByteArray() << 2
        << QStringLiteral("eine Zelle „1000“ gibt es nicht (Zellen 0 bis 999)") << QString();
    QTest::newRow("leer ohne Spur") << QStringList { "--leer", lesen } << QByteArray() << 2
                                    << QStringLiteral("--leer formt die Spurtabelle") << QString();
    for (const char* hilfe : { "--help", "--hilfe", "-h", "-?" })
        QTest::addRow("Hilfe %s", hilfe) << QStringList { hilfe } << QByteArray() << 0 << QString()
                                         << QStringLiteral("Antwortschlüssel (FALLDATEI)");
}

// The real program, started as a teacher starts it, with a display platform that cannot
// work here: it runs on its own offscreen platform and never shows a window.
void TstLauf::schlechteEingaben()
{
    QFETCH(QStringList, argumente);
    QFETCH(QByteArray, standardeingabe);
    QFETCH(int, status);
    QFETCH(QString, fehlerEnthaelt);
    QFETCH(QString, ausgabeEnthaelt);
    if (QByteArray(QTest::currentDataTag()) == "keine Leserechte" && geteuid() == 0)
        QSKIP("root liest jede Datei");

    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    umgebung.remove(QStringLiteral("DISPLAY"));
    umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(umgebung);
    p.setWorkingDirectory(m_ordner.path());
    p.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/modellrechner-lauf"), argumente);
    QVERIFY(p.waitForStarted());
    p.write(standardeingabe);
    p.closeWriteChannel();
    // A guard against a hang, not a measure of speed.
    QVERIFY2(p.waitForFinished(240000), "das Programm endet nicht");
    const QString aus = QString::fromUtf8(p.readAllStandardOutput());
    const QString fehler = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == status, qPrintable(fehler));
    QVERIFY2(fehler.contains(fehlerEnthaelt), qPrintable(fehler));
    QVERIFY2(aus.contains(ausgabeEnthaelt), qPrintable(aus.left(2000)));
}

void TstLauf::ausgabeUeberEingabe_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("meldung");
    // In every row, the folder holds the key k.faelle, the model solution loesung.txt and the
    // hand-ins klasse/anna/a.txt and klasse/ben/b.txt; zu-k is a link to the key, a-hart a
    // second name (a hard link) of Anna's hand-in.
    const QStringList pruefe { "--pruefe", "k.faelle", "klasse" };
    QTest::newRow("Notenliste ist der Schlüssel")
        << pruefe + QStringList { "--notenliste", "k.faelle" }
        << QStringLiteral("--notenliste „k.faelle“ würde den Antwortschlüssel „k.faelle“ "
                          "überschreiben");
    QTest::newRow("JUnit ist ./Schlüssel") << pruefe + QStringList { "--junit", "./k.faelle" }
                                           << QStringLiteral("den Antwortschlüssel „k.faelle“");
    QTest::newRow("Notenliste über eine Verknüpfung")
        << pruefe + QStringList { "--notenliste", "zu-k" }
        << QStringLiteral("--notenliste „zu-k“ würde den Antwortschlüssel „k.faelle“");
    QTest::newRow("JUnit ist die Lösung")
        << pruefe + QStringList { "--loesung", "loesung.txt", "--junit", "loesung.txt" }
        << QStringLiteral("--junit „loesung.txt“ würde die Lösung „loesung.txt“");
    QTest::newRow("Notenliste ist eine Abgabe im Ordner")
        << pruefe + QStringList { "--notenliste", "klasse/ben/b.txt" }
        << QStringLiteral("würde die Abgabe „klasse/ben/b.txt“ überschreiben");
    QTest::newRow("JUnit ist eine Abgabe unter zweitem Namen")
        << pruefe + QStringList { "--junit", "a-hart" }
        << QStringLiteral("--junit „a-hart“ würde die Abgabe „klasse/anna/a.txt“");
    QTest::newRow("Notenliste und JUnit über eine Verknüpfung")
        << pruefe + QStringList { "--notenliste", "k.faelle.csv", "--junit", "zu-csv" }
        << QStringLiteral("--notenliste und --junit nennen dieselbe Datei „zu-csv“");
    // The filled-in grading worksheet takes the downloaded one's name with "-bewertet".
    QTest::newRow("Bewertungstabelle ergäbe eine Abgabe")
        << pruefe + QStringList { "--bewertungstabelle", "b.csv" }
        << QStringLiteral("--bewertungstabelle „b-bewertet.csv“ würde die Abgabe "
                          "„klasse/anna/a.txt“ überschreiben");
    QTest::newRow("Bewertungstabelle ergäbe sich selbst")
        << pruefe + QStringList { "--bewertungstabelle", "c.csv" }
        << QStringLiteral("--bewertungstabelle „c-bewertet.csv“ würde die Bewertungstabelle "
                          "„c.csv“ überschreiben");
    QTest::newRow("Notenliste ist die ausgefüllte Bewertungstabelle")
        << pruefe + QStringList { "--bewertungstabelle", "d.csv", "--notenliste", "d-bewertet.csv" }
        << QStringLiteral("--notenliste und --bewertungstabelle nennen dieselbe Datei "
                          "„d-bewertet.csv“");
    QTest::newRow("Rückmeldungen sind eine Abgabe")
        << pruefe + QStringList { "--rueckmeldungen", "klasse/ben/b.txt" }
        << QStringLiteral("--rueckmeldungen „klasse/ben/b.txt“ würde die Abgabe "
                          "„klasse/ben/b.txt“ überschreiben");
    QTest::newRow("Film ist die Liste") << QStringList { "--film", "./loesung.txt", "loesung.txt" }
                                        << QStringLiteral("--film „./loesung.txt“ würde die Liste "
                                                          "„loesung.txt“ überschreiben");
    QTest::newRow("Bilder über der Liste")
        << QStringList { "--bilder", "klasse/anna", "klasse/anna/schritt-001.png" }
        << QStringLiteral("--bilder „klasse/anna“ würde die Liste „klasse/anna/schritt-001.png“");
}

// An output that names an input is refused before anything runs, exit status 2, and the input is
// left as it was: the file is compared, however it is named.
void TstLauf::ausgabeUeberEingabe()
{
    QFETCH(QStringList, argumente);
    QFETCH(QString, meldung);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QDir d(ordner.path());
    QVERIFY(d.mkpath("klasse/anna") && d.mkpath("klasse/ben"));
    const QByteArray loesung = "000 READ\n001 WRIT\n002 STOP\n";
    const QList<std::pair<QString, QByteArray>> dateien { { "k.faelle", "3 -> 3\n" },
        { "loesung.txt", loesung }, { "klasse/anna/a.txt", loesung },
        { "klasse/ben/b.txt", "000 STOP\n" }, { "klasse/anna/schritt-001.png", loesung },
        { "k.faelle.csv", "alt" }, { "b.csv", "ID,Bewertung\n" }, { "c.csv", "ID,Bewertung\n" } };
    for (const auto& [name, inhalt] : dateien)
        QVERIFY(bilddatei::schreibeDatei(d.filePath(name), inhalt));
    QVERIFY(QFile::link("k.faelle", d.filePath("zu-k")));
    QVERIFY(QFile::link("k.faelle.csv", d.filePath("zu-csv")));
    QVERIFY(QFile::link("c.csv", d.filePath("c-bewertet.csv")));
    QCOMPARE(::link(QFile::encodeName(d.filePath("klasse/anna/a.txt")).constData(),
                 QFile::encodeName(d.filePath("b-bewertet.csv")).constData()),
        0);
    QCOMPARE(::link(QFile::encodeName(d.filePath("klasse/anna/a.txt")).constData(),
                 QFile::encodeName(d.filePath("a-hart")).constData()),
        0);

    const Ausgang a = laufe(argumente, ordner.path());
    QCOMPARE(a.status, 2);
    QVERIFY2(a.fehler.contains(meldung), qPrintable(a.fehler));
    QCOMPARE(a.aus, QString()); // nothing ran
    for (const auto& [name, inhalt] : dateien) {
        QFile f(d.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), inhalt);
    }
    // No output was begun either (no grade sheet, no half-written temporary file).
    QCOMPARE(d.entryList(QDir::Files | QDir::System, QDir::Name),
        QStringList({ "a-hart", "b-bewertet.csv", "b.csv", "c-bewertet.csv", "c.csv", "k.faelle",
            "k.faelle.csv", "loesung.txt", "zu-csv", "zu-k" }));
}

// Ctrl-C during a check: the real program, stopped by a signal once its first row has come
// (so on no clock), reports what it checked, writes the grade sheet for it and exits with 130.
// Its standard error is no terminal here, so no progress display may appear there.
void TstLauf::unterbrochen()
{
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    QVERIFY(bilddatei::schreibeDatei(ordner.filePath("a.txt"),
        "000 READ\n001 STO_ 10\n002 ADD_ 10\n003 WRIT\n004 STOP\n005\n006\n007\n008\n009\n010 "
        "0\n"));
    // Counts in two cells, the second once per round of the first: its state repeats only
    // after some hundred million steps, so only the signal ends it.
    QVERIFY(bilddatei::schreibeDatei(ordner.filePath("b.txt"),
        "000 LDA_ 10\n001 ADD_ 12\n002 STO_ 10\n003 BZE_ 5\n004 JMP_ 0\n005 LDA_ 11\n"
        "006 ADD_ 12\n007 STO_ 11\n008 JMP_ 0\n009 STOP\n010 0\n011 0\n012 1\n"));
    QVERIFY(bilddatei::schreibeDatei(ordner.filePath("c.txt"), "000 STOP\n"));
    QVERIFY(bilddatei::schreibeDatei(ordner.filePath("doppelt.faelle"), "3 -> 6\n"));

    QProcess p;
    p.setWorkingDirectory(ordner.path());
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/modellrechner-lauf"),
        { "--schritte", "1000000000", "--pruefe", "doppelt.faelle", "--notenliste", "noten.csv",
            "--junit", "junit.xml", "a.txt", "b.txt", "c.txt" });
    QVERIFY(p.waitForStarted());
    QByteArray aus;
    while (!aus.contains("\na.txt ")) {
        // A guard against a hang, not a measure of speed.
        QVERIFY2(p.waitForReadyRead(240000), aus.constData());
        aus += p.readAllStandardOutput();
    }
    QVERIFY(!aus.contains("b.txt"));
    QCOMPARE(::kill(pid_t(p.processId()), SIGINT), 0);
    QVERIFY2(p.waitForFinished(240000), "das Programm endet nicht");
    aus += p.readAllStandardOutput();
    const QString text = QString::fromUtf8(aus);
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 130);
    QVERIFY2(text.endsWith(QStringLiteral(
                 "Gesamt: 1 von 1 Fall bestanden; 1 von 1 Datei besteht jeden Fall.\n")),
        qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Abgebrochen")));
    QVERIFY2(!text.contains(QStringLiteral("b.txt")) && !text.contains(QStringLiteral("c.txt")),
        qPrintable(text));
    QCOMPARE(p.readAllStandardError(), QByteArray());
    // Both files say that they are incomplete, and how far the check got: a.txt was checked,
    // b.txt was stopped in its first case, c.txt never began.
    const QString abbruch = QStringLiteral("Abgebrochen: 1 von 3 Abgaben ganz geprüft, die übrigen "
                                           "fehlen hier");
    QVERIFY(text.contains(abbruch + u'.'));
    QFile noten(ordner.filePath("noten.csv"));
    QVERIFY(noten.open(QIODevice::ReadOnly));
    const QList<QStringList> zeilen
        = uxafuzz::laufeingabe::leseNotenliste(QString::fromUtf8(noten.readAll().mid(3)));
    QCOMPARE(zeilen.size(), 3);
    QCOMPARE(zeilen[1].value(2), QStringLiteral("a.txt"));
    QCOMPARE(zeilen[2], QStringList { abbruch });
    QFile junit(ordner.filePath("junit.xml"));
    QVERIFY(junit.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&junit);
    QString wert;
    int fehlerZahl = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"testsuites")
            fehlerZahl = xml.attributes().value("errors").toInt();
        if (xml.name() == u"property" && xml.attributes().value("name") == u"abgebrochen")
            wert = xml.attributes().value("value").toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(wert, abbruch);
    QCOMPARE(fehlerZahl, 1);
}

void TstLauf::beispielAufrufe_data()
{
    QTest::addColumn<QString>("aufruf");
    // The examples of --help, and the commands of the platform recipes.
    int nr = 0;
    for (const QString& zeile : uxa::lauf::Hilfetext().split(u'\n')) {
        if (zeile.startsWith(QStringLiteral("  modellrechner-lauf ")))
            QTest::newRow(qPrintable(QStringLiteral("--help %1").arg(++nr))) << zeile.trimmed();
    }
    QFile rezepte(QStringLiteral(UXA_BEISPIELE "/../docs/plattformen.md"));
    QVERIFY(rezepte.open(QIODevice::ReadOnly));
    nr = 0;
    bool imCode = false;
    for (const QString& zeile : QString::fromUtf8(rezepte.readAll()).split(u'\n')) {
        if (zeile.startsWith(QStringLiteral("```")))
            imCode = !imCode;
        const qsizetype wo = zeile.indexOf(QStringLiteral("modellrechner-lauf "));
        if (imCode && wo >= 0)
            QTest::newRow(qPrintable(QStringLiteral("plattformen.md %1").arg(++nr)))
                << zeile.mid(wo);
    }
    QVERIFY(nr >= 4);
}

// Every command the help and the platform recipes print runs as printed: no usage error,
// and every file it is to write is there.
void TstLauf::beispielAufrufe()
{
    QFETCH(QString, aufruf);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString b = QStringLiteral(UXA_BEISPIELE);
    QVERIFY(QDir().mkpath(ordner.filePath("beispiele/abgaben")));
    QVERIFY(QDir().mkpath(ordner.filePath("abgaben")));
    QDirIterator it(b, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString quelle = it.next();
        const QString teil = QDir(b).relativeFilePath(quelle);
        QVERIFY(QFile::copy(quelle, ordner.filePath("beispiele/" + teil)));
        if (teil.startsWith(QStringLiteral("abgaben/")))
            QVERIFY(QFile::copy(quelle, ordner.filePath(teil)));
    }
    QVERIFY(QFile::copy(b + "/unterprogramm.faelle", ordner.filePath("aufgabe.faelle")));
    QVERIFY(QFile::copy(b + "/unterprogramm.txt", ordner.filePath("loesung.txt")));
    QVERIFY(QFile::copy(b + "/abgaben/anna.txt", ordner.filePath("abgabe.txt")));
    QVERIFY(bilddatei::schreibeDatei(ordner.filePath("fall-1.faelle"), "3 4 -> 25\n"));
    QVERIFY(bilddatei::schreibeDatei(ordner.filePath("fall-2.faelle"), "0 0 -> 0\n"));
    // A Moodle download and its grading worksheet, for the help's example.
    QVERIFY(QFile::copy(b + "/multiplikation.faelle", ordner.filePath("mult.faelle")));
    QVERIFY(QDir().mkpath(ordner.filePath("download/Becker Anna_101_assignsubmission_file_")));
    QVERIFY(QFile::copy(b + "/multiplikation.txt",
        ordner.filePath("download/Becker Anna_101_assignsubmission_file_/mult.txt")));
    QVERIFY(bilddatei::schreibeDatei(ordner.filePath("Bewertungen.csv"),
        "ID,\"Vollständiger Name\",Bewertung,Bestwertung,\"Zuletzt geändert (Bewertung)\","
        "\"Feedback als Kommentar\"\nTeilnehmer/in101,\"Anna Becker\",,\"6,00\",-,\n"));

    // An exercise page is made from the built plain page, which a web build may not have made
    // here: a small one in its place.
    if (aufruf.contains(QStringLiteral("--aufgabenseite"))
        && !aufruf.contains(QStringLiteral("--seiten"))) {
        QVERIFY(QDir().mkpath(ordner.filePath("seiten")));
        QVERIFY(bilddatei::schreibeDatei(ordner.filePath("seiten/modellrechner-2.0.html"),
            "<html lang=\"de\"><title></title><body>\n<!--AUFGABE-->\n</body></html>\n"));
        aufruf += QStringLiteral(" --seiten seiten");
    }

    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("PATH"),
        QCoreApplication::applicationDirPath() + u':' + umgebung.value(QStringLiteral("PATH")));
    p.setProcessEnvironment(umgebung);
    p.setWorkingDirectory(ordner.path());
    p.start(QStringLiteral("bash"), { QStringLiteral("-c"), aufruf });
    QVERIFY(p.waitForStarted());
    // A guard against a hang, not a measure of speed.
    QVERIFY(p.waitForFinished(240000));
    const QString fehler = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == 0 || p.exitCode() == 1, qPrintable(fehler));
    QVERIFY2(!fehler.contains(QStringLiteral("Aufruf:")), qPrintable(fehler));
    const QStringList woerter = aufruf.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < woerter.size(); ++i) {
        if (woerter[i] == u">" || woerter[i] == u"--junit" || woerter[i] == u"--notenliste"
            || woerter[i] == u"--aufgabenseite")
            QVERIFY2(
                QFileInfo(ordner.filePath(woerter[i + 1])).size() > 0, qPrintable(woerter[i + 1]));
        if (woerter[i] == u"--bewertungstabelle")
            QVERIFY(
                QFileInfo(ordner.filePath(woerter[i + 1].chopped(4) + "-bewertet.csv")).size() > 0);
    }
}

// The check of the example hand-ins that the teachers' handbook shows is what the program prints
// today.
void TstLauf::handbuchBeispiel()
{
    QFile f(QStringLiteral(UXA_BEISPIELE "/../docs/handbuch.md"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const QString aufruf
        = QStringLiteral("modellrechner-lauf --pruefe beispiele/unterprogramm.faelle --loesung "
                         "beispiele/unterprogramm.txt beispiele/abgaben/*.txt");
    const qsizetype wo = text.indexOf(aufruf + QStringLiteral("\n```\n\n```\n"));
    QVERIFY2(wo >= 0, "das Beispiel fehlt in docs/handbuch.md");
    const QString zwischen = QStringLiteral("```\n\n```\n");
    const qsizetype anfang = text.indexOf(zwischen, wo) + zwischen.size();
    const QString erwartet
        = text.mid(anfang, text.indexOf(QStringLiteral("```\n"), anfang) - anfang);

    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("PATH"),
        QCoreApplication::applicationDirPath() + u':' + umgebung.value(QStringLiteral("PATH")));
    p.setProcessEnvironment(umgebung);
    p.setWorkingDirectory(QStringLiteral(UXA_BEISPIELE "/.."));
    p.start(QStringLiteral("bash"), { QStringLiteral("-c"), aufruf });
    // A guard against a hang, not a measure of speed.
    QVERIFY(p.waitForFinished(240000));
    QCOMPARE(p.exitCode(), 1);
    const QString ist = QString::fromUtf8(p.readAllStandardOutput());
    if (ist != erwartet) {
        const QStringList a = ist.split(u'\n');
        const QStringList b = erwartet.split(u'\n');
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            QCOMPARE(a[i], b[i]);
    }
    QCOMPARE(ist, erwartet);
}

// On a terminal the check shows which hand-in runs, in one line that each row replaces.
// `script` gives the program a terminal for its standard output and error.
void TstLauf::fortschrittAufDemTerminal()
{
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        QSKIP("script (bsdutils) fehlt");
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    QVERIFY(bilddatei::schreibeDatei(ordner.filePath("a.txt"), "000 STOP\n"));
    QVERIFY(bilddatei::schreibeDatei(ordner.filePath("b.txt"), "000 STOP\n"));
    QVERIFY(bilddatei::schreibeDatei(ordner.filePath("k.faelle"), "-> \n"));
    QProcess p;
    p.setWorkingDirectory(ordner.path());
    p.start(script,
        { "-qec",
            QStringLiteral("'%1/modellrechner-lauf' --pruefe k.faelle a.txt b.txt")
                .arg(QCoreApplication::applicationDirPath()),
            "/dev/null" });
    QVERIFY(p.waitForStarted());
    p.closeWriteChannel();
    // A guard against a hang, not a measure of speed.
    QVERIFY(p.waitForFinished(240000));
    const QByteArray terminal = p.readAllStandardOutput();
    QCOMPARE(p.exitCode(), 0);
    for (const char* zeile :
        { "\r\x1b[K1/2 a.txt\r\x1b[Ka.txt ", "\r\x1b[K2/2 b.txt\r\x1b[Kb.txt " })
        QVERIFY2(terminal.contains(zeile), terminal.constData());
}

// The machine runs bare: without the unit pictures, and with a display platform that does not
// exist, a run, a trace and a check work all the same. Only pictures of the window need the
// pictures, and then the runner says which one is missing, as the edition's window does.
void TstLauf::ohneBilder()
{
    const QString bin = m_ordner.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    // The runner and the program with the window that it hands runs with pictures to.
    for (const char* programm : { "/modellrechner-lauf", "/modellrechner-lauf-bilder" }) {
        QFile::remove(bin + QLatin1String(programm));
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QLatin1String(programm),
            bin + QLatin1String(programm)));
    }
    const QString kopie = bin + QStringLiteral("/modellrechner-lauf");
    QVERIFY(bilddatei::schreibeDatei(pfad("stop.txt"), "000 STOP\n"));
    QVERIFY(bilddatei::schreibeDatei(pfad("stop.faelle"), "-> \n"));
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("gibt-es-nicht"));
    umgebung.remove(QStringLiteral("DISPLAY"));
    for (const char* version : { "1.0", "2.0" }) {
        const QStringList ohne[] = { { "--ausgabe", version, pfad("stop.txt") },
            { "--ausgabe", version, "--spur", "csv", "--zellen", "0", pfad("stop.txt") },
            { "--ausgabe", version, "--pruefe", pfad("stop.faelle"), pfad("stop.txt") } };
        for (const QStringList& argumente : ohne) {
            QProcess p;
            p.setProcessEnvironment(umgebung);
            p.setWorkingDirectory(m_ordner.path());
            p.start(kopie, argumente);
            QVERIFY(p.waitForFinished(240000));
            QVERIFY2(p.exitCode() == 0, qPrintable(p.readAllStandardError()));
            QVERIFY(!p.readAllStandardOutput().isEmpty());
        }

        QProcess p;
        p.setProcessEnvironment(umgebung);
        p.setWorkingDirectory(m_ordner.path());
        p.start(kopie, { "--ausgabe", version, "--bilder", pfad("bilder"), pfad("stop.txt") });
        QVERIFY(p.waitForFinished(240000));
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(
            fehler.startsWith(QStringLiteral("modellrechner-lauf: Datei ")), qPrintable(fehler));
        QVERIFY2(
            fehler.contains(QStringLiteral("Rechenwerk.250x350.1.bmp kann nicht geöffnet werden")),
            qPrintable(fehler));
        QVERIFY(p.readAllStandardOutput().isEmpty());
    }
}

void TstLauf::aufgabentext_data()
{
    QTest::addColumn<QByteArray>("markdown");
    QTest::addColumn<QByteArray>("html");

    QTest::newRow("Überschriften")
        << QByteArray("# Maximum\n## Teil *a* ##\n### Klein\n#### vier\n#kein")
        << QByteArray("<h2>Maximum</h2>\n<h3>Teil <em>a</em></h3>\n"
                      "<h4>Klein</h4>\n<p>#### vier\n#kein</p>\n");
    QTest::newRow("Absätze, Windows-Zeilenenden")
        << QByteArray("Zeile eins\r\nZeile zwei\r\n\r\n\r\nneuer Absatz\r\n# Titel\r\n")
        << QByteArray("<p>Zeile eins\nZeile zwei</p>\n<p>neuer Absatz</p>\n<h2>Titel</h2>\n");
    QTest::newRow("betont und fett")
        << QByteArray("*betont* und **fett** und **fett mit *betont* darin**")
        << QByteArray("<p><em>betont</em> und <strong>fett</strong> und <strong>fett mit "
                      "<em>betont</em> darin</strong></p>\n");
    QTest::newRow("Sternchen ohne Betonung")
        << QByteArray("2 * 3 * 4, *offen und **auch, \\*kein\\*")
        << QByteArray("<p>2 * 3 * 4, *offen und **auch, *kein*</p>\n");
    // The mnemonics end in an underscore: underscores emphasise nothing.
    QTest::newRow("Unterstriche") << QByteArray("JSR_ und MUL_ und _nicht_ und __auch nicht__")
                                  << QByteArray(
                                         "<p>JSR_ und MUL_ und _nicht_ und __auch nicht__</p>\n");
    QTest::newRow("Code") << QByteArray("`LDA# 5` und ``a`b`` und `*kein* <b>` und `offen")
                          << QByteArray("<p><code>LDA# 5</code> und <code>a`b</code> und "
                                        "<code>*kein* &lt;b&gt;</code> und `offen</p>\n");
    QTest::newRow("Skript als Text")
        << QByteArray("<script>alert('x')</script>\n<img src=\"x\" onerror=\"y\"> & mehr")
        << QByteArray(
               "<p>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;\n&lt;img src=&quot;x&quot; "
               "onerror=&quot;y&quot;&gt; &amp; mehr</p>\n");
    QTest::newRow("Link und Bild als Text")
        << QByteArray("[Link](javascript:alert(1)) ![Bild](x.png) <https://x.de>")
        << QByteArray("<p>[Link](javascript:alert(1)) ![Bild](x.png) &lt;https://x.de&gt;</p>\n");
    QTest::newRow("Aufzählung") << QByteArray("Vorher\n- eins\n- zwei\n  weiter\n* drei\n\nNachher")
                                << QByteArray(
                                       "<p>Vorher</p>\n<ul>\n<li>eins</li>\n<li>zwei\nweiter</li>\n"
                                       "<li>drei</li>\n</ul>\n<p>Nachher</p>\n");
    QTest::newRow("nummerierte Liste")
        << QByteArray("3. drei\n\n4. **vier**\n\nText\n2024. war ein Jahr")
        << QByteArray("<ol start=\"3\">\n<li>drei</li>\n<li><strong>vier</strong></li>\n</ol>\n"
                      "<p>Text\n2024. war ein Jahr</p>\n");
    QTest::newRow("Codeblock mit Zaun")
        << QByteArray("```\n000 READ\n# kein Titel\n<b>*x*</b>\n```\nnach")
        << QByteArray("<pre><code>000 READ\n# kein Titel\n&lt;b&gt;*x*&lt;/b&gt;\n</code></pre>\n"
                      "<p>nach</p>\n");
    QTest::newRow("offener Zaun") << QByteArray("~~~\n*a*\n\n- b")
                                  << QByteArray("<pre><code>*a*\n\n- b\n</code></pre>\n");
    QTest::newRow("eingerückter Code")
        << QByteArray("    000 READ\n\n\t001 STOP\n\nText")
        << QByteArray("<pre><code>000 READ\n\n001 STOP\n</code></pre>\n<p>Text</p>\n");
    QTest::newRow("leer") << QByteArray("\n  \n") << QByteArray();
}

void TstLauf::aufgabentext()
{
    QFETCH(QByteArray, markdown);
    QFETCH(QByteArray, html);
    QCOMPARE(
        QByteArray::fromStdString(uxa::lauf::AufgabentextAlsHtml(markdown.toStdString())), html);
}

// Emphasis inside emphasis a hundred thousand times, and backticks and stars that close
// nothing: every letter is shown, every tag closed, and the stack holds.
void TstLauf::aufgabentextTief()
{
    const int n = 100000;
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "*a **b ";
    for (int i = 0; i < n; ++i)
        text += "b** a* ";
    text += "\n\n";
    // Runs of one, two, three … backticks: none closes another.
    qsizetype backticks = 0;
    for (int i = 1; i <= 1000; ++i) {
        text += std::string(std::size_t(i), '`') + " * ** x";
        backticks += i;
    }
    const QByteArray html = QByteArray::fromStdString(uxa::lauf::AufgabentextAlsHtml(text));
    QCOMPARE(html.count('a'), qsizetype(2 * n));
    QCOMPARE(html.count('b'), qsizetype(2 * n));
    QCOMPARE(html.count('x'), qsizetype(1000));
    QCOMPARE(html.count('`'), backticks);
    QCOMPARE(html.count("<em>"), html.count("</em>"));
    QCOMPARE(html.count("<strong>"), html.count("</strong>"));
    QVERIFY(html.count("<em>") > 0);
    QCOMPARE(html.count("<p>"), 2);
}

void TstLauf::htmlImAufgabentext_data()
{
    QTest::addColumn<QByteArray>("markdown");
    QTest::addColumn<QByteArray>("beispiel"); // empty: no HTML
    QTest::addColumn<bool>("skript");

    QTest::newRow("Vergleiche") << QByteArray("a < b, 3 <4 und wenn a<b und c>d") << QByteArray()
                                << false;
    QTest::newRow("Tag") << QByteArray("Das ist <b>fett</b>.") << QByteArray("<b>") << false;
    QTest::newRow("Tag mit Attribut") << QByteArray("ein <img src=x.png onerror=alert(1)> hier")
                                      << QByteArray("<img src=x.png onerror=alert(1)>") << false;
    QTest::newRow("leeres Tag") << QByteArray("Zeile<br />") << QByteArray("<br />") << false;
    QTest::newRow("schließendes Tag") << QByteArray("nur </p> hier") << QByteArray("</p>") << false;
    QTest::newRow("Kommentar") << QByteArray("<!-- geheim -->") << QByteArray("<!--") << false;
    QTest::newRow("Skript nach Tag") << QByteArray("<i>x</i>\n<SCRIPT src=x.js></SCRIPT>")
                                     << QByteArray("<SCRIPT src=x.js>") << true;
    QTest::newRow("Tag ohne Ende auf der Zeile") << QByteArray("<b\n>") << QByteArray() << false;
}

void TstLauf::htmlImAufgabentext()
{
    QFETCH(QByteArray, markdown);
    QFETCH(QByteArray, beispiel);
    QFETCH(bool, skript);
    const auto fund = uxa::lauf::SucheHtml(markdown.toStdString());
    QCOMPARE(fund.has_value(), !beispiel.isEmpty());
    if (fund) {
        QCOMPARE(QByteArray::fromStdString(fund->beispiel), beispiel);
        QCOMPARE(fund->skript, skript);
    }
}

namespace {

// A plain page as scripts/web.sh builds it, in little: what the runner changes and nothing else.
const QByteArray Grundseite = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<title>Modellrechner "
                              "2.0</title>\n</head>\n<body>\n<!--AUFGABE-->\n<div id=\"FrmMain\">"
                              "</div>\n<script>let seite = 1;</script>\n</body>\n</html>\n";

// The exercise's key: two examples and a case that only the teacher may see.
const QByteArray MaximumSchluessel = "# Maximum zweier Zahlen\n"
                                     "3 5 -> 5 (Beispiel)\n"
                                     "-2 -7 -> -2 (2 Punkte) (Beispiel)\n"
                                     "1234 4321 -> 4321   # versteckt\n";

struct Seitenteile {
    QByteArray seite;
    QJsonObject daten;
    QString titel;
};

Seitenteile seitenteile(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    Seitenteile t;
    t.seite = f.readAll();
    const QByteArray anfang = "<script type=\"application/json\" id=\"Aufgabendaten\">";
    const qsizetype a = t.seite.indexOf(anfang);
    const qsizetype e = t.seite.indexOf("</script>", a);
    if (a >= 0 && e > a)
        t.daten = QJsonDocument::fromJson(t.seite.mid(a + anfang.size(), e - a - anfang.size()))
                      .object();
    const qsizetype ta = t.seite.indexOf("<title>");
    t.titel = QString::fromUtf8(t.seite.mid(ta + 7, t.seite.indexOf("</title>") - ta - 7));
    return t;
}

} // namespace

// The exercise page from a small plain page: the task text, the template, the examples, and not
// a trace of the hidden case.
void TstLauf::aufgabenseite()
{
    const QString seiten = pfad(QStringLiteral("seiten"));
    QVERIFY(QDir().mkpath(seiten));
    QVERIFY(bilddatei::schreibeDatei(seiten + "/modellrechner-2.0.html", Grundseite));
    QVERIFY(bilddatei::schreibeDatei(pfad("maximum.faelle"), MaximumSchluessel));
    QVERIFY(bilddatei::schreibeDatei(pfad("maximum.md"),
        "# Größtes von zwei\n\nGib die *größere* Zahl aus.\n\n<script>alert(1)</script>\n"));
    // A template that would close the data's <script> if it were written as it stands.
    const QByteArray vorlage = "000 READ\n001 STOP </script><!--\n";
    QVERIFY(bilddatei::schreibeDatei(pfad("vorlage.txt"), vorlage));
    const QString ziel = pfad("maximum.html");
    QFile::remove(ziel);

    const Ausgang a = laufe({ "--pruefe", pfad("maximum.faelle"), "--aufgabentext",
        pfad("maximum.md"), "--seiten", seiten, "--aufgabenseite", ziel, pfad("vorlage.txt") });
    QVERIFY2(a.status == 0, qPrintable(a.fehler));
    QVERIFY2(
        a.fehler.contains(QStringLiteral("Warnung: enthält ein Skript („<script>“); die "
                                         "Seite zeigt es als Text und führt nichts davon aus")),
        qPrintable(a.fehler));
    QVERIFY2(
        a.fehler.contains(QStringLiteral("2 von 3 Fällen als Beispiel")), qPrintable(a.fehler));

    const Seitenteile t = seitenteile(ziel);
    QCOMPARE(t.titel, QStringLiteral("Größtes von zwei"));
    QVERIFY(t.seite.startsWith("<!DOCTYPE html>\n<html lang=\"de\" data-seite=\"maximum\">\n"));
    QVERIFY(
        t.seite.contains("<body>\n<section id=\"Aufgabentext\" aria-label=\"Aufgabe\">\n"
                         "<h2>Größtes von zwei</h2>\n<p>Gib die <em>größere</em> Zahl aus.</p>\n"
                         "<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>\n</section>\n"
                         "<script type=\"application/json\" id=\"Aufgabendaten\">"));
    QVERIFY(t.seite.endsWith("<div id=\"FrmMain\"></div>\n<script>let seite = 1;</script>\n"
                             "</body>\n</html>\n"));
    // Nothing in the data closes its element: the page's own two scripts end where they did.
    QCOMPARE(t.seite.count("</script>"), 2);
    QVERIFY(!t.seite.contains("<!--"));
    QCOMPARE(t.daten.value("titel").toString(), QStringLiteral("Größtes von zwei"));
    QCOMPARE(t.daten.value("datei").toString(), QStringLiteral("maximum.txt"));
    QCOMPARE(t.daten.value("ausgabe").toString(), QStringLiteral("2.0"));
    QCOMPARE(t.daten.value("vorlage").toString(), QString::fromUtf8(vorlage));
    QCOMPARE(t.daten.value("schluessel").toString(),
        QStringLiteral("Ausgabe: 2.0\n3 5 -> 5 (Beispiel)\n-2 -7 -> -2 (2 Punkte) (Beispiel)\n"));
    QCOMPARE(t.daten.value("grenze").toInteger(), 100000);
    QCOMPARE(t.daten.value("beispiele").toInt(), 2);
    // The hidden case's inputs, output and comment are nowhere in the page.
    for (const char* versteckt : { "1234", "4321", "versteckt" })
        QVERIFY2(!t.seite.contains(versteckt), versteckt);
    // The runner's check takes every case, examples or not.
    QVERIFY(
        bilddatei::schreibeDatei(pfad("falsch.txt"), "000 READ\n001 READ\n002 WRIT\n003 STOP\n"));
    const Ausgang p = laufe({ "--pruefe", pfad("maximum.faelle"), "--json", pfad("falsch.txt") });
    QCOMPARE(p.status, 1);
    const QJsonArray faelle = QJsonDocument::fromJson(p.aus.toUtf8())
                                  .object()
                                  .value("dateien")
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value("faelle")
                                  .toArray();
    QCOMPARE(faelle.size(), 3);

    // Without template and task text: an empty listing, the key's comment as the title, and a
    // key without examples makes a page without a check.
    QVERIFY(bilddatei::schreibeDatei(
        pfad("ohne.faelle"), "\n# Ohne Beispiel\nAusgabe: 1.1\nVerboten: MUL_\n1 -> 1\n"));
    QVERIFY(bilddatei::schreibeDatei(seiten + "/modellrechner-1.1.html", Grundseite));
    const Ausgang o = laufe({ "--pruefe", pfad("ohne.faelle"), "--seiten", seiten,
        "--aufgabenseite", pfad("ohne.html") });
    QVERIFY2(o.status == 0, qPrintable(o.fehler));
    QVERIFY2(o.fehler.contains(QStringLiteral("kein Fall ist mit „(Beispiel)“ markiert; die Seite "
                                              "hat keine Prüfung")),
        qPrintable(o.fehler));
    QVERIFY2(o.fehler.contains(QStringLiteral("ohne Vorlage: die Liste ist leer")),
        qPrintable(o.fehler));
    const Seitenteile ohne = seitenteile(pfad("ohne.html"));
    QCOMPARE(ohne.titel, QStringLiteral("Ohne Beispiel"));
    QVERIFY(
        ohne.seite.contains("<section id=\"Aufgabentext\" aria-label=\"Aufgabe\">\n</section>"));
    QVERIFY(ohne.daten.value("vorlage").isNull());
    QCOMPARE(ohne.daten.value("ausgabe").toString(), QStringLiteral("1.1"));
    QCOMPARE(ohne.daten.value("schluessel").toString(),
        QStringLiteral("Ausgabe: 1.1\nVerboten: MUL_\n"));
    QCOMPARE(ohne.daten.value("beispiele").toInt(), 0);
    QVERIFY(!ohne.seite.contains("1 -> 1"));
}

// The page's step limit is the check's: --schritte, or ten times the model solution's longest
// case. Its title without a task text or a key comment is the key's name.
void TstLauf::aufgabenseiteGrenzeUndTitel()
{
    const QString seiten = pfad(QStringLiteral("seiten"));
    QVERIFY(QDir().mkpath(seiten));
    QVERIFY(bilddatei::schreibeDatei(seiten + "/modellrechner-2.0.html", Grundseite));
    QVERIFY(bilddatei::schreibeDatei(
        pfad("max.faelle"), MaximumSchluessel.mid(MaximumSchluessel.indexOf('\n') + 1)));
    const QString loesung = QStringLiteral(UXA_BEISPIELE "/maximum.txt");

    // The limit the check of hand-ins would use, as its JSON says.
    const Ausgang pruefung
        = laufe({ "--pruefe", pfad("max.faelle"), "--loesung", loesung, "--json", loesung });
    QVERIFY2(pruefung.status == 0, qPrintable(pruefung.fehler));
    const qint64 grenze = QJsonDocument::fromJson(pruefung.aus.toUtf8())
                              .object()
                              .value("hoechstSchritte")
                              .toInteger();
    QVERIFY(grenze >= 1000);

    const Ausgang a = laufe({ "--pruefe", pfad("max.faelle"), "--loesung", loesung, "--seiten",
        seiten, "--aufgabenseite", pfad("max.html") });
    QVERIFY2(a.status == 0, qPrintable(a.fehler));
    Seitenteile t = seitenteile(pfad("max.html"));
    QCOMPARE(t.daten.value("grenze").toInteger(), grenze);
    QCOMPARE(t.titel, QStringLiteral("max"));
    QCOMPARE(t.daten.value("titel").toString(), QStringLiteral("max"));

    const Ausgang b = laufe({ "--pruefe", pfad("max.faelle"), "--loesung", loesung, "--schritte",
        "777", "--seiten", seiten, "--aufgabenseite", pfad("max.html") });
    QVERIFY2(b.status == 0, qPrintable(b.fehler));
    QCOMPARE(seitenteile(pfad("max.html")).daten.value("grenze").toInteger(), 777);
}

void TstLauf::aufgabenseiteFehler_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("fehlerEnthaelt");

    const QString d = m_ordner.path() + QStringLiteral("/fehler/");
    QVERIFY(QDir().mkpath(d + "seiten"));
    QVERIFY(QDir().mkpath(d + "leer"));
    QVERIFY(QDir().mkpath(d + "alt"));
    QVERIFY(bilddatei::schreibeDatei(d + "seiten/modellrechner-2.0.html", Grundseite));
    QByteArray alt = Grundseite;
    alt.replace("<!--AUFGABE-->\n", "");
    QVERIFY(bilddatei::schreibeDatei(d + "alt/modellrechner-2.0.html", alt));
    QVERIFY(bilddatei::schreibeDatei(d + "max.faelle", MaximumSchluessel));
    QVERIFY(bilddatei::schreibeDatei(d + "vorlage.txt", "000 READ\n"));
    QVERIFY(bilddatei::schreibeDatei(d + "leer.txt", " \n\n"));
    QVERIFY(bilddatei::schreibeDatei(d + "blatt.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n"));
    QVERIFY(bilddatei::schreibeDatei(
        d + "gross.txt", "000 READ\n" + QByteArray(2 * 1024 * 1024, 'x') + '\n'));
    // A solution that fails the second example: its output is always the second input.
    QVERIFY(bilddatei::schreibeDatei(d + "zweite.txt", "000 READ\n001 READ\n002 WRIT\n003 STOP\n"));

    const QString seite = d + "seite.html";
    const QStringList mit { "--pruefe", d + "max.faelle", "--seiten", d + "seiten",
        "--aufgabenseite", seite };
    QTest::newRow("Aufgabentext fehlt")
        << (mit + QStringList { "--aufgabentext", d + "fehlt.md" }) << d + "fehlt.md: ";
    QTest::newRow("Aufgabentext kein Text")
        << (mit + QStringList { "--aufgabentext", d + "blatt.pdf" })
        << QStringLiteral("blatt.pdf: ist kein Text");
    QTest::newRow("Vorlage leer") << (mit + QStringList { d + "leer.txt" })
                                  << QStringLiteral(
                                         "leer.txt: ist leer; die Vorlage ist eine Speicherliste");
    QTest::newRow("Vorlage keine Liste") << (mit + QStringList { d + "blatt.pdf" })
                                         << QStringLiteral("blatt.pdf: ist keine Speicherliste");
    QTest::newRow("Vorlage ist der Schlüssel")
        << (mit + QStringList { d + "max.faelle" })
        << QStringLiteral("ist ein Antwortschlüssel, keine Vorlage");
    QTest::newRow("zwei Vorlagen") << (mit + QStringList { d + "vorlage.txt", d + "vorlage.txt" })
                                   << QStringLiteral("--aufgabenseite nimmt höchstens eine Datei");
    QTest::newRow("Lösung besteht ein Beispiel nicht")
        << (mit + QStringList { "--loesung", d + "zweite.txt" })
        << QStringLiteral("besteht Fall 2 (Zeile 3: -2 -7 -> -2 (2 Punkte) (Beispiel)) nicht");
    QTest::newRow("keine gebaute Seite")
        << QStringList { "--pruefe", d + "max.faelle", "--seiten", d + "leer", "--aufgabenseite",
               seite }
        << QStringLiteral("keine gebaute Seite der Ausgabe 2.0 (modellrechner-2.0.html) in ") + d
            + QStringLiteral(
                "leer; die Seiten baut im Ordner des Quelltexts „bash scripts/web.sh“");
    QTest::newRow("ohne Seitenordner") << QStringList { "--pruefe", d + "max.faelle",
        "--aufgabenseite", seite } << QStringLiteral("in keinem bekannten Ordner");
    QTest::newRow("Seite ohne Platz") << QStringList {
        "--pruefe", d + "max.faelle", "--seiten", d + "alt", "--aufgabenseite", seite
    } << QStringLiteral("die Seite hat keinen Platz für eine Aufgabe");
    QTest::newRow("zu groß") << (mit + QStringList { d + "gross.txt" })
                             << QStringLiteral("mehr als 1,5 MB (1572864 Bytes)");
    QTest::newRow("nicht zu schreiben")
        << QStringList { "--pruefe", d + "max.faelle", "--seiten", d + "seiten", "--aufgabenseite",
               d + "gibt-es-nicht/seite.html" }
        << QStringLiteral("gibt-es-nicht/seite.html: kann nicht geschrieben werden");
    QTest::newRow("über den Schlüssel") << QStringList { "--pruefe", d + "max.faelle", "--seiten",
        d + "seiten", "--aufgabenseite", d + "max.faelle" }
                                        << QStringLiteral("max.faelle");
    QTest::newRow("Aufgabentext ohne Seite") << QStringList {
        "--pruefe", d + "max.faelle", "--aufgabentext", d + "a.md", d + "vorlage.txt"
    } << QStringLiteral("--aufgabentext und --seiten gehören zu --aufgabenseite");
    QTest::newRow("Seite ohne Schlüssel") << QStringList { "--aufgabenseite", seite,
        d + "vorlage.txt" } << QStringLiteral("geht nur mit --pruefe FALLDATEI");
    QTest::newRow("Seite mit Notenliste")
        << (mit + QStringList { "--notenliste", d + "n.csv" })
        << QStringLiteral("--aufgabenseite schreibt eine Seite und prüft keine Abgaben");
}

// Every bad input stops the runner with status 2 and a German reason, and leaves no page.
void TstLauf::aufgabenseiteFehler()
{
    QFETCH(QStringList, argumente);
    QFETCH(QString, fehlerEnthaelt);
    const QString seite = m_ordner.path() + QStringLiteral("/fehler/seite.html");
    const QByteArray schluessel = MaximumSchluessel;
    const Ausgang a = laufe(argumente);
    QCOMPARE(a.status, 2);
    QVERIFY2(a.fehler.contains(fehlerEnthaelt), qPrintable(a.fehler));
    QVERIFY(a.aus.isEmpty());
    QVERIFY(!QFile::exists(seite));
    QFile k(m_ordner.path() + QStringLiteral("/fehler/max.faelle"));
    QVERIFY(k.open(QIODevice::ReadOnly));
    QCOMPARE(k.readAll(), schluessel);
}

QTEST_MAIN(TstLauf)
#include "tst_lauf.moc"
