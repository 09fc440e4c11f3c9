// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/ausgaben/Bewertungstabelle.h"

#include "lauf/ausgaben/Noten.h"
#include "lauf/ausgaben/Pruefbericht.h"
#include "lauf/pruefung/Faelle.h"
#include "lauf/pruefung/Hinweise.h"
#include "lauf/pruefung/Texte.h"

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
// In each of these lists the German header comes first and the English one last; kopfnamen relies
// on that order when it names a missing column.
const QStringList KopfBewertung { QStringLiteral("Bewertung"), QStringLiteral("Grade") };
const QStringList KopfGeaendert { QStringLiteral("Zuletzt geändert (Bewertung)"),
    QStringLiteral("Last modified (grade)") };
const QStringList KopfKommentar { QStringLiteral("Feedback als Kommentar"),
    QStringLiteral("Feedback comments") };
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
    // Positions count characters of `text`, so TrageEin can later replace a field in place. In
    // "a,b",c with its quotes the first field runs from 0 to 5 (end exclusive, quotes included),
    // while its value is a,b without them.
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
            while (i < n) {
                if (text[i] == u'"') {
                    // Two quotes in a row stand for one and the field goes on; a single one closes
                    // it. A quote that is never closed takes the rest of the text into the field.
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
            // A separator as the very last character ends the loop before the empty field behind
            // it is seen, so that field is added here: "a," has two fields.
            if (i == n)
                zeile << Feld { QString(), i, i };
            continue;
        }
        // A line end, or the text's end.
        const bool leer = zeile.size() == 1 && zeile[0].ende == zeile[0].anfang;
        // Emptiness is measured by position, not by value: a line holding just a pair of quotes
        // spans two characters and stays a record.
        if (!leer)
            zeilen << zeile;
        zeile.clear();
        // Trying a separator needs the header alone, so the rest of a long table is not split for
        // it.
        if (nurKopf && !zeilen.isEmpty())
            return zeilen;
        // CR LF, a lone CR and a lone LF each end one record; both tests run in turn so that the
        // pair is taken as one line end.
        if (i < n && text[i] == u'\r')
            ++i;
        if (i < n && text[i] == u'\n')
            ++i;
    }
    // Only a text that ends in a separator leaves fields over here. A last line without a line end
    // was already stored inside the loop.
    if (!zeile.isEmpty())
        zeilen << zeile;
    return zeilen;
}

// Gives the position of the first column whose header equals one of the names exactly, upper and
// lower case included, or -1 when there is none. Callers take any negative value as a missing
// column.
qsizetype spalte(const QList<Feld>& kopf, const QStringList& namen)
{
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
    // A grade can need the quotes too: 7,00 is quoted in a table separated by commas, where it
    // would otherwise split into two fields, and stays bare in one separated by semicolons.
    const bool quoten = wert.contains(trenner) || wert.contains(u'"') || wert.contains(u'\n')
        || wert.contains(u'\r') || wert.contains(u'\t') || wert.contains(u' ');
    if (!quoten)
        return wert;
    QString t = wert;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

// Counts the line ends before the position, those inside quoted fields too, so the number is that
// of the line in a text editor and not that of the record. CR LF counts once, at its LF.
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

// Writes the table back in the encoding it was read in. The flag for the byte order mark matters
// for UTF-8 alone; both UTF-16 forms get the mark in any case.
QByteArray kodiere(const QString& text, Kodierung kodierung, bool mitMarke)
{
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
        // Qt may have been built without a codec for Windows-1252. Latin-1 then stands in; it
        // agrees with it except for the bytes 0x80 to 0x9F.
        return e.isValid() ? QByteArray(e.encode(text)) : text.toLatin1();
    }
    }
    return text.toUtf8();
}

// Takes the first and the last name of a list, so a third spelling between them, as the maximum
// grade has, would not be shown.
QString kopfnamen(const QStringList& namen)
{
    return QStringLiteral("„%1“ (englisch „%2“)").arg(namen.value(0), namen.constLast());
}

} // namespace

