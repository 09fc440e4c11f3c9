// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/pruefung/Faelle.h"

#include "pruefung/Schluessel.h"
#include "units/Textbruecke.h"

namespace uxa::lauf {

// The key's format lives in pruefung/, beside the machine; here its values become Qt's.

namespace {

// Converts answer keys between the standard library types of the pruefung namespace and the Qt
// types used here. Reading hands the text to the parser there and copies its result field by
// field; the way back builds a key from cases and word lists. No format rule is applied here, so a
// new field in either type must be added to these copies by hand.
Fall alsQt(const pruefung::Fall& f)
{
    return Fall { f.zeile, AlsQStringList(f.eingaben), AlsQStringList(f.erwartet), f.punkte };
}

// Serves warnings and the error alike, as both have the same type.
Schluesselfehler alsQt(const pruefung::Schluesselfehler& f)
{
    return Schluesselfehler { f.zeile, AlsQString(f.text) };
}

} // namespace

Schluessel LeseSchluessel(const QString& text)
{
    const pruefung::Schluessel s = pruefung::LeseSchluessel(Sicht(text));
    Schluessel schluessel;
    for (const pruefung::Fall& f : s.faelle)
        schluessel.faelle.append(alsQt(f));
    // Copied only when present, so a key without this entry keeps the default value.
    if (s.ausgabe)
        schluessel.ausgabe = AlsQString(*s.ausgabe);
    schluessel.verboten = AlsQStringList(s.verboten);
    schluessel.verlangt = AlsQStringList(s.verlangt);
    for (const pruefung::Schluesselfehler& w : s.warnungen)
        schluessel.warnungen.append(alsQt(w));
    // An error does not discard the rest: cases and warnings read so far are returned beside it,
    // so callers must check this field.
    if (s.fehler)
        schluessel.fehler = alsQt(*s.fehler);
    return schluessel;
}

pruefung::Fall AlsStd(const Fall& f)
{
    pruefung::Fall s;
    s.zeile = f.zeile;
    for (const QString& e : f.eingaben)
        s.eingaben.push_back(AlsText(e));
    for (const QString& e : f.erwartet)
        s.erwartet.push_back(AlsText(e));
    s.punkte = f.punkte;
    return s;
}

// Fills only the cases and the two lists; output, warnings and error keep their defaults.
pruefung::Schluessel AlsSchluessel(
    const QList<Fall>& faelle, const QStringList& verboten, const QStringList& verlangt)
{
    pruefung::Schluessel s;
    for (const Fall& f : faelle)
        s.faelle.push_back(AlsStd(f));
    s.verboten = AlsTexte(verboten);
    s.verlangt = AlsTexte(verlangt);
    return s;
}

// Converts the case first, so that the line is written by the same namespace that parses keys.
QString AlsZeile(const Fall& fall)
{
    return AlsQString(pruefung::AlsZeile(AlsStd(fall)));
}

} // namespace uxa::lauf
