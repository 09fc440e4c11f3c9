// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Ordner.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>

namespace uxa::lauf {

namespace {

// Deeper than any download of a class; a limit all the same, as a folder can be anything.
constexpr int TiefsteEbene = 32;

// Gathers the finds of one folder walk. `ausser` is only a reference, so the caller's table must
// outlive the walk; both lists are filled in reading order and sorted afterwards by SammleAbgaben.
struct Suche {
    const QHash<QString, QString>& ausser;
    QStringList abgaben;
    QStringList uebersprungen;
};

// Walks one folder. Links to folders are not followed (no link can lead round in a circle), and an
// entry that vanished while the folder was read is passed over: it is nobody's hand-in any more.
void durchsuche(const QString& pfad, const QString& angezeigt, int ebene, Suche& suche)
{
    const QDir ordner(pfad);
    // The folder named by the caller is level 0, so one at level 33 is no longer entered. It is
    // listed as skipped instead of being dropped silently.
    if (!ordner.isReadable() || ebene > TiefsteEbene) {
        suche.uebersprungen << QStringLiteral("%1 (Ordner nicht lesbar)").arg(angezeigt);
        return;
    }
    // Hidden and System bring in dot files, dangling links and special files, so that these are
    // reported as skipped too.
    const QFileInfoList eintraege = ordner.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : eintraege) {
        const QString name = angezeigt + u'/' + e.fileName();
        if (!e.exists()) {
            if (e.isSymLink())
                suche.uebersprungen << QStringLiteral("%1 (Verknüpfung ins Leere)").arg(name);
            continue;
        }
        if (e.isDir()) {
            if (e.isSymLink())
                suche.uebersprungen
                    << QStringLiteral("%1 (Verknüpfung auf einen Ordner)").arg(name);
            else
                durchsuche(e.filePath(), name, ebene + 1, suche);
        } else if (const QString grund = suche.ausser.value(e.canonicalFilePath());
                   e.isFile() && !grund.isEmpty()) {
            // The lookup uses the canonical path, so a link to an excluded file is caught too; a
            // path without an entry gives an empty reason and is judged by its name.
            suche.uebersprungen << QStringLiteral("%1 (%2)").arg(name, grund);
        } else if (e.isFile()
            && e.fileName().endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
            suche.abgaben << name;
        } else {
            suche.uebersprungen << name;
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
        // The collator treats "a.txt" and "A.txt" as equal; the plain comparison then puts "A.txt"
        // first, so the order does not depend on how the folder was read.
        return c != 0 ? c < 0 : a < b;
    };
    for (const QString& name : namen) {
        const QFileInfo info(start, name);
        // Names that do not exist pass through here as well, and the error shows when they are
        // read.
        if (name == u"-" || !info.isDir()) {
            abgaben.dateien << name;
            continue;
        }
        QString angezeigt = name;
        // "klasse/" becomes "klasse", so its files read "klasse/x.txt" without a doubled slash.
        // The root "/" is kept.
        while (angezeigt.size() > 1 && angezeigt.endsWith(u'/'))
            angezeigt.chop(1);
        Suche suche { ausser, {}, {} };
        durchsuche(info.filePath(), angezeigt, 0, suche);
        // Sorting is done per folder: the order of the names on the command line stays.
        std::sort(suche.abgaben.begin(), suche.abgaben.end(), vorher);
        std::sort(suche.uebersprungen.begin(), suche.uebersprungen.end(), vorher);
        if (suche.abgaben.isEmpty())
            abgaben.ohneAbgabe << name;
        abgaben.dateien << suche.abgaben;
        for (const QString& u : std::as_const(suche.uebersprungen)) {
            if (!abgaben.uebersprungen.contains(u))
                abgaben.uebersprungen << u;
        }
    }
    return abgaben;
}

} // namespace uxa::lauf
