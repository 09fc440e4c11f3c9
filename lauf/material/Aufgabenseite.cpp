// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/material/Aufgabenseite.h"

#include "lauf/material/Seite.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>

namespace uxa::lauf {

// Builds the exercise page by splicing one exercise into the bytes of a finished HTML page. The
// first two functions work out texts, the key reduced to its examples and the title. The last one
// takes such texts ready made in an Aufgabe and calls neither of them. They share no state, and a
// page that cannot be built comes back as an empty `seite` with the reason in `fehler`.
QString Beispielschluessel(const QString& ausgabe, const Schluessel& schluessel)
{
    QString text = QStringLiteral("Ausgabe: %1\n").arg(ausgabe);
    if (!schluessel.verboten.isEmpty())
        text += QStringLiteral("Verboten: %1\n").arg(schluessel.verboten.join(u' '));
    if (!schluessel.verlangt.isEmpty())
        text += QStringLiteral("Verlangt: %1\n").arg(schluessel.verlangt.join(u' '));
    for (const Fall& f : schluessel.faelle) {
        if (f.beispiel)
            text += AlsZeile(f) + u'\n';
    }
    return text;
}

QString Aufgabentitel(
    const QString& aufgabentextUeberschrift, const QString& schluesselText, const QString& name)
{
    if (!aufgabentextUeberschrift.trimmed().isEmpty())
        return aufgabentextUeberschrift.trimmed();
    for (const QString& zeile :
        schluesselText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString z = zeile.trimmed();
        if (z.isEmpty())
            continue;
        // The first line that is neither blank nor a comment ends the search, so a comment further
        // down never becomes the title.
        if (!z.startsWith(u'#'))
            break;
        qsizetype i = 0;
        while (i < z.size() && z[i] == u'#')
            ++i;
        // "## Maximum" stops at i = 2 and gives "Maximum"; a line of "#" alone leaves nothing, and
        // the next line is tried.
        if (const QString t = z.mid(i).trimmed(); !t.isEmpty())
            return t;
    }
    return name;
}

Seitenbau BaueAufgabenseite(const QByteArray& grundseite, const Aufgabe& aufgabe)
{
    const QByteArray stelle(AufgabenStelle);
    // Without its ">", so that an attribute can be added right behind it.
    const QByteArray htmlAnfang("<html lang=\"de\"");
    const qsizetype hier = grundseite.indexOf(stelle);
    const qsizetype html = grundseite.indexOf(htmlAnfang);
    const qsizetype titel = grundseite.indexOf("<title>");
    const qsizetype titelEnde = titel < 0 ? -1 : grundseite.indexOf("</title>", titel);
    // The edits below rely on this order: the html tag, the title, its end, then the single
    // marker.
    if (hier < 0 || grundseite.indexOf(stelle, hier + 1) >= 0 || html < 0 || titelEnde < 0
        || titel < html || hier < titelEnde)
        return { {},
            QStringLiteral("die Seite hat keinen Platz für eine Aufgabe (genau ein „%1“ nach "
                           "<body>); sie ist älter als dieses Programm: mit „bash scripts/web.sh“ "
                           "neu bauen")
                .arg(QString::fromLatin1(AufgabenStelle)) };

    QJsonObject daten { { QStringLiteral("titel"), aufgabe.titel },
        { QStringLiteral("datei"), aufgabe.name + QStringLiteral(".txt") },
        { QStringLiteral("ausgabe"), aufgabe.ausgabe },
        { QStringLiteral("vorlage"),
            aufgabe.vorlage ? QJsonValue(*aufgabe.vorlage) : QJsonValue(QJsonValue::Null) },
        { QStringLiteral("schluessel"), aufgabe.schluessel },
        { QStringLiteral("grenze"), qint64(aufgabe.grenze) },
        { QStringLiteral("beispiele"), aufgabe.beispiele } };
    const QByteArray json = JsonInHtml(daten).toUtf8();

    // The task text goes in byte for byte, so it must be HTML already; title and name are plain
    // text and pass through Html below.
    const QByteArray abschnitt
        = QByteArray("<section id=\"Aufgabentext\" aria-label=\"Aufgabe\">\n")
        + aufgabe.aufgabentext
        + QByteArray("</section>\n<script type=\"application/json\" id=\"Aufgabendaten\">") + json
        + QByteArray("</script>");

    // From the back, so that the places found stay where they are.
    QByteArray seite = grundseite;
    seite.replace(hier, stelle.size(), abschnitt);
    // 7 is the length of "<title>": with titel = 100 and titelEnde = 120, the 13 bytes from 107 on
    // are replaced.
    seite.replace(titel + 7, titelEnde - titel - 7, Html(aufgabe.titel).toUtf8());
    seite.insert(html + htmlAnfang.size(), " data-seite=\"" + Html(aufgabe.name).toUtf8() + '"');
    // Measured in bytes after all insertions; a page of exactly 1572864 bytes still passes.
    if (seite.size() > GroessteAufgabenseite)
        return { {},
            QStringLiteral("die Seite würde %1 Bytes groß, mehr als 1,5 MB (%2 Bytes); "
                           "Aufgabentext oder Vorlage kürzen")
                .arg(seite.size())
                .arg(GroessteAufgabenseite) };
    return { seite, {} };
}

} // namespace uxa::lauf
