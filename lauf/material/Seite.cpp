// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/material/Seite.h"

#include <QJsonDocument>

namespace uxa::lauf {

// Turns texts and data into pieces of an HTML page, each returned as a new string with no state
// kept between calls. Text is rewritten character by character, and carriage returns are dropped,
// so that CR LF leaves a single line break. The page head uses the same escaping for its title.
QString Html(const QString& text)
{
    QString t;
    t.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            t += QStringLiteral("&amp;");
            break;
        case u'<':
            t += QStringLiteral("&lt;");
            break;
        case u'>':
            t += QStringLiteral("&gt;");
            break;
        case u'"':
            t += QStringLiteral("&quot;");
            break;
        case u'\r':
            break;
        default:
            // Control characters other than the line break and the tab are no HTML; a listing
            // that holds one shows the replacement character there.
            if (c.unicode() < 0x20 && c != u'\n' && c != u'\t')
                t += QChar(0xFFFD);
            else
                t += c;
        }
    }
    return t;
}

QString JsonInHtml(const QJsonObject& daten)
{
    QString t = QString::fromUtf8(QJsonDocument(daten).toJson(QJsonDocument::Compact));
    t.replace(u'<', QStringLiteral("\\u003c"));
    t.replace(u'>', QStringLiteral("\\u003e"));
    t.replace(u'&', QStringLiteral("\\u0026"));
    return t;
}

QString Seitenanfang(const QString& titel, const QString& stil)
{
    // The style sheet goes in unescaped, because HTML reads no character references inside a style
    // element.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, "
                          "initial-scale=1\">\n<title>")
        + Html(titel) + QStringLiteral("</title>\n<style>") + stil
        + QStringLiteral("</style>\n</head>\n<body>\n");
}

} // namespace uxa::lauf
