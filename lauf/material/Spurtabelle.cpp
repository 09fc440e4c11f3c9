// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/material/Spurtabelle.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace uxa::lauf {

namespace {

// RFC 4180: a field with a comma, a quote or a line break is quoted, quotes doubled. A field with
// a blank at either end is quoted too, so that no spreadsheet trims the blank of " =0".
QString csvFeld(const QString& text)
{
    const bool quoten = text.contains(u',') || text.contains(u'"') || text.contains(u'\n')
        || text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!quoten)
        return text;
    QString t = text;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

// A table row is one line: a line break inside a cell (no listing line holds one, but a register
// field could) is shown as a blank.
QString einzeilig(const QString& text)
{
    QString t = text;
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
    static const QString besonders = QStringLiteral("\\`*_[]<>|~#&");
    QString t;
    t.reserve(text.size());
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
        lauf = c == u'`' ? lauf + 1 : 0;
        laengster = std::max(laengster, lauf);
    }
    const QString zaun(laengster + 1, u'`');
    QString innen = einzeilig(text);
    const bool nurBlanks = text.count(u' ') == text.size();
    if ((text.startsWith(u' ') && text.endsWith(u' ') && !nurBlanks) || text.startsWith(u'`')
        || text.endsWith(u'`'))
        innen = u' ' + innen + u' ';
    innen.replace(QStringLiteral("|"), QStringLiteral("\\|"));
    return zaun + innen + zaun;
}

QString tabellenZeile(const QStringList& zellen)
{
    return QStringLiteral("| ") + zellen.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
}

// A text for Excel with German settings, which opens a CSV file by a double click without asking:
// a whole number or a plain word stays as it is; anything else it would change (the program
// counter "001" into 1, "3.4" into a date, a student's "=SUMME(…)" or "@…" into a formula) is
// written as Excel's own text formula ="…", which shows the text exactly and evaluates nothing
// inside it. Such a formula holds at most 255 characters; a longer text keeps a leading "'",
// which shows but is never read as a formula.
QString excelText(const QString& text)
{
    static const QRegularExpression zahl(QStringLiteral("^-?(0|[1-9][0-9]{0,14})$"));
    static const QRegularExpression wort(
        QStringLiteral("^[A-Za-zÄÖÜäöüß]([A-Za-zÄÖÜäöüß0-9_ ]*[A-Za-zÄÖÜäöüß0-9_])?$"));
    if (text.isEmpty() || zahl.match(text).hasMatch() || wort.match(text).hasMatch())
        return text;
    if (text.size() <= 250) {
        QString t = text;
        t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return QStringLiteral("=\"") + t + u'"';
    }
    return u'\'' + text;
}

// A field of an Excel CSV: quoted where it holds a semicolon, a quote or a line break.
QString excelFeld(const QString& text)
{
    const QString t = excelText(text);
    if (!t.contains(u';') && !t.contains(u'"') && !t.contains(u'\n') && !t.contains(u'\r'))
        return t;
    QString q = t;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// A field text without code, for a reader of the rendered table: blanks at either end and runs of
// blanks, which a reader would not see, show as "␣"; every ASCII punctuation character is escaped,
// which Markdown allows for each of them and renders as the character itself, so that nothing in a
// student's text ("*", "_", "<b>", "`", "[a](b)", "|") becomes emphasis, code, HTML, a link or
// the end of a cell.
QString mdSichtbar(const QString& text)
{
    const QString t = einzeilig(text);
    QString s;
    s.reserve(t.size() * 2);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool blank = c == u' ';
        const bool amRand = i == 0 || i == t.size() - 1;
        const bool imLauf = (i > 0 && t[i - 1] == u' ') || (i + 1 < t.size() && t[i + 1] == u' ');
        if (blank && (amRand || imLauf))
            s += QChar(0x2423);
        else if (c.unicode() < 0x80 && (c.isPunct() || c.isSymbol()))
            s += u'\\' + QString(c);
        else
            s += c;
    }
    return s;
}

} // namespace

QString Spaltentitel(const Spalte& spalte)
{
    switch (spalte.art) {
    case Spalte::Art::Befehl:
        return QStringLiteral("Befehl");
    case Spalte::Art::Schritt:
        return QStringLiteral("Schritt");
    case Spalte::Art::Phase:
        return QStringLiteral("Phase");
    case Spalte::Art::Register:
        return Registernamen()[std::size_t(spalte.nummer)];
    case Spalte::Art::Zelle:
        return QStringLiteral("Zelle %1").arg(spalte.nummer, 3, 10, QLatin1Char('0'));
    case Spalte::Art::Meldung:
        return QStringLiteral("Meldung");
    }
    return QString();
}

bool IstBeschriftung(const Spalte& spalte)
{
    return spalte.art == Spalte::Art::Befehl || spalte.art == Spalte::Art::Schritt
        || spalte.art == Spalte::Art::Phase;
}

bool IstFeldtext(const Spalte& spalte)
{
    return spalte.art == Spalte::Art::Register || spalte.art == Spalte::Art::Zelle;
}

