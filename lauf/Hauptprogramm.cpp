// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Hauptprogramm.h"

#include "lauf/Optionen.h"
#include "lauf/ausgaben/Bewertungstabelle.h"
#include "lauf/ausgaben/Dateiausgaben.h"
#include "lauf/ausgaben/Json.h"
#include "lauf/ausgaben/Noten.h"
#include "lauf/ausgaben/Pruefbericht.h"
#include "lauf/ausgaben/Rueckmeldungen.h"
#include "lauf/ausgaben/Zusammenfassung.h"
#include "lauf/lesen/Datei.h"
#include "lauf/lesen/Dateischutz.h"
#include "lauf/lesen/Klasse.h"
#include "lauf/lesen/Onlinetext.h"
#include "lauf/lesen/Ordner.h"
#include "lauf/material/Aufgabenseite.h"
#include "lauf/material/Aufgabentext.h"
#include "lauf/material/Spurausgabe.h"
#include "lauf/pruefung/Faelle.h"
#include "lauf/pruefung/Hinweise.h"
#include "lauf/pruefung/Lauf.h"
#include "lauf/pruefung/Urteil.h"
#include "pruefung/Urteil.h"
#include "units/Textbruecke.h"
#include "window/ImOrdner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>
#include <memory>
#include <vector>

#ifndef UXA_VERSION
#error "UXA_VERSION must name the project's version"
#endif

namespace uxa::lauf {

namespace {

const QString Name = QString::fromLatin1(Programmname);

// Reads the listings and the key, each once ("-" may be named more than once and is read once),
// and says on standard error what is wrong with a file: why it cannot be read, or which encoding
// it was read in when that was not UTF-8.
class Dateien {
public:
    Dateien(const QDir& start, QTextStream& fehler)
        : m_start(start)
        , m_fehler(fehler)
    { }
    // The folder the names count from: the working directory at the call.
    const QDir& start() const { return m_start; }
    Textdatei lies(const QString& name) { return lies(name, name); }
    // A file shown as `name` and read from `pfad`.
    Textdatei lies(const QString& name, const QString& pfad)
    {
        Textdatei t;
        if (pfad != u"-") {
            t = LeseText(m_start.absoluteFilePath(pfad));
        } else {
            if (!m_standardeingabe)
                m_standardeingabe = LeseText(pfad);
            t = *m_standardeingabe;
        }
        melde(name, t);
        return t;
    }
    // A hand-in as found: a file on the disk, or an archive's entry read before.
    Textdatei lies(const Abgabedatei& d)
    {
        if (!d.inhalt && !d.fehler)
            return lies(d.name, d.pfad);
        Textdatei t;
        if (d.fehler)
            t.fehler = d.fehler;
        else
            t = AlsText(*d.inhalt);
        melde(d.name, t);
        return t;
    }
    // A hand-in as found, the platform's online text as the listing its page shows.
    Textdatei liesAbgabe(const Abgabedatei& d)
    {
        Textdatei t = lies(d);
        if (!d.onlinetext || t.fehler || t.inhalt != Inhalt::Text)
            return t;
        const std::u16string liste = OnlinetextAlsListe(std::u16string_view(
            reinterpret_cast<const char16_t*>(t.text.utf16()), std::size_t(t.text.size())));
        t.text = QString::fromUtf16(liste.data(), qsizetype(liste.size()));
        if (t.text.trimmed().isEmpty())
            t.inhalt = Inhalt::Leer;
        return t;
    }

private:
    void melde(const QString& name, const Textdatei& t)
    {
        // A file that is no text (a Word document, a picture) says so in its verdict alone: how
        // its bytes would read as a text is no news to anyone.
        if (t.fehler)
            m_fehler << Name << ": " << name << ": " << *t.fehler << '\n';
        else if (t.inhalt == Inhalt::KeineListe)
            return;
        else if (t.kodierung == Kodierung::Windows1252)
            m_fehler << Name << ": " << name
                     << QStringLiteral(": kein gültiges UTF-8, gelesen als %1\n")
                            .arg(Kodierungsname(t.kodierung));
        else if (t.kodierung != Kodierung::Utf8)
            m_fehler << Name << ": " << name
                     << QStringLiteral(": gelesen als %1\n").arg(Kodierungsname(t.kodierung));
    }

