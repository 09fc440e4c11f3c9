// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/pruefung/Urteil.h"

#include <algorithm>

namespace uxa::lauf {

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
    case Urteil::BefehlFehlt:
        return QStringLiteral("Befehl fehlt");
    case Urteil::NichtAngehalten:
        return QStringLiteral("hält nicht");
    case Urteil::Endlosschleife:
        return QStringLiteral("Endlosschleife");
    case Urteil::Meldung:
        return QStringLiteral("Meldung");
    case Urteil::Verboten:
        return QStringLiteral("verboten");
    case Urteil::Leer:
        return QStringLiteral("leer");
    case Urteil::KeineListe:
        return QStringLiteral("keine Liste");
    case Urteil::NichtGelesen:
        return QStringLiteral("nicht gelesen");
    }
    return QString();
}

qsizetype LaengstesUrteilWort()
{
    qsizetype n = 0;
    for (const Urteil u : AlleUrteile)
        n = std::max(n, UrteilWort(u).size());
    return n;
}

bool NichtGelaufen(Urteil urteil)
{
    return urteil == Urteil::Leer || urteil == Urteil::KeineListe || urteil == Urteil::NichtGelesen;
}

Fallurteil Beurteile(
    const Fall& fall, Ergebnis ergebnis, const QStringList& verboten, const QStringList& verlangt)
{
    Fallurteil f;
    for (const QString& befehl : ergebnis.befehle) {
        if (verboten.contains(befehl)) {
            f.verbotenerBefehl = befehl;
            break;
        }
    }
    for (const QString& befehl : verlangt) {
        if (!ergebnis.befehle.contains(befehl))
            f.fehlendeBefehle << befehl;
    }
    if (!f.verbotenerBefehl.isEmpty()) {
        f.urteil = Urteil::Verboten;
    } else if (ergebnis.startfehler || !ergebnis.meldungen.isEmpty()) {
        f.urteil = Urteil::Meldung;
    } else if (ergebnis.endlos) {
        f.urteil = Urteil::Endlosschleife;
    } else if (!ergebnis.angehalten) {
        f.urteil = Urteil::NichtAngehalten;
    } else if (!f.fehlendeBefehle.isEmpty()) {
        f.urteil = Urteil::BefehlFehlt;
    } else {
        f.urteil
            = ErsterUnterschied(ergebnis.ausgaben, ergebnis.ausgabenGesamt, fall.erwartet).isEmpty()
            ? Urteil::Bestanden
            : Urteil::Falsch;
    }
    // Only the verdict's own detail names them.
    if (f.urteil != Urteil::BefehlFehlt)
        f.fehlendeBefehle.clear();
    f.ergebnis = std::move(ergebnis);
    return f;
}

QString NieAusgefuehrt(const QStringList& befehle)
{
    if (befehle.isEmpty())
        return QString();
    QString t = befehle.constLast();
    if (befehle.size() > 1)
        t = befehle.first(befehle.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ")
            + t;
    return t + QStringLiteral(" nie ausgeführt");
}

QString ErsterUnterschied(
    const QStringList& ausgaben, std::int64_t gesamt, const QStringList& erwartet)
{
    const qsizetype gemeinsam = std::min(ausgaben.size(), erwartet.size());
    for (qsizetype i = 0; i < gemeinsam; ++i) {
        if (ausgaben[i] != erwartet[i])
            return QStringLiteral("Ausgabe %1: %2 statt %3")
                .arg(i + 1)
                .arg(ausgaben[i], erwartet[i]);
    }
    // A run keeps only its first outputs; one beyond them is one too many for any key that fits
    // into a file.
    if (gesamt < erwartet.size())
        return QStringLiteral("Ausgabe %1 fehlt").arg(gesamt + 1);
    if (gesamt > erwartet.size()) {
        const qsizetype i = erwartet.size();
        return i < ausgaben.size()
            ? QStringLiteral("Ausgabe %1 ist zu viel: %2").arg(i + 1).arg(ausgaben[i])
            : QStringLiteral("Ausgabe %1 ist zu viel").arg(i + 1);
    }
    return QString();
}

Abgabe Ungelaufen(const QString& datei, Urteil urteil, const QString& grund, qsizetype faelle)
{
    Abgabe a;
    a.datei = datei;
    a.dateiurteil = urteil;
    a.grund = grund;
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
        b.dateienBestanden += hier == pruefung.faelle.size();
    }
    return b;
}

bool AllesBestanden(const Pruefung& pruefung)
{
    // Of a student with several files, the one that counts decides.
    return std::all_of(
        pruefung.abgaben.begin(), pruefung.abgaben.end(), [&pruefung](const Abgabe& a) {
            return !a.zaehlt || Bestanden(a) == pruefung.faelle.size();
        });
}

QString AbbruchText(const Pruefung& pruefung)
{
    if (!pruefung.abgebrochen)
        return QString();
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
    return QStringLiteral("%1 (%2)").arg(u.name, u.grund);
}

} // namespace uxa::lauf
