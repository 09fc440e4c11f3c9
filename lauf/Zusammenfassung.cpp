// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Zusammenfassung.h"

#include "lauf/Texte.h"

namespace uxa::lauf {

namespace {

// Every output of a run, and how many more there were than it kept.
QString liste(const QStringList& werte, std::int64_t gesamt)
{
    if (werte.isEmpty())
        return QStringLiteral("keine");
    QString t = werte.join(QStringLiteral(", "));
    if (gesamt > werte.size())
        t += QStringLiteral(", … (%1 Werte, die ersten %2 gezeigt)").arg(gesamt).arg(werte.size());
    return t;
}

} // namespace

QString Zusammenfassung(const Dateilauf& lauf, bool mitListe)
{
    QString t = lauf.name + u'\n';
    if (lauf.lesefehler)
        return t + QStringLiteral("  nicht gelesen: ") + *lauf.lesefehler + u'\n';
    const Ergebnis& e = lauf.ergebnis;
    t += QStringLiteral("  Ausgaben: ") + liste(e.ausgaben, e.ausgabenGesamt) + u'\n';
    t += QStringLiteral("  Ende: ") + EndeText(e) + u'\n';
    if (e.meldungen.isEmpty()) {
        t += QStringLiteral("  Meldungen: keine\n");
    } else {
        t += QStringLiteral("  Meldungen:\n");
        for (const Meldung& m : e.meldungen)
            t += QStringLiteral("    ") + MeldungsText(m) + u'\n';
        if (e.meldungenGesamt > e.meldungen.size())
            t += QStringLiteral("    … und %1 weitere\n")
                     .arg(e.meldungenGesamt - e.meldungen.size());
    }
    // A loop is proven some steps after it began; the registers are those of the step that
    // proved it, where the run stopped.
    t += e.endlos ? QStringLiteral("  Register nach Schritt %1, als die Schleife bewiesen war:\n")
                        .arg(e.schritte)
                  : QStringLiteral("  Register:\n");
    const auto& namen = Registernamen();
    for (std::size_t i = 0; i < Registerzahl; ++i)
        t += QStringLiteral("    ") + namen[i].leftJustified(17) + e.register_[i] + u'\n';
    if (mitListe) {
        t += QStringLiteral("  Speicherliste:\n");
        for (const QString& z : e.liste)
            t += QStringLiteral("    ") + z + u'\n';
    }
    return t;
}

} // namespace uxa::lauf
