// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Optionen.h"

#include "cycle/Edition.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace uxa::lauf {

namespace {

const QString Ausgabe = QStringLiteral("ausgabe");
const QString Eingabe = QStringLiteral("eingabe");
const QString Schritte = QStringLiteral("schritte");
const QString Json = QStringLiteral("json");
const QString Liste = QStringLiteral("liste");
const QString Spur = QStringLiteral("spur");
const QString Pruefe = QStringLiteral("pruefe");
const QString Loesung = QStringLiteral("loesung");
const QString Notenliste = QStringLiteral("notenliste");
const QString Junit = QStringLiteral("junit");
const QString Hilfe = QStringLiteral("help");
const QString Version = QStringLiteral("version");

Aufruf fehler(const QString& text)
{
    return Aufruf { std::nullopt, text };
}

} // namespace

Aufruf LeseAufruf(const QStringList& argumente)
{
    QCommandLineParser parser;
    // "-e7" is "-e 7", as with the usual tools; long options only with two dashes.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.addOptions({
        { Ausgabe, QString(), QStringLiteral("ausgabe") },
        { { QStringLiteral("e"), Eingabe }, QString(), QStringLiteral("text") },
        { Schritte, QString(), QStringLiteral("n") },
        { Json, QString() },
        { Liste, QString() },
        { Spur, QString(), QStringLiteral("format") },
        { Pruefe, QString(), QStringLiteral("falldatei") },
        { Loesung, QString(), QStringLiteral("datei") },
        { Notenliste, QString(), QStringLiteral("datei") },
        { Junit, QString(), QStringLiteral("datei") },
        { { QStringLiteral("h"), Hilfe }, QString() },
        { Version, QString() },
    });
    if (!parser.parse(QStringList { QString::fromLatin1(Programmname) } + argumente)) {
        const QStringList unbekannt = parser.unknownOptionNames();
        if (!unbekannt.isEmpty()) {
            const QString name = unbekannt.first();
            return fehler(
                QStringLiteral("unbekannte Option „%1%2“")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        // Qt's own text, in German where its translation is loaded ("Nach '-e' fehlt der Wert.").
        // Its quotes become the ones of every other message („-e“).
        QString text = parser.errorText();
        if (text.endsWith(u'.'))
            text.chop(1);
        static const QRegularExpression zitat(QStringLiteral("'([^']*)'"));
        text.replace(zitat, QStringLiteral("„\\1“"));
        return fehler(text);
    }

    Optionen o;
    o.hilfe = parser.isSet(Hilfe);
    o.version = parser.isSet(Version);
    if (o.hilfe || o.version)
        return Aufruf { o, QString() };

    // An option given twice counts once, with its last value, except the inputs, which add up.
    if (parser.isSet(Ausgabe)) {
        o.ausgabe = parser.values(Ausgabe).constLast();
        o.ausgabeGenannt = true;
        if (!Edition::ausVersion(o.ausgabe)) {
            QStringList versionen = Edition::versionen();
            const QString letzte = versionen.takeLast();
            return fehler(QStringLiteral("unbekannte Ausgabe „%1“ (%2 oder %3)")
                              .arg(o.ausgabe, versionen.join(QStringLiteral(", ")), letzte));
        }
    }
    o.eingaben = parser.values(Eingabe);
    if (parser.isSet(Schritte)) {
        const QString text = parser.values(Schritte).constLast();
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        if (!ok || n < 1 || n > MeisteSchritte || text.trimmed() != text || text.startsWith(u'+'))
            return fehler(
                QStringLiteral("--schritte braucht eine ganze Zahl von 1 bis %1, nicht „%2“")
                    .arg(MeisteSchritte)
                    .arg(text));
        o.schritte = n;
        o.schritteGegeben = true;
    }
    o.json = parser.isSet(Json);
    o.liste = parser.isSet(Liste);
    if (parser.isSet(Spur)) {
        const QString format = parser.values(Spur).constLast();
        if (format == u"csv")
            o.spur = Spurformat::Csv;
        else if (format == u"md")
            o.spur = Spurformat::Markdown;
        else
            return fehler(
                QStringLiteral("unbekanntes Format „%1“ für --spur (csv oder md)").arg(format));
    }
    if (parser.isSet(Pruefe))
        o.pruefe = parser.values(Pruefe).constLast();
    if (parser.isSet(Loesung))
        o.loesung = parser.values(Loesung).constLast();
    if (parser.isSet(Notenliste))
        o.notenliste = parser.values(Notenliste).constLast();
    if (parser.isSet(Junit))
        o.junit = parser.values(Junit).constLast();
    o.dateien = parser.positionalArguments();

    if (o.spur != Spurformat::Keine && o.json)
        return fehler(QStringLiteral(
            "--spur und --json schreiben beide auf die Standardausgabe; nur eines geht"));
    if (o.pruefe && (o.spur != Spurformat::Keine || !o.eingaben.isEmpty() || o.liste))
        return fehler(QStringLiteral("--pruefe nimmt die Eingaben aus der Falldatei und geht nicht "
                                     "mit --eingabe, --spur oder --liste"));
    if (!o.pruefe && (o.loesung || o.notenliste || o.junit))
        return fehler(QStringLiteral(
            "--loesung, --notenliste und --junit gehören zu --pruefe und gehen nur mit ihm"));
    if (o.notenliste && o.junit && *o.notenliste == *o.junit)
        return fehler(
            QStringLiteral("--notenliste und --junit nennen dieselbe Datei „%1“").arg(*o.junit));
    if (o.dateien.isEmpty())
        return fehler(QStringLiteral("keine Datei angegeben"));
    return Aufruf { o, QString() };
}

QString Hilfetext()
{
    return QStringLiteral(R"(Aufruf: modellrechner-lauf [Optionen] DATEI...

Lässt Speicherprogramme auf dem Modellrechner laufen, ohne ein Fenster zu zeigen: auf
derselben Maschine wie im Fenster, mit denselben Befehlen, Zahlen und Meldungen. Für jede
Datei wird das Programm in die Speicherliste eingefügt, „Rechner Start“ gedrückt und der
Schrittknopf so lange, bis STOP den Lauf beendet oder die Schrittgrenze erreicht ist.

Jede DATEI enthält eine Speicherliste, wie sie im Fenster steht (eine Zelle je Zeile,
z. B. „000 READ“; UTF-8, UTF-16 mit Bytereihenfolgemarke oder Windows-1252). „-“ liest
die Standardeingabe. Jede Datei läuft für sich, von einem frischen Start mit frischer
Liste. Beim Prüfen darf DATEI auch ein Ordner sein: jede Datei auf .txt darin und in
seinen Unterordnern ist eine Abgabe, jede andere wird als übersprungen genannt.

Optionen:
  --ausgabe 1.0|1.1|2.0  welche Ausgabe (Fassung) des Rechners: Befehlssatz, Startliste,
                         Meldungen; ohne die Option 2.0
  -e, --eingabe TEXT     beantwortet den nächsten Eingabedialog von READ mit TEXT, genau
                         so, als wäre er getippt worden („$FF“, „ 7“, „-3“ und „abc“ wirken
                         wie im Fenster); mehrmals angeben für mehrere Eingaben. Sind alle
                         verbraucht, wird der Dialog wie mit „Abbrechen“ geschlossen.
  --schritte N           höchstens N Phasenschritte je Lauf (1 bis 1000000000; ohne die
                         Option 100000, beim Prüfen mit --loesung aus der Lösung); wer dann
                         nicht angehalten hat, gilt als „nicht angehalten“ (beim Prüfen:
                         „hält nicht“)
  --liste                zeigt am Ende auch die Speicherliste
  --json                 schreibt alles als ein JSON-Dokument (für Skripte; Aufbau in
                         „man modellrechner-lauf“)
  --spur csv|md          schreibt die Spurtabelle („Schreibtischtest“) auf die
                         Standardausgabe: eine Zeile je Phasenschritt mit allen Registern
                         danach, als CSV für die Tabellenkalkulation oder als
                         Markdown-Tabelle für ein Arbeitsblatt; die Zusammenfassung geht
                         dann auf die Standardfehlerausgabe
  --pruefe FALLDATEI     prüft jede DATEI gegen einen Antwortschlüssel und zeigt eine
                         Tabelle: Abgaben gegen Fälle, jede Zeile, sobald die Abgabe
                         geprüft ist (die Eingaben kommen dann aus dem Schlüssel; nicht mit
                         --eingabe, --spur oder --liste). Strg+C bricht ab und zeigt, was
                         bis dahin geprüft ist.
  --loesung DATEI        (mit --pruefe) die Musterlösung: Sie wird zuerst geprüft und muss
                         jeden Fall bestehen, sonst läuft nichts weiter. Eine Abgabe darf
                         dann zehnmal so viele Phasenschritte brauchen wie die Lösung in
                         ihrem längsten Fall, mindestens 1000 (--schritte setzt die Grenze
                         stattdessen selbst).
  --notenliste DATEI     (mit --pruefe) schreibt eine Notenliste als CSV für Excel und
                         LibreOffice: je Abgabe eine Zeile mit dem Urteil jedes Falls, den
                         bestandenen Fällen, den Punkten und den Hinweisen
  --junit DATEI          (mit --pruefe) schreibt einen JUnit-Bericht (XML) für GitLab,
                         Jenkins und andere Plattformen
  -h, --help             zeigt diese Hilfe
  --version              zeigt die Version

Gezeigt wird für jede Datei: die Ausgaben in ihrer Reihenfolge (jeder Wert, den WRIT gezeigt
hat), wie der Lauf endete und nach wie vielen Phasenschritten, jede Meldung mit ihrem
Schritt und der Zelle des Befehls und die Register am Ende. Eine Meldung wird wie im
Fenster mit OK geschlossen, und der Lauf geht weiter.

Antwortschlüssel (FALLDATEI): ein Fall je Zeile, zuerst die Eingaben, dann „->“, dann
die erwarteten Ausgaben, getrennt durch Leerzeichen; „#“ beginnt einen Kommentar:

    # Maximum zweier Zahlen
    3 5     -> 5
    -2 -7   -> -2
    "$FF" 0 -> 255

Eine Eingabe mit Leerzeichen, „#“, „->“ oder Anführungszeichen, oder die leere Eingabe
(„""“), steht in Anführungszeichen; ein Anführungszeichen darin wird verdoppelt. Eine
erwartete Ausgabe ist eine Zahl, wie der Rechner sie liest. Jeder Fall zählt einen Punkt,
„(2 Punkte)“ am Zeilenende zählt zwei. Eigene Zeilen nennen die Ausgabe des Schlüssels
(„Ausgabe: 2.0“) und Befehle, die keine Abgabe ausführen darf („Verboten: MUL_“).

Urteile je Fall: „ok“ (hält bei STOP, keine Meldung, genau die erwarteten Ausgaben),
„falsch“, „hält nicht“, „Endlosschleife“, „Meldung“, „verboten“; für eine Datei, die
nicht läuft: „leer“, „keine Liste“, „nicht gelesen“. Treffen mehrere zu, gilt das
vordere von: verboten, Meldung, Endlosschleife, hält nicht, falsch.

Die Bilder der vier Werke sucht das Programm neben sich (im Bauordner) oder dort, wo
es installiert ist (share/modellrechner neben seinem Ordner bin); Dateinamen gelten vom
Arbeitsverzeichnis aus.

Beispiele (im Ordner des Quelltexts; installiert liegen die Beispiele in
share/doc/modellrechner):
  modellrechner-lauf -e 3 -e 4 beispiele/unterprogramm.txt
  modellrechner-lauf --ausgabe 1.1 --spur md -e 3 -e 5 beispiele/maximum.txt > spur.md
  modellrechner-lauf --pruefe beispiele/unterprogramm.faelle --loesung beispiele/unterprogramm.txt --notenliste noten.csv beispiele/abgaben/*.txt

Rückgabewert: 0, wenn jeder Lauf bei STOP angehalten hat und keine Meldung kam (beim
Prüfen: jeder Fall bestanden); 1 sonst, auch wenn eine Datei nicht zu lesen ist; 2 bei
einem falschen Aufruf, einem fehlerhaften Antwortschlüssel, einer Lösung, die nicht
besteht, oder einer Datei, die nicht geschrieben werden kann; 130 nach Strg+C.
)");
}

} // namespace uxa::lauf
