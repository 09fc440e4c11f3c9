// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Spurtabelle.h"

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
    static const QString besonders = QStringLiteral("\\`*_[]<>|~#");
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

} // namespace

QString CsvKopf()
{
    QStringList kopf { QStringLiteral("Datei"), QStringLiteral("Schritt"),
        QStringLiteral("Phase") };
    for (const QString& name : Registernamen())
        kopf << name;
    kopf << QStringLiteral("Meldung");
    return kopf.join(u',') + QStringLiteral("\r\n");
}

QString CsvZeile(const QString& datei, const Spurzeile& zeile)
{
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
    for (qsizetype i = 0; i < kopf.size(); ++i)
        trenner << QStringLiteral("---");
    trenner[0] = QStringLiteral("--:");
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

} // namespace uxa::lauf
