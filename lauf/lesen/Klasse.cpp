// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/lesen/Klasse.h"

#include <QHash>

#include <algorithm>

namespace uxa::lauf {

// Works out from path components which student a file belongs to and, where a student has several
// files, which one counts. LesePlattformname takes a single component apart; SchuelerAus tries it
// on each component in turn and otherwise falls back to a folder's or file's name.
// Schuelerschluessel turns the student into the key by which WaehleZaehlende groups the files, so
// each Abgabedatei must have its student filled in before the choice is made.
std::optional<Plattformname> LesePlattformname(const QString& teil)
{
    // Moodle's own reading (assignfeedback_file_zip_importer::is_valid_filename_for_import):
    // explode('_', name, 5), at least four parts, a number second.
    const QStringList teile = teil.split(u'_');
    if (teile.size() < 4)
        return std::nullopt;
    const QString& nummer = teile[1];
    const bool ziffern = !nummer.isEmpty()
        && std::all_of(nummer.begin(), nummer.end(), [](QChar c) { return c.isDigit(); });
    if (!ziffern || (teile[2] != u"assignsubmission" && teile[2] != u"assignfeedback")
        || teile[3].isEmpty())
        return std::nullopt;
    // The parts from the fifth on are joined again, so underscores in the file's own name survive:
    // "Anna Becker_1184203_assignsubmission_file_a_b.txt" gives the rest "a_b.txt".
    Plattformname p { teile[0].trimmed(), nummer, teile[3],
        teile.size() > 4 ? teile.mid(4).join(u'_') : QString() };
    // Blind marking: the word for a participant, with a group's name before it perhaps.
    static const QStringList Teilnehmer { QStringLiteral("Participant"),
        QStringLiteral("Teilnehmer/in"), QStringLiteral("Teilnehmerin"),
        QStringLiteral("Teilnehmer") };
    for (const QString& wort : Teilnehmer) {
        // Clearing the name also drops a group's name before it: "Gruppe A-Participant" ends up
        // empty, which SchuelerAus takes as blind marking.
        if (p.name == wort || p.name.endsWith(u'-' + wort))
            p.name.clear();
    }
    return p;
}

namespace {

// "anna.txt" and "anna.zip" are Anna's.
QString ohneEndung(const QString& name)
{
    const bool endung = name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive);
    return endung ? name.chopped(4) : name;
}

} // namespace

Schueler SchuelerAus(const QStringList& teile, bool imOrdner)
{
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (const std::optional<Plattformname> p = LesePlattformname(teile[i])) {
            // Under blind marking the platform names no one: the row in the worksheet is the
            // participant's number. A "/" left in "Teilnehmer/in" splits the name into folders.
            const bool blind = p->name.isEmpty()
                || (p->name == u"in" && i > 0
                    && teile[i - 1].endsWith(QStringLiteral("Teilnehmer")));
            // "Teilnehmer/in_12_assignsubmission_file" arrives as "Teilnehmer" and
            // "in_12_assignsubmission_file"; the second part reads as the name "in" and becomes
            // "Teilnehmer/in 12".
            return Schueler { blind ? QStringLiteral("Teilnehmer/in %1").arg(p->nummer) : p->name,
                p->nummer };
        }
    }
    if (teile.isEmpty() || (teile.size() == 1 && teile[0] == u"-"))
        return Schueler {};
    // Within a folder the first component is the student's folder, or the file itself if it lies
    // directly there. For a file named on its own the last component is the file's name.
    const QString& erster = imOrdner ? teile.constFirst() : teile.constLast();
    return Schueler { ohneEndung(erster), QString() };
}

QString Schuelerschluessel(const Abgabedatei& d)
{
    // The prefixes "#", "=" and "/" keep the three kinds of key apart, so a student whose name is
    // "12" never shares a group with participant number 12.
    if (!d.schueler.nummer.isEmpty())
        return QStringLiteral("#") + d.schueler.nummer;
    if (!d.schueler.name.isEmpty() && !d.einzeln)
        return QStringLiteral("=") + d.schueler.name;
    return QStringLiteral("/") + d.name; // the file is a student of its own
}

void WaehleZaehlende(QList<Abgabedatei>& dateien, Zaehlregel regel, const QString& aufgabe)
{
    QHash<QString, QList<qsizetype>> je;
    // QHash has no dependable order, so the keys are kept here in the order of their first file.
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
            // Both fields are set afresh for every file, so a second call with another rule leaves
            // nothing of the first choice behind.
            dateien[i].zaehlt = nummern.size() == 1;
            dateien[i].wahl.clear();
        }
        if (nummern.size() == 1)
            continue;
        qsizetype neueste = nummern.constFirst();
        for (const qsizetype i : nummern) {
            // With >= the later file in the list wins a tie: of two files with the same time at
            // positions 2 and 5, 5 is taken.
            if (dateien[i].geaendert >= dateien[neueste].geaendert)
                neueste = i;
        }
        qsizetype gewaehlt = neueste;
        QString warum = QStringLiteral("die neueste von %1 Dateien").arg(nummern.size());
        if (regel == Zaehlregel::Name) {
            for (const qsizetype i : nummern) {
                if (dateien[i].aufgabenname.compare(aufgabe, Qt::CaseInsensitive) == 0) {
                    gewaehlt = i;
                    warum = QStringLiteral("benannt wie die Aufgabe („%1“), von %2 Dateien")
                                .arg(aufgabe)
                                .arg(nummern.size());
                    break;
                }
            }
            // The file named like the assignment may also be the newest, so equal positions alone
            // do not prove that no name matched; the wording of the reason settles it.
            if (gewaehlt == neueste && !warum.startsWith(QStringLiteral("benannt")))
                warum += QStringLiteral("; keine heißt wie die Aufgabe („%1“)").arg(aufgabe);
        }
        const QString wer = dateien[gewaehlt].schueler.name.isEmpty()
            ? QStringLiteral("diesen Schüler")
            : dateien[gewaehlt].schueler.name;
        for (const qsizetype i : nummern) {
            dateien[i].zaehlt = i == gewaehlt;
            dateien[i].wahl = i == gewaehlt ? QStringLiteral("zählt für %1: %2").arg(wer, warum)
                                            : QStringLiteral("zählt nicht: für %1 zählt %2 (%3)")
                                                  .arg(wer, dateien[gewaehlt].name, warum);
        }
    }
}

} // namespace uxa::lauf
