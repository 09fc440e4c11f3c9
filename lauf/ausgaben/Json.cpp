// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/ausgaben/Json.h"

#include "lauf/ausgaben/Noten.h"
#include "lauf/ausgaben/Pruefbericht.h"

#include <QJsonArray>

#include <algorithm>

namespace uxa::lauf {

namespace {

// Turns a single run or a whole check into a JSON object. AlsJson and PruefungAlsJson both take
// the fields of a result from jsonErgebnis and add their own around them: the registers and, on
// request, the listing for a run, the verdicts, points and totals for a check. Optional facts such
// as an endless loop or a grade are told by the presence of their key, so a reader must test for
// it. The message list is cut to JsonMeldungen entries, while the total beside it comes from the
// result and not from the shortened list.
QJsonObject jsonErgebnis(const Ergebnis& e)
{
    QJsonArray meldungen;
    // first() requires a length within the list, hence the smaller of the two.
    for (const Meldung& m : e.meldungen.first(std::min(e.meldungen.size(), JsonMeldungen))) {
        // QJsonValue has constructors for int, qint64 and double, so an integer of another type
        // would be ambiguous without the cast.
        meldungen.append(QJsonObject { { QStringLiteral("schritt"), qint64(m.schritt) },
            { QStringLiteral("phase"), m.phase }, { QStringLiteral("zelle"), m.zelle },
            { QStringLiteral("text"), m.text },
            { QStringLiteral("eingabeFehlte"), m.eingabeFehlte } });
    }
    QJsonObject o { { QStringLiteral("ausgaben"), QJsonArray::fromStringList(e.ausgaben) },
        { QStringLiteral("ausgabenGesamt"), qint64(e.ausgabenGesamt) },
        { QStringLiteral("angehalten"), e.angehalten },
        { QStringLiteral("schritte"), qint64(e.schritte) },
        { QStringLiteral("meldungen"), meldungen },
        { QStringLiteral("meldungenGesamt"), qint64(e.meldungenGesamt) } };
    if (e.endlos)
        o.insert(QStringLiteral("endlos"),
            QJsonObject { { QStringLiteral("schritt"), qint64(e.endlos->schritt) },
                { QStringLiteral("laenge"), qint64(e.endlos->laenge) } });
    return o;
}

} // namespace

QJsonObject AlsJson(const Dateilauf& lauf, bool mitListe)
{
    QJsonObject o { { QStringLiteral("datei"), lauf.name } };
    // A file that could not be read gives only its name and the error; the result and registers
    // are left out, so that their initial values are not taken for a run.
    if (lauf.lesefehler) {
        o.insert(QStringLiteral("fehler"), *lauf.lesefehler);
        return o;
    }
    const Ergebnis& e = lauf.ergebnis;
    const QJsonObject ergebnis = jsonErgebnis(e);
    // Copied key by key so that the result's fields stand on the same level as the file name
    // instead of in an object of their own.
    for (auto it = ergebnis.begin(); it != ergebnis.end(); ++it)
        o.insert(it.key(), it.value());
    QJsonObject register_;
    // Key and value are matched by position alone, so Registerschluessel() must keep the order of
    // the result's registers.
    for (std::size_t i = 0; i < Registerzahl; ++i)
        register_.insert(Registerschluessel()[i], e.register_[i]);
    o.insert(QStringLiteral("register"), register_);
    if (mitListe)
        o.insert(QStringLiteral("liste"), QJsonArray::fromStringList(e.liste));
    return o;
}

QJsonObject PruefungAlsJson(const Pruefung& pruefung)
{
    const QList<Fall>& faelle = pruefung.faelle;
    QJsonArray faelleJson;
    for (qsizetype i = 0; i < faelle.size(); ++i) {
        // Numbers start at 1. The verdicts of each hand-in count the same way, so a reader joins
        // the two lists by "nummer".
        faelleJson.append(QJsonObject { { QStringLiteral("nummer"), qint64(i + 1) },
            { QStringLiteral("zeile"), faelle[i].zeile },
            { QStringLiteral("eingaben"), QJsonArray::fromStringList(faelle[i].eingaben) },
            { QStringLiteral("erwartet"), QJsonArray::fromStringList(faelle[i].erwartet) },
            { QStringLiteral("punkte"), faelle[i].punkte } });
    }
    QJsonArray dateien;
    for (const Abgabe& a : pruefung.abgaben) {
        QJsonObject d { { QStringLiteral("datei"), a.datei },
            { QStringLiteral("name"), a.schueler.name },
            { QStringLiteral("teilnehmernummer"), a.schueler.nummer },
            { QStringLiteral("zaehlt"), a.zaehlt },
            { QStringLiteral("hinweise"), QJsonArray::fromStringList(a.hinweise) },
            { QStringLiteral("bestanden"), qint64(Bestanden(a)) },
            { QStringLiteral("punkte"), Punkte(a, faelle) } };
        if (!a.wahl.isEmpty())
            d.insert(QStringLiteral("wahl"), a.wahl);
        // The grade is worked out from the same points as "punkte" above, measured against the
        // maximum of all cases, which the totals repeat as "hoechstePunkte".
        if (pruefung.notenschluessel)
            d.insert(QStringLiteral("note"),
                Note(*pruefung.notenschluessel, Punkte(a, faelle), HoechstePunkte(faelle)));
        // A verdict on the whole file stands beside its case list and does not replace it: the
        // cases are still listed below, each with its own verdict.
        if (a.dateiurteil) {
            d.insert(QStringLiteral("urteil"), UrteilWort(*a.dateiurteil));
            d.insert(QStringLiteral("fehler"), a.grund);
        }
        QJsonArray ergebnisse;
        for (qsizetype i = 0; i < a.faelle.size(); ++i) {
            const Fallurteil& f = a.faelle[i];
            QJsonObject e;
            // With a verdict on the whole file the run's fields are left out, so that empty output
            // and zero steps do not look like a run. This has to come before the inserts below,
            // since the assignment replaces the whole object.
            if (!a.dateiurteil)
                e = jsonErgebnis(f.ergebnis);
            e.insert(QStringLiteral("nummer"), qint64(i + 1));
            e.insert(QStringLiteral("urteil"), UrteilWort(f.urteil));
            if (!f.verbotenerBefehl.isEmpty())
                e.insert(QStringLiteral("verbotenerBefehl"), f.verbotenerBefehl);
            if (!f.fehlendeBefehle.isEmpty())
                e.insert(QStringLiteral("fehlendeBefehle"),
                    QJsonArray::fromStringList(f.fehlendeBefehle));
            // The detail needs the case itself, and the verdicts are a separate list. An entry
            // beyond the last case keeps its number and verdict but gets no detail.
            if (i < faelle.size()) {
                const QString einzelheit = Einzelheit(faelle[i], f);
                if (!einzelheit.isEmpty())
                    e.insert(QStringLiteral("einzelheit"), einzelheit);
            }
            ergebnisse.append(e);
        }
        d.insert(QStringLiteral("faelle"), ergebnisse);
        dateien.append(d);
    }
    QStringList uebersprungen;
    QJsonArray uebersprungeneDateien;
    // Each skipped file is given twice, as a finished text and as separate fields; both lists keep
    // the same order, so equal positions mean the same file.
    for (const Uebersprungen& u : pruefung.uebersprungen) {
        uebersprungen << UebersprungenText(u);
        uebersprungeneDateien.append(QJsonObject { { QStringLiteral("datei"), u.name },
            { QStringLiteral("grund"), u.grund }, { QStringLiteral("name"), u.schueler.name },
            { QStringLiteral("teilnehmernummer"), u.schueler.nummer } });
    }
    const Bilanz b = Bilanziere(pruefung);
    // "dateien" in the totals counts every entry of the list of hand-ins, also one whose "zaehlt"
    // is false; skipped files are not part of it.
    QJsonObject o {
        { QStringLiteral("faelle"), faelleJson },
        { QStringLiteral("verboten"), QJsonArray::fromStringList(pruefung.verboten) },
        { QStringLiteral("verlangt"), QJsonArray::fromStringList(pruefung.verlangt) },
        { QStringLiteral("dateien"), dateien },
        { QStringLiteral("uebersprungen"), QJsonArray::fromStringList(uebersprungen) },
        { QStringLiteral("uebersprungeneDateien"), uebersprungeneDateien },
        { QStringLiteral("abgebrochen"), pruefung.abgebrochen },
        { QStringLiteral("gesamt"),
            QJsonObject { { QStringLiteral("faelle"), qint64(b.faelle) },
                { QStringLiteral("bestanden"), qint64(b.bestanden) },
                { QStringLiteral("dateien"), qint64(pruefung.abgaben.size()) },
                { QStringLiteral("dateienBestanden"), qint64(b.dateienBestanden) },
                { QStringLiteral("hoechstePunkte"), HoechstePunkte(faelle) } } },
    };
    // Tests the same optional as the grades above, so the key's text is present exactly when the
    // hand-ins carry a "note".
    if (pruefung.notenschluessel)
        o.insert(QStringLiteral("notenschluessel"), pruefung.notenschluessel->text);
    return o;
}

} // namespace uxa::lauf
