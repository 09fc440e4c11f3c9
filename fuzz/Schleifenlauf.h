// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The runner's loop detection, checked against a run without it: a run that the detection stops
// must be one that never halts, and every other run must come out exactly as without detection.
// Used by the fuzz target fuzz_schleife and by tst_fuzzfunde, which replays its seeds and findings.
//
// The input is read as:
//   byte 0      the edition (its value modulo 3: 1.0, 1.1, 2.0)
//   byte 1      how many answers READ gets (modulo 4), then one byte per answer: a signed number
//   the rest    two bytes a listing line: an instruction (from every edition's mnemonics, some in
//               lower case, and a few texts that are none) and its operand (0 to 27, or -1)

#include "cycle/Befehlssatz.h"
#include "cycle/Edition.h"
#include "lauf/pruefung/Lauf.h"
#include "units/Zahltext.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

namespace uxafuzz {

namespace schleifenlauf {

// How many phase steps each run may take.
inline constexpr std::int64_t Grenze = 900;

inline QStringList woerter()
{
    QStringList w;
    for (const uxa::Mnemonik& m : uxa::BefehlssatzV20())
        w << m.text;
    w << QStringLiteral("BNE_") << QStringLiteral("stop") << QStringLiteral("jmp_")
      << QStringLiteral("") << QStringLiteral("LDA") << QStringLiteral("0") << QStringLiteral("1");
    return w;
}

struct Eingabe {
    uxa::Edition edition;
    QString listing;
    QStringList antworten;
};

inline Eingabe lies(const std::uint8_t* daten, std::size_t groesse)
{
    std::size_t i = 0;
    auto naechstes = [&]() -> std::uint8_t { return i < groesse ? daten[i++] : 0; };
    const QStringList versionen = uxa::Edition::versionen();
    Eingabe e { *uxa::Edition::ausVersion(versionen[naechstes() % 3]), {}, {} };
    const int antworten = naechstes() % 4;
    for (int a = 0; a < antworten; ++a)
        e.antworten << QString::number(std::int8_t(naechstes()));
    static const QStringList befehle = woerter();
    QStringList zeilen;
    for (int zelle = 0; i < groesse && zelle < 32; ++zelle) {
        const QString& wort = befehle[naechstes() % befehle.size()];
        const int operand = naechstes() % 29 - 1;
        QString zeile = uxa::Dreistellig(zelle) + u' ' + wort;
        if (wort.endsWith(u'_') || wort.endsWith(u'#'))
            zeile += u' ' + QString::number(operand);
        zeilen << zeile;
    }
    e.listing = zeilen.join(u'\n') + u'\n';
    return e;
}

struct Spur {
    uxa::lauf::Ergebnis ergebnis;
    QList<uxa::lauf::Register> register_; // after Start, then after every step
    QStringList phasen; // the phase each step ran ("" for Start)
};

inline Spur laufe(const Eingabe& e, bool erkennen)
{
    Spur s;
    uxa::lauf::Auftrag auftrag { e.edition };
    auftrag.programm = e.listing;
    auftrag.eingaben = e.antworten;
    auftrag.hoechstSchritte = Grenze;
    auftrag.schleifenErkennung = erkennen;
    auftrag.start = [&s](const uxa::lauf::Spurzeile& z) {
        s.register_ << z.register_;
        s.phasen << z.phase;
    };
    auftrag.spur = auftrag.start;
    s.ergebnis = uxa::lauf::FuehreAus(auftrag);
    return s;
}

inline bool gleicheMeldungen(const QList<uxa::lauf::Meldung>& a, const QList<uxa::lauf::Meldung>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].schritt != b[i].schritt || a[i].text != b[i].text || a[i].zelle != b[i].zelle)
            return false;
    }
    return true;
}

} // namespace schleifenlauf

// Runs the input with and without loop detection and returns what is wrong, or an empty text.
inline std::string PruefeSchleifenerkennung(const std::uint8_t* daten, std::size_t groesse)
{
    using namespace schleifenlauf;
    const Eingabe e = lies(daten, groesse);
    const Spur mit = laufe(e, true);
    const Spur ohne = laufe(e, false);
    const uxa::lauf::Ergebnis& a = mit.ergebnis;
    const uxa::lauf::Ergebnis& b = ohne.ergebnis;
    if (a.startfehler || b.startfehler)
        return "der Lauf begann nicht";

    if (!a.endlos) {
        // Without a loop found, detection must change nothing at all.
        if (a.angehalten != b.angehalten || a.schritte != b.schritte || a.ausgaben != b.ausgaben
            || a.register_ != b.register_ || !gleicheMeldungen(a.meldungen, b.meldungen))
            return "ohne gefundene Schleife lief es anders als ohne Erkennung";
        return {};
    }

    // A loop was found: the run must be one that does not halt, and up to the point where it was
    // stopped it must have gone exactly as without detection.
    if (a.angehalten || a.endlos->laenge <= 0 || a.endlos->schritt < a.endlos->laenge
        || a.endlos->schritt > a.schritte)
        return "unstimmige Endlosschleife";
    if (b.angehalten)
        return "Endlosschleife gemeldet, doch der Lauf ohne Erkennung hielt nach "
            + std::to_string(b.schritte) + " Schritten an";
    if (b.schritte != Grenze)
        return "der Lauf ohne Erkennung endete vor der Grenze";
    if (b.ausgaben.mid(0, a.ausgaben.size()) != a.ausgaben
        || !gleicheMeldungen(b.meldungen.mid(0, a.meldungen.size()), a.meldungen))
        return "bis zum Halt der Erkennung lief es anders als ohne sie";
    // The two states named are the same, as far as the registers and the phase show them; and
    // the run without detection repeats them for as long as it runs.
    const std::int64_t spaeter = a.endlos->schritt;
    const std::int64_t frueher = spaeter - a.endlos->laenge;
    if (mit.register_.value(spaeter) != mit.register_.value(frueher))
        return "die Register der zwei genannten Schritte sind nicht gleich";
    for (std::int64_t t = frueher; t + a.endlos->laenge + 1 < ohne.register_.size(); ++t) {
        if (ohne.register_[t] != ohne.register_[t + a.endlos->laenge]
            || ohne.phasen[t + 1] != ohne.phasen[t + a.endlos->laenge + 1])
            return "ohne Erkennung wiederholt sich der Lauf nicht wie gemeldet, ab Schritt "
                + std::to_string(t);
    }
    return {};
}

} // namespace uxafuzz
