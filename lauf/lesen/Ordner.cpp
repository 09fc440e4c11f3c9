// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/lesen/Ordner.h"

#include "lauf/lesen/Archiv.h"
#include "lauf/lesen/Datei.h"
#include "lauf/lesen/Klasse.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace uxa::lauf {

namespace {

// Deeper than any download of a class; a limit all the same, as a folder can be anything.
constexpr int TiefsteEbene = 32;

bool istTxt(const QString& name)
{
    return name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive);
}

bool istZip(const QString& name)
{
    return name.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive);
}

bool istHtml(const QString& name)
{
    return name.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive);
}

// The platform's online text: an HTML file in a folder of the plugin "onlinetext", or named so in
// the download without folders ("…_assignsubmission_onlinetext_onlinetext.html").
bool istOnlinetext(const QStringList& teile)
{
    if (teile.isEmpty() || !istHtml(teile.constLast()))
        return false;
    return std::any_of(teile.begin(), teile.end(), [](const QString& t) {
        const std::optional<Plattformname> p = LesePlattformname(t);
        return p && p->plugin == u"onlinetext";
    });
}

// A file's name as the assignment would name it: without the platform's prefix and ".txt".
QString aufgabenname(const QString& datei)
{
    QString n = datei;
    if (const std::optional<Plattformname> p = LesePlattformname(n); p && !p->rest.isEmpty())
        n = p->rest;
    return istTxt(n) ? n.chopped(4) : n;
}

// The first bytes of a file, by which it shows what it is.
QByteArray anfang(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.read(8) : QByteArray();
}

struct Suche {
    const QHash<QString, QString>& ausser;
    bool imOrdner; // below a folder named on the command line, or a file named on its own
    Abgaben ergebnis;
};

void uebergehe(Suche& suche, const QString& name, const QString& grund, const QStringList& teile,
    bool unerreicht = false)
{
    suche.ergebnis.uebersprungen.append(
        Uebersprungen { name, grund, SchuelerAus(teile, suche.imOrdner), unerreicht });
}

// Opens an archive on the disk: its ".txt" entries are hand-ins, the rest is named. `teile` are
// its path components below the folder named; none for an archive named on its own, below which
// its first folder names the student, as below a folder.
void oeffne(const QString& pfad, const QString& name, const QStringList& teile, Suche& suche)
{
    suche.ergebnis.archive << name;
    const Archivinhalt inhalt = LeseArchiv(pfad, name);
    for (const Archiveintrag& e : inhalt.eintraege) {
        const QStringList alle = teile + e.teile;
        if (!e.uebersprungen.isEmpty()) {
            uebergehe(suche, e.name, e.uebersprungen, alle, e.unerreicht);
            continue;
        }
        const bool online = istOnlinetext(alle);
        if (!online && !istTxt(alle.constLast())) {
            // An HTML file that is no online text: read only to say what it is.
            uebergehe(
                suche, e.name, Dateiart(alle.constLast(), e.inhalt.value_or(QByteArray())), alle);
            continue;
        }
        Abgabedatei d;
        d.name = e.name;
        d.pfad = pfad;
        d.inhalt = e.inhalt;
        d.fehler = e.fehler;
        d.schueler = SchuelerAus(alle, suche.imOrdner);
        d.geaendert = e.geaendert;
        d.aufgabenname = aufgabenname(alle.constLast());
        d.onlinetext = online;
        suche.ergebnis.dateien << d;
    }
    if (inhalt.fehler)
        uebergehe(suche, name, QStringLiteral("ZIP-Archiv, ") + *inhalt.fehler,
            teile.isEmpty() ? QStringList { QFileInfo(name).fileName() } : teile, true);
}

