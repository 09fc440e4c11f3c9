// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/pruefung/Lauf.h"

#include "maschine/Maschine.h"
#include "units/Textbruecke.h"

#include <optional>
#include <vector>

namespace uxa::lauf {

namespace {

using maschine::Text;

// The name as a JSON key: lower case, umlauts and ß written out ("Befehlszähler" gives
// "befehlszaehler").
QString alsSchluessel(const QString& name)
{
    // Lowering the case first lets the four lowercase replacements catch capital umlauts too: "Ä"
    // becomes "ä" and then "ae".
    QString s = name.toLower();
    s.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    s.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    s.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    s.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return s;
}

Register alsRegister(const std::array<Text, Registerzahl>& r)
{
    Register q;
    for (std::size_t i = 0; i < Registerzahl; ++i)
        q[i] = AlsQString(r[i]);
    return q;
}

// A step of the run as a row of the runner's trace.
Spurzeile alsSpurzeile(const pruefung::Schritt& s)
{
    // A step without a phase, as after Start, gets an empty phase text. The row only points at the
    // step's state, so it must not outlive `s`; whoever wants to keep the state has to copy it.
    return Spurzeile { s.schritt, s.phase ? AlsQString(maschine::PhasenText(*s.phase)) : QString(),
        alsRegister(s.zustand.register_), AlsQString(s.meldung), s.ausgaben, &s.zustand };
}

} // namespace

const std::array<QString, Registerzahl>& Registernamen()
{
    // The qualifier is needed: without it the name would find this function itself and recurse
    // without end.
    return uxa::Registernamen();
}

const std::array<QString, Registerzahl>& Registerschluessel()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. Index i here is the same register as index i in Registernamen().
    static const std::array<QString, Registerzahl> schluessel = [] {
        std::array<QString, Registerzahl> s;
        for (std::size_t i = 0; i < Registerzahl; ++i)
            s[i] = alsSchluessel(Registernamen()[i]);
        return s;
    }();
    return schluessel;
}

std::shared_ptr<std::vector<maschine::Text>> ZellenDerListe(const QString& programm)
{
    return pruefung::ZellenDerListe(Sicht(programm));
}

// Leaves `startfehler` unset, because the check's result has no counterpart for it; FuehreAus sets
// it itself when no window could be built.
Ergebnis AlsErgebnis(const pruefung::Laufergebnis& l)
{
    Ergebnis e;
    e.ausgaben = AlsQStringList(l.ausgaben);
    e.ausgabenGesamt = l.ausgabenGesamt;
    e.angehalten = l.angehalten;
    e.schritte = l.schritte;
    e.abgebrochen = l.abgebrochen;
    if (l.endlos)
        e.endlos = Endlosschleife { l.endlos->schritt, l.endlos->laenge };
    e.befehle = AlsQStringList(l.befehle);
    e.meldungen.reserve(qsizetype(l.meldungen.size()));
    for (const pruefung::Meldung& m : l.meldungen)
        e.meldungen.append(Meldung { m.schritt, AlsQString(m.phase), AlsQString(m.zelle),
            AlsQString(m.text), m.eingabeFehlte, m.ausgabenDavor });
    e.meldungenGesamt = l.meldungenGesamt;
    e.register_ = alsRegister(l.register_);
    e.liste = AlsQStringList(l.liste);
    return e;
}

