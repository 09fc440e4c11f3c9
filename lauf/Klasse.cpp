// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Klasse.h"

#include <QHash>
#include <QRegularExpression>

namespace uxa::lauf {

// Works out which student each file belongs to and which file counts when a student has several. A
// path component in the platform's form yields name and number; without one, the name comes from
// the folder or file. From that a key is formed, and files with equal keys are grouped as one
// student's. The choice within a group is written back into the list's entries, together with a
// sentence giving the reason.
std::optional<Plattformname> LesePlattformname(const QString& teil)
{
    // Moodle's download (mod/assign, download_submissions) names a student's folder or files
    // clean_filename(fullname with "_" made " ") . "_" . participant number . "_", then the
    // plugin that took the file ("assignsubmission_file_", "assignsubmission_onlinetext_"). The
    // number is the one the grading worksheet shows after "Teilnehmer/in" or "Participant ".
    static const QRegularExpression form(
        QStringLiteral("^(.+)_([0-9]+)_assignsubmission_[A-Za-z0-9]+_(.*)$"));
    // "Muster_42_assignsubmission_file_a.txt" gives "Muster", "42" and "a.txt"; for a folder name
    // ending in "file_" the last part is empty.
    const QRegularExpressionMatch m = form.match(teil);
    if (!m.hasMatch())
        return std::nullopt;
    return Plattformname { m.captured(1).trimmed(), m.captured(2), m.captured(3) };
}

namespace {

// "anna.txt" and "anna.zip" are Anna's.
QString ohneEndung(const QString& name)
{
    // Both endings are four characters long, which the chopped(4) below relies on; an ending of
    // another length needs its own count.
    const bool endung = name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive);
    return endung ? name.chopped(4) : name;
}

} // namespace

Schueler SchuelerAus(const QStringList& teile, bool imOrdner)
{
    // All components are tried before any fallback, so a platform name deeper in the path wins
    // over a plain folder above it.
    for (const QString& teil : teile) {
        if (const std::optional<Plattformname> p = LesePlattformname(teil))
            return Schueler { p->name, p->nummer };
    }
    if (teile.isEmpty() || (teile.size() == 1 && teile[0] == u"-"))
        return Schueler {};
    const QString& erster = imOrdner ? teile.constFirst() : teile.constLast();
    return Schueler { ohneEndung(erster), QString() };
}

// The leading character keeps the three kinds of key apart: number 12 gives "#12", a student named
// 12 gives "=12", and neither can merge with the other.
QString Schuelerschluessel(const Abgabedatei& d)
{
    if (!d.schueler.nummer.isEmpty())
        return QStringLiteral("#") + d.schueler.nummer;
    if (!d.schueler.name.isEmpty() && !d.einzeln)
        return QStringLiteral("=") + d.schueler.name;
    return QStringLiteral("/") + d.name; // the file is a student of its own
}

void WaehleZaehlende(QList<Abgabedatei>& dateien, Zaehlregel regel, const QString& aufgabe)
{
    // The indices of each group are in ascending list order, which the tie rule below depends on.
    QHash<QString, QList<qsizetype>> je;
    QStringList reihenfolge;
    for (qsizetype i = 0; i < dateien.size(); ++i) {
        const QString s = Schuelerschluessel(dateien[i]);
        if (!je.contains(s))
            reihenfolge << s;
        je[s] << i;
    }
    for (const QString& s : std::as_const(reihenfolge)) {
        const QList<qsizetype>& nummern = je[s];
        for (const qsizetype i : nummern) {
            // Overwrites the marks of an earlier call; a student's only file counts and needs no
            // reason.
            dateien[i].zaehlt = nummern.size() == 1;
            dateien[i].wahl.clear();
        }
        if (nummern.size() == 1)
            continue;
        qsizetype neueste = nummern.constFirst();
        for (const qsizetype i : nummern) {
            // With >= the later entry wins a tie: times 10, 12, 12 choose the third file.
            if (dateien[i].geaendert >= dateien[neueste].geaendert)
                neueste = i;
        }
        qsizetype gewaehlt = neueste;
        QString warum = QStringLiteral("die neueste von %1 Dateien").arg(nummern.size());
        if (regel == Zaehlregel::Name) {
            for (const qsizetype i : nummern) {
                // The first match in list order is taken, even if a later file with the same name
                // is newer.
                if (dateien[i].aufgabenname.compare(aufgabe, Qt::CaseInsensitive) == 0) {
                    gewaehlt = i;
                    warum = QStringLiteral("benannt wie die Aufgabe („%1“), von %2 Dateien")
                                .arg(aufgabe)
                                .arg(nummern.size());
                    break;
                }
            }
            // The named file may itself be the newest, so equal indices don't prove that no name
            // matched; the start of the reason tells the cases apart. Rewording "benannt" above
            // means changing it here.
            if (gewaehlt == neueste && !warum.startsWith(QStringLiteral("benannt")))
                warum += QStringLiteral("; keine heißt wie die Aufgabe („%1“)").arg(aufgabe);
        }
        const QString wer = dateien[gewaehlt].schueler.name.isEmpty()
            ? QStringLiteral("diesen Schüler")
            : dateien[gewaehlt].schueler.name;
        for (const qsizetype i : nummern) {
            // Exactly one file of the group is marked as counting, and the others name it in their
            // reason.
            dateien[i].zaehlt = i == gewaehlt;
            dateien[i].wahl = i == gewaehlt ? QStringLiteral("zählt für %1: %2").arg(wer, warum)
                                            : QStringLiteral("zählt nicht: für %1 zählt %2 (%3)")
                                                  .arg(wer, dateien[gewaehlt].name, warum);
        }
    }
}

} // namespace uxa::lauf
