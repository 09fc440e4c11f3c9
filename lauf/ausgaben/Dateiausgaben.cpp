// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/ausgaben/Dateiausgaben.h"

#include "lauf/ausgaben/Junit.h"
#include "lauf/ausgaben/Notenliste.h"
#include "lauf/ausgaben/Rueckmeldungen.h"

namespace uxa::lauf {
namespace {

// Defines the list of files a check can write beside its table, and the two longer functions that
// fill them. Each entry pairs an option with a function that tells from the options which file is
// wanted, and with one that turns the finished check into bytes and a report. The second may be
// called only once the first has given a name, because the worksheet and the feedback archive
// dereference their option. After an aborted check those two return a report and no bytes.
const QString Name = QString::fromLatin1(Programmname);

// Fills in the worksheet and says what became of its rows.
Dateiinhalt bewertungen(const Pruefung& pruefung, const Pruefumstaende& u)
{
    const QString name = BewertetName(*u.optionen.bewertungstabelle);
    if (pruefung.abgebrochen) {
        // Half a class's grades, uploaded, would look like a whole class's.
        return { std::nullopt,
            QStringLiteral("%1: %2: nicht geschrieben, da die Prüfung abgebrochen wurde\n")
                .arg(Name, name) };
    }
    // The worksheet is an optional of its own beside the option that names it, so the caller must
    // have read it successfully before the check reaches this point.
    const Eintragung e = TrageEin(*u.bewertungstabelle, pruefung, u.optionen.ueberschreiben);
    QString bericht = QStringLiteral("%1: Bewertungstabelle geschrieben: %2 (%3 bewertet; zum "
                                     "Hochladen in Moodle unter „Bewertungstabelle hochladen“)\n")
                          .arg(Name, name)
                          .arg(e.bewertet);
    // A heading appears only with names under it; an empty list adds nothing to the report. Two
    // names give three lines, each closed by its own line end.
    auto liste = [&bericht](const QString& kopf, const QStringList& namen) {
        if (namen.isEmpty())
            return;
        bericht += QStringLiteral("%1: %2:\n").arg(Name, kopf);
        for (const QString& n : namen)
            bericht += QStringLiteral("  ") + n + u'\n';
    };
    liste(QStringLiteral("schon bewertet (von Hand oder bei einem früheren Lauf), Bewertung und "
                         "Feedback beibehalten; --ueberschreiben ersetzt sie"),
        e.vonLehrkraft);
    liste(QStringLiteral("Teilnehmernummer ohne Zeile in der Bewertungstabelle, also nicht "
                         "eingetragen (Bewertungstabelle und Download aus derselben Aufgabe?)"),
        e.ohneZeile);
    liste(QStringLiteral("ohne Teilnehmernummer, also nicht eingetragen: von Hand bewerten, oder "
                         "den Ordner so benennen, wie Moodle ihn herunterlädt („Vorname "
                         "Nachname_123456_assignsubmission_file“), und noch einmal prüfen"),
        e.ohneNummer);
    liste(QStringLiteral("nichts Prüfbares abgegeben, nur eine Rückmeldung eingetragen (von Hand "
                         "bewerten)"),
        e.vonHand);
    liste(QStringLiteral("ohne Abgabe, Bewertung leer gelassen"), e.ohneAbgabe);
    // The bytes are set even when no row got a grade; the report then counts 0.
    return { e.datei, bericht };
}

// Each student's feedback page, in an archive for the platform's feedback upload.
Dateiinhalt rueckmeldungen(const Pruefung& pruefung, const Pruefumstaende& u)
{
    const QString datei = *u.optionen.rueckmeldungen;
    if (pruefung.abgebrochen) {
        // Half a class's feedback, uploaded, would look like a whole class's.
        return { std::nullopt,
            QStringLiteral("%1: %2: nicht geschrieben, da die Prüfung abgebrochen wurde\n")
                .arg(Name, datei) };
    }
    // The listings are there because this output's entry in Dateiausgaben() sets its last field to
    // true.
    const Rueckmeldungen r = Rueckmeldungszip(
        pruefung, u.listen, u.edition, u.optionen.ausgabe, u.hoechstSchritte, u.zeit);
    // Unlike an abort, which only leaves a report, a failure here fills the third field and so
    // ends the check with status 2.
    if (r.fehler)
        return { std::nullopt, {}, r.fehler };
    QString bericht;
    for (const QString& z : Rueckmeldungsbericht(r, datei))
        bericht += QStringLiteral("%1: %2\n").arg(Name, z);
    return { r.zip, bericht };
}

} // namespace

QString BewertetName(const QString& name)
{
    // The ending is cut whatever its case, and only when present: "Kurs.CSV" gives
    // "Kurs-bewertet.csv", "Kurs.txt" gives "Kurs.txt-bewertet.csv". The result is longer than the
    // name given, so it never equals the name of the download.
    const QString ohne
        = name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? name.chopped(4) : name;
    return ohne + QStringLiteral("-bewertet.csv");
}

const QList<Dateiausgabe>& Dateiausgaben()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // lambdas capture nothing, as they must to convert to the plain function pointers of
    // Dateiausgabe.
    static const QList<Dateiausgabe> alle {
        { QStringLiteral("--notenliste"), [](const Optionen& o) { return o.notenliste; },
            [](const Pruefung& p, const Pruefumstaende&) {
                return Dateiinhalt { Notenliste(p), {} };
            } },
        { QStringLiteral("--junit"), [](const Optionen& o) { return o.junit; },
            [](const Pruefung& p, const Pruefumstaende&) {
                return Dateiinhalt { JunitXml(p), {} };
            } },
        { QStringLiteral("--bewertungstabelle"),
            [](const Optionen& o) {
                // The option names the worksheet that is read; the file to write gets the derived
                // name, the same one the report gives.
                return o.bewertungstabelle ? std::optional(BewertetName(*o.bewertungstabelle))
                                           : std::nullopt;
            },
            bewertungen },
        { QStringLiteral("--rueckmeldungen"), [](const Optionen& o) { return o.rueckmeldungen; },
            rueckmeldungen, true },
    };
    return alle;
}

} // namespace uxa::lauf
