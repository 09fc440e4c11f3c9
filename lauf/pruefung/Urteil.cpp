// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/pruefung/Urteil.h"

#include "units/Textbruecke.h"

#include <algorithm>

namespace uxa::lauf {

using maschine::Text;

// A run that ended in a loop, at the step limit or by a stop from outside fails here through
// `angehalten`, so those cases need no test of their own.
bool Gelungen(const Dateilauf& lauf)
{
    return !lauf.lesefehler && !lauf.ergebnis.startfehler && lauf.ergebnis.angehalten
        && lauf.ergebnis.meldungen.isEmpty();
}

QString UrteilWort(Urteil urteil)
{
    return AlsQString(pruefung::Wort(urteil));
}

qsizetype LaengstesUrteilWort()
{
    qsizetype n = 0;
    for (const Urteil u : AlleUrteile)
        n = std::max(n, UrteilWort(u).size());
    return n;
}

// Keeps the check's own wording in `einzelheit`, so that Einzelheit later returns it instead of
// working it out again.
Fallurteil AlsFallurteil(const pruefung::Fallergebnis& r)
{
    Fallurteil f;
    f.urteil = r.urteil;
    f.ergebnis = AlsErgebnis(r.lauf);
    f.verbotenerBefehl = AlsQString(r.verbotenerBefehl);
    f.fehlendeBefehle = AlsQStringList(r.fehlendeBefehle);
    f.einzelheit = AlsQString(r.einzelheit);
    return f;
}

Fallurteil Beurteile(
    const Fall& fall, Ergebnis ergebnis, const QStringList& verboten, const QStringList& verlangt)
{
    // The start failure goes in as a flag of its own, since AlsLaufergebnis does not carry it
    // over.
    const pruefung::Fallergebnis r = pruefung::Beurteile(AlsStd(fall), AlsLaufergebnis(ergebnis),
        AlsTexte(verboten), AlsTexte(verlangt), ergebnis.startfehler.has_value());
    Fallurteil f;
    f.urteil = r.urteil;
    f.verbotenerBefehl = AlsQString(r.verbotenerBefehl);
    f.fehlendeBefehle = AlsQStringList(r.fehlendeBefehle);
    // Moved only now, after the judging above has read it. `einzelheit` stays unset, so Einzelheit
    // words this verdict when asked.
    f.ergebnis = std::move(ergebnis);
    return f;
}

QString NieAusgefuehrt(const QStringList& befehle)
{
    return AlsQString(pruefung::NieAusgefuehrt(AlsTexte(befehle)));
}

QString ErsterUnterschied(
    const QStringList& ausgaben, std::int64_t gesamt, const QStringList& erwartet)
{
    return AlsQString(pruefung::ErsterUnterschied(AlsTexte(ausgaben), gesamt, AlsTexte(erwartet)));
}

QString Einzelheit(const Fall& fall, const Fallurteil& f)
{
    if (f.einzelheit)
        return *f.einzelheit;
    // A verdict made here without the check (a test's): judged in the check's words all the same.
    pruefung::Fallergebnis r;
    r.urteil = f.urteil;
    r.lauf = AlsLaufergebnis(f.ergebnis);
    r.verbotenerBefehl = AlsText(f.verbotenerBefehl);
    r.fehlendeBefehle = AlsTexte(f.fehlendeBefehle);
    // Held in a local because the check takes a pointer to the text, where null means that the
    // window did start.
    const std::optional<Text> startfehler
        = f.ergebnis.startfehler ? std::optional(AlsText(*f.ergebnis.startfehler)) : std::nullopt;
    return AlsQString(pruefung::Einzelheit(AlsStd(fall), r, startfehler ? &*startfehler : nullptr));
}

QString MitWort(const QString& wort, const QString& einzelheit)
{
    return AlsQString(pruefung::MitWort(Sicht(wort), Sicht(einzelheit)));
}

Abgabe Ungelaufen(const QString& datei, Urteil urteil, const QString& grund, qsizetype faelle)
{
    Abgabe a;
    a.datei = datei;
    a.dateiurteil = urteil;
    a.grund = grund;
    // One verdict per case keeps the hand-in as long as the key. It thus counts as fully checked
    // in AbbruchText, and its cases enter the totals of Bilanziere.
    for (qsizetype i = 0; i < faelle; ++i) {
        Fallurteil f;
        f.urteil = urteil;
        a.faelle << f;
    }
    return a;
}

qsizetype Bestanden(const Abgabe& abgabe)
{
    return std::count_if(abgabe.faelle.begin(), abgabe.faelle.end(),
        [](const Fallurteil& f) { return f.urteil == Urteil::Bestanden; });
}

int Punkte(const Abgabe& abgabe, const QList<Fall>& faelle)
{
    int punkte = 0;
    // Verdicts and cases are matched by position, so both must be in the key's order. The double
    // bound covers a stopped check: with cases worth 2, 3 and 1 and only the first two judged,
    // passed and failed, the sum is 2.
    for (qsizetype i = 0; i < abgabe.faelle.size() && i < faelle.size(); ++i)
        punkte += abgabe.faelle[i].urteil == Urteil::Bestanden ? faelle[i].punkte : 0;
    return punkte;
}

int HoechstePunkte(const QList<Fall>& faelle)
{
    int punkte = 0;
    for (const Fall& f : faelle)
        punkte += f.punkte;
    return punkte;
}

Bilanz Bilanziere(const Pruefung& pruefung)
{
    Bilanz b;
    for (const Abgabe& a : pruefung.abgaben) {
        const qsizetype hier = Bestanden(a);
        b.faelle += a.faelle.size();
        b.bestanden += hier;
        // Compared with the key's cases, not with those judged: a hand-in stopped after 3 of 5
        // cases does not count even if all 3 passed. The comparison adds 1 or 0. Files that do not
        // count for their student are included here, unlike in AllesBestanden.
        b.dateienBestanden += hier == pruefung.faelle.size();
    }
    return b;
}

bool AllesBestanden(const Pruefung& pruefung)
{
    // Of a student with several files, the one that counts decides.
    return std::all_of(
        pruefung.abgaben.begin(), pruefung.abgaben.end(), [&pruefung](const Abgabe& a) {
            // A file that does not count can never spoil the result, and with no hand-ins at all
            // the answer is true.
            return !a.zaehlt || Bestanden(a) == pruefung.faelle.size();
        });
}

QString AbbruchText(const Pruefung& pruefung)
{
    if (!pruefung.abgebrochen)
        return QString();
    // A hand-in is complete when it has a verdict for every case of the key, whatever the verdicts
    // are.
    const qsizetype ganz = std::count_if(pruefung.abgaben.begin(), pruefung.abgaben.end(),
        [&pruefung](const Abgabe& a) { return a.faelle.size() >= pruefung.faelle.size(); });
    return QStringLiteral("Abgebrochen: %1 von %2 %3 ganz geprüft, die übrigen fehlen hier")
        .arg(ganz)
        .arg(pruefung.abgabenGesamt)
        .arg(pruefung.abgabenGesamt == 1 ? QStringLiteral("Abgabe") : QStringLiteral("Abgaben"));
}

QString UebersprungenWort(const Uebersprungen& u)
{
    return QStringLiteral("übersprungen: ") + u.grund;
}

QString UebersprungenText(const Uebersprungen& u)
{
    // Both texts go in with a single call, so a file name that itself contains "%2" is left as it
    // is; chained calls would put the reason into it.
    return QStringLiteral("%1 (%2)").arg(u.name, u.grund);
}

} // namespace uxa::lauf