// Returns the reason why the bytes are no usable grade sheet, or nothing on success. The work is
// done on a local table that is copied out at the very end, so a refusal leaves the caller's table
// as it was.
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
    for (const QChar trenner : { QChar(u','), QChar(u';'), QChar(u'\t') }) {
        // With the wrong separator the header stays in one piece: ID;Bewertung split at commas is
        // a single field that equals none of the names, so the next separator is tried.
        const QList<QList<Feld>> z = zerlege(b.text, trenner, true);
        kopf = z.value(0);
        if (spalte(kopf, KopfId) >= 0 && spalte(kopf, KopfBewertung) >= 0) {
            b.trenner = trenner;
            break;
        }
        kopf.clear();
    }
    // No separator gave both columns. The header is split at commas once more so that the message
    // below can say which columns are missing.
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
    if (b.geaendert < 0)
        fehlt << kopfnamen(KopfGeaendert);
    if (!fehlt.isEmpty())
        return QStringLiteral("keine Bewertungstabelle, wie Moodle sie herunterlädt: es fehlt die "
                              "Spalte %1")
            .arg(fehlt.join(QStringLiteral(", die Spalte ")));
    // A first row is certain here: a text without any record has no ID column and was refused
    // above.
    const qsizetype felder = b.zeilen.constFirst().size();
    // Equal widths in all rows are what allows the later code, here and in PasstZu and TrageEin,
    // to index a row by a column number without a check of its own.
    for (const QList<Feld>& z : std::as_const(b.zeilen)) {
        if (z.size() != felder)
            return QStringLiteral("Zeile %1 hat %2 Felder, die Kopfzeile %3; so nähme Moodle die "
                                  "Datei nicht an")
                .arg(zeilennummer(b.text, z.constFirst().anfang))
                .arg(z.size())
                .arg(felder);
    }
    // The scale's items stand one per line inside a single cell. The first row that yields any
    // item supplies the list for the whole table, and the search stops there.
    if (b.skala >= 0) {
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
    // Takes the digits at the very end, blanks after them allowed: "Teilnehmer/in4711" gives 4711,
    // and a text that ends otherwise gives an empty string. The number stays text, so leading
    // zeros count when numbers are compared.
    static const QRegularExpression nummer(QStringLiteral("([0-9]+)\\s*$"));
    return nummer.match(kennung).captured(1);
}

// Writes the points in the form of the sheet's maximum grade, with its decimal sign and as many
// zeros as it has decimals: 7 points become 7,00 beside 10,00 and 7.0 beside 10.0. Beside a whole
// number, an empty cell or any other text they stay 7.
QString PunkteText(int punkte, const QString& bestwertung)
{
    static const QRegularExpression form(QStringLiteral("^\\s*[0-9]+(?:([.,])([0-9]+))?\\s*$"));
    const QRegularExpressionMatch m = form.match(bestwertung);
    if (!m.hasMatch() || m.captured(1).isEmpty())
        return QString::number(punkte);
    return QString::number(punkte) + m.captured(1) + QString(m.captured(2).size(), u'0');
}

// Finds the scale item for a note in three passes, the strictest first. The order matters: on a
// scale with 2+, 2 and 2- the second pass alone would pick 2+, since its only number is 2 as well.
std::optional<QString> Skalenstufe(const QStringList& stufen, int note)
{
    const QString ziffer = QString::number(note);
    for (const QString& s : stufen) {
        if (s == ziffer)
            return s;
    }
    // "gut (2)", "2 - gut", "Note 2": the number stands alone among the item's digits.
    static const QRegularExpression ziffern(QStringLiteral("[0-9]+"));
    for (const QString& s : stufen) {
        QStringList zahlen;
        for (const QRegularExpressionMatch& m : ziffern.globalMatch(s))
            zahlen << m.captured(0);
        // All numbers of the item together must be this one: "12" yields 12 and "2 von 6" yields 2
        // and 6, so neither is taken for the note 2.
        if (zahlen == QStringList { ziffer })
            return s;
    }
    // Last comes the note's word, which must be the whole item apart from upper and lower case.
    // "sehr gut" therefore never passes for "gut".
    for (const QString& s : stufen) {
        if (s.compare(Notenwort(note), Qt::CaseInsensitive) == 0)
            return s;
    }
    return std::nullopt;
}

