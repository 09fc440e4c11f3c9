// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/ausgaben/Zusammenfassung.h"

#include "lauf/pruefung/Texte.h"

namespace uxa::lauf {

namespace {

// Every output of a run, and how many more there were than it kept.
QString liste(const QStringList& werte, std::int64_t gesamt)
{
    if (werte.isEmpty())
        return QStringLiteral("keine");
    QString t = werte.join(QStringLiteral(", "));
    // `gesamt` counts every output of the run, `werte` only the kept ones: with 3 kept of 5, the
    // text ends in ", … (5 Werte, die ersten 3 gezeigt)".
    if (gesamt > werte.size())
        t += QStringLiteral(", … (%1 Werte, die ersten %2 gezeigt)").arg(gesamt).arg(werte.size());
    return t;
}

} // namespace

// Rows flagged true carry results; the name, a read error and the way the run ended are flagged
// false, so a caller can filter by the flag alone.
QList<Zusammenfassungszeile> Zusammenfassungszeilen(const Dateilauf& lauf, bool mitListe)
{
    QList<Zusammenfassungszeile> z { { lauf.name, QString(), false } };
    // A file that could not be read ends here with two rows, before `lauf.ergebnis` is looked at.
    if (lauf.lesefehler) {
        z.append({ QStringLiteral("  nicht gelesen: "), *lauf.lesefehler, false });
        return z;
    }
    const Ergebnis& e = lauf.ergebnis;
    z.append({ QStringLiteral("  Ausgaben: "), liste(e.ausgaben, e.ausgabenGesamt), true });
    z.append({ QStringLiteral("  Ende: "), EndeText(e), false });
    if (e.meldungen.isEmpty()) {
        z.append({ QStringLiteral("  Meldungen: "), QStringLiteral("keine"), true });
    } else {
        z.append({ QStringLiteral("  Meldungen:"), QString(), true });
        for (const Meldung& m : e.meldungen)
            z.append({ QStringLiteral("    "), MeldungsText(m), true });
        // With 12 reports in all and 10 kept, the extra row reads "… und 2 weitere".
        if (e.meldungenGesamt > e.meldungen.size())
            z.append({ QStringLiteral("    "),
                QStringLiteral("… und %1 weitere").arg(e.meldungenGesamt - e.meldungen.size()),
                true });
    }
    // A loop is proven some steps after it began; the registers are those of the step that
    // proved it, where the run stopped.
    z.append(
        { e.endlos ? QStringLiteral("  Register nach Schritt %1, als die Schleife bewiesen war:")
                         .arg(e.schritte)
                   : QStringLiteral("  Register:"),
            QString(), true });
    const auto& namen = Registernamen();
    // One index serves both names and values, so the two must keep the same order. Padding to 17
    // characters aligns the values: "Akkumulator" has 11 and gets 6 blanks; a longer name is not
    // cut.
    for (std::size_t i = 0; i < Registerzahl; ++i)
        z.append({ QStringLiteral("    ") + namen[i].leftJustified(17), e.register_[i], true });
    if (mitListe) {
        z.append({ QStringLiteral("  Speicherliste:"), QString(), true });
        for (const QString& zeile : e.liste)
            z.append({ QStringLiteral("    "), zeile, true });
    }
    return z;
}

QString Zusammenfassung(const Dateilauf& lauf, bool mitListe)
{
    QString t;
    // Label and value are joined with nothing between them, so each label must bring its own
    // indent and trailing blank.
    for (const Zusammenfassungszeile& z : Zusammenfassungszeilen(lauf, mitListe))
        t += z.vorn + z.wert + u'\n';
    return t;
}

} // namespace uxa::lauf