QList<Spalte> AlleSpalten()
{
    QList<Spalte> s { { Spalte::Art::Schritt, 0 }, { Spalte::Art::Phase, 0 } };
    for (std::size_t i = 0; i < Registerzahl; ++i)
        s << Spalte { Spalte::Art::Register, int(i) };
    s << Spalte { Spalte::Art::Meldung, 0 };
    return s;
}

std::optional<Spalte> SpalteAusName(const QString& name)
{
    const QString n = name.trimmed();
    if (n.compare(Spaltentitel(Spalte { Spalte::Art::Befehl, 0 }), Qt::CaseInsensitive) == 0)
        return Spalte { Spalte::Art::Befehl, 0 };
    for (const Spalte& s : AlleSpalten()) {
        if (Spaltentitel(s).compare(n, Qt::CaseInsensitive) == 0)
            return s;
        if (s.art == Spalte::Art::Register
            && Registerschluessel()[std::size_t(s.nummer)].compare(n, Qt::CaseInsensitive) == 0)
            return s;
    }
    return std::nullopt;
}

QString Spaltennamen()
{
    QStringList namen { Spaltentitel(Spalte { Spalte::Art::Befehl, 0 }) };
    for (const Spalte& s : AlleSpalten())
        namen << Spaltentitel(s);
    return namen.join(QStringLiteral(", "));
}

QStringList Werte(const QList<Spalte>& spalten, const Spurzeile& zeile,
    const QHash<int, QString>& zellen, std::int64_t befehl)
{
    QStringList w;
    for (const Spalte& s : spalten) {
        switch (s.art) {
        case Spalte::Art::Befehl:
            w << QString::number(befehl);
            break;
        case Spalte::Art::Schritt:
            w << QString::number(zeile.schritt);
            break;
        case Spalte::Art::Phase:
            w << zeile.phase;
            break;
        case Spalte::Art::Register:
            w << zeile.register_[std::size_t(s.nummer)];
            break;
        case Spalte::Art::Zelle:
            w << zellen.value(s.nummer);
            break;
        case Spalte::Art::Meldung:
            w << zeile.meldung;
            break;
        }
    }
    return w;
}

QStringList LeereWerte(const QList<Spalte>& spalten, const QStringList& werte)
{
    QStringList w;
    for (qsizetype i = 0; i < spalten.size(); ++i)
        w << (IstBeschriftung(spalten[i]) ? werte[i] : QString());
    return w;
}

QString CsvKopf(const QList<Spalte>& spalten, Csvart art)
{
    QStringList kopf { QStringLiteral("Datei") };
    for (const Spalte& s : spalten)
        kopf << Spaltentitel(s);
    if (art == Csvart::Excel)
        return QChar(0xFEFF) + kopf.join(u';') + QStringLiteral("\r\n");
    return kopf.join(u',') + QStringLiteral("\r\n");
}

QString CsvZeile(
    const QString& datei, const QList<Spalte>& spalten, const QStringList& werte, Csvart art)
{
    QStringList felder;
    const auto feld = art == Csvart::Excel ? excelFeld : csvFeld;
    felder << feld(datei);
    for (qsizetype i = 0; i < spalten.size(); ++i)
        felder << feld(werte[i]);
    return felder.join(art == Csvart::Excel ? u';' : u',') + QStringLiteral("\r\n");
}

QString MarkdownKopf(const QString& titel, const QList<Spalte>& spalten)
{
    QStringList kopf;
    QStringList trenner;
    for (const Spalte& s : spalten) {
        kopf << Spaltentitel(s);
        const bool zahl = s.art == Spalte::Art::Schritt || s.art == Spalte::Art::Befehl;
        trenner << (zahl ? QStringLiteral("--:") : QStringLiteral("---"));
    }
    return QStringLiteral("## ") + mdText(titel) + QStringLiteral("\n\n") + tabellenZeile(kopf)
        + tabellenZeile(trenner);
}

QString MarkdownText(const QString& text)
{
    return mdText(text);
}

QString MarkdownZeile(const QList<Spalte>& spalten, const QStringList& werte, bool ohneCode)
{
    QStringList zellen;
    for (qsizetype i = 0; i < spalten.size(); ++i) {
        if (ohneCode)
            zellen << mdSichtbar(werte[i]);
        else
            zellen << (IstFeldtext(spalten[i]) ? mdCode(werte[i]) : mdText(werte[i]));
    }
    return tabellenZeile(zellen);
}

QString CsvKopf()
{
    return CsvKopf(AlleSpalten(), Csvart::Rfc4180);
}

QString CsvZeile(const QString& datei, const Spurzeile& zeile)
{
    const QList<Spalte> alle = AlleSpalten();
    return CsvZeile(datei, alle, Werte(alle, zeile, {}), Csvart::Rfc4180);
}

QString MarkdownKopf(const QString& datei)
{
    return MarkdownKopf(datei, AlleSpalten());
}

QString MarkdownZeile(const Spurzeile& zeile)
{
    const QList<Spalte> alle = AlleSpalten();
    return MarkdownZeile(alle, Werte(alle, zeile, {}), false);
}

} // namespace uxa::lauf