    QDir m_start;
    QTextStream& m_fehler;
    std::optional<Textdatei> m_standardeingabe;
};

QJsonObject kopf(const Optionen& o, std::int64_t hoechstSchritte)
{
    return QJsonObject { { QStringLiteral("programm"), Name },
        { QStringLiteral("schemaVersion"), JsonSchemaVersion },
        { QStringLiteral("version"), QStringLiteral(UXA_VERSION) },
        { QStringLiteral("ausgabe"), o.ausgabe },
        { QStringLiteral("hoechstSchritte"), qint64(hoechstSchritte) } };
}

void schreibeJson(QJsonObject dokument, const QJsonObject& teile, QTextStream& aus)
{
    for (auto it = teile.begin(); it != teile.end(); ++it)
        dokument.insert(it.key(), it.value());
    aus << QString::fromUtf8(QJsonDocument(dokument).toJson(QJsonDocument::Indented));
}

// The window could not be built: its report says which picture is missing. Nothing can run.
struct Startfehler {
    QString meldung;
};

int startfehler(const QString& meldung, QTextStream& fehler)
{
    fehler << Name << ": " << meldung << '\n';
    return 1;
}

int laufeDateien(const Optionen& o, const Edition& edition, Dateien& dateien,
    const Steuerung& steuerung, QTextStream& aus, QTextStream& fehler)
{
    QTextStream& bericht = o.spur == Spurformat::Keine ? aus : fehler;
    bool alleGelungen = true;
    QJsonArray laeufe;
    Spurausgabe spur(o.spur, Blattkopf { o.ausgabe, o.eingaben, o.tabelle, o.titel }, aus);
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

        // The pictures' folder and the film's file are made ready before the run: one that
        // cannot be written stops the runner before anything ran.
        std::unique_ptr<Aufzeichnung> aufzeichnung;
        if (o.bilder || o.film) {
            aufzeichnung = steuerung.aufzeichnung(o, dateien.start(), name, text.text);
            if (aufzeichnung->fehler()) {
                fehler << Name << ": " << *aufzeichnung->fehler() << '\n';
                return 2;
            }
        }
        spur.beginne(name, text.text);
        Auftrag auftrag { edition };
        auftrag.programm = text.text;
        auftrag.eingaben = o.eingaben;
        auftrag.hoechstSchritte = o.schritte;
        auftrag.mitListe = o.liste;
        const QList<int> zellen = spur.zellen();
        if (o.spur != Spurformat::Keine)
            auftrag.spur = [&](const Spurzeile& z) {
                spur.zeile(z,
                    zellen.isEmpty() ? QHash<int, QString>() : Zelleninhalte(*z.zustand, zellen));
            };
        if (aufzeichnung && aufzeichnung->aktiv()) {
            steuerung.fensterNoetig();
            auftrag.fensterbau = steuerung.fensterbau;
            auftrag.imFenster = [&](const TFrmMain& fenster, const Spurzeile& z) {
                if (z.schritt == 0)
                    aufzeichnung->nachStart(fenster);
                else
                    aufzeichnung->nachSchritt(fenster, z);
            };
        }
        lauf.ergebnis = FuehreAus(auftrag);
        if (lauf.ergebnis.startfehler)
            return startfehler(*lauf.ergebnis.startfehler, fehler);
        QStringList hinweise = spur.beende(lauf.ergebnis);
        if (aufzeichnung)
            hinweise += aufzeichnung->beende(lauf.ergebnis);
        for (const QString& hinweis : std::as_const(hinweise))
            fehler << Name << ": " << hinweis << '\n';
        if (aufzeichnung && aufzeichnung->fehler()) {
            fehler << Name << ": " << *aufzeichnung->fehler() << '\n';
            alleGelungen = false;
        }
        alleGelungen = alleGelungen && Gelungen(lauf);
        if (o.json)
            laeufe.append(AlsJson(lauf, o.liste));
        else
            bericht << Zusammenfassung(lauf, o.liste) << '\n';
        bericht.flush();
        aus.flush();
    }
    spur.schliesse();
    if (o.json) {
        QJsonObject teile { { QStringLiteral("eingaben"), QJsonArray::fromStringList(o.eingaben) },
            { QStringLiteral("laeufe"), laeufe } };
        schreibeJson(kopf(o, o.schritte), teile, aus);
    }
    return alleGelungen ? 0 : 1;
}

// SIGINT during a check: the case that runs stops at once, and what was checked is reported.
std::atomic<bool> g_unterbrochen { false };
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch this");

extern "C" void unterbrochen(int)
{
    g_unterbrochen.store(true);
    // A second Ctrl-C ends the program at once, as usual.
    std::signal(SIGINT, SIG_DFL);
}

// For the duration of a check, SIGINT stops it instead of ending the program.
class Unterbrechbar {
public:
    explicit Unterbrechbar(bool ja)
        : m_ja(ja)
    {
        g_unterbrochen.store(false);
        if (m_ja)
            std::signal(SIGINT, unterbrochen);
    }
    ~Unterbrechbar()
    {
        if (m_ja)
            std::signal(SIGINT, SIG_DFL);
    }
    Unterbrechbar(const Unterbrechbar&) = delete;
    Unterbrechbar& operator=(const Unterbrechbar&) = delete;

private:
    bool m_ja;
};

// A file to write after the check, opened before anything runs: a file that cannot be written is
// said at once, not after a class's minutes of checking. QSaveFile leaves the old file as it was
// until the new one is complete.
class Zieldatei {
public:
    Zieldatei(const QDir& start, const std::optional<QString>& name)
    {
        if (!name)
            return;
        m_name = *name;
        m_datei = std::make_unique<QSaveFile>(start.absoluteFilePath(*name));
        m_offen = m_datei->open(QIODevice::WriteOnly);
    }
    // Why the file cannot be written, empty when it can.
    QString fehler() const
    {
        if (!m_datei || (m_offen && m_datei->error() == QFileDevice::NoError))
            return QString();
        return QStringLiteral("%1: kann nicht geschrieben werden: %2")
            .arg(m_name, Systemfehler(m_datei->errorString()));
    }
    bool schreibe(const QByteArray& inhalt)
    {
        return !m_datei || (m_datei->write(inhalt) == inhalt.size() && m_datei->commit());
    }

private:
    QString m_name;
    std::unique_ptr<QSaveFile> m_datei;
    bool m_offen = false;
};

// Thrown out of a check when the user stops it: the case that was running is left out.
struct Abgebrochen { };

// Runs every case of the key on one listing and judges it, by the check's one entry point.
// Throws Abgebrochen when the user stops the check; the cases done so far are then in `abgabe`.
void pruefeListe(const QString& listing, const Pruefung& pruefung, const Edition& edition,
    std::int64_t hoechstSchritte, Abgabe& abgabe, std::int64_t* meisteSchritte = nullptr)
{
    const uxa::pruefung::Pruefergebnis p = uxa::pruefung::Pruefe(edition.maschine, Sicht(listing),
        AlsSchluessel(pruefung.faelle, pruefung.verboten, pruefung.verlangt),
        uxa::pruefung::Grenzen { hoechstSchritte, &g_unterbrochen });
    for (const uxa::pruefung::Fallergebnis& f : p.faelle) {
        if (meisteSchritte)
            *meisteSchritte = std::max(*meisteSchritte, f.lauf.schritte);
        abgabe.faelle << AlsFallurteil(f);
    }
    if (p.abgebrochen)
        throw Abgebrochen {};
}

// The model solution must pass every case of the key; then the hand-ins may take ten times its
// longest run (at least 1,000 steps) unless the step limit is given outright.
std::optional<std::int64_t> pruefeLoesung(const Optionen& o, const Edition& edition,
    const Pruefung& pruefung, Dateien& dateien, QTextStream& fehler)
{
    const QString& name = *o.loesung;
    const Textdatei text = dateien.lies(name);
    if (text.fehler)
        return std::nullopt;
    Abgabe loesung;
    std::int64_t meiste = 0;
    pruefeListe(text.text, pruefung, edition, o.schritte, loesung, &meiste);
    for (qsizetype i = 0; i < loesung.faelle.size(); ++i) {
        const Fallurteil& f = loesung.faelle[i];
        if (f.urteil == Urteil::Bestanden)
            continue;
        const Fall& fall = pruefung.faelle[i];
        fehler << Name << ": "
               << QStringLiteral(
                      "die Lösung „%1“ besteht Fall %2 (Zeile %3: %4) nicht, Urteil „%5“: %6\n")
                      .arg(name, QString::number(i + 1), QString::number(fall.zeile),
                          AlsZeile(fall), UrteilWort(f.urteil), Einzelheit(fall, f))
               << QStringLiteral("Stimmt der Antwortschlüssel? Geprüft wurde noch nichts.\n");
        return std::nullopt;
    }
    if (o.schritteGegeben)
        return o.schritte;
    return std::max<std::int64_t>(1000, 10 * meiste);
}

// The hand-ins' step limit: --schritte, or with --loesung what the solution allows. None when the
// solution fails the key or the user stopped its check (both said, the latter ending in
// `wasFehlt`); `status` is then the exit status.
std::optional<std::int64_t> schrittgrenze(const Optionen& o, const Edition& edition,
    const Pruefung& pruefung, Dateien& dateien, QTextStream& fehler, const QString& wasFehlt,
    int& status)
{
    if (!o.loesung)
        return o.schritte;
    try {
        if (const std::optional<std::int64_t> g
            = pruefeLoesung(o, edition, pruefung, dateien, fehler))
            return g;
        status = 2;
    } catch (const Abgebrochen&) {
        fehler << Name
               << QStringLiteral(": abgebrochen, bevor die Lösung geprüft war; %1\n").arg(wasFehlt);
        status = 130;
    }
    return std::nullopt;
}

int pruefeDateien(const Optionen& o, const Edition& edition, const Pruefung& schluessel,
    const QList<Abgabedatei>& liste, const std::optional<Bewertungstabelle>& tabelle,
    Dateien& dateien, const Steuerung& steuerung, QTextStream& aus, QTextStream& fehler)
{
    Pruefung pruefung = schluessel;
    const QDir start = QDir::current();
    // Every file asked for is opened now; see Dateiausgaben.h.
    std::vector<Zieldatei> ziele;
    for (const Dateiausgabe& a : Dateiausgaben()) {
        ziele.emplace_back(start, a.datei(o));
        if (!ziele.back().fehler().isEmpty()) {
            fehler << Name << ": " << ziele.back().fehler() << '\n';
            return 2;
        }
    }

    const Unterbrechbar unterbrechbar(steuerung.unterbrechbar);
    // The runner works in the pictures' folder, as the window does; the caller's folder comes
    // back when it is done.
    const ImOrdner imBilderordner(steuerung.bilderOrdner);

    int ohneGrenze = 0;
    const std::optional<std::int64_t> g = schrittgrenze(
        o, edition, pruefung, dateien, fehler, QStringLiteral("nichts geprüft"), ohneGrenze);
    if (!g)
        return ohneGrenze;
    const std::int64_t grenze = *g;

    // The table names a student by name; the folders and the platform's prefix are the grade
    // sheet's business.
    QHash<QString, qsizetype> dateienJe;
    for (const Abgabedatei& d : liste)
        ++dateienJe[Schuelerschluessel(d)];
    QStringList namen;
    for (const Abgabedatei& d : liste) {
        if (d.einzeln || d.schueler.name.isEmpty())
            namen << d.name;
        else if (dateienJe.value(Schuelerschluessel(d)) == 1)
            namen << d.schueler.name;
        else
            namen << QStringLiteral("%1 (%2)").arg(d.schueler.name, QFileInfo(d.name).fileName());
    }
    const Tabellenspalten spalten = Spalten(namen, pruefung.faelle.size());
    if (!o.json) {
        aus << Tabellenkopf(spalten);
        aus.flush();
    }
    const qsizetype anzahl = liste.size();
    pruefung.abgabenGesamt = anzahl;
    // Each hand-in's listing, kept only for a file that needs them after the check.
    QStringList listen;
    const bool listenBehalten = std::any_of(Dateiausgaben().begin(), Dateiausgaben().end(),
        [&o](const Dateiausgabe& a) { return a.listen && a.datei(o); });
    for (qsizetype nr = 0; nr < anzahl && !pruefung.abgebrochen; ++nr) {
        const QString& name = liste[nr].name;
        Abgabe abgabe;
        const Textdatei text = dateien.liesAbgabe(liste[nr]);
        if (text.fehler) {
            abgabe = Ungelaufen(name, Urteil::NichtGelesen, *text.fehler, pruefung.faelle.size());
        } else if (text.inhalt != Inhalt::Text) {
            // Not run: in place of an empty file the edition's start program would run, and
            // might even pass.
            const bool leer = text.inhalt == Inhalt::Leer;
            abgabe = Ungelaufen(name, leer ? Urteil::Leer : Urteil::KeineListe,
                leer ? (text.text.isEmpty() ? QString()
                                            : QStringLiteral("nur Leerzeichen und Zeilenenden"))
                     : text.art,
                pruefung.faelle.size());
            abgabe.hinweise = Hinweise(text, edition);
        } else {
            abgabe.hinweise = Hinweise(text, edition);
            abgabe.datei = name;
            if (steuerung.fortschritt) {
                fehler << QStringLiteral("\r\x1b[K%1/%2 %3").arg(nr + 1).arg(anzahl).arg(name);
                fehler.flush();
            }
            try {
                pruefeListe(text.text, pruefung, edition, grenze, abgabe);
            } catch (const Abgebrochen&) {
                pruefung.abgebrochen = true;
            }
            if (steuerung.fortschritt) {
                fehler << "\r\x1b[K";
                fehler.flush();
            }
        }
        abgabe.schueler = liste[nr].schueler;
        abgabe.zeilenname = namen[nr];
        abgabe.zaehlt = liste[nr].zaehlt;
        abgabe.wahl = liste[nr].wahl;
        // A hand-in stopped before its first case was checked has nothing to show.
        if (pruefung.abgebrochen && abgabe.faelle.isEmpty())
            break;
        if (!o.json) {
            aus << Tabellenzeile(abgabe, spalten);
            aus.flush();
        }
        pruefung.abgaben << abgabe;
        if (listenBehalten)
            listen << (abgabe.dateiurteil ? QString() : text.text);
    }
    if (o.json)
        schreibeJson(kopf(o, grenze), PruefungAlsJson(pruefung), aus);
    else
        aus << Nachspann(pruefung);
    aus.flush();
    // Something that may be a hand-in and could not be reached: not every hand-in was checked.
    const bool unerreicht = std::any_of(pruefung.uebersprungen.begin(),
        pruefung.uebersprungen.end(), [](const Uebersprungen& u) { return u.unerreicht; });
    int status = pruefung.abgebrochen ? 130 : AllesBestanden(pruefung) && !unerreicht ? 0 : 1;
    const Pruefumstaende umstaende { o, tabelle, listen, edition, grenze, std::time(nullptr) };
    for (qsizetype i = 0; i < Dateiausgaben().size(); ++i) {
        const Dateiausgabe& a = Dateiausgaben()[i];
        const std::optional<QString> datei = a.datei(o);
        if (!datei)
            continue;
        const Dateiinhalt inhalt = a.inhalt(pruefung, umstaende);
        if (inhalt.fehler || (inhalt.bytes && !ziele[std::size_t(i)].schreibe(*inhalt.bytes))) {
            fehler << Name << ": " << *datei << ": "
                   << inhalt.fehler.value_or(QStringLiteral("kann nicht geschrieben werden"))
                   << '\n';
            status = 2;
            continue;
        }
        fehler << inhalt.bericht;
    }
    return status;
}

// The edition's built plain page: in the folder of --seiten, else where the program finds the
// pages. Says why there is none.
std::optional<QByteArray> grundseite(
    const Optionen& o, const Steuerung& steuerung, QList<Quelle>& quellen, QTextStream& fehler)
{
    const QString datei = QStringLiteral("modellrechner-%1.html").arg(o.ausgabe);
    const QStringList ordner = o.seiten ? QStringList { *o.seiten } : steuerung.seitenOrdner;
    for (const QString& ort : ordner) {
        const QString pfad = QDir(QDir::current().absoluteFilePath(ort)).filePath(datei);
        QFile f(pfad);
        if (!f.exists())
            continue;
        if (!f.open(QIODevice::ReadOnly) || f.size() > GroessteAufgabenseite) {
            fehler << Name << ": " << pfad << ": "
                   << (f.isOpen() ? QStringLiteral("größer als 1,5 MB, keine gebaute Seite")
                                  : Systemfehler(f.errorString()))
                   << '\n';
            return std::nullopt;
        }
        quellen.append({ QStringLiteral("die Seite der Ausgabe"), pfad });
        return f.readAll();
    }
    fehler << Name << ": "
           << QStringLiteral("keine gebaute Seite der Ausgabe %1 (%2) in %3; die Seiten baut im "
                             "Ordner des Quelltexts „bash scripts/web.sh“, --seiten ORDNER nennt, "
                             "wo sie liegen\n")
                  .arg(o.ausgabe, datei,
                      ordner.isEmpty() ? QStringLiteral("keinem bekannten Ordner")
                                       : ordner.join(QStringLiteral(", ")));
    return std::nullopt;
}

// --aufgabenseite: the exercise page for the key, after the model solution, if any, passed it.
// Nothing is written unless the whole page is.
int schreibeAufgabenseite(const Optionen& o, const Edition& edition, const Schluessel& schluessel,
    const QString& schluesselText, const Pruefung& pruefung, Dateien& dateien,
    const Steuerung& steuerung, QTextStream& fehler)
{
    const QDir start = QDir::current();
    const QString& seitenname = *o.aufgabenseite;
    Zieldatei ziel(start, seitenname);
    if (!ziel.fehler().isEmpty()) {
        fehler << Name << ": " << ziel.fehler() << '\n';
        return 2;
    }
    QList<Quelle> quellen { { QStringLiteral("den Antwortschlüssel"), *o.pruefe } };
    if (o.loesung)
        quellen.append({ QStringLiteral("die Lösung"), *o.loesung });
    if (o.aufgabentext)
        quellen.append({ QStringLiteral("den Aufgabentext"), *o.aufgabentext });
    for (const QString& datei : o.dateien)
        quellen.append({ QStringLiteral("die Vorlage"), datei });
    const std::optional<QByteArray> seite = grundseite(o, steuerung, quellen, fehler);
    if (!seite)
        return 2;
    if (const auto f = Ueberschneidung(
            quellen, { { QStringLiteral("--aufgabenseite"), seitenname } }, std::nullopt, start)) {
        fehler << Name << ": " << *f << '\n';
        return 2;
    }

    std::string markdown;
    if (o.aufgabentext) {
        const Textdatei text = dateien.lies(*o.aufgabentext);
        if (text.fehler)
            return 2;
        if (text.inhalt == Inhalt::KeineListe) {
            fehler << Name << ": " << *o.aufgabentext
                   << QStringLiteral(": ist kein Text (%1); der Aufgabentext ist Markdown, als "
                                     ".md oder .txt gespeichert\n")
                          .arg(text.art);
            return 2;
        }
        markdown = text.text.toStdString();
        if (const std::optional<HtmlImText> html = SucheHtml(markdown))
            fehler << Name << ": " << *o.aufgabentext << ": "
                   << (html->skript ? QStringLiteral("Warnung: enthält ein Skript („%1“); die "
                                                     "Seite zeigt es als Text und führt nichts "
                                                     "davon aus\n")
                                    : QStringLiteral("Warnung: enthält HTML („%1“); die Seite "
                                                     "zeigt es als Text\n"))
                          .arg(QString::fromStdString(html->beispiel));
    }
    std::optional<QString> vorlage;
    if (!o.dateien.isEmpty()) {
        const QString& name = o.dateien.first();
        const Textdatei text = dateien.lies(name);
        if (text.fehler)
            return 2;
        if (text.inhalt != Inhalt::Text) {
            fehler << Name << ": " << name
                   << (text.inhalt == Inhalt::Leer
                              ? QStringLiteral(": ist leer; die Vorlage ist eine Speicherliste, "
                                               "ohne Vorlage beginnt die Seite mit leerer Liste\n")
                              : QStringLiteral(": ist keine Speicherliste (%1), als Vorlage nicht "
                                               "zu brauchen\n")
                                    .arg(text.art));
            return 2;
        }
        vorlage = text.text;
    }

    std::int64_t grenze = o.schritte;
    if (o.loesung) {
        const Unterbrechbar unterbrechbar(steuerung.unterbrechbar);
        const ImOrdner imBilderordner(steuerung.bilderOrdner);
        int status = 0;
        const auto g = schrittgrenze(o, edition, pruefung, dateien, fehler,
            QStringLiteral("keine Seite geschrieben"), status);
        if (!g)
            return status;
        grenze = *g;
    }

    Aufgabe aufgabe;
    const QString schluesselName = QFileInfo(*o.pruefe).completeBaseName();
    aufgabe.name = schluesselName.isEmpty() || schluesselName == u"-" ? QStringLiteral("aufgabe")
                                                                      : schluesselName;
    aufgabe.titel = Aufgabentitel(
        QString::fromStdString(ErsteUeberschrift(markdown)), schluesselText, aufgabe.name);
    aufgabe.ausgabe = o.ausgabe;
    aufgabe.vorlage = vorlage;
    aufgabe.schluessel = Beispielschluessel(o.ausgabe, schluessel);
    aufgabe.grenze = grenze;
    aufgabe.beispiele = int(std::count_if(schluessel.faelle.begin(), schluessel.faelle.end(),
        [](const Fall& f) { return f.beispiel; }));
    aufgabe.aufgabentext = QByteArray::fromStdString(AufgabentextAlsHtml(markdown));
    const Seitenbau bau = BaueAufgabenseite(*seite, aufgabe);
    if (!bau.fehler.isEmpty()) {
        fehler << Name << ": " << seitenname << ": " << bau.fehler << '\n';
        return 2;
    }
    if (!ziel.schreibe(bau.seite)) {
        fehler << Name << ": " << seitenname << QStringLiteral(": kann nicht geschrieben werden\n");
        return 2;
    }
    if (aufgabe.beispiele == 0)
        fehler << Name << ": " << *o.pruefe
               << QStringLiteral(": Hinweis: kein Fall ist mit „(Beispiel)“ markiert; die Seite "
                                 "hat keine Prüfung\n");
    fehler << Name << ": "
           << QStringLiteral("Übungsseite geschrieben: %1 („%2“, Ausgabe %3, %4 von %5 Fällen als "
                             "Beispiel, Schrittgrenze %6, %7)\n")
                  .arg(seitenname, aufgabe.titel, o.ausgabe)
                  .arg(aufgabe.beispiele)
                  .arg(schluessel.faelle.size())
                  .arg(grenze)
                  .arg(vorlage ? QStringLiteral("Vorlage %1").arg(o.dateien.first())
                               : QStringLiteral("ohne Vorlage: die Liste ist leer"));
    return 0;
}

} // namespace