// Walks one folder. Links to folders are not followed (no link can lead round in a circle), and an
// entry that vanished while the folder was read is passed over: it is nobody's hand-in any more.
// `teile` are the folder's path components below the folder named.
void durchsuche(
    const QString& pfad, const QString& angezeigt, const QStringList& teile, Suche& suche)
{
    const QDir ordner(pfad);
    if (!ordner.isReadable() || teile.size() > TiefsteEbene) {
        uebergehe(suche, angezeigt, QStringLiteral("Ordner nicht lesbar"), teile);
        return;
    }
    const QFileInfoList eintraege = ordner.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : eintraege) {
        const QString name = angezeigt + u'/' + e.fileName();
        const QStringList hier = teile + QStringList { e.fileName() };
        if (!e.exists()) {
            if (e.isSymLink())
                uebergehe(suche, name, QStringLiteral("Verknüpfung ins Leere"), hier);
            continue;
        }
        if (e.isDir()) {
            if (e.isSymLink())
                uebergehe(suche, name, QStringLiteral("Verknüpfung auf einen Ordner"), hier);
            else
                durchsuche(e.filePath(), name, hier, suche);
        } else if (const QString grund = suche.ausser.value(e.canonicalFilePath());
                   e.isFile() && !grund.isEmpty()) {
            // The teacher's own file is nobody's hand-in.
            suche.ergebnis.uebersprungen.append(Uebersprungen { name, grund, Schueler {} });
        } else if (e.isFile() && (istTxt(e.fileName()) || istOnlinetext(hier))) {
            Abgabedatei d;
            d.name = name;
            d.pfad = e.filePath();
            d.schueler = SchuelerAus(hier, true);
            d.geaendert = e.lastModified();
            d.aufgabenname = aufgabenname(e.fileName());
            d.onlinetext = !istTxt(e.fileName());
            suche.ergebnis.dateien << d;
        } else if (e.isFile() && istZip(e.fileName())) {
            oeffne(e.filePath(), name, hier, suche);
        } else {
            uebergehe(suche, name,
                e.isFile() ? Dateiart(e.fileName(), anfang(e.filePath()))
                           : QStringLiteral("keine gewöhnliche Datei"),
                hier);
        }
    }
}

} // namespace

Abgaben SammleAbgaben(
    const QStringList& namen, const QDir& start, const QHash<QString, QString>& ausser)
{
    Abgaben abgaben;
    QCollator wie(QLocale(QLocale::German, QLocale::Germany));
    wie.setNumericMode(true);
    wie.setCaseSensitivity(Qt::CaseInsensitive);
    auto vorher = [&wie](const QString& a, const QString& b) {
        const int c = wie.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    };
    for (const QString& name : namen) {
        const QFileInfo info(start, name);
        if (name != u"-" && info.isFile() && istZip(name)) {
            Suche suche { ausser, true, {} };
            oeffne(info.filePath(), name, {}, suche);
            abgaben.dateien << suche.ergebnis.dateien;
            abgaben.uebersprungen << suche.ergebnis.uebersprungen;
            abgaben.archive << suche.ergebnis.archive;
            continue;
        }
        if (name == u"-" || !info.isDir()) {
            Abgabedatei d;
            d.name = name;
            d.pfad = name;
            d.schueler = SchuelerAus(QDir::fromNativeSeparators(name).split(u'/'), false);
            d.einzeln = d.schueler.nummer.isEmpty();
            d.onlinetext = istOnlinetext(QDir::fromNativeSeparators(name).split(u'/'));
            d.geaendert = info.lastModified();
            d.aufgabenname = aufgabenname(info.fileName());
            abgaben.dateien << d;
            continue;
        }
        QString angezeigt = name;
        while (angezeigt.size() > 1 && angezeigt.endsWith(u'/'))
            angezeigt.chop(1);
        Suche suche { ausser, true, {} };
        durchsuche(info.filePath(), angezeigt, {}, suche);
        Abgaben& gefunden = suche.ergebnis;
        std::stable_sort(gefunden.dateien.begin(), gefunden.dateien.end(),
            [&vorher](
                const Abgabedatei& a, const Abgabedatei& b) { return vorher(a.name, b.name); });
        std::stable_sort(gefunden.uebersprungen.begin(), gefunden.uebersprungen.end(),
            [&vorher](
                const Uebersprungen& a, const Uebersprungen& b) { return vorher(a.name, b.name); });
        if (gefunden.dateien.isEmpty())
            abgaben.ohneAbgabe << name;
        abgaben.dateien << gefunden.dateien;
        for (const Uebersprungen& u : std::as_const(gefunden.uebersprungen)) {
            const bool schon = std::any_of(abgaben.uebersprungen.begin(),
                abgaben.uebersprungen.end(),
                [&u](const Uebersprungen& v) { return v.name == u.name && v.grund == u.grund; });
            if (!schon)
                abgaben.uebersprungen << u;
        }
        abgaben.archive << gefunden.archive;
    }
    // A student's files stand together, in the place of the student's first.
    QHash<QString, qsizetype> erste;
    for (qsizetype i = abgaben.dateien.size() - 1; i >= 0; --i)
        erste[Schuelerschluessel(abgaben.dateien[i])] = i;
    std::stable_sort(abgaben.dateien.begin(), abgaben.dateien.end(),
        [&erste](const Abgabedatei& a, const Abgabedatei& b) {
            return erste.value(Schuelerschluessel(a)) < erste.value(Schuelerschluessel(b));
        });
    return abgaben;
}

} // namespace uxa::lauf
