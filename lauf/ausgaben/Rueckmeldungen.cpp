// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/ausgaben/Rueckmeldungen.h"

#include "lauf/ausgaben/Bewertungstabelle.h"
#include "lauf/lesen/Archiv.h"
#include "lauf/lesen/Klasse.h"
#include "lauf/material/Seite.h"
#include "lauf/material/Spurausgabe.h"
#include "lauf/pruefung/Texte.h"

#include <QFileInfo>
#include <QTextStream>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>

namespace uxa::lauf {

namespace {

// The name part of the download's folder, as it was spelled: "Anna Becker" of "Anna
// Becker_1184203_assignsubmission_file_"; "Teilnehmerin" under blind marking, also where a "/"
// left in "Teilnehmer/in" split it into two folders. Empty when no component is the platform's.
QString downloadname(const QString& datei)
{
    // Backslashes count as separators too. The replacement works on a copy because replace changes
    // its string in place.
    const QStringList teile = QString(datei).replace(u'\\', u'/').split(u'/');
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (!LesePlattformname(teile[i]))
            continue;
        // The part before the first "_" is the name as the platform wrote it.
        QString name = teile[i].section(u'_', 0, 0);
        // "Teilnehmer/in_1184203_assignsubmission_file_" arrives as "Teilnehmer" and
        // "in_1184203_assignsubmission_file_". The second part alone would give the name "in", so
        // the component before it is checked and the word is put together again.
        if (name == u"in" && i > 0 && teile[i - 1].endsWith(QStringLiteral("Teilnehmer")))
            name = QStringLiteral("Teilnehmerin");
        return name;
    }
    return QString();
}

// A name part Moodle's importer cannot misread: no "_" (Moodle writes a blank for it), no folder
// separator, no control character.
QString ordnerName(const QString& name)
{
    // Each unwanted character becomes a blank instead of vanishing, so "Anna_Maria" stays two
    // words.
    QString t;
    for (const QChar c : name) {
        if (c == u'_' || c == u'/' || c == u'\\' || c.unicode() < 0x20 || c == QChar(0x7F))
            t += u' ';
        else
            t += c;
    }
    t = t.trimmed();
    // A name made of nothing but such characters is empty after trimming, and the folder would
    // then begin with "_". The placeholder prevents that.
    return t.isEmpty() ? QStringLiteral("Teilnehmerin") : t;
}

// The page's look: one column that fits a phone's width, a case per box, the trace table scrolling
// sideways inside its own box when it is wider than the screen.
const char Stil[] = R"CSS(
* { box-sizing: border-box; }
body { font-family: system-ui, "Liberation Sans", Arial, sans-serif; line-height: 1.45;
  margin: 0 auto; padding: 0.75rem; max-width: 50rem; color: #111; background: #fff; }
h1 { font-size: 1.35rem; margin: 0 0 0.25rem; overflow-wrap: anywhere; }
h2 { font-size: 1.1rem; margin: 1.5rem 0 0.5rem; }
h3 { font-size: 1rem; margin: 0 0 0.35rem; }
p { margin: 0 0 0.5rem; overflow-wrap: anywhere; }
p.wer { color: #444; }
section.kurz { background: #f3f3f3; border-radius: 0.3rem; padding: 0.6rem 0.75rem; }
section.fall { border: 1px solid #bbb; border-left: 0.45rem solid #b3261e; border-radius: 0.3rem;
  padding: 0.5rem 0.75rem; margin: 0 0 0.6rem; }
section.fall.ok { border-left-color: #1b7f3b; }
dl { display: grid; grid-template-columns: auto 1fr; gap: 0.1rem 0.75rem; margin: 0 0 0.35rem; }
dt { font-weight: bold; }
dd { margin: 0; overflow-wrap: anywhere; }
div.rolle { overflow-x: auto; margin: 0 0 0.5rem; }
table { border-collapse: collapse; font-size: 0.85rem; }
th, td { border: 1px solid #999; padding: 0.15rem 0.4rem; text-align: left; white-space: nowrap; }
th { background: #e8e8e8; white-space: normal; vertical-align: bottom; }
td.feld { font-family: ui-monospace, "Liberation Mono", "Courier New", monospace; }
td.zahl { text-align: right; }
pre { font-family: ui-monospace, "Liberation Mono", "Courier New", monospace; font-size: 0.85rem;
  white-space: pre-wrap; overflow-wrap: anywhere; margin: 0; }
)CSS";

// The inputs as typed into READ's dialog; the empty input as „“ (leer).
QString eingaben(const QStringList& werte)
{
    // No input and an empty input are different things: an empty list gives "keine", a list with
    // one empty string gives „“ (leer), and "3" followed by an empty one gives 3, „“ (leer).
    if (werte.isEmpty())
        return QStringLiteral("keine");
    QStringList t;
    for (const QString& w : werte)
        t << (w.isEmpty() ? QStringLiteral("„“ (leer)") : w);
    return t.join(QStringLiteral(", "));
}

// Both parts pass through Html here, so callers hand over plain text and must not convert it
// beforehand.
QString zeile(const QString& titel, const QString& wert)
{
    return QStringLiteral("<dt>") + Html(titel) + QStringLiteral("</dt><dd>") + Html(wert)
        + QStringLiteral("</dd>");
}

// A header that may break where a German reader expects it, so that the table of a phone's width
// shows more columns: "Befehls-zähler".
QString kopfText(const Spalte& s)
{
    // The title is converted first and the soft hyphen put in afterwards; the other way round, the
    // "&" of "&shy;" would itself be converted.
    QString t = Html(Spaltentitel(s));
    for (const char* teil : { "Befehls", "Akku" }) {
        const QString vorn = QString::fromLatin1(teil);
        // At least four characters must follow the first part, so that no tiny remainder lands on
        // a line of its own.
        if (t.startsWith(vorn) && t.size() > vorn.size() + 3)
            return vorn + QStringLiteral("&shy;") + t.mid(vorn.size());
    }
    return t;
}

// `alle` must describe the columns of the sheet's rows in the same order, because one index picks
// both the heading and the cell. A row that is too short yields empty cells through value().
QString spurTabelle(const Blatt& blatt, const QList<Spalte>& alle)
{
    // The column of reports only when the run showed one.
    QList<qsizetype> spalten;
    for (qsizetype i = 0; i < alle.size(); ++i) {
        const bool gezeigt = alle[i].art != Spalte::Art::Meldung
            || std::any_of(blatt.zeilen.begin(), blatt.zeilen.end(),
                [i](const QStringList& z) { return !z.value(i).isEmpty(); });
        // The index is kept, not the column, since the rows still hold the cells of columns that
        // are left out.
        if (gezeigt)
            spalten << i;
    }
    QString t = QStringLiteral("<div class=\"rolle\"><table>\n<thead><tr>");
    for (const qsizetype i : spalten)
        t += QStringLiteral("<th scope=\"col\">") + kopfText(alle[i]) + QStringLiteral("</th>");
    t += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const QStringList& z : blatt.zeilen) {
        t += QStringLiteral("<tr>");
        for (const qsizetype i : spalten) {
            const Spalte& s = alle[i];
            // The class names are those of the style sheet: "feld" sets a fixed-width font, "zahl"
            // aligns to the right.
            const QString klasse = IstFeldtext(s) ? QStringLiteral(" class=\"feld\"")
                : s.art == Spalte::Art::Befehl    ? QStringLiteral(" class=\"zahl\"")
                                                  : QString();
            t += QStringLiteral("<td") + klasse + u'>' + Html(z.value(i)) + QStringLiteral("</td>");
        }
        t += QStringLiteral("</tr>\n");
    }
    t += QStringLiteral("</tbody>\n</table></div>\n");
    // How the run ended, when the table does not show it; of the runner's summary only that line:
    // the outputs stand with the case, the registers in the table, and a run that wrote in every
    // turn of its loop would fill a phone's screen many times over with them.
    if (!blatt.schluss.isEmpty()) {
        t += QStringLiteral("<p><strong>") + Html(blatt.schluss)
            + QStringLiteral("</strong></p>\n");
        for (const Zusammenfassungszeile& z : blatt.ende) {
            if (!z.ergebnis)
                t += QStringLiteral("<p>") + Html((z.vorn + z.wert).trimmed())
                    + QStringLiteral("</p>\n");
        }
    }
    return t;
}

// The first case the hand-in did not pass, -1 for none (or a file that did not run).
qsizetype ersterFehler(const Abgabe& a)
{
    // A verdict on the whole file means that no single case is to blame, so there is none to
    // trace.
    if (a.dateiurteil)
        return -1;
    for (qsizetype i = 0; i < a.faelle.size(); ++i) {
        if (a.faelle[i].urteil != Urteil::Bestanden)
            return i;
    }
    return -1;
}

// Lets a unique_ptr release the archive on every way out of Zip. archive_write_free also closes an
// archive that is still open, which may call the write callback once more.
struct Schreiberende {
    void operator()(archive* a) const { archive_write_free(a); }
};

// libarchive's write callback: `ziel` is the pointer given to archive_write_open, here the byte
// array. The return value tells how many bytes were taken; as the append takes the whole block,
// that is n.
la_ssize_t anhaengen(archive*, void* ziel, const void* puffer, std::size_t n)
{
    static_cast<QByteArray*>(ziel)->append(static_cast<const char*>(puffer), qsizetype(n));
    return la_ssize_t(n);
}

// One form for the students with a page and for those without, so that both lists of
// Rueckmeldungen read alike.
QString wer(const Schueler& s)
{
    return QStringLiteral("%1 (Teilnehmer/in %2)").arg(s.name, s.nummer);
}

} // namespace

// Gives a folder such as "Anna Becker_1184203_assignfeedback_file_". The spelling in the
// download's own folder goes before the name stored with the student. Without a participant number
// the result is empty, which Rueckmeldungszip takes as the sign to write no page.
QString Rueckmeldungsordner(const Abgabe& abgabe)
{
    if (abgabe.schueler.nummer.isEmpty())
        return QString();
    QString name = downloadname(abgabe.datei);
    if (name.isEmpty())
        name = abgabe.schueler.name;
    return ordnerName(name) + u'_' + abgabe.schueler.nummer
        + QStringLiteral("_assignfeedback_file_");
}

// Fallspur records a run with these columns and Rueckmeldungsseite shows it with them. Both must
// call this function, since the table finds its cells by position alone.
Tabellenform Rueckmeldungsform()
{
    Tabellenform f;
    f.spalten = { Spalte { Spalte::Art::Befehl, 0 } };
    for (const int r : { 0, 1, 5, 9, 10 }) // program counter, instruction, accumulator, in, out
        f.spalten << Spalte { Spalte::Art::Register, r };
    f.spalten << Spalte { Spalte::Art::Meldung, 0 };
    f.jeBefehl = true;
    return f;
}

// Runs the case once more, now with a trace, and returns the sheet that was recorded. There is
// none when the program could not start or no sheet came about; the page then goes without a trace
// table.
std::optional<Blatt> Fallspur(const QString& liste, const Fall& fall, const Edition& edition,
    const QString& ausgabe, std::int64_t hoechstSchritte)
{
    // Spurausgabe wants a stream to write to. Its text is dropped, as only the collected sheets
    // are used.
    QString verworfen;
    QTextStream nirgends(&verworfen);
    Spurausgabe spur(
        Spurformat::Html, Blattkopf { ausgabe, fall.eingaben, Rueckmeldungsform() }, nirgends);
    // The order matters: the sheet is begun before the run, each step adds its line through the
    // callback, and beende gets the result afterwards. The callback holds a reference to `spur`,
    // which lives longer than the run.
    spur.beginne(QStringLiteral("Fall"), liste);
    Auftrag auftrag { edition };
    auftrag.programm = liste;
    auftrag.eingaben = fall.eingaben;
    auftrag.hoechstSchritte = hoechstSchritte;
    auftrag.spur = [&spur](const Spurzeile& z) { spur.zeile(z, {}); };
    const Ergebnis e = FuehreAus(auftrag);
    if (e.startfehler || spur.blaetter().isEmpty())
        return std::nullopt;
    spur.beende(e);
    return spur.blaetter().constLast();
}

// Builds one complete HTML page with its style inside: the summary, then a box per case, then the
// trace. `spur` must come from the first case that was not passed, because the heading and the
// inputs shown above the table are taken from that case.
QString Rueckmeldungsseite(
    const Abgabe& a, const Pruefung& pruefung, const std::optional<Blatt>& spur)
{
    // Only the last part of the path, so the page's title does not repeat the folders of the
    // download.
    const QString datei = QFileInfo(a.datei).fileName();
    QString t = Seitenanfang(QStringLiteral("Rückmeldung zu ") + datei, QString::fromUtf8(Stil));
    t += QStringLiteral("<h1>Rückmeldung zu ") + Html(datei) + QStringLiteral("</h1>\n");
    if (!a.schueler.name.isEmpty())
        t += QStringLiteral("<p class=\"wer\">") + Html(a.schueler.name) + QStringLiteral("</p>\n");
    // The feedback comment's lines, as the grading worksheet has them.
    t += QStringLiteral("<section class=\"kurz\">\n");
    for (const QString& z : Rueckmeldung(a, pruefung))
        t += QStringLiteral("<p>") + Html(z) + QStringLiteral("</p>\n");
    t += QStringLiteral("</section>\n");

    // When the whole file has a verdict, the summary above has to do; boxes per case would have no
    // run to show.
    if (!a.dateiurteil) {
        t += QStringLiteral("<h2>Die Fälle</h2>\n");
        for (qsizetype i = 0; i < a.faelle.size() && i < pruefung.faelle.size(); ++i) {
            const Fall& fall = pruefung.faelle[i];
            const Fallurteil& f = a.faelle[i];
            const bool ok = f.urteil == Urteil::Bestanden;
            // "%2" stands twice in the text and one arg fills both: the third case gets the id
            // "fall-3" and the heading "Fall 3".
            t += QStringLiteral("<section class=\"fall%1\" id=\"fall-%2\">\n<h3>Fall %2: %3</h3>\n")
                     .arg(ok ? QStringLiteral(" ok") : QString())
                     .arg(i + 1)
                     .arg(Html(UrteilWort(f.urteil)));
            // A case gives all of its points or none: one worth 3 shows "3 von 3" or "0 von 3".
            t += QStringLiteral("<dl>")
                + zeile(fall.eingaben.size() == 1 ? QStringLiteral("Eingabe")
                                                  : QStringLiteral("Eingaben"),
                    eingaben(fall.eingaben))
                + zeile(QStringLiteral("Erwartet"),
                    fall.erwartet.isEmpty() ? QStringLiteral("nichts")
                                            : fall.erwartet.join(QStringLiteral(", ")))
                + zeile(QStringLiteral("Ausgegeben"),
                    KurzeListe(f.ergebnis.ausgaben, f.ergebnis.ausgabenGesamt))
                + zeile(QStringLiteral("Punkte"),
                    QStringLiteral("%1 von %2").arg(ok ? fall.punkte : 0).arg(fall.punkte))
                + QStringLiteral("</dl>\n");
            const QString befund = Befund(fall, f);
            if (!befund.isEmpty())
                t += QStringLiteral("<p>") + Html(befund) + QStringLiteral("</p>\n");
            t += QStringLiteral("</section>\n");
        }
    }

    // The same search as in Rueckmeldungszip, so page and trace agree on the case. The upper bound
    // protects the access to the key's cases.
    const qsizetype erster = ersterFehler(a);
    if (spur && erster >= 0 && erster < pruefung.faelle.size()) {
        const Tabellenform form = Rueckmeldungsform();
        t += QStringLiteral("<h2>Schreibtischtest zu Fall %1</h2>\n").arg(erster + 1);
        // The inputs are put into the sentence before Html converts it, so they are converted
        // along with the rest.
        t += QStringLiteral("<p>")
            + Html(QStringLiteral("So lief das Programm mit %1 %2: eine Zeile je Befehl, die "
                                  "Register nach „Befehl ausführen“.")
                       .arg(pruefung.faelle[erster].eingaben.size() == 1
                               ? QStringLiteral("der Eingabe")
                               : QStringLiteral("den Eingaben"),
                           eingaben(pruefung.faelle[erster].eingaben)))
            + QStringLiteral("</p>\n");
        t += spurTabelle(*spur, form.spalten);
    }
    return t + QStringLiteral("</body>\n</html>\n");
}

// Packs the files, given as path and content, into an archive in memory. On failure the result is
// empty and `fehler` holds the text; on success `fehler` is left alone.
QByteArray Zip(const QList<QPair<QString, QByteArray>>& dateien, std::time_t zeit, QString& fehler)
{
    // Declared before the archive and therefore destroyed after it: freeing an archive that is
    // still open may yet append to these bytes.
    QByteArray bytes;
    std::unique_ptr<archive, Schreiberende> a(archive_write_new());
    auto gescheitert = [&](const QString& was) {
        // libarchive keeps this text inside the archive, so it is copied while the archive still
        // exists. It may be null when no error was recorded.
        const char* t = archive_error_string(a.get());
        fehler = was + QStringLiteral(": ")
            + (t ? QString::fromLocal8Bit(t) : QStringLiteral("unbekannter Fehler"));
        return QByteArray();
    };
    // Names in UTF-8 with the flag that says so, which Moodle's unpacking (PHP's zip) reads. Told
    // the header's character set, libarchive writes them so in any locale; in the "C" locale of a
    // script it would otherwise leave the flag off and "Jürgen" would arrive as "JÃ¼rgen".
    if (archive_write_set_format_zip(a.get()) != ARCHIVE_OK
        || archive_write_set_options(a.get(), "zip:hdrcharset=UTF-8,zip:compression=deflate")
            != ARCHIVE_OK
        || archive_write_set_bytes_in_last_block(a.get(), 1) != ARCHIVE_OK
        || archive_write_open(a.get(), &bytes, nullptr, anhaengen, nullptr) != ARCHIVE_OK)
        return gescheitert(QStringLiteral("ZIP-Archiv"));
    // Path, type and size have to be set before the header is written, and the content follows its
    // header at once. A write that takes fewer bytes than the content has counts as a failure, and
    // no partial archive is returned.
    for (const auto& [name, inhalt] : dateien) {
        std::unique_ptr<archive_entry, void (*)(archive_entry*)> e(
            archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname_utf8(e.get(), name.toUtf8().constData());
        archive_entry_set_filetype(e.get(), AE_IFREG);
        archive_entry_set_perm(e.get(), 0644);
        archive_entry_set_size(e.get(), inhalt.size());
        // All entries carry the time the caller passed in; no clock is read here.
        archive_entry_set_mtime(e.get(), zeit, 0);
        if (archive_write_header(a.get(), e.get()) != ARCHIVE_OK
            || archive_write_data(a.get(), inhalt.constData(), std::size_t(inhalt.size()))
                != inhalt.size())
            return gescheitert(name);
    }
    // Closing writes the archive's directory at the end, so the bytes are complete only after
    // this. Its result is checked because the unique_ptr's release would drop an error silently.
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        return gescheitert(QStringLiteral("ZIP-Archiv"));
    return bytes;
}

// `listen` runs parallel to pruefung.abgaben: entry i is the program text of hand-in i. A hand-in
// that counts either gets a page or, without a participant number, goes into ohneNummer; one that
// does not count is passed over.
Rueckmeldungen Rueckmeldungszip(const Pruefung& pruefung, const QStringList& listen,
    const Edition& edition, const QString& ausgabe, std::int64_t hoechstSchritte, std::time_t zeit)
{
    Rueckmeldungen r;
    QList<QPair<QString, QByteArray>> dateien;
    QStringList mitSeite; // the numbers with a page
    for (qsizetype i = 0; i < pruefung.abgaben.size(); ++i) {
        const Abgabe& a = pruefung.abgaben[i];
        if (!a.zaehlt)
            continue;
        const QString ordner = Rueckmeldungsordner(a);
        if (ordner.isEmpty()) {
            r.ohneNummer << a.datei;
            continue;
        }
        std::optional<Blatt> spur;
        const qsizetype erster = ersterFehler(a);
        // Only a failed case is run again, and only with its program text at hand. value() gives
        // an empty text for an index beyond the list, so a shorter `listen` costs the trace but
        // not the page.
        if (erster >= 0 && erster < pruefung.faelle.size() && !listen.value(i).isEmpty())
            spur = Fallspur(
                listen.value(i), pruefung.faelle[erster], edition, ausgabe, hoechstSchritte);
        // Folder and file name form the pattern by which IstRueckmeldungsarchiv recognises such an
        // archive; a change here needs one there.
        dateien.append({ ordner + u'/' + QString::fromLatin1(Rueckmeldungsname),
            Rueckmeldungsseite(a, pruefung, spur).toUtf8() });
        r.schueler << wer(a.schueler);
        mitSeite << a.schueler.nummer;
    }
    // This comes after the hand-ins because it needs the complete list of numbers with a page.
    // Someone with a checked program and a skipped PDF has a page and is not named here.
    for (const Uebersprungen& u : pruefung.uebersprungen) {
        if (u.schueler.nummer.isEmpty() || mitSeite.contains(u.schueler.nummer))
            continue;
        const QString w = wer(u.schueler);
        // Several skipped files of one student lead to a single entry.
        if (!r.ohneGepruefte.contains(w))
            r.ohneGepruefte << w;
    }
    QString fehler;
    r.zip = Zip(dateien, zeit, fehler);
    // Even an archive without entries has its end record, so empty bytes can only mean that Zip
    // failed.
    if (r.zip.isEmpty())
        r.fehler = fehler;
    return r;
}

// Recognises an archive of feedback pages by its shape alone: every entry lies in exactly one
// folder with the feedback ending and bears the page's file name. A single other entry makes the
// answer false.
bool IstRueckmeldungsarchiv(const QString& pfad)
{
    if (!QFileInfo(pfad).isFile())
        return false;
    const Archivinhalt inhalt = LeseArchiv(pfad, pfad);
    // The test for no entries is needed because all_of is true for an empty list.
    return !inhalt.fehler && !inhalt.eintraege.isEmpty()
        && std::all_of(inhalt.eintraege.begin(), inhalt.eintraege.end(), [](const auto& e) {
               return e.teile.size() == 2
                   && e.teile[0].endsWith(QStringLiteral("_assignfeedback_file_"))
                   && e.teile[1] == QLatin1StringView(Rueckmeldungsname);
           });
}

// Returns the report as separate lines without line breaks, for the caller to write: first the
// archive with its number of pages, then those who got none, grouped by reason.
QStringList Rueckmeldungsbericht(const Rueckmeldungen& r, const QString& datei)
{
    QStringList z;
    z << QStringLiteral("Rückmeldungen geschrieben: %1 (%2 %3; zum Hochladen in Moodle unter "
                        "„Mehrere Feedbackdateien in einer Zip-Datei hochladen“)")
             .arg(datei)
             .arg(r.schueler.size())
             .arg(r.schueler.size() == 1 ? QStringLiteral("Seite") : QStringLiteral("Seiten"));
    // Writes a heading with the names indented below it, and nothing at all for an empty list, so
    // a run without gaps yields just the first line.
    auto liste = [&z](const QString& kopf, const QStringList& namen) {
        if (namen.isEmpty())
            return;
        z << kopf + u':';
        for (const QString& n : namen)
            z << QStringLiteral("  ") + n;
    };
    liste(QStringLiteral("ohne Teilnehmernummer, also keine Rückmeldung (Moodle könnte sie "
                         "niemandem zuordnen): den Ordner so benennen, wie Moodle ihn "
                         "herunterlädt („Vorname Nachname_123456_assignsubmission_file“), und "
                         "noch einmal prüfen"),
        r.ohneNummer);
    liste(QStringLiteral("nichts Prüfbares abgegeben, also keine Rückmeldungsseite"),
        r.ohneGepruefte);
    return z;
}

} // namespace uxa::lauf