// Tells whether the sheet can take the results of this check at all, before TrageEin enters any:
// nothing when it can, else the reason. A scale needs a grading key and an item for every note;
// points must not exceed the sheet's maximum.
std::optional<QString> PasstZu(const Bewertungstabelle& tabelle, const Pruefung& pruefung)
{
    if (tabelle.skala >= 0) {
        if (!pruefung.notenschluessel)
            return QStringLiteral("die Aufgabe wird mit einer Skala bewertet; --notenschluessel "
                                  "nennt, wie Punkte zu Noten werden");
        // All six notes are tried, whichever the listings reached, so the answer depends on the
        // scale and not on how the students did.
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
    // Without a column for the maximum grade the loop does not run and any number of points
    // passes. With one, each row is tested, and the first whose maximum is too low decides.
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

namespace {

// "1 Punkt", "10 Punkten" (after "von"), and the like.
QString anzahl(qsizetype n, const QString& eins, const QString& mehr)
{
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? eins : mehr);
}

// "3 und 5", "1, 2 und 3".
QString aufgezaehlt(const QStringList& teile)
{
    // One part stands alone, and an empty list gives an empty text, since value(0) needs no
    // element.
    if (teile.size() <= 1)
        return teile.value(0);
    return teile.mid(0, teile.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ")
        + teile.constLast();
}

// The cases a finding holds, by their numbers: "Fall 3", "Fälle 1–8", "Fälle 1, 3 und 5".
QString faelleText(const QList<qsizetype>& nummern)
{
    if (nummern.size() == 1)
        return QStringLiteral("Fall %1").arg(nummern.constFirst());
    // The numbers arrive in rising order. A range is written from three cases on: 1, 2, 3 become
    // "Fälle 1–3", while 3, 4 become "Fälle 3 und 4" and 1, 2, 4 are listed one by one.
    bool lueckenlos = true;
    for (qsizetype i = 1; i < nummern.size(); ++i)
        lueckenlos = lueckenlos && nummern[i] == nummern[i - 1] + 1;
    if (lueckenlos && nummern.size() > 2)
        return QStringLiteral("Fälle %1–%2").arg(nummern.constFirst()).arg(nummern.constLast());
    QStringList t;
    for (const qsizetype n : nummern)
        t << QString::number(n);
    return QStringLiteral("Fälle ") + aufgezaehlt(t);
}

// The inputs as the student typed them into READ's dialog.
QString eingabenText(const QStringList& eingaben)
{
    if (eingaben.isEmpty())
        return QStringLiteral("ohne Eingabe");
    QStringList t;
    // An empty input would leave a hole in the sentence, so it is shown as a pair of quotation
    // marks with a word beside it.
    for (const QString& e : eingaben)
        t << (e.isEmpty() ? QStringLiteral("„“ (leer)") : e);
    return (eingaben.size() == 1 ? QStringLiteral("mit der Eingabe ")
                                 : QStringLiteral("mit den Eingaben "))
        + aufgezaehlt(t);
}

// A run that never stopped may have shown the right outputs all the same: then only the end is
// missing, and that is worth saying.
QString stimmtenBisDahin(const Fall& fall, const Ergebnis& e)
{
    // With no outputs expected there is nothing to praise, so the sentence is left out.
    // ErsterUnterschied returning an empty text is taken as no difference found.
    const bool richtig = !fall.erwartet.isEmpty()
        && ErsterUnterschied(e.ausgaben, e.ausgabenGesamt, fall.erwartet).isEmpty();
    return richtig ? QStringLiteral(" Die Ausgaben bis dahin stimmten.") : QString();
}

// What went wrong in a case, in a student's words. Findings that do not depend on the case's
// inputs read the same in every case they hold, so that they are said once for all of them.
QString befund(const Fall& fall, const Fallurteil& f)
{
    const Ergebnis& e = f.ergebnis;
    switch (f.urteil) {
    case Urteil::Bestanden:
        return QString();
    case Urteil::Falsch: {
        // "Bei den Eingaben 3 und 4 sollte das Programm 12 ausgeben, es gab aber -12 aus."
        QString bei = eingabenText(fall.eingaben);
        // Cuts the four characters "mit " off the text and puts "Bei " in their place: "mit der
        // Eingabe 3" becomes "Bei der Eingabe 3". Both wordings in eingabenText must go on
        // beginning that way.
        bei = fall.eingaben.isEmpty() ? QStringLiteral("Ohne Eingabe")
                                      : QStringLiteral("Bei ") + bei.mid(4);
        // The texts go in with one call of arg, not one after the other: a chained call would take
        // a %2 inside an input or output for a place still to be filled.
        return QStringLiteral("%1 sollte das Programm %2 ausgeben, es gab aber %3 aus.")
            .arg(bei,
                fall.erwartet.isEmpty() ? QStringLiteral("nichts") : aufgezaehlt(fall.erwartet),
                e.ausgabenGesamt == 0 ? QStringLiteral("nichts")
                                      : KurzeListe(e.ausgaben, e.ausgabenGesamt));
    }
    case Urteil::NichtAngehalten:
        return QStringLiteral("Das Programm hielt nicht an: Nach %1 lief es immer noch und "
                              "wurde abgebrochen. Erreicht es STOP?")
                   .arg(SchritteText(e.schritte))
            + stimmtenBisDahin(fall, e);
    case Urteil::Endlosschleife:
        return QStringLiteral("Das Programm steckt in einer Endlosschleife: Es wiederholt immer "
                              "wieder dieselben Schritte und kann STOP nie erreichen.")
            + stimmtenBisDahin(fall, e);
    case Urteil::Verboten:
        return QStringLiteral("Das Programm benutzt den Befehl %1, den die Aufgabe verbietet.")
            .arg(f.verbotenerBefehl);
    case Urteil::BefehlFehlt:
        return (f.fehlendeBefehle.size() == 1
                ? QStringLiteral("Die Aufgabe verlangt den Befehl %1; das Programm hat ihn "
                                 "nie ausgeführt.")
                : QStringLiteral("Die Aufgabe verlangt die Befehle %1; das Programm hat sie "
                                 "nie ausgeführt."))
            .arg(aufgezaehlt(f.fehlendeBefehle));
    case Urteil::Meldung: {
        // A run that failed to start is told first, by its own reason; the wording further down
        // names the cell of a command.
        if (e.startfehler)
            return QStringLiteral("Der Rechner konnte nicht starten: %1").arg(*e.startfehler);
        // Keeps constFirst below from reading an empty list.
        if (e.meldungen.isEmpty())
            return QStringLiteral("Der Rechner meldete einen Fehler.");
        // Only the first report is told; a run's later ones do not reach the student.
        const Meldung& m = e.meldungen.constFirst();
        if (m.eingabeFehlte)
            return QStringLiteral("%1 wollte das Programm mehr Eingaben lesen (READ), als die "
                                  "Aufgabe gibt.")
                .arg(QString(eingabenText(fall.eingaben)).replace(0, 1, u'M'));
        return QStringLiteral("Der Rechner meldete „%1“ beim Befehl in Zelle %2.")
            .arg(m.text, m.zelle);
    }
    case Urteil::Leer:
    case Urteil::KeineListe:
    case Urteil::NichtGelesen:
        return QString(); // said once for the file
    }
    return QString();
}

// A hint of the checker's as advice: "Tipp: Keine Zeile enthält STOP; …".
QString alsTipp(const QString& hinweis)
{
    QString t = hinweis;
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    if (!t.endsWith(u'.'))
        t += u'.';
    return QStringLiteral("Tipp: ") + t;
}

} // namespace

// Opens the file's own wording of a finding to other callers, so that a case reads the same there
// as in the feedback. For a passed case and for verdicts on a whole file the text is empty.
QString Befund(const Fall& fall, const Fallurteil& urteil)
{
    return befund(fall, urteil);
}

// Builds the feedback for one listing, one sentence or finding per entry: the result first, then
// what went wrong, then the hints, then which file was chosen. The entries are plain text;
// TrageEin escapes and joins them for the sheet.
QStringList Rueckmeldung(const Abgabe& a, const Pruefung& pruefung)
{
    const QList<Fall>& faelle = pruefung.faelle;
    // The student sees the file's own name, not the teacher's folders.
    const QString datei = QFileInfo(a.datei).fileName();
    const int punkte = Punkte(a, faelle);
    const int hoechste = HoechstePunkte(faelle);
    const qsizetype bestanden = Bestanden(a);
    QStringList z;
    // The first line begins with a word of its own, never with the student's file name: a name
    // like "=HYPERLINK(…).txt" would otherwise be a formula to a spreadsheet that opens the sheet.
    QString kopf = QStringLiteral("Geprüft: %1 – %2 von %3")
                       .arg(datei)
                       .arg(punkte)
                       .arg(anzahl(hoechste, QStringLiteral("Punkt"), QStringLiteral("Punkten")));
    if (pruefung.notenschluessel) {
        const int note = Note(*pruefung.notenschluessel, punkte, hoechste);
        kopf += QStringLiteral(", Note %1 (%2)").arg(note).arg(Notenwort(note));
    }
    // A verdict on the whole file leaves the count of cases out; the switch below says what was
    // wrong with the file instead.
    if (a.dateiurteil)
        kopf += QString();
    else if (bestanden == faelle.size())
        kopf += faelle.size() == 1 ? QStringLiteral("; den einen Fall bestanden")
            : faelle.size() == 2   ? QStringLiteral("; beide Fälle bestanden")
                                 : QStringLiteral("; alle %1 Fälle bestanden").arg(faelle.size());
    else
        kopf += QStringLiteral("; %1 von %2 bestanden")
                    .arg(bestanden)
                    .arg(anzahl(faelle.size(), QStringLiteral("Fall"), QStringLiteral("Fällen")));
    z << kopf + u'.';

    if (a.dateiurteil) {
        switch (*a.dateiurteil) {
        case Urteil::Leer:
            z << QStringLiteral("Die abgegebene Datei ist leer, es gab nichts zu prüfen. "
                                "Abzugeben ist die Speicherliste als Textdatei (.txt).");
            break;
        case Urteil::KeineListe:
            z << QStringLiteral("Die abgegebene Datei ist keine Speicherliste, sondern %1. "
                                "Abzugeben ist die Speicherliste als Textdatei (.txt), etwa mit "
                                "„Liste speichern“ oder einem Texteditor.")
                     .arg(a.grund.isEmpty() ? QStringLiteral("etwas anderes") : a.grund);
            break;
        default:
            z << QStringLiteral("Die abgegebene Datei ließ sich nicht lesen (%1). Bitte noch "
                                "einmal abgeben.")
                     .arg(a.grund);
            break;
        }
    } else {
        // One line per finding, the cases with the same finding together.
        QStringList befunde;
        // Runs in step with `befunde`: entry k holds the case numbers of finding k, so both lists
        // must grow together.
        QList<QList<qsizetype>> nummern;
        // Stops at the shorter of the two lists, since each step reads the case and its verdict at
        // the same place. Case numbers shown to the student start at 1.
        for (qsizetype i = 0; i < a.faelle.size() && i < faelle.size(); ++i) {
            const QString b = befund(faelle[i], a.faelle[i]);
            if (b.isEmpty())
                continue;
            // The wording itself is the key. If cases 1 and 4 both end in the same endless loop
            // sentence, the result is one line for "Fälle 1 und 4"; findings that quote differing
            // inputs stay apart. The order is that of each finding's first case.
            const qsizetype k = befunde.indexOf(b);
            if (k < 0) {
                befunde << b;
                nummern << QList<qsizetype> { i + 1 };
            } else {
                nummern[k] << i + 1;
            }
        }
        for (qsizetype k = 0; k < befunde.size(); ++k)
            z << faelleText(nummern[k]) + QStringLiteral(": ") + befunde[k];
    }
    // The encoding a file was read in is news only where it could not be read; the teacher's
    // grade sheet keeps it.
    for (const QString& h : a.hinweise) {
        if (!IstKodierungshinweis(h) || a.dateiurteil)
            z << alsTipp(h);
    }
    if (!a.wahl.isEmpty())
        z << QStringLiteral("Von mehreren abgegebenen Dateien wurde %1 bewertet.").arg(datei);
    return z;
}

// Enters grades and feedback in three steps: gather the files by participant number, walk the
// sheet's rows and note which stretches of text to replace, then copy the text with these
// replaced. Everything else in the sheet stays character for character as read. Participants and
// files that could not be served are listed in the result.
Eintragung TrageEin(const Bewertungstabelle& tabelle, const Pruefung& pruefung, bool ueberschreiben)
{
    Eintragung e;
    // The file that counts for each participant, and the skipped files of those without one.
    QHash<QString, const Abgabe*> abgabeJe;
    QHash<QString, QStringList> uebersprungenJe;
    auto wer = [](const Schueler& s, const QString& datei) {
        return QStringLiteral("%1 (Teilnehmer/in %2)")
            .arg(s.name.isEmpty() ? datei : s.name, s.nummer);
    };
    QStringList schueler; // each once, in the check's order
    // A hash has no order of its own, so `schueler` keeps the sequence and this one the
    // description by number.
    QHash<QString, QString> beschreibung;
    auto kenne = [&](const Schueler& wen, const QString& datei) {
        // The first file seen for a number supplies the description. Checked files come before the
        // skipped ones.
        if (!beschreibung.contains(wen.nummer)) {
            schueler << wen.nummer;
            beschreibung.insert(wen.nummer, wer(wen, datei));
        }
    };
    for (const Abgabe& a : pruefung.abgaben) {
        if (a.schueler.nummer.isEmpty()) {
            if (a.zaehlt)
                e.ohneNummer << a.datei;
            continue;
        }
        // Done even for a file that does not count, so that its student is still reported when the
        // sheet has no row for them.
        kenne(a.schueler, a.datei);
        if (a.zaehlt)
            abgabeJe.insert(a.schueler.nummer, &a);
    }
    for (const Uebersprungen& u : pruefung.uebersprungen) {
        if (u.schueler.nummer.isEmpty()) {
            // The teacher's own files are nobody's; a student's without a number has no row.
            if (!u.schueler.name.isEmpty())
                e.ohneNummer << u.name;
            continue;
        }
        kenne(u.schueler, u.name);
        // One student may have several skipped files; they collect under the number and are all
        // named in the one feedback sentence.
        uebersprungenJe[u.schueler.nummer]
            << QStringLiteral("%1 (%2)").arg(QFileInfo(u.name).fileName(), u.grund);
    }

    const qsizetype nameSpalte = spalte(tabelle.zeilen.constFirst(), KopfName);
    // A stretch of the sheet's text, end exclusive, and what takes its place.
    struct Ersatz {
        qsizetype anfang;
        qsizetype ende;
        QString text;
    };
    QList<Ersatz> ersatz;
    QSet<QString> gefunden;
    for (qsizetype r = 1; r < tabelle.zeilen.size(); ++r) {
        const QList<Feld>& zeile = tabelle.zeilen[r];
        const QString nummer = Teilnehmernummer(zeile[tabelle.id].wert);
        const QString name = nameSpalte >= 0 ? zeile[nameSpalte].wert : zeile[tabelle.id].wert;
        // Without a number no file can be matched to the row, so it is listed as one without a
        // submission.
        if (nummer.isEmpty()) {
            e.ohneAbgabe << name;
            continue;
        }
        // Noted before the row can be passed over below. Otherwise a student whose grade is kept
        // would also be reported as having no row.
        gefunden.insert(nummer);
        if (!abgabeJe.contains(nummer) && !uebersprungenJe.contains(nummer)) {
            e.ohneAbgabe << name;
            continue;
        }
        const QString alteBewertung = zeile[tabelle.bewertung].wert.trimmed();
        const QString geaendert = zeile[tabelle.geaendert].wert.trimmed();
        // A grade, or a time of change other than "-", shows that someone has already graded the
        // row. An empty grade with "-" or an empty time is free to fill; 7,00 is left alone unless
        // overwriting was asked for.
        if (!ueberschreiben
            && (!alteBewertung.isEmpty() || (!geaendert.isEmpty() && geaendert != u"-"))) {
            e.vonLehrkraft << beschreibung.value(nummer);
            continue;
        }
        // Left empty, it means that the row's grade cell is not touched, while the feedback may
        // still be entered.
        QString bewertung;
        QStringList rueckmeldung;
        // A file that counts goes before skipped ones: those are mentioned only to a student who
        // has nothing else.
        if (const Abgabe* a = abgabeJe.value(nummer)) {
            rueckmeldung = Rueckmeldung(*a, pruefung);
            // A file that could not be read gets feedback but no grade, and its student is listed
            // for grading by hand. Empty files and files that are no listing do go on to be
            // graded.
            if (a->dateiurteil == Urteil::NichtGelesen) {
                e.vonHand << beschreibung.value(nummer);
            } else {
                const int punkte = Punkte(*a, pruefung.faelle);
                if (tabelle.skala >= 0 && pruefung.notenschluessel) {
                    const int note
                        = Note(*pruefung.notenschluessel, punkte, HoechstePunkte(pruefung.faelle));
                    // A note without a scale item gives an empty text and so leaves the cell as it
                    // was. PasstZu refuses a table whose scale lacks any note from 1 to 6, so it
                    // belongs before this call.
                    bewertung = Skalenstufe(tabelle.stufen, note).value_or(QString());
                } else {
                    // The maximum grade is read from this very row, so each grade takes the number
                    // form of its own line.
                    bewertung = PunkteText(punkte,
                        tabelle.bestwertung >= 0 ? zeile[tabelle.bestwertung].wert : QString());
                }
                ++e.bewertet;
            }
        } else if (uebersprungenJe.contains(nummer)) {
            rueckmeldung << QStringLiteral("Nicht geprüft: %1; geprüft wird eine Speicherliste "
                                           "als .txt-Datei.")
                                .arg(uebersprungenJe.value(nummer).join(QStringLiteral(", ")));
            e.vonHand << beschreibung.value(nummer);
        } else {
            e.ohneAbgabe << name;
            continue;
        }
        if (!bewertung.isEmpty()) {
            const Feld& f = zeile[tabelle.bewertung];
            ersatz << Ersatz { f.anfang, f.ende, alsFeld(bewertung, tabelle.trenner) };
        }
        // The feedback column is optional: without it the grades alone are entered.
        if (tabelle.kommentar >= 0) {
            QStringList html;
            // Each line is escaped before the joining, so a file name with an angle bracket shows
            // as typed while the breaks between the lines still work as HTML.
            for (const QString& z : std::as_const(rueckmeldung))
                html << z.toHtmlEscaped();
            const Feld& f = zeile[tabelle.kommentar];
            ersatz << Ersatz { f.anfang, f.ende,
                alsFeld(html.join(QStringLiteral("<br>")), tabelle.trenner) };
        }
    }
    // What remains are students with a file, checked or skipped, whose number no row of the sheet
    // carries.
    for (const QString& s : std::as_const(schueler)) {
        if (!gefunden.contains(s))
            e.ohneZeile << beschreibung.value(s);
    }

    // Each row notes its grade before its feedback, but the sheet may hold the columns the other
    // way round. The copying below only moves forward and needs rising positions.
    std::sort(ersatz.begin(), ersatz.end(),
        [](const Ersatz& a, const Ersatz& b) { return a.anfang < b.anfang; });
    QString text;
    // Marks how far the old text has been dealt with. For 1,,x with 7 entered in the empty field
    // at 2 to 2, the loop copies "1," and adds "7"; the line after it appends ",x", which gives
    // 1,7,x.
    qsizetype bis = 0;
    for (const Ersatz& r : std::as_const(ersatz)) {
        text += QStringView(tabelle.text).mid(bis, r.anfang - bis);
        text += r.text;
        bis = r.ende;
    }
    text += QStringView(tabelle.text).mid(bis);
    // Separator, encoding and mark are those of the sheet as read, so it goes back in the form it
    // came.
    e.datei = kodiere(text, tabelle.kodierung, tabelle.mitMarke);
    return e;
}

} // namespace uxa::lauf