// The way back drops `startfehler`, so a caller that needs it hands it over separately, as
// Beurteile and Einzelheit do.
pruefung::Laufergebnis AlsLaufergebnis(const Ergebnis& e)
{
    pruefung::Laufergebnis l;
    l.ausgaben = AlsTexte(e.ausgaben);
    l.ausgabenGesamt = e.ausgabenGesamt;
    l.angehalten = e.angehalten;
    l.schritte = e.schritte;
    l.abgebrochen = e.abgebrochen;
    if (e.endlos)
        l.endlos = pruefung::Endlosschleife { e.endlos->schritt, e.endlos->laenge };
    l.befehle = AlsTexte(e.befehle);
    for (const Meldung& m : e.meldungen)
        l.meldungen.push_back(pruefung::Meldung { m.schritt, AlsText(m.phase), AlsText(m.zelle),
            AlsText(m.text), m.eingabeFehlte, m.ausgabenDavor });
    l.meldungenGesamt = e.meldungenGesamt;
    // The registers are a fixed array on both sides, so they are assigned by index; the lists
    // above are built anew.
    for (std::size_t i = 0; i < Registerzahl; ++i)
        l.register_[i] = AlsText(e.register_[i]);
    l.liste = AlsTexte(e.liste);
    return l;
}

Ergebnis FuehreAus(const Auftrag& auftrag)
{
    // A window only when its pictures are asked for: then the window's own machine runs, and the
    // window shows what every command changed.
    std::unique_ptr<Fensteransicht> fenster;
    if (auftrag.imFenster) {
        QString startbericht;
        // Without a builder, `fenster` stays null just as after a failed build, and the run ends
        // below before anything is executed.
        fenster = auftrag.fensterbau ? auftrag.fensterbau(auftrag.edition, startbericht) : nullptr;
        if (!fenster) {
            Ergebnis ergebnis;
            // Set even when the report is empty: callers ask whether the optional holds a value,
            // not whether its text has content.
            ergebnis.startfehler = startbericht;
            return ergebnis;
        }
    }

    // Shared lines win over `programm`, which is then not parsed again. Only the pointer is
    // copied, so the run works on the caller's own lines.
    pruefung::Laufauftrag lauf { auftrag.edition.maschine,
        auftrag.zellen ? auftrag.zellen : ZellenDerListe(auftrag.programm) };
    lauf.eingaben = AlsTexte(auftrag.eingaben);
    lauf.hoechstSchritte = auftrag.hoechstSchritte;
    lauf.schleifenErkennung = auftrag.schleifenErkennung;
    lauf.abbruch = auftrag.abbruch;
    lauf.mitListe = auftrag.mitListe;
    if (fenster) {
        // From here the run commands the window's machine through a bare pointer, and both
        // callbacks hold `fenster` by reference. The window must therefore live until Laufe has
        // returned.
        lauf.maschine = &fenster->maschine();
        lauf.zeige = [&fenster](const maschine::Aenderung& a) { fenster->zeige(a); };
        lauf.zwischendurch = [&fenster] { fenster->zwischendurch(); };
    }
    // Each step becomes a row of the trace only for who takes it.
    const auto zeile = [&auftrag, &fenster](const std::function<void(const Spurzeile&)>& an) {
        // `an` is captured by reference, which holds because it names a member of `auftrag` and
        // not a temporary. Passing a callable of another type would create a temporary function
        // that is gone before the first step.
        return [&auftrag, &fenster, &an](const pruefung::Schritt& s) {
            const Spurzeile z = alsSpurzeile(s);
            if (an)
                an(z);
            // `fenster` cannot be null here: when `imFenster` is set, the run got this far only
            // with a window built.
            if (auftrag.imFenster)
                auftrag.imFenster(fenster->fenster(), z);
        };
    };
    // Left unset when nobody takes the row, which saves turning all registers into Qt texts at
    // every step of a plain run.
    if (auftrag.start || auftrag.imFenster)
        lauf.start = zeile(auftrag.start);
    if (auftrag.spur || auftrag.imFenster)
        lauf.spur = zeile(auftrag.spur);

    // The result is turned into the runner's own texts while the window still exists. After the
    // reset below, `lauf.maschine` points at nothing, so `lauf` must not be used again.
    Ergebnis ergebnis = AlsErgebnis(pruefung::Laufe(lauf));
    // A window is gone after this; what its widgets left for later went at the run's end, not
    // piled up over a class set.
    fenster.reset();
    return ergebnis;
}

} // namespace uxa::lauf
