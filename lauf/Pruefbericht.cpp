// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Pruefbericht.h"

#include "lauf/Texte.h"

#include <QStringList>

#include <algorithm>

namespace uxa::lauf {

namespace {

// What went wrong in a failed case, for the lines under the table.
QString einzelheit(const Fall& fall, const Fallurteil& f)
{
    const Ergebnis& e = f.ergebnis;
    switch (f.urteil) {
    case Urteil::Bestanden:
        // Empty means there is nothing to tell; Pruefbericht then adds no line for this case.
        return QString();
    case Urteil::Falsch:
        return QStringLiteral("gab %1 aus, erwartet %2")
            .arg(KurzeListe(e.ausgaben, e.ausgabenGesamt),
                KurzeListe(fall.erwartet, fall.erwartet.size()));
    case Urteil::NichtAngehalten:
        return QStringLiteral("hielt nach %1 nicht an (bis dahin ausgegeben: %2)")
            .arg(SchritteText(e.schritte), KurzeListe(e.ausgaben, e.ausgabenGesamt));
    case Urteil::Meldung: {
        // Needs at least one entry in `meldungen`, so this verdict must not be given without a
        // message.
        QString text = QStringLiteral("Meldung in ") + MeldungsText(e.meldungen.constFirst());
        // Only the first message is written out: with three in total the text ends in " (und 2
        // weitere)".
        if (e.meldungenGesamt > 1)
            text += QStringLiteral(" (und %1 weitere)").arg(e.meldungenGesamt - 1);
        return text;
    }
    }
    // A verdict that has no branch above ends here and gets no detail line.
    return QString();
}

} // namespace

// Builds the whole report as one string: the table, the cases, the failures and the total. All
// rows are collected first, because the column widths must be known before the first one can be
// padded. Verdicts and cases are matched by index, so each readable file's `faelle` must follow
// the order of `pruefung.faelle` and must not be longer.
QString Pruefbericht(const Pruefung& pruefung)
{
    const QList<Fall>& faelle = pruefung.faelle;
    // The table: one row per listing, one column per case, each as wide as its widest cell.
    QList<QStringList> zeilen;
    QStringList kopf { QStringLiteral("Datei") };
    // Cases are counted from 1 for the reader, and the same number returns in the lists below the
    // table.
    for (qsizetype i = 0; i < faelle.size(); ++i)
        kopf << QStringLiteral("Fall %1").arg(i + 1);
    zeilen << kopf;
    for (const Abgabe& a : pruefung.abgaben) {
        QStringList zeile { a.datei };
        if (a.lesefehler) {
            zeile << QStringLiteral("nicht gelesen: ") + *a.lesefehler;
        } else {
            for (const Fallurteil& f : a.faelle)
                zeile << UrteilWort(f.urteil);
        }
        zeilen << zeile;
    }
    // For the cells "Datei" and "a/lang.txt" the width becomes 10, so "Datei" is filled up with
    // five blanks, followed by the two that part the columns.
    QList<qsizetype> breiten(kopf.size(), 0);
    for (const QStringList& zeile : std::as_const(zeilen)) {
        // A row of an unreadable file holds one long cell; it sets no column's width.
        if (zeile.size() != kopf.size())
            continue;
        for (qsizetype i = 0; i < zeile.size(); ++i)
            breiten[i] = std::max(breiten[i], zeile[i].size());
    }
    QString t;
    for (const QStringList& zeile : std::as_const(zeilen)) {
        QString z;
        for (qsizetype i = 0; i < zeile.size(); ++i) {
            if (i > 0)
                z += QStringLiteral("  ");
            // The last cell of a row is not padded, which avoids trailing blanks. The test against
            // `breiten.size()` comes first, so a row longer than the head cannot read past the
            // widths.
            z += i < breiten.size() && i + 1 < zeile.size() ? zeile[i].leftJustified(breiten[i])
                                                            : zeile[i];
        }
        t += z + u'\n';
    }

    // The cases, and what went wrong where.
    t += u'\n';
    // The case's own text is put in last, so a percent sign with a digit in it cannot be taken for
    // a placeholder.
    for (qsizetype i = 0; i < faelle.size(); ++i)
        t += QStringLiteral("Fall %1 (Zeile %2): %3\n")
                 .arg(i + 1)
                 .arg(faelle[i].zeile)
                 .arg(AlsZeile(faelle[i]));
    QStringList einzelheiten;
    for (const Abgabe& a : pruefung.abgaben) {
        // The table already shows why the file could not be read, and it has no verdicts to
        // explain.
        if (a.lesefehler)
            continue;
        for (qsizetype i = 0; i < a.faelle.size(); ++i) {
            const QString e = einzelheit(faelle[i], a.faelle[i]);
            if (!e.isEmpty())
                einzelheiten << QStringLiteral("%1, Fall %2: %3").arg(a.datei).arg(i + 1).arg(e);
        }
    }
    if (!einzelheiten.isEmpty()) {
        t += QStringLiteral("\nNicht bestanden:\n");
        for (const QString& e : std::as_const(einzelheiten))
            t += QStringLiteral("  ") + e + u'\n';
    }

    const Bilanz b = Bilanziere(pruefung);
    // The number of cases is files times cases, unreadable files included: three cases and four
    // files give 12, even if one file could not be read.
    t += QStringLiteral(
        "\nGesamt: %1 von %2 Fällen bestanden; %3 von %4 Dateien bestehen jeden Fall.\n")
             .arg(b.bestanden)
             .arg(faelle.size() * pruefung.abgaben.size())
             .arg(b.dateienBestanden)
             .arg(pruefung.abgaben.size());
    return t;
}

} // namespace uxa::lauf