int Laufe(
    const QStringList& argumente, const Steuerung& steuerung, QTextStream& aus, QTextStream& fehler)
{
    const Aufruf aufruf = LeseAufruf(argumente);
    if (!aufruf.optionen) {
        fehler << Name << ": " << aufruf.fehler << '\n'
               << "Aufruf: " << Name << " [Optionen] DATEI...\n"
               << QStringLiteral("„%1 --help“ erklärt alles.\n").arg(Name);
        return 2;
    }
    // A copy: the key may name the edition, and folders become the hand-ins in them.
    Optionen o = *aufruf.optionen;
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
    // An answer key named as a listing would run as a program, its cases as cells.
    for (const QString& datei : std::as_const(o.dateien)) {
        const QFileInfo info(QDir::current(), datei);
        const bool schluessel = info.isFile()
            && (datei.endsWith(QStringLiteral(".faelle"), Qt::CaseInsensitive)
                || (o.pruefe
                    && info.canonicalFilePath() == QFileInfo(*o.pruefe).canonicalFilePath()));
        if (!schluessel)
            continue;
        if (o.aufgabenseite) {
            fehler << Name << ": " << datei
                   << QStringLiteral(": ist ein Antwortschlüssel, keine Vorlage; der Schlüssel "
                                     "steht nach --pruefe, danach die Vorlage, eine "
                                     "Speicherliste\n");
            return 2;
        }
        fehler << Name << ": " << datei
               << (o.pruefe ? QStringLiteral(": ist ein Antwortschlüssel, keine Abgabe; der "
                                             "Schlüssel steht nach --pruefe, danach die Abgaben\n")
                            : QStringLiteral(": ist ein Antwortschlüssel, keine Abgabe; prüfen mit "
                                             "„%1 --pruefe %2 ABGABEN…“\n")
                                  .arg(Name, datei));
        return 2;
    }

    Dateien dateien { QDir::current(), fehler };
    Pruefung pruefung;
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
        if (schluessel.ausgabe && *schluessel.ausgabe != o.ausgabe) {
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
        for (const Schluesselfehler& w : schluessel.warnungen)
            fehler << Name << ": " << name << ':' << w.zeile << ": Warnung: " << w.text << '\n';
        fehler.flush();
        pruefung.faelle = schluessel.faelle;
        pruefung.verboten = schluessel.verboten;
        pruefung.verlangt = schluessel.verlangt;
        if (o.aufgabenseite) {
            try {
                return schreibeAufgabenseite(
                    o, *edition, schluessel, text.text, pruefung, dateien, steuerung, fehler);
            } catch (const Startfehler& s) {
                return startfehler(s.meldung, fehler);
            }
        }

        QHash<QString, QString> ausser;
        ausser.insert(QFileInfo(name).canonicalFilePath(), QStringLiteral("der Antwortschlüssel"));
        if (o.loesung)
            ausser.insert(QFileInfo(*o.loesung).canonicalFilePath(), QStringLiteral("die Lösung"));
        if (o.bewertungstabelle)
            ausser.insert(QFileInfo(*o.bewertungstabelle).canonicalFilePath(),
                QStringLiteral("die Bewertungstabelle"));
        // The feedback archive of an earlier check, when it was written into the download.
        if (o.rueckmeldungen && IstRueckmeldungsarchiv(*o.rueckmeldungen))
            ausser.insert(QFileInfo(*o.rueckmeldungen).canonicalFilePath(),
                QStringLiteral("die Rückmeldungen"));
        ausser.remove(QString()); // standard input, or a file that is not there
        Abgaben abgaben = SammleAbgaben(o.dateien, QDir::current(), ausser);
        for (const QString& ordner : abgaben.ohneAbgabe)
            fehler << Name << ": " << ordner
                   << QStringLiteral(": keine Abgabe darin (keine Datei auf .txt)\n");
        if (abgaben.dateien.isEmpty()) {
            fehler << Name << QStringLiteral(": keine Abgabe zu prüfen\n");
            return 2;
        }
        // The assignment's name is the key's: "multiplikation.faelle" is for "multiplikation.txt".
        WaehleZaehlende(abgaben.dateien, o.zaehlt, QFileInfo(name).completeBaseName());
        pruefung.uebersprungen = abgaben.uebersprungen;
        pruefung.notenschluessel = o.notenschluessel;

        QList<Quelle> quellen { { QStringLiteral("den Antwortschlüssel"), name } };
        if (o.loesung)
            quellen.append({ QStringLiteral("die Lösung"), *o.loesung });
        if (o.bewertungstabelle)
            quellen.append({ QStringLiteral("die Bewertungstabelle"), *o.bewertungstabelle });
        for (const Abgabedatei& abgabe : std::as_const(abgaben.dateien)) {
            if (!abgabe.inhalt && !abgabe.fehler)
                quellen.append({ QStringLiteral("die Abgabe"), abgabe.name });
        }
        for (const QString& archiv : std::as_const(abgaben.archive))
            quellen.append({ QStringLiteral("das Archiv"), archiv });
        QList<Ziel> ziele;
        for (const Dateiausgabe& a : Dateiausgaben()) {
            if (const std::optional<QString> datei = a.datei(o))
                ziele.append({ a.option, *datei });
        }
        if (const auto f = Ueberschneidung(quellen, ziele, std::nullopt, QDir::current())) {
            fehler << Name << ": " << *f << '\n';
            return 2;
        }

        // The worksheet is read before anything runs: one that Moodle would not take back, or
        // whose grades cannot hold the key's, stops the check before a class's minutes.
        std::optional<Bewertungstabelle> tabelle;
        if (o.bewertungstabelle) {
            const QString& datei = *o.bewertungstabelle;
            QFile f(QDir::current().absoluteFilePath(datei));
            if (!f.open(QIODevice::ReadOnly)) {
                fehler << Name << ": " << datei << ": " << Systemfehler(f.errorString()) << '\n';
                return 2;
            }
            Bewertungstabelle t;
            if (const auto fehlt = LeseBewertungstabelle(f.read(GroessteDatei), t)) {
                fehler << Name << ": " << datei << ": " << *fehlt << '\n';
                return 2;
            }
            if (t.skala >= 0 && !pruefung.notenschluessel) {
                Notenschluessel ueblich;
                LeseNotenschluessel(QString::fromLatin1(UeblicherNotenschluessel), ueblich);
                pruefung.notenschluessel = ueblich;
                fehler << Name << ": " << datei
                       << QStringLiteral(": die Aufgabe wird mit einer Skala bewertet; Noten nach "
                                         "dem üblichen Schlüssel %1 (--notenschluessel)\n")
                              .arg(ueblich.text);
            }
            if (const auto passt = PasstZu(t, pruefung)) {
                fehler << Name << ": " << datei << ": " << *passt << '\n';
                return 2;
            }
            tabelle = t;
        }
        try {
            return pruefeDateien(
                o, *edition, pruefung, abgaben.dateien, tabelle, dateien, steuerung, aus, fehler);
        } catch (const Startfehler& s) {
            return startfehler(s.meldung, fehler);
        }
    }

    QList<Quelle> quellen;
    for (const QString& datei : std::as_const(o.dateien))
        quellen.append({ QStringLiteral("die Liste"), datei });
    QList<Ziel> ziele;
    if (o.film)
        ziele.append({ QStringLiteral("--film"), *o.film });
    if (const auto f = Ueberschneidung(quellen, ziele, o.bilder, QDir::current())) {
        fehler << Name << ": " << *f << '\n';
        return 2;
    }

    if ((o.bilder || o.film) && (!steuerung.aufzeichnung || !steuerung.fensterbau)) {
        fehler << Name
               << QStringLiteral(": --bilder und --film brauchen das Fenster des Simulators, das "
                                 "hier fehlt (modellrechner-lauf-bilder)\n");
        return 2;
    }

    const ImOrdner imBilderordner(steuerung.bilderOrdner);
    return laufeDateien(o, *edition, dateien, steuerung, aus, fehler);
}

} // namespace uxa::lauf
