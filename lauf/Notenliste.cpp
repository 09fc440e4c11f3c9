// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Notenliste.h"

#include <QStringList>

namespace uxa::lauf {

namespace {

// A field with the separator, a quote, a line break or a blank at either end is quoted, quotes
// doubled. A text from outside (a file name, a hint quoting a line) that begins like a formula
// ("=", "+", "-", "@") gets a leading apostrophe, so that no spreadsheet runs it.
QString feld(const QString& text, bool vonAussen)
{
    QString t = text;
    // "-" alone names standard input and is no formula.
    if (vonAussen && !t.isEmpty()
        && (t[0] == u'=' || t[0] == u'+' || t[0] == u'@' || t[0] == u'\t' || t[0] == u'\r'
            || (t[0] == u'-' && t.size() > 1)))
        t.prepend(u'\'');
    const bool quoten = t.contains(u';') || t.contains(u'"') || t.contains(u'\n')
        || t.contains(u'\r') || t.startsWith(u' ') || t.endsWith(u' ');
    if (!quoten)
        return t;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

QString zeile(const QStringList& felder)
{
    return felder.join(u';') + QStringLiteral("\r\n");
}

} // namespace

QByteArray Notenliste(const Pruefung& pruefung)
{
    const QList<Fall>& faelle = pruefung.faelle;
    QStringList kopf { QStringLiteral("Datei") };
    for (qsizetype i = 0; i < faelle.size(); ++i)
        kopf << QStringLiteral("Fall %1").arg(i + 1);
    kopf << QStringLiteral("bestanden") << QStringLiteral("Fälle") << QStringLiteral("Punkte")
         << QStringLiteral("Höchstpunkte") << QStringLiteral("Hinweise");
    QString t = zeile(kopf);
    const QString hoechste = QString::number(HoechstePunkte(faelle));
    for (const Abgabe& a : pruefung.abgaben) {
        QStringList felder { feld(a.datei, true) };
        for (qsizetype i = 0; i < faelle.size(); ++i)
            felder << (i < a.faelle.size() ? feld(UrteilWort(a.faelle[i].urteil), false)
                                           : QString());
        felder << QString::number(Bestanden(a)) << QString::number(a.faelle.size())
               << QString::number(Punkte(a, faelle)) << hoechste
               << feld(a.hinweise.join(QStringLiteral(" | ")), true);
        t += zeile(felder);
    }
    // A sheet of a check that was stopped must not pass for a whole class's.
    if (const QString abbruch = AbbruchText(pruefung); !abbruch.isEmpty())
        t += zeile({ feld(abbruch, false) });
    return QByteArray("\xEF\xBB\xBF") + t.toUtf8();
}

} // namespace uxa::lauf
