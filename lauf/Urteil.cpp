// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Urteil.h"

namespace uxa::lauf {

// Turns finished runs into verdicts and adds them up. Beurteile judges one case, Bestanden counts
// the passed cases of one listing, Bilanziere sums these over the listings, and AllesBestanden
// reads its answer from that sum. Gelungen stands apart and judges a plain run, which has no
// expected outputs.
bool Gelungen(const Dateilauf& lauf)
{
    return !lauf.lesefehler && !lauf.ergebnis.startfehler && lauf.ergebnis.angehalten
        && lauf.ergebnis.meldungen.isEmpty();
}

QString UrteilWort(Urteil urteil)
{
    switch (urteil) {
    case Urteil::Bestanden:
        return QStringLiteral("ok");
    case Urteil::Falsch:
        return QStringLiteral("falsch");
    case Urteil::NichtAngehalten:
        return QStringLiteral("hält nicht");
    case Urteil::Meldung:
        return QStringLiteral("Meldung");
    }
    return QString();
}

Fallurteil Beurteile(const Fall& fall, Ergebnis ergebnis)
{
    Fallurteil f;
    if (ergebnis.startfehler || !ergebnis.meldungen.isEmpty()) {
        f.urteil = Urteil::Meldung;
    } else if (!ergebnis.angehalten) {
        f.urteil = Urteil::NichtAngehalten;
    } else {
        // A run may show more outputs than it keeps. With 1000 shown and 100 kept, equal lists
        // would prove nothing about the rest, so it counts as wrong.
        const bool alleGemerkt = ergebnis.ausgabenGesamt == ergebnis.ausgaben.size();
        f.urteil = alleGemerkt && ergebnis.ausgaben == fall.erwartet ? Urteil::Bestanden
                                                                     : Urteil::Falsch;
    }
    f.ergebnis = std::move(ergebnis);
    return f;
}

qsizetype Bestanden(const Abgabe& abgabe)
{
    qsizetype n = 0;
    for (const Fallurteil& f : abgabe.faelle)
        n += f.urteil == Urteil::Bestanden;
    return n;
}

Bilanz Bilanziere(const Pruefung& pruefung)
{
    Bilanz b;
    for (const Abgabe& a : pruefung.abgaben) {
        if (a.lesefehler)
            continue;
        const qsizetype hier = Bestanden(a);
        b.bestanden += hier;
        b.dateienBestanden += hier == pruefung.faelle.size();
    }
    return b;
}

bool AllesBestanden(const Pruefung& pruefung)
{
    // Bilanziere skips unreadable files, but the size counts them, so one such file makes the
    // answer false.
    return Bilanziere(pruefung).dateienBestanden == pruefung.abgaben.size();
}

} // namespace uxa::lauf
