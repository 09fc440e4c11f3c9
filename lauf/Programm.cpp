// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Programm.h"

#include "lauf/Darstellung.h"
#include "lauf/Datei.h"
#include "lauf/Faelle.h"
#include "lauf/Hinweise.h"
#include "lauf/Lauf.h"
#include "lauf/Optionen.h"
#include "lauf/Ordner.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#ifndef UXA_VERSION
#error "UXA_VERSION must name the project's version"
#endif

namespace uxa::lauf {

namespace {

// Runs listings, or checks them against an answer key, and returns an exit status: 0 for success,
// 1 when a run or check falls short or the window cannot be built, 2 when the command line or the
// key is unusable. Laufe settles the options, the key and the hand-ins, then hands over to
// laufeDateien or pruefeDateien. Both read through the same Dateien object and run programs with
// FuehreAus. Dateien must be built before ImOrdner changes the working folder, as it remembers the
// caller's folder for relative names.
const QString Name = QString::fromLatin1(Programmname);

// The runner works in the pictures' folder, as the window does; the caller's folder comes back
// when it is done.
class ImOrdner {
public:
    explicit ImOrdner(const QString& ordner)
        : m_vorher(QDir::currentPath())
    {
        // A folder that cannot be entered leaves the window to report the missing pictures.
        QDir::setCurrent(ordner);
    }
    // Runs on every way out of the scope, so an early return for a start failure restores the
    // folder too.
    ~ImOrdner() { QDir::setCurrent(m_vorher); }
    // A copy's destructor would set the folder back a second time, at whatever moment the copy
    // died.
    ImOrdner(const ImOrdner&) = delete;
    ImOrdner& operator=(const ImOrdner&) = delete;

private:
    QString m_vorher;
};

// Reads the listings and the key, each once ("-" may be named more than once and is read once),
// and says on standard error what is wrong with a file: why it cannot be read, or that it is no
// valid UTF-8.
class Dateien {
public:
    Dateien(const QDir& start, QTextStream& fehler)
        : m_start(start)
        , m_fehler(fehler)
    { }
    // An unreadable file is reported here but decides nothing: the text comes back with `fehler`
    // set. Laufe gives up on such a key, while the loops over the files note the error and go on.
    Textdatei lies(const QString& name)
    {
        Textdatei t;
        if (name != u"-") {
            // The working folder is already the pictures' folder when the listings are read, so a
            // relative name has to be resolved against the remembered one. An absolute name stays
            // as it is.
            t = LeseText(m_start.absoluteFilePath(name));
        } else {
            // Standard input can be read to its end only once. The kept text also serves a call
            // that names "-" both as key and as listing.
            if (!m_standardeingabe)
                m_standardeingabe = LeseText(name);
            t = *m_standardeingabe;
        }
        // At most one line is written per call, and none for UTF-8. Another encoding is only a
        // notice: the text is used all the same.
        if (t.fehler)
            m_fehler << Name << ": " << name << ": " << *t.fehler << '\n';
        else if (t.kodierung == Kodierung::Windows1252)
            m_fehler << Name << ": " << name
                     << QStringLiteral(": kein gültiges UTF-8, gelesen als %1\n")
                            .arg(Kodierungsname(t.kodierung));
        else if (t.kodierung != Kodierung::Utf8)
            m_fehler << Name << ": " << name
                     << QStringLiteral(": gelesen als %1\n").arg(Kodierungsname(t.kodierung));
        return t;
    }

private:
    QDir m_start;
    // Held by reference, so the stream must outlive this object.
    QTextStream& m_fehler;
    std::optional<Textdatei> m_standardeingabe;
};

QJsonObject kopf(const Optionen& o)
{
    // `o.ausgabe` is the edition really used, as Laufe has already put the key's edition there.
    // The cast to qint64 picks one QJsonValue constructor; where std::int64_t is `long`, the call
    // would be ambiguous without it.
    return QJsonObject { { QStringLiteral("programm"), Name },
        { QStringLiteral("version"), QStringLiteral(UXA_VERSION) },
        { QStringLiteral("ausgabe"), o.ausgabe },
        { QStringLiteral("hoechstSchritte"), qint64(o.schritte) } };
}

void schreibeJson(QJsonObject dokument, const QJsonObject& teile, QTextStream& aus)
{
    // On equal keys the value from `teile` replaces the one in the head.
    for (auto it = teile.begin(); it != teile.end(); ++it)
        dokument.insert(it.key(), it.value());
    aus << QString::fromUtf8(QJsonDocument(dokument).toJson(QJsonDocument::Indented));
}

// The window could not be built: its report says which picture is missing. Nothing can run.
int startfehler(const QString& meldung, QTextStream& fehler)
{
    fehler << Name << ": " << meldung << '\n';
    return 1;
}

int laufeDateien(const Optionen& o, const Edition& edition, Dateien& dateien, QTextStream& aus,
    QTextStream& fehler)
{
    // The trace table takes `aus`, so the plain summaries move to `fehler` and do not land between
    // its rows.
    QTextStream& bericht = o.spur == Spurformat::Keine ? aus : fehler;
    bool alleGelungen = true;
    bool csvKopfGeschrieben = false;
    QJsonArray laeufe;
    for (const QString& name : o.dateien) {
        Dateilauf lauf { name, std::nullopt, {} };
        const Textdatei text = dateien.lies(name);
        if (text.fehler) {
            lauf.lesefehler = *text.fehler;
            alleGelungen = false;
            if (o.json)
                laeufe.append(AlsJson(lauf, o.liste));
            continue;
        }

        // A table's head is written with its first row, so that a run that cannot start
        // leaves no table behind.
        bool mdKopfGeschrieben = false;
        // The two flags live for different spans. The CSV flag stands outside the loop, so two
        // files share one table with one head; the Markdown flag starts anew for each file, which
        // gives each its own table.
        auto koepfe = [&] {
            if (o.spur == Spurformat::Csv && !csvKopfGeschrieben) {
                aus << CsvKopf();
                csvKopfGeschrieben = true;
            }
            if (o.spur == Spurformat::Markdown && !mdKopfGeschrieben) {
                aus << MarkdownKopf(name);
                mdKopfGeschrieben = true;
            }
        };
        Auftrag auftrag { edition, text.text, o.eingaben, o.schritte, o.liste, {} };
        if (o.spur == Spurformat::Csv) {
            // Captures by reference are enough, since `auftrag`, `name` and the flags all last
            // until the end of this pass of the loop.
            auftrag.spur = [&](const Spurzeile& z) {
                koepfe();
                aus << CsvZeile(name, z);
            };
        } else if (o.spur == Spurformat::Markdown) {
            auftrag.spur = [&](const Spurzeile& z) {
                koepfe();
                aus << MarkdownZeile(z);
            };
        }
        lauf.ergebnis = FuehreAus(auftrag);
        if (lauf.ergebnis.startfehler)
            return startfehler(*lauf.ergebnis.startfehler, fehler);
        // A run that produced no row still gets its head; after a first row the flags turn this
        // call into nothing.
        koepfe();
        if (o.spur == Spurformat::Markdown)
            aus << '\n';
        alleGelungen = alleGelungen && Gelungen(lauf);
        if (o.json)
            laeufe.append(AlsJson(lauf, o.liste));
        else
            bericht << Zusammenfassung(lauf, o.liste) << '\n';
        // Both streams are flushed per file, so a file's results are out before the next, perhaps
        // long, run begins.
        bericht.flush();
        aus.flush();
    }
    if (o.json) {
        QJsonObject teile { { QStringLiteral("eingaben"), QJsonArray::fromStringList(o.eingaben) },
            { QStringLiteral("laeufe"), laeufe } };
        schreibeJson(kopf(o), teile, aus);
    }
    return alleGelungen ? 0 : 1;
}

int pruefeDateien(const Optionen& o, const Edition& edition, const QList<Fall>& faelle,
    const QStringList& uebersprungen, Dateien& dateien, QTextStream& aus, QTextStream& fehler)
{
    QList<Pruefung> pruefungen;
    for (const QString& name : o.dateien) {
        Pruefung pruefung { name, std::nullopt, {}, std::nullopt, {} };
        const Textdatei text = dateien.lies(name);
        if (text.fehler) {
            // The file stays in the list with its error, so the report can name it.
            pruefung.lesefehler = *text.fehler;
            pruefungen << pruefung;
            continue;
        }
        pruefung.hinweise = Hinweise(text, edition);
        // An empty file or one that is no text is not run: the edition's start program would
        // run in its place, and might even pass.
        if (text.inhalt != Inhalt::Text) {
            pruefung.dateiUrteil = text.inhalt == Inhalt::Leer ? Urteil::Leer : Urteil::KeineListe;
            pruefungen << pruefung;
            continue;
        }
        for (const Fall& fall : faelle) {
            // Each case is a run of its own over the same text, with the case's inputs, no listing
            // and no trace. Three files with four cases make up to twelve runs.
            Ergebnis e
                = FuehreAus(Auftrag { edition, text.text, fall.eingaben, o.schritte, false, {} });
            // A window that cannot be built would fail for the other cases too, so the check ends
            // without a report.
            if (e.startfehler)
                return startfehler(*e.startfehler, fehler);
            pruefung.ergebnisse << std::move(e);
        }
        pruefungen << pruefung;
    }
    if (o.json) {
        QJsonObject teile = PruefungAlsJson(faelle, pruefungen);
        teile.insert(QStringLiteral("uebersprungen"), QJsonArray::fromStringList(uebersprungen));
        schreibeJson(kopf(o), teile, aus);
    } else {
        aus << Pruefbericht(faelle, pruefungen);
        if (!uebersprungen.isEmpty())
            aus << QStringLiteral("\nÜbersprungen (keine .txt-Datei):\n  ")
                << uebersprungen.join(QStringLiteral("\n  ")) << '\n';
    }
    return AllesBestanden(faelle, pruefungen) ? 0 : 1;
}

} // namespace

int Laufe(const QStringList& argumente, const QString& bilderOrdner, QTextStream& aus,
    QTextStream& fehler)
{
    const Aufruf aufruf = LeseAufruf(argumente);
    if (!aufruf.optionen) {
        fehler << Name << ": " << aufruf.fehler << '\n'
               << "Aufruf: " << Name << " [Optionen] DATEI...\n"
               << QStringLiteral("„%1 --help“ erklärt alles.\n").arg(Name);
        return 2;
    }
    // A copy: the key may name the edition.
    Optionen o = *aufruf.optionen;
    // Help and version are answered before any file is read; if both are asked for, only the help
    // appears.
    if (o.hilfe) {
        aus << Hilfetext();
        return 0;
    }
    if (o.version) {
        aus << Name << ' ' << UXA_VERSION << '\n';
        return 0;
    }
    std::optional<Edition> edition = Edition::ausVersion(o.ausgabe);
    if (!edition)
        return 2; // LeseAufruf lets only the three editions through

    Dateien dateien { QDir::current(), fehler };
    QList<Fall> faelle;
    Abgaben abgaben;
    if (o.pruefe) {
        const QString& name = *o.pruefe;
        const Textdatei text = dateien.lies(name);
        if (text.fehler)
            return 2;
        const Schluessel schluessel = LeseSchluessel(text.text);
        if (schluessel.fehler) {
            fehler << Name << ": " << name << ':' << schluessel.fehler->zeile << ": "
                   << schluessel.fehler->text << '\n';
            return 2;
        }
        if (schluessel.faelle.isEmpty()) {
            fehler << Name << ": " << name
                   << QStringLiteral(": enthält keinen Fall (Eingaben -> Ausgaben)\n");
            return 2;
        }
        // The edition from the command line gives way only if it is the default. With "2.0" by
        // default and a key for "1.1", the check runs as "1.1"; with --ausgabe 2.0 given, the same
        // key ends in status 2. A key that names no edition changes nothing.
        if (schluessel.ausgabe && *schluessel.ausgabe != edition->version) {
            if (o.ausgabeGenannt) {
                fehler << Name << ": " << name
                       << QStringLiteral(
                              ": der Schlüssel gilt für Ausgabe %1, --ausgabe nennt %2\n")
                              .arg(*schluessel.ausgabe, o.ausgabe);
                return 2;
            }
            o.ausgabe = *schluessel.ausgabe;
            edition = Edition::ausVersion(o.ausgabe);
        }
        // Warnings do not stop the check. They are flushed below, before the runs start.
        for (const Schluesselfehler& w : schluessel.warnungen)
            fehler << Name << ": " << name << ':' << w.zeile << ": Warnung: " << w.text << '\n';
        fehler.flush();
        faelle = schluessel.faelle;

        // Folders are searched only when checking; without a key the names go to laufeDateien as
        // given. This must happen while the caller's folder is still the current one.
        abgaben = SammleAbgaben(o.dateien, QDir::current());
        for (const QString& ordner : std::as_const(abgaben.ohneAbgabe))
            fehler << Name << ": " << ordner
                   << QStringLiteral(": keine Abgabe darin (keine Datei auf .txt)\n");
        if (abgaben.dateien.isEmpty()) {
            fehler << Name << QStringLiteral(": keine Abgabe zu prüfen\n");
            return 2;
        }
        o.dateien = abgaben.dateien;
    }

    // Lives until the function returns, so the old folder comes back only after the last run.
    const ImOrdner imBilderordner(bilderOrdner);
    return o.pruefe
        ? pruefeDateien(o, *edition, faelle, abgaben.uebersprungen, dateien, aus, fehler)
        : laufeDateien(o, *edition, dateien, aus, fehler);
}

} // namespace uxa::lauf
