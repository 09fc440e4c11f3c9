// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/ausgaben/Notenliste.h"

#include "lauf/ausgaben/Noten.h"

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
    const bool mitNote = pruefung.notenschluessel.has_value();
    QStringList kopf { QStringLiteral("Name"), QStringLiteral("Teilnehmernummer"),
        QStringLiteral("Datei"), QStringLiteral("zählt") };
    for (qsizetype i = 0; i < faelle.size(); ++i)
        kopf << QStringLiteral("Fall %1").arg(i + 1);
    kopf << QStringLiteral("bestanden") << QStringLiteral("Fälle") << QStringLiteral("Punkte")
         << QStringLiteral("Höchstpunkte");
    if (mitNote)
        kopf << QStringLiteral("Note");
    kopf << QStringLiteral("Hinweise");
    QString t = zeile(kopf);
    const int hoechste = HoechstePunkte(faelle);

    auto uebersprungen = [&](const Uebersprungen& u) {
        QStringList felder { feld(u.schueler.name, true), feld(u.schueler.nummer, true),
            feld(u.name, true), QStringLiteral("nein") };
        for (qsizetype i = 0; i < faelle.size(); ++i)
            felder << feld(UebersprungenWort(u), true);
        felder << QString() << QString() << QString() << QString::number(hoechste);
        if (mitNote)
            felder << QString();
        felder << QString();
        t += zeile(felder);
    };
    // A skipped file stands with its student's other files, after them; one of nobody known
    // (the key beside the hand-ins), or of a student with no other file, at the end.
    QList<bool> genannt(pruefung.uebersprungen.size(), false);
    for (qsizetype nr = 0; nr < pruefung.abgaben.size(); ++nr) {
        const Abgabe& a = pruefung.abgaben[nr];
        QStringList felder { feld(a.schueler.name, true), feld(a.schueler.nummer, true),
            feld(a.datei, true), a.zaehlt ? QStringLiteral("ja") : QStringLiteral("nein") };
        for (qsizetype i = 0; i < faelle.size(); ++i)
            felder << (i < a.faelle.size() ? feld(UrteilWort(a.faelle[i].urteil), false)
                                           : QString());
        const int punkte = Punkte(a, faelle);
        felder << QString::number(Bestanden(a)) << QString::number(a.faelle.size())
               << QString::number(punkte) << QString::number(hoechste);
        if (mitNote)
            felder << QString::number(Note(*pruefung.notenschluessel, punkte, hoechste));
        QStringList hinweise = a.hinweise;
        if (!a.wahl.isEmpty())
            hinweise.prepend(a.wahl);
        felder << feld(hinweise.join(QStringLiteral(" | ")), true);
        t += zeile(felder);
        const bool letzte = nr + 1 == pruefung.abgaben.size()
            || !(pruefung.abgaben[nr + 1].schueler == a.schueler);
        if (!letzte || a.schueler.name.isEmpty())
            continue;
        for (qsizetype u = 0; u < pruefung.uebersprungen.size(); ++u) {
            if (!genannt[u] && pruefung.uebersprungen[u].schueler == a.schueler) {
                uebersprungen(pruefung.uebersprungen[u]);
                genannt[u] = true;
            }
        }
    }
    for (qsizetype u = 0; u < pruefung.uebersprungen.size(); ++u) {
        if (!genannt[u])
            uebersprungen(pruefung.uebersprungen[u]);
    }
    // A sheet of a check that was stopped must not pass for a whole class's.
    if (const QString abbruch = AbbruchText(pruefung); !abbruch.isEmpty())
        t += zeile({ feld(abbruch, false) });
    return QByteArray("\xEF\xBB\xBF") + t.toUtf8();
}

} // namespace uxa::lauf
