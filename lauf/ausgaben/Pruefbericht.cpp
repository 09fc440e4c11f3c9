// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/ausgaben/Pruefbericht.h"

#include "lauf/pruefung/Texte.h"

#include <algorithm>

namespace uxa::lauf {

namespace {

// Lays the check out as plain text: a table of files against cases, then the cases, the skipped
// files, the failures and the totals. Spalten fixes the widths first, and the head and the rows
// line up only when they get the same Tabellenspalten. Pruefbericht joins all parts for a finished
// check; a caller that writes row by row has to keep the same order of head, rows and Nachspann.
QString zeile(const QStringList& zellen, const Tabellenspalten& spalten)
{
    QString z;
    for (qsizetype i = 0; i < zellen.size(); ++i) {
        if (i > 0)
            z += QStringLiteral("  ");
        // The last cell is not padded: no row ends in blanks.
        const qsizetype breite = i == 0 ? spalten.datei : spalten.fall;
        // leftJustified pads but does not cut, so a cell longer than its column pushes the
        // following ones to the right.
        z += i + 1 < zellen.size() ? zellen[i].leftJustified(breite) : zellen[i];
    }
    return z + u'\n';
}

} // namespace

Tabellenspalten Spalten(const QStringList& dateien, qsizetype faelle)
{
    Tabellenspalten s;
    s.faelle = faelle;
    // Starting from the heading's own width keeps the column wide enough when all names are
    // shorter or there are none.
    s.datei = QStringLiteral("Datei").size();
    for (const QString& d : dateien)
        s.datei = std::max(s.datei, d.size());
    // The last case has the longest heading, so measuring it covers the others: with 12 cases
    // "Fall 12" needs 7 characters, unless a verdict word is longer.
    s.fall = std::max(LaengstesUrteilWort(), QStringLiteral("Fall %1").arg(faelle).size());
    return s;
}

QString Tabellenkopf(const Tabellenspalten& spalten)
{
    QStringList kopf { QStringLiteral("Datei") };
    for (qsizetype i = 0; i < spalten.faelle; ++i)
        kopf << QStringLiteral("Fall %1").arg(i + 1);
    return zeile(kopf, spalten);
}

QString Tabellenzeile(const Abgabe& abgabe, const Tabellenspalten& spalten)
{
    QStringList zellen { abgabe.zeilenname.isEmpty() ? abgabe.datei : abgabe.zeilenname };
    for (const Fallurteil& f : abgabe.faelle)
        zellen << UrteilWort(f.urteil);
    QString t = zeile(zellen, spalten);
    // These lines come after the row's line break and are indented, so they do not disturb the
    // columns.
    if (!abgabe.wahl.isEmpty())
        t += QStringLiteral("    ") + abgabe.wahl + u'\n';
    for (const QString& h : abgabe.hinweise)
        t += QStringLiteral("    Hinweis: ") + h + u'\n';
    return t;
}

QString Nachspann(const Pruefung& pruefung)
{
    const QList<Fall>& faelle = pruefung.faelle;
    QString t = QStringLiteral("\n");
    for (qsizetype i = 0; i < faelle.size(); ++i) {
        t += QStringLiteral("Fall %1 (Zeile %2): %3")
                 .arg(i + 1)
                 .arg(faelle[i].zeile)
                 .arg(AlsZeile(faelle[i]));
        t += u'\n';
    }
    if (!pruefung.verboten.isEmpty())
        t += QStringLiteral("Verboten: ") + pruefung.verboten.join(QStringLiteral(", ")) + u'\n';
    if (!pruefung.verlangt.isEmpty())
        t += QStringLiteral("Verlangt: ") + pruefung.verlangt.join(QStringLiteral(", ")) + u'\n';

    if (!pruefung.uebersprungen.isEmpty()) {
        // Each with its own reason: a PDF, the teacher's own solution, a link.
        t += QStringLiteral("\nÜbersprungen, nicht geprüft:\n");
        for (const Uebersprungen& u : pruefung.uebersprungen)
            t += QStringLiteral("  ") + UebersprungenText(u) + u'\n';
    }

    // Collected first, so that the heading below appears only when there is something to list.
    QStringList einzelheiten;
    for (const Abgabe& a : pruefung.abgaben) {
        // A verdict on the whole file is told once with its reason; going on to the cases would
        // list the file again for each of them.
        if (a.dateiurteil) {
            QString e = a.datei + QStringLiteral(": ") + UrteilWort(*a.dateiurteil);
            if (!a.grund.isEmpty())
                e += QStringLiteral(" (") + a.grund + u')';
            einzelheiten << e;
            continue;
        }
        for (qsizetype i = 0; i < a.faelle.size() && i < faelle.size(); ++i) {
            const QString e = Einzelheit(faelle[i], a.faelle[i]);
            // An empty detail means there is nothing to tell, and the case gets no line.
            if (!e.isEmpty())
                einzelheiten
                    << QStringLiteral("%1, Fall %2: %3").arg(a.datei, QString::number(i + 1), e);
        }
    }
    if (!einzelheiten.isEmpty()) {
        t += QStringLiteral("\nNicht bestanden:\n");
        for (const QString& e : std::as_const(einzelheiten))
            t += QStringLiteral("  ") + e + u'\n';
    }

    const Bilanz b = Bilanziere(pruefung);
    // Only the hand-ins that were checked; skipped files do not enter this total.
    const qsizetype dateien = pruefung.abgaben.size();
    if (pruefung.abgebrochen)
        t += u'\n' + AbbruchText(pruefung) + u'.';
    // "1 von 4 Dateien besteht", "2 von 4 Dateien bestehen", "von 1 Fall", "von 10 Fällen".
    t += QStringLiteral("\nGesamt: %1 von %2 %3 bestanden; %4 von %5 %6 %7 jeden Fall.\n")
             .arg(b.bestanden)
             .arg(b.faelle)
             .arg(b.faelle == 1 ? QStringLiteral("Fall") : QStringLiteral("Fällen"))
             .arg(b.dateienBestanden)
             .arg(dateien)
             .arg(dateien == 1 ? QStringLiteral("Datei") : QStringLiteral("Dateien"))
             .arg(b.dateienBestanden == 1 ? QStringLiteral("besteht") : QStringLiteral("bestehen"));
    return t;
}

QString Pruefbericht(const Pruefung& pruefung)
{
    QStringList dateien;
    // All names are needed before the head is written, because the longest one sets the first
    // column's width.
    for (const Abgabe& a : pruefung.abgaben)
        dateien << a.datei;
    const Tabellenspalten spalten = Spalten(dateien, pruefung.faelle.size());
    QString t = Tabellenkopf(spalten);
    for (const Abgabe& a : pruefung.abgaben)
        t += Tabellenzeile(a, spalten);
    return t + Nachspann(pruefung);
}

} // namespace uxa::lauf
