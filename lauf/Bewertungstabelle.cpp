// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Bewertungstabelle.h"

#include "lauf/Faelle.h"
#include "lauf/Noten.h"
#include "lauf/Pruefbericht.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>

#include <algorithm>

namespace uxa::lauf {

namespace {

// The headers Moodle's importer looks for, German and English (see the header file).
const QStringList KopfId { QStringLiteral("ID"), QStringLiteral("Identifier") };
// spalte() compares header texts with these names exactly, case included. The German name comes
// first and the English one last, and kopfnamen() relies on that order for its messages.
const QStringList KopfBewertung { QStringLiteral("Bewertung"), QStringLiteral("Grade") };
const QStringList KopfGeaendert { QStringLiteral("Zuletzt geändert (Bewertung)"),
    QStringLiteral("Last modified (grade)") };
const QStringList KopfKommentar { QStringLiteral("Feedback als Kommentar"),
    QStringLiteral("Feedback comments") };
// Optional: without this column the index stays -1, points are written as whole numbers and
// PasstZu() has no maximum to compare with.
const QStringList KopfBestwertung { QStringLiteral("Bestwertung"), QStringLiteral("Bestbewertung"),
    QStringLiteral("Maximum grade") };
const QStringList KopfSkala { QStringLiteral("Skala"), QStringLiteral("Scale") };
const QStringList KopfName { QStringLiteral("Vollständiger Name"), QStringLiteral("Full name") };

using Feld = Bewertungstabelle::Feld;

// Splits the text into records as PHP's fgetcsv does with Moodle's enclosure '"': a field in
// quotes may hold the separator, line ends and doubled quotes; a line end outside quotes ends the
// record. Blank lines are no records. Each field keeps where it stands.
QList<QList<Feld>> zerlege(const QString& text, QChar trenner, bool nurKopf = false)
{
    // The positions count in `text` and take in the quotes, so that TrageEin() can cut out a field
    // exactly as it stands. With "," the text 7,"a ""b""" gives a second field with the value a
    // "b", anfang 2 and ende 11.
    QList<QList<Feld>> zeilen;
    QList<Feld> zeile;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto zeilenende = [&](qsizetype j) { return text[j] == u'\n' || text[j] == u'\r'; };
    while (i < n) {
        Feld f;
        f.anfang = i;
        if (text[i] == u'"') {
            ++i;
            // A quote that is never closed takes in the rest of the text, separators and line ends
            // included.
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        f.wert += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                f.wert += text[i++];
            }
            // What follows a closing quote up to the separator belongs to the field, as fgetcsv
            // reads it.
            while (i < n && text[i] != trenner && !zeilenende(i))
                f.wert += text[i++];
        } else {
            while (i < n && text[i] != trenner && !zeilenende(i))
                f.wert += text[i++];
        }
        f.ende = i;
        zeile << f;
        if (i < n && text[i] == trenner) {
            ++i;
            // A separator as the last character still has an empty field after it. The outer loop
            // would end without adding it, and "1,2," would count two fields instead of three.
            if (i == n)
                zeile << Feld { QString(), i, i };
            continue;
        }
        // A line end, or the text's end.
        const bool leer = zeile.size() == 1 && zeile[0].ende == zeile[0].anfang;
        // The positions decide, not the value: a line holding just "" has an empty value but is
        // two characters long, and so it stays a record.
        if (!leer)
            zeilen << zeile;
        zeile.clear();
        // Blank lines before the header have been dropped by now, so the first record kept is the
        // header.
        if (nurKopf && !zeilen.isEmpty())
            return zeilen;
        // CR LF is passed over as one line end; a lone CR or a lone LF counts as one too.
        if (i < n && text[i] == u'\r')
            ++i;
        if (i < n && text[i] == u'\n')
            ++i;
    }
    // Fields are left over here only when the text ended right after a separator; in other cases
    // the loop has already stored the last record.
    if (!zeile.isEmpty())
        zeilen << zeile;
    return zeilen;
}

qsizetype spalte(const QList<Feld>& kopf, const QStringList& namen)
{
    // The first match wins when a header name occurs twice; -1 means that the column is missing.
    for (qsizetype i = 0; i < kopf.size(); ++i) {
        if (namen.contains(kopf[i].wert))
            return i;
    }
    return -1;
}

// A new field as Moodle's download writes its fields (PHP's fputcsv): in quotes when it holds the
// separator, a quote, a line end, a tab or a blank, quotes doubled.
QString alsFeld(const QString& wert, QChar trenner)
{
    // The separator decides for decimal commas: 8,0 needs quotes in a file separated by "," but
    // none in one separated by ";". A scale step such as gut (2) is quoted for its blank.
    const bool quoten = wert.contains(trenner) || wert.contains(u'"') || wert.contains(u'\n')
        || wert.contains(u'\r') || wert.contains(u'\t') || wert.contains(u' ');
    if (!quoten)
        return wert;
    QString t = wert;
    // The inner quotes are doubled before the outer ones go on; the other way round, the enclosing
    // pair would be doubled as well.
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

qsizetype zeilennummer(const QString& text, qsizetype stelle)
{
    qsizetype n = 1;
    for (qsizetype i = 0; i < stelle && i < text.size(); ++i) {
        if (text[i] == u'\n'
            || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
            ++n;
    }
    return n;
}

QByteArray kodiere(const QString& text, Kodierung kodierung, bool mitMarke)
{
    // The result goes back in the encoding in which the table was read. `mitMarke` matters for
    // UTF-8 alone, since UTF-16 gets its byte order mark in either case.
    switch (kodierung) {
    case Kodierung::Utf8:
        return (mitMarke ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    case Kodierung::Utf16Le:
    case Kodierung::Utf16Be: {
        QStringEncoder e(
            kodierung == Kodierung::Utf16Le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
            QStringEncoder::Flag::WriteBom);
        return e.encode(text);
    }
    case Kodierung::Windows1252: {
        QStringEncoder e("windows-1252");
        // Not every Qt build knows this encoding by name. Latin-1 stands in then, which agrees
        // with it except for the bytes 80 to 9F.
        return e.isValid() ? QByteArray(e.encode(text)) : text.toLatin1();
    }
    }
    return text.toUtf8();
}

QString kopfnamen(const QStringList& namen)
{
    return QStringLiteral("„%1“ (englisch „%2“)").arg(namen.value(0), namen.constLast());
}

} // namespace

// Returns the reason for a refusal, worded to follow a file name, or nothing on success. `tabelle`
// is assigned at the very end, so a refused file leaves the caller's table as it was.
std::optional<QString> LeseBewertungstabelle(const QByteArray& bytes, Bewertungstabelle& tabelle)
{
    const Textdatei t = AlsText(bytes);
    if (t.inhalt == Inhalt::KeineListe)
        return QStringLiteral("keine CSV-Datei, sondern %1").arg(t.art);
    Bewertungstabelle b;
    b.text = t.text;
    b.kodierung = t.kodierung;
    b.mitMarke = bytes.startsWith("\xEF\xBB\xBF");
    // The separator is the one with which the header names the columns Moodle needs: "," as
    // downloaded, ";" or a tab after a spreadsheet saved it.
    QList<Feld> kopf;
    // Each try reads just the header. With the wrong separator the names run together, as in
    // "ID;Bewertung" read with ",", and no column matches.
    for (const QChar trenner : { QChar(u','), QChar(u';'), QChar(u'\t') }) {
        const QList<QList<Feld>> z = zerlege(b.text, trenner, true);
        kopf = z.value(0);
        if (spalte(kopf, KopfId) >= 0 && spalte(kopf, KopfBewertung) >= 0) {
            b.trenner = trenner;
            break;
        }
        kopf.clear();
    }
    // No separator fitted. The reading with "," serves only to name the missing columns: at least
    // one of ID and grade is absent from it, so the function returns below.
    if (kopf.isEmpty())
        kopf = zerlege(b.text, u',', true).value(0);
    b.zeilen = zerlege(b.text, b.trenner);
    b.id = spalte(kopf, KopfId);
    b.bewertung = spalte(kopf, KopfBewertung);
    b.geaendert = spalte(kopf, KopfGeaendert);
    b.kommentar = spalte(kopf, KopfKommentar);
    b.bestwertung = spalte(kopf, KopfBestwertung);
    b.skala = spalte(kopf, KopfSkala);
    QStringList fehlt;
    if (b.id < 0)
        fehlt << kopfnamen(KopfId);
    if (b.bewertung < 0)
        fehlt << kopfnamen(KopfBewertung);
    // Demanded like the other two, although TrageEin() leaves this column as it is.
    if (b.geaendert < 0)
        fehlt << kopfnamen(KopfGeaendert);
    if (!fehlt.isEmpty())
        return QStringLiteral("keine Bewertungstabelle, wie Moodle sie herunterlädt: es fehlt die "
                              "Spalte %1")
            .arg(fehlt.join(QStringLiteral(", die Spalte ")));
    // With the three columns found there is a header, so the list has a first record.
    const qsizetype felder = b.zeilen.constFirst().size();
    // Equal lengths are what lets PasstZu() and TrageEin() index any row with a column number of
    // the header without checking its bounds.
    for (const QList<Feld>& z : std::as_const(b.zeilen)) {
        if (z.size() != felder)
            return QStringLiteral("Zeile %1 hat %2 Felder, die Kopfzeile %3; so nähme Moodle die "
                                  "Datei nicht an")
                .arg(zeilennummer(b.text, z.constFirst().anfang))
                .arg(z.size())
                .arg(felder);
    }
    if (b.skala >= 0) {
        // The scale is taken from the first data row that names any steps, one step per line
        // within the field. If no row does, the list stays empty, and PasstZu() refuses the table
        // at grade 1 once a grading key is given.
        for (qsizetype r = 1; r < b.zeilen.size() && b.stufen.isEmpty(); ++r) {
            QString liste = b.zeilen[r][b.skala].wert;
            liste.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            for (const QString& s : liste.split(u'\n', Qt::SkipEmptyParts)) {
                if (!s.trimmed().isEmpty())
                    b.stufen << s.trimmed();
            }
        }
    }
    tabelle = b;
    return std::nullopt;
}

QString Teilnehmernummer(const QString& kennung)
{
    // Takes the last run of digits, blanks after it allowed: "Teilnehmer/in 123" gives "123".
    // Without digits at the end the result is empty, which TrageEin() treats as a row without a
    // participant. The number stays text, so leading zeros count.
    static const QRegularExpression nummer(QStringLiteral("([0-9]+)\\s*$"));
    return nummer.match(kennung).captured(1);
}

QString PunkteText(int punkte, const QString& bestwertung)
{
    // Copies the decimal sign and the number of decimals from the maximum: 7 points become "7,00"
    // beside "10,00", "7.0" beside "10.0" and "7" beside "10" or an empty field.
    static const QRegularExpression form(QStringLiteral("^\\s*[0-9]+(?:([.,])([0-9]+))?\\s*$"));
    const QRegularExpressionMatch m = form.match(bestwertung);
    if (!m.hasMatch() || m.captured(1).isEmpty())
        return QString::number(punkte);
    return QString::number(punkte) + m.captured(1) + QString(m.captured(2).size(), u'0');
}

std::optional<QString> Skalenstufe(const QStringList& stufen, int note)
{
    // Three passes from strict to loose, each over the whole scale, so that a step that is just
    // the digit wins over an earlier one that merely contains it.
    const QString ziffer = QString::number(note);
    for (const QString& s : stufen) {
        if (s == ziffer)
            return s;
    }
    // "gut (2)", "2 - gut", "Note 2": the number stands alone among the item's digits.
    static const QRegularExpression ziffern(QStringLiteral("[0-9]+"));
    for (const QString& s : stufen) {
        QStringList zahlen;
        // Whole runs of digits are compared: "10" is no match for 1, and neither is "1 (15-13)",
        // which holds three numbers.
        for (const QRegularExpressionMatch& m : ziffern.globalMatch(s))
            zahlen << m.captured(0);
        if (zahlen == QStringList { ziffer })
            return s;
    }
    // Last resort for scales in words: the step must be the grade's word and nothing else, in
    // upper or lower case.
    for (const QString& s : stufen) {
        if (s.compare(Notenwort(note), Qt::CaseInsensitive) == 0)
            return s;
    }
    return std::nullopt;
}

std::optional<QString> PasstZu(const Bewertungstabelle& tabelle, const Pruefung& pruefung)
{
    // All six grades are tried before anything is filled in, so a gap in the scale shows up even
    // when no hand-in has that grade.
    if (tabelle.skala >= 0) {
        if (!pruefung.notenschluessel)
            return QStringLiteral("die Aufgabe wird mit einer Skala bewertet; --notenschluessel "
                                  "nennt, wie Punkte zu Noten werden");
        for (int note = 1; note <= 6; ++note) {
            if (!Skalenstufe(tabelle.stufen, note))
                return QStringLiteral("die Skala der Aufgabe („%1“) hat keine Stufe für die Note "
                                      "%2 (%3); bewertet wird mit den Noten 1 bis 6")
                    .arg(tabelle.stufen.join(QStringLiteral(", ")))
                    .arg(note)
                    .arg(Notenwort(note));
        }
        return std::nullopt;
    }
    const int hoechste = HoechstePunkte(pruefung.faelle);
    // Without the column the loop does not run at all. The maximum is read from every row, and the
    // first that is too low ends the check.
    for (qsizetype r = 1; r < tabelle.zeilen.size() && tabelle.bestwertung >= 0; ++r) {
        const QString text = tabelle.zeilen[r][tabelle.bestwertung].wert.trimmed();
        bool ok = false;
        const double hoechstens = QString(text).replace(u',', u'.').toDouble(&ok);
        if (ok && hoechste > hoechstens)
            return QStringLiteral("Moodle nimmt für diese Aufgabe höchstens %1 Punkte an, der "
                                  "Antwortschlüssel vergibt bis zu %2; Moodle würde solche "
                                  "Bewertungen übergehen (Bestwertung der Aufgabe ändern oder "
                                  "die Punkte im Schlüssel)")
                .arg(text)
                .arg(hoechste);
    }
    return std::nullopt;
}

// Gives plain text, one entry per line; TrageEin() escapes it and joins it for HTML.
QStringList Rueckmeldung(const Abgabe& a, const Pruefung& pruefung)
{
    const QList<Fall>& faelle = pruefung.faelle;
    // The student sees the file's own name, not the teacher's folders.
    const QString datei = QFileInfo(a.datei).fileName();
    const int punkte = Punkte(a, faelle);
    const int hoechste = HoechstePunkte(faelle);
    QStringList z;
    // The first line begins with a word of its own, never with the student's file name: a name
    // like "=HYPERLINK(…).txt" would otherwise be a formula to a spreadsheet that opens the sheet.
    QString kopf = QStringLiteral("Geprüft: %1 – %2 von %3 Fällen bestanden, %4 von %5 Punkten")
                       .arg(datei)
                       .arg(Bestanden(a))
                       .arg(faelle.size())
                       .arg(punkte)
                       .arg(hoechste);
    if (pruefung.notenschluessel) {
        const int note = Note(*pruefung.notenschluessel, punkte, hoechste);
        kopf += QStringLiteral(", Note %1 (%2)").arg(note).arg(Notenwort(note));
    }
    z << kopf + u'.';
    // A verdict on the file as a whole takes the place of the lines for single cases.
    if (a.dateiurteil) {
        z << MitWort(UrteilWort(*a.dateiurteil), a.grund);
    } else {
        // Passed cases are left out but keep their number: if only the second of three failed, the
        // line says "Fall 2".
        for (qsizetype i = 0; i < a.faelle.size() && i < faelle.size(); ++i) {
            if (a.faelle[i].urteil == Urteil::Bestanden)
                continue;
            // Both texts go into one arg() call, so that a "%3" occurring in the case's own text
            // is not taken for a placeholder.
            z << QStringLiteral("Fall %1 (%2): %3")
                     .arg(i + 1)
                     .arg(AlsZeile(faelle[i]),
                         MitWort(
                             UrteilWort(a.faelle[i].urteil), Einzelheit(faelle[i], a.faelle[i])));
        }
    }
    for (const QString& h : a.hinweise)
        z << QStringLiteral("Hinweis: ") + h;
    if (!a.wahl.isEmpty())
        z << QStringLiteral("Von mehreren abgegebenen Dateien wurde %1 bewertet.").arg(datei);
    return z;
}

// Works in three steps: gather the hand-ins by participant, walk the table's rows and note which
// stretches of its text to replace, then put the text together. Everything outside those stretches
// is copied as read, and that keeps the teacher's other columns and their quoting unchanged.
Eintragung TrageEin(const Bewertungstabelle& tabelle, const Pruefung& pruefung)
{
    Eintragung e;
    // The file that counts for each participant, and the skipped files of those without one.
    QHash<QString, const Abgabe*> abgabeJe;
    QHash<QString, QStringList> uebersprungenJe;
    auto wer = [](const Schueler& s, const QString& datei) {
        const QString name = s.name.isEmpty() ? datei : s.name;
        return s.nummer.isEmpty() ? QStringLiteral("%1 (ohne Teilnehmernummer)").arg(name)
                                  : QStringLiteral("%1 (Teilnehmer/in %2)").arg(name, s.nummer);
    };
    QStringList schueler; // each once, in the check's order
    QHash<QString, QString> beschreibung;
    for (const Abgabe& a : pruefung.abgaben) {
        // Without a number the file name serves as the key. The leading slash keeps it apart from
        // the digits Teilnehmernummer() gives, so such a hand-in matches no row and ends up in
        // `ohneZeile`.
        const QString s = a.schueler.nummer.isEmpty() ? u'/' + a.datei : a.schueler.nummer;
        if (!beschreibung.contains(s)) {
            schueler << s;
            beschreibung.insert(s, wer(a.schueler, a.datei));
        }
        // The pointer refers to the element in `pruefung`, which outlives this call. Should two
        // files of one participant count, the later one is used.
        if (a.zaehlt)
            abgabeJe.insert(s, &a);
    }
    for (const Uebersprungen& u : pruefung.uebersprungen) {
        if (u.schueler.name.isEmpty() && u.schueler.nummer.isEmpty())
            continue; // the teacher's own files, nobody's hand-in
        const QString s = u.schueler.nummer.isEmpty() ? u'/' + u.name : u.schueler.nummer;
        // Someone with both a checked and a skipped file is already listed and keeps the first
        // description.
        if (!beschreibung.contains(s)) {
            schueler << s;
            beschreibung.insert(s, wer(u.schueler, u.name));
        }
        uebersprungenJe[s] << QStringLiteral("%1 (%2)").arg(QFileInfo(u.name).fileName(), u.grund);
    }

    const qsizetype nameSpalte = spalte(tabelle.zeilen.constFirst(), KopfName);
    struct Ersatz {
        qsizetype anfang;
        qsizetype ende;
        QString text;
    };
    // Stretches of the table's text, ende exclusive, with what goes in their place.
    QList<Ersatz> ersatz;
    QSet<QString> gefunden;
    // Record 0 is the header.
    for (qsizetype r = 1; r < tabelle.zeilen.size(); ++r) {
        const QList<Feld>& zeile = tabelle.zeilen[r];
        const QString nummer = Teilnehmernummer(zeile[tabelle.id].wert);
        const QString name = nameSpalte >= 0 ? zeile[nameSpalte].wert : zeile[tabelle.id].wert;
        if (nummer.isEmpty()) {
            e.ohneAbgabe << name;
            continue;
        }
        // Noted before the hand-in is looked up: `ohneZeile` asks only whether the table has a row
        // for the participant.
        gefunden.insert(nummer);
        QString bewertung;
        QStringList rueckmeldung;
        if (const Abgabe* a = abgabeJe.value(nummer)) {
            rueckmeldung = Rueckmeldung(*a, pruefung);
            // A file that could not be read gets feedback but no grade, and the participant is
            // listed for grading by hand.
            if (a->dateiurteil == Urteil::NichtGelesen) {
                e.vonHand << beschreibung.value(nummer);
            } else {
                const int punkte = Punkte(*a, pruefung.faelle);
                if (tabelle.skala >= 0 && pruefung.notenschluessel) {
                    const int note
                        = Note(*pruefung.notenschluessel, punkte, HoechstePunkte(pruefung.faelle));
                    bewertung = Skalenstufe(tabelle.stufen, note).value_or(QString());
                } else {
                    bewertung = PunkteText(punkte,
                        tabelle.bestwertung >= 0 ? zeile[tabelle.bestwertung].wert : QString());
                }
                ++e.bewertet;
            }
        } else if (uebersprungenJe.contains(nummer)) {
            // Reached only without a file that counts, so skipped extras beside a checked file do
            // not appear in the feedback.
            rueckmeldung << QStringLiteral("Nicht geprüft: %1; geprüft wird eine Speicherliste "
                                           "als .txt-Datei.")
                                .arg(uebersprungenJe.value(nummer).join(QStringLiteral(", ")));
            e.vonHand << beschreibung.value(nummer);
        } else {
            e.ohneAbgabe << name;
            continue;
        }
        // An empty grade replaces nothing: whatever the table already holds in that field stays.
        if (!bewertung.isEmpty()) {
            const Feld& f = zeile[tabelle.bewertung];
            ersatz << Ersatz { f.anfang, f.ende, alsFeld(bewertung, tabelle.trenner) };
        }
        if (tabelle.kommentar >= 0) {
            // The comment column holds HTML. Escaping each line before the join keeps "<" in a
            // file name as text while the <br> between the lines still works.
            QStringList html;
            for (const QString& z : std::as_const(rueckmeldung))
                html << z.toHtmlEscaped();
            const Feld& f = zeile[tabelle.kommentar];
            ersatz << Ersatz { f.anfang, f.ende,
                alsFeld(html.join(QStringLiteral("<br>")), tabelle.trenner) };
        }
    }
    // Hand-ins whose participant has no row in this table, in the check's order.
    for (const QString& s : std::as_const(schueler)) {
        if (!gefunden.contains(s))
            e.ohneZeile << beschreibung.value(s);
    }

    // The comment column may stand left of the grade, so the stretches were not necessarily
    // gathered in text order. The splice below moves forward only and needs them ascending.
    std::sort(ersatz.begin(), ersatz.end(),
        [](const Ersatz& a, const Ersatz& b) { return a.anfang < b.anfang; });
    QString text;
    qsizetype bis = 0;
    for (const Ersatz& r : std::as_const(ersatz)) {
        // `bis` is the end of what has been copied. Putting 5 into the empty field at 2 of "7,,x"
        // copies "7,", adds "5" and leaves ",x" for the rest: "7,5,x".
        text += QStringView(tabelle.text).mid(bis, r.anfang - bis);
        text += r.text;
        bis = r.ende;
    }
    text += QStringView(tabelle.text).mid(bis);
    e.datei = kodiere(text, tabelle.kodierung, tabelle.mitMarke);
    return e;
}

} // namespace uxa::lauf
