// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Darstellung.h"

#include <QJsonArray>

#include <algorithm>

namespace uxa::lauf {

namespace {

// Turns the results of runs and of answer-key checks into text and JSON; the functions hand back
// strings or objects and leave the writing to the caller. Small helpers do the wording and the
// escaping for CSV and Markdown, and the public functions at the end put rows and reports together
// from them. Verdicts of files that ran are not stored: Beurteile() is asked again wherever one is
// needed, with case i and ergebnisse[i], so both lists must run in the same order. A set
// lesefehler or dateiUrteil must be tested before ergebnisse is indexed. Header and row functions
// of a trace table build the same columns and must change together.
QString schritteText(std::int64_t n)
{
    // The plural is a dative, since the callers put the text after "nach": 1 gives "1
    // Phasenschritt", 0 and 3 give "0 Phasenschritten" and "3 Phasenschritten".
    return n == 1 ? QStringLiteral("1 Phasenschritt") : QStringLiteral("%1 Phasenschritten").arg(n);
}

// Every output of a run, and how many more there were than it kept.
QString liste(const QStringList& werte, std::int64_t gesamt)
{
    if (werte.isEmpty())
        return QStringLiteral("keine");
    QString t = werte.join(QStringLiteral(", "));
    // `gesamt` counts all outputs, `werte` holds the kept ones: 5000 outputs with 1000 kept end in
    // "… (5000 Werte, die ersten 1000 gezeigt)".
    if (gesamt > werte.size())
        t += QStringLiteral(", … (%1 Werte, die ersten %2 gezeigt)").arg(gesamt).arg(werte.size());
    return t;
}

QString meldungsText(const Meldung& m)
{
    // The three strings go in with one arg() call, which replaces their places in a single pass.
    // In a chain of calls a "%4" inside a phase or cell text would be taken for a place.
    return QStringLiteral("Schritt %1 (%2, Zelle %3): %4")
        .arg(m.schritt)
        .arg(m.phase, m.zelle, m.text);
}

// The part of a run that AlsJson() and PruefungAlsJson() share, so a key changed here changes in
// both documents. Registers and listing are left to AlsJson().
QJsonObject jsonErgebnis(const Ergebnis& e)
{
    QJsonArray meldungen;
    for (const Meldung& m : e.meldungen) {
        // The cast picks one constructor of QJsonValue, which takes int, qint64 and double; an
        // integer type that is none of these would make the call ambiguous.
        meldungen.append(QJsonObject { { QStringLiteral("schritt"), qint64(m.schritt) },
            { QStringLiteral("phase"), m.phase }, { QStringLiteral("zelle"), m.zelle },
            { QStringLiteral("text"), m.text } });
    }
    QJsonObject o { { QStringLiteral("ausgaben"), QJsonArray::fromStringList(e.ausgaben) },
        { QStringLiteral("ausgabenGesamt"), qint64(e.ausgabenGesamt) },
        { QStringLiteral("angehalten"), e.angehalten },
        { QStringLiteral("schritte"), qint64(e.schritte) },
        { QStringLiteral("meldungen"), meldungen },
        { QStringLiteral("meldungenGesamt"), qint64(e.meldungenGesamt) } };
    return o;
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, quotes doubled. A field with
// a blank at either end is quoted too, so that no spreadsheet trims the blank of " =0".
QString csvFeld(const QString& text)
{
    const bool quoten = text.contains(u',') || text.contains(u'"') || text.contains(u'\n')
        || text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!quoten)
        return text;
    QString t = text;
    // Quotes are doubled before the outer pair is added, or that pair would be doubled as well:
    // 5"x becomes "5""x".
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

// A table row is one line: a line break inside a cell (no listing line holds one, but a register
// field could) is shown as a blank.
QString einzeilig(const QString& text)
{
    QString t = text;
    // Each character is replaced one for one, so the length stays and a CR LF becomes two blanks.
    for (QChar& c : t) {
        if (c == u'\n' || c == u'\r')
            c = u' ';
    }
    return t;
}

// Markdown text outside code: the characters that would start emphasis, code, a link, HTML or
// end the table cell are escaped.
QString mdText(const QString& text)
{
    static const QString besonders = QStringLiteral("\\`*_[]<>|~#");
    QString t;
    t.reserve(text.size());
    // One pass over the text, so that an added backslash is not escaped again. The backslash
    // itself is in the set: a|b_c becomes a\|b\_c, and a\b becomes a\\b.
    for (const QChar c : einzeilig(text)) {
        if (besonders.contains(c))
            t += u'\\';
        t += c;
    }
    return t;
}

// A register's text as a code span, so that blanks and any punctuation stay as they are. The
// fence is longer than any run of backticks inside; a text that begins and ends with a blank
// gains one more on each side, which the span drops again. A pipe is escaped even here, or it
// would end the table cell.
QString mdCode(const QString& text)
{
    // Two backticks with nothing between them are no code span and would show as they are, so an
    // empty register gives an empty cell.
    if (text.isEmpty())
        return QString();
    // A table row is split at every pipe that no backslash escapes, and backslashes pair up
    // before code is read: inside a code span a backslash cannot be escaped. Such a text is
    // written as plain text, where it can.
    if (text.contains(u'\\'))
        return mdText(text);
    int laengster = 0;
    int lauf = 0;
    for (const QChar c : text) {
        // `lauf` is the length of the backtick run that ends at this character and falls to 0 at
        // any other. For a``b the longest run is 2 and the fence gets three backticks; without
        // backticks it is one.
        lauf = c == u'`' ? lauf + 1 : 0;
        laengster = std::max(laengster, lauf);
    }
    const QString zaun(laengster + 1, u'`');
    QString innen = einzeilig(text);
    // Markdown drops one blank at each end of a span unless the span is all blanks. Such a text
    // must therefore not be padded, or it would show two blanks too many.
    const bool nurBlanks = text.count(u' ') == text.size();
    // A backtick at an end would merge with the fence, so a blank has to part them. Both sides get
    // one, since Markdown drops the blanks only as a pair.
    if ((text.startsWith(u' ') && text.endsWith(u' ') && !nurBlanks) || text.startsWith(u'`')
        || text.endsWith(u'`'))
        innen = u' ' + innen + u' ';
    innen.replace(QStringLiteral("|"), QStringLiteral("\\|"));
    return zaun + innen + zaun;
}

// Cells are joined as they are: the caller has to escape pipes and line breaks first, with
// mdText() or mdCode().
QString tabellenZeile(const QStringList& zellen)
{
    return QStringLiteral("| ") + zellen.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
}

// The word for a cell of the check table, kept short because it sets the column's width. The JSON
// document takes its words from urteilSchluessel().
QString urteilWort(Urteil u)
{
    switch (u) {
    case Urteil::Bestanden:
        return QStringLiteral("ok");
    case Urteil::Falsch:
        return QStringLiteral("falsch");
    case Urteil::NichtAngehalten:
        return QStringLiteral("hält nicht");
    case Urteil::Meldung:
        return QStringLiteral("Meldung");
    case Urteil::Leer:
        return QStringLiteral("leer");
    case Urteil::KeineListe:
        return QStringLiteral("keine Liste");
    }
    // Reached just for a value outside the enumeration. As the switch has no default, a compiler
    // that warns about switches can name a verdict added later and forgotten here.
    return QString();
}

// The values of "urteil" in the JSON document. Scripts compare them, so they stay apart from the
// wording of the table: Bestanden is "bestanden" here and "ok" there.
QString urteilSchluessel(Urteil u)
{
    switch (u) {
    case Urteil::Bestanden:
        return QStringLiteral("bestanden");
    case Urteil::Falsch:
        return QStringLiteral("falsch");
    case Urteil::NichtAngehalten:
        return QStringLiteral("nicht angehalten");
    case Urteil::Meldung:
        return QStringLiteral("meldung");
    case Urteil::Leer:
        return QStringLiteral("leer");
    case Urteil::KeineListe:
        return QStringLiteral("keine Liste");
    }
    return QString();
}

// Outputs in a line under the table: a program that loops through WRIT shows thousands, and the
// line shows the first few and how many there were.
QString kurzeListe(const QStringList& werte, std::int64_t gesamt)
{
    constexpr qsizetype Hoechstens = 8;
    if (werte.isEmpty())
        return QStringLiteral("nichts");
    // The total decides, not the number kept: 8 outputs are all shown, 9 give the first eight and
    // "… (9 Werte)".
    if (gesamt <= Hoechstens)
        return werte.join(QStringLiteral(", "));
    return werte.mid(0, Hoechstens).join(QStringLiteral(", "))
        + QStringLiteral(", … (%1 Werte)").arg(gesamt);
}

// What went wrong in a failed case, for the lines under the table.
QString einzelheit(const Fall& fall, const Ergebnis& e)
{
    // An empty result means that there is no line to show; Pruefbericht() leaves such a case out
    // of its list of failures.
    switch (Beurteile(fall, e)) {
    case Urteil::Bestanden:
    case Urteil::Leer:
    case Urteil::KeineListe:
        return QString();
    case Urteil::Falsch:
        return QStringLiteral("gab %1 aus, erwartet %2")
            .arg(kurzeListe(e.ausgaben, e.ausgabenGesamt),
                kurzeListe(fall.erwartet, fall.erwartet.size()));
    case Urteil::NichtAngehalten:
        return QStringLiteral("hielt nach %1 nicht an (bis dahin ausgegeben: %2)")
            .arg(schritteText(e.schritte), kurzeListe(e.ausgaben, e.ausgabenGesamt));
    case Urteil::Meldung: {
        // constFirst() needs a list that is not empty, so this branch relies on Urteil::Meldung
        // standing for a run with at least one kept report.
        QString text = QStringLiteral("Meldung in ") + meldungsText(e.meldungen.constFirst());
        // The first report is already in the text, so 5 reports in all give "(und 4 weitere)".
        if (e.meldungenGesamt > 1)
            text += QStringLiteral(" (und %1 weitere)").arg(e.meldungenGesamt - 1);
        return text;
    }
    }
    return QString();
}

// How many cases passed in all, and how many listings passed every case.
struct Bilanz {
    qsizetype bestanden = 0;
    qsizetype dateienBestanden = 0;
};

Bilanz bilanz(const QList<Fall>& faelle, const QList<Pruefung>& pruefungen)
{
    Bilanz b;
    for (const Pruefung& p : pruefungen) {
        // Such a file has no results per case to index. It adds nothing to either count and so
        // weighs as failed in every case.
        if (p.lesefehler || p.dateiUrteil)
            continue;
        qsizetype hier = 0;
        for (qsizetype i = 0; i < faelle.size(); ++i)
            hier += Beurteile(faelle[i], p.ergebnisse[i]) == Urteil::Bestanden;
        b.bestanden += hier;
        // With 3 cases, a file that passes 3 and one that passes 2 give bestanden 5 and
        // dateienBestanden 1. With no cases at all, 0 == 0 counts each file that gets here as
        // passed.
        b.dateienBestanden += hier == faelle.size();
    }
    return b;
}

} // namespace

bool Gelungen(const Dateilauf& lauf)
{
    // All four conditions must hold: a run that reached STOP but left a single report does not
    // count as good.
    return !lauf.lesefehler && !lauf.ergebnis.startfehler && lauf.ergebnis.angehalten
        && lauf.ergebnis.meldungen.isEmpty();
}

QString Zusammenfassung(const Dateilauf& lauf, bool mitListe)
{
    QString t = lauf.name + u'\n';
    // Without a file there was no run, so `ergebnis` holds nothing worth showing and the summary
    // ends after this line.
    if (lauf.lesefehler)
        return t + QStringLiteral("  nicht gelesen: ") + *lauf.lesefehler + u'\n';
    const Ergebnis& e = lauf.ergebnis;
    t += QStringLiteral("  Ausgaben: ") + liste(e.ausgaben, e.ausgabenGesamt) + u'\n';
    t += QStringLiteral("  Ende: ")
        + (e.angehalten ? QStringLiteral("angehalten bei STOP nach ") + schritteText(e.schritte)
                        : QStringLiteral("nicht angehalten nach ") + schritteText(e.schritte))
        + u'\n';
    if (e.meldungen.isEmpty()) {
        t += QStringLiteral("  Meldungen: keine\n");
    } else {
        t += QStringLiteral("  Meldungen:\n");
        for (const Meldung& m : e.meldungen)
            t += QStringLiteral("    ") + meldungsText(m) + u'\n';
        if (e.meldungenGesamt > e.meldungen.size())
            t += QStringLiteral("    … und %1 weitere\n")
                     .arg(e.meldungenGesamt - e.meldungen.size());
    }
    t += QStringLiteral("  Register:\n");
    const auto& namen = Registernamen();
    // Names and values are matched by index alone, so Registernamen() and `register_` must keep
    // the same order. leftJustified() pads a name to 17 characters, so a name of 9 gets 8 blanks;
    // a longer one is not cut and pushes its value to the right.
    for (std::size_t i = 0; i < Registerzahl; ++i)
        t += QStringLiteral("    ") + namen[i].leftJustified(17) + e.register_[i] + u'\n';
    if (mitListe) {
        t += QStringLiteral("  Speicherliste:\n");
        for (const QString& z : e.liste)
            t += QStringLiteral("    ") + z + u'\n';
    }
    return t;
}

QJsonObject AlsJson(const Dateilauf& lauf, bool mitListe)
{
    QJsonObject o { { QStringLiteral("datei"), lauf.name } };
    // A script can tell an unread file by the key "fehler"; beside it stands just "datei".
    if (lauf.lesefehler) {
        o.insert(QStringLiteral("fehler"), *lauf.lesefehler);
        return o;
    }
    const Ergebnis& e = lauf.ergebnis;
    const QJsonObject ergebnis = jsonErgebnis(e);
    // The result's keys are copied to the top level beside "datei". insert() overwrites an equal
    // key, so jsonErgebnis() must not use "datei", "register" or "liste".
    for (auto it = ergebnis.begin(); it != ergebnis.end(); ++it)
        o.insert(it.key(), it.value());
    QJsonObject register_;
    // QJsonObject sorts its keys, so the registers do not appear in the order of this loop;
    // readers have to go by key.
    for (std::size_t i = 0; i < Registerzahl; ++i)
        register_.insert(Registerschluessel()[i], e.register_[i]);
    o.insert(QStringLiteral("register"), register_);
    if (mitListe)
        o.insert(QStringLiteral("liste"), QJsonArray::fromStringList(e.liste));
    return o;
}

QString CsvKopf()
{
    QStringList kopf { QStringLiteral("Datei"), QStringLiteral("Schritt"),
        QStringLiteral("Phase") };
    // The names go in without csvFeld(), so a register name must hold no comma, quote or line
    // break.
    for (const QString& name : Registernamen())
        kopf << name;
    kopf << QStringLiteral("Meldung");
    return kopf.join(u',') + QStringLiteral("\r\n");
}

QString CsvZeile(const QString& datei, const Spurzeile& zeile)
{
    // The fields must match CsvKopf() in number and order: file, step, phase, the registers,
    // report.
    QStringList felder { csvFeld(datei), QString::number(zeile.schritt), csvFeld(zeile.phase) };
    for (const QString& r : zeile.register_)
        felder << csvFeld(r);
    felder << csvFeld(zeile.meldung);
    return felder.join(u',') + QStringLiteral("\r\n");
}

QString MarkdownKopf(const QString& datei)
{
    QStringList kopf { QStringLiteral("Schritt"), QStringLiteral("Phase") };
    for (const QString& name : Registernamen())
        kopf << name;
    kopf << QStringLiteral("Meldung");
    QStringList trenner;
    // Markdown recognises a table when the row of dashes has as many cells as the header, so the
    // count is taken from `kopf`.
    for (qsizetype i = 0; i < kopf.size(); ++i)
        trenner << QStringLiteral("---");
    // The colon aligns the column of step numbers to the right.
    trenner[0] = QStringLiteral("--:");
    // The rows of MarkdownZeile() have to follow directly, since a blank line would end the table.
    return QStringLiteral("## ") + mdText(datei) + QStringLiteral("\n\n") + tabellenZeile(kopf)
        + tabellenZeile(trenner);
}

QString MarkdownZeile(const Spurzeile& zeile)
{
    QStringList zellen { QString::number(zeile.schritt), mdText(zeile.phase) };
    for (const QString& r : zeile.register_)
        zellen << mdCode(r);
    zellen << mdText(zeile.meldung);
    return tabellenZeile(zellen);
}

bool AllesBestanden(const QList<Fall>& faelle, const QList<Pruefung>& pruefungen)
{
    // One file that was not read or not run makes this false, as bilanz() does not count it. An
    // empty list of files gives true.
    return bilanz(faelle, pruefungen).dateienBestanden == pruefungen.size();
}

QString Pruefbericht(const QList<Fall>& faelle, const QList<Pruefung>& pruefungen)
{
    // The table: one row per listing, one column per case, each as wide as its widest cell.
    QList<QStringList> zeilen;
    QStringList kopf { QStringLiteral("Datei") };
    for (qsizetype i = 0; i < faelle.size(); ++i)
        kopf << QStringLiteral("Fall %1").arg(i + 1);
    zeilen << kopf;
    for (const Pruefung& p : pruefungen) {
        QStringList zeile { p.datei };
        if (p.lesefehler) {
            // This row has two cells whatever the number of cases; the loops below must therefore
            // go by the size of the row, not of the header.
            zeile << QStringLiteral("nicht gelesen: ") + *p.lesefehler;
        } else if (p.dateiUrteil) {
            for (qsizetype i = 0; i < faelle.size(); ++i)
                zeile << urteilWort(*p.dateiUrteil);
        } else {
            for (qsizetype i = 0; i < faelle.size(); ++i)
                zeile << urteilWort(Beurteile(faelle[i], p.ergebnisse[i]));
        }
        zeilen << zeile;
    }
    QList<qsizetype> breiten(kopf.size(), 0);
    for (const QStringList& zeile : std::as_const(zeilen)) {
        // A row of an unreadable file holds one long cell; it sets no column's width.
        if (zeile.size() != kopf.size())
            continue;
        for (qsizetype i = 0; i < zeile.size(); ++i)
            breiten[i] = std::max(breiten[i], zeile[i].size());
    }
    QString t;
    for (const QStringList& zeile : std::as_const(zeilen)) {
        QString z;
        for (qsizetype i = 0; i < zeile.size(); ++i) {
            if (i > 0)
                z += QStringLiteral("  ");
            // The last cell of a row is not padded, which avoids blanks at the line's end. With a
            // widest file name of 9 characters, "a.txt" gets 4 blanks and then the 2 between
            // columns.
            z += i < breiten.size() && i + 1 < zeile.size() ? zeile[i].leftJustified(breiten[i])
                                                            : zeile[i];
        }
        t += z + u'\n';
    }

    // The cases, and what went wrong where.
    t += u'\n';
    // The text of the case goes in last, so that a "%1" within an input is not taken for a place.
    for (qsizetype i = 0; i < faelle.size(); ++i)
        t += QStringLiteral("Fall %1 (Zeile %2): %3\n")
                 .arg(i + 1)
                 .arg(faelle[i].zeile)
                 .arg(AlsZeile(faelle[i]));
    QStringList einzelheiten;
    for (const Pruefung& p : pruefungen) {
        // These files already show their reason in the table and have no single results to
        // explain.
        if (p.lesefehler || p.dateiUrteil)
            continue;
        for (qsizetype i = 0; i < faelle.size(); ++i) {
            const QString e = einzelheit(faelle[i], p.ergebnisse[i]);
            if (!e.isEmpty())
                einzelheiten << QStringLiteral("%1, Fall %2: %3").arg(p.datei).arg(i + 1).arg(e);
        }
    }
    if (!einzelheiten.isEmpty()) {
        t += QStringLiteral("\nNicht bestanden:\n");
        for (const QString& e : std::as_const(einzelheiten))
            t += QStringLiteral("  ") + e + u'\n';
    }

    QStringList hinweise;
    for (const Pruefung& p : pruefungen) {
        // Hints are gathered from all files, also from those that the loop above passes over.
        for (const QString& h : p.hinweise)
            hinweise << QStringLiteral("  %1: %2\n").arg(p.datei, h);
    }
    if (!hinweise.isEmpty())
        t += QStringLiteral("\nHinweise:\n") + hinweise.join(QString());

    const Bilanz b = bilanz(faelle, pruefungen);
    t += QStringLiteral(
        "\nGesamt: %1 von %2 Fällen bestanden; %3 von %4 Dateien bestehen jeden Fall.\n")
             .arg(b.bestanden)
             .arg(faelle.size() * pruefungen.size())
             .arg(b.dateienBestanden)
             .arg(pruefungen.size());
    return t;
}

QJsonObject PruefungAlsJson(const QList<Fall>& faelle, const QList<Pruefung>& pruefungen)
{
    QJsonArray faelleJson;
    for (qsizetype i = 0; i < faelle.size(); ++i) {
        faelleJson.append(QJsonObject { { QStringLiteral("nummer"), qint64(i + 1) },
            { QStringLiteral("zeile"), faelle[i].zeile },
            { QStringLiteral("eingaben"), QJsonArray::fromStringList(faelle[i].eingaben) },
            { QStringLiteral("erwartet"), QJsonArray::fromStringList(faelle[i].erwartet) } });
    }
    QJsonArray dateien;
    for (const Pruefung& p : pruefungen) {
        QJsonObject d { { QStringLiteral("datei"), p.datei } };
        if (p.lesefehler) {
            d.insert(QStringLiteral("fehler"), *p.lesefehler);
            dateien.append(d);
            continue;
        }
        d.insert(QStringLiteral("hinweise"), QJsonArray::fromStringList(p.hinweise));
        QJsonArray ergebnisse;
        // The two loops exclude each other through their conditions. With a verdict for the whole
        // file an entry holds just number and verdict; otherwise it also holds the full result.
        for (qsizetype i = 0; p.dateiUrteil && i < faelle.size(); ++i)
            ergebnisse.append(QJsonObject { { QStringLiteral("nummer"), qint64(i + 1) },
                { QStringLiteral("urteil"), urteilSchluessel(*p.dateiUrteil) } });
        for (qsizetype i = 0; !p.dateiUrteil && i < faelle.size(); ++i) {
            const Urteil u = Beurteile(faelle[i], p.ergebnisse[i]);
            QJsonObject e = jsonErgebnis(p.ergebnisse[i]);
            e.insert(QStringLiteral("nummer"), qint64(i + 1));
            e.insert(QStringLiteral("urteil"), urteilSchluessel(u));
            ergebnisse.append(e);
        }
        d.insert(QStringLiteral("faelle"), ergebnisse);
        dateien.append(d);
    }
    const Bilanz b = bilanz(faelle, pruefungen);
    return QJsonObject {
        { QStringLiteral("faelle"), faelleJson },
        { QStringLiteral("dateien"), dateien },
        { QStringLiteral("gesamt"),
            QJsonObject { { QStringLiteral("faelle"), qint64(faelle.size() * pruefungen.size()) },
                { QStringLiteral("bestanden"), qint64(b.bestanden) },
                { QStringLiteral("dateien"), qint64(pruefungen.size()) },
                { QStringLiteral("dateienBestanden"), qint64(b.dateienBestanden) } } },
    };
}

} // namespace uxa::lauf
