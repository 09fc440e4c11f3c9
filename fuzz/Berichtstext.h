// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the error report may show for a message, written from the rules alone and not from
// window/Fehlerbericht.cpp: the whole text, or for a text longer than the report shows, its
// beginning and its end with "…" between them, and neither cut through a character outside the
// BMP.

#include "window/Fehlerbericht.h"

#include <QString>

#include <string>

namespace uxafuzz {

// Whether `gezeigt` is what the report may show for the complete text `voll` (the message with
// its full stop). Returns an empty string when it is, else what is wrong.
inline std::string PruefeBerichtstext(const QString& voll, const QString& gezeigt)
{
    const qsizetype grenze = uxa::BerichtsLaenge;
    if (voll.size() <= grenze) {
        if (gezeigt != voll)
            return "ein kurzer Bericht zeigt nicht seinen ganzen Text";
        return {};
    }
    // Beginning and end are each half the limit long, or one shorter where that keeps a
    // character outside the BMP whole.
    const qsizetype marke = gezeigt.indexOf(QChar(0x2026));
    if (marke < 0 || gezeigt.indexOf(QChar(0x2026), marke + 1) >= 0)
        return "ein gekuerzter Bericht hat nicht genau ein Auslassungszeichen";
    const qsizetype vorn = marke;
    const qsizetype hinten = gezeigt.size() - marke - 1;
    const qsizetype haelfte = grenze / 2;
    if (vorn < haelfte - 1 || vorn > haelfte || hinten < haelfte - 1 || hinten > haelfte)
        return "ein gekuerzter Bericht hat Anfang und Ende nicht je halb so lang wie die Grenze: "
            + std::to_string(vorn) + " und " + std::to_string(hinten);
    if (gezeigt.left(vorn) != voll.left(vorn))
        return "der Anfang eines gekuerzten Berichts ist nicht der Anfang des Textes";
    if (gezeigt.right(hinten) != voll.right(hinten))
        return "das Ende eines gekuerzten Berichts ist nicht das Ende des Textes";
    // A cut between the two halves of a surrogate pair leaves half a character on the screen.
    if (voll[vorn - 1].isHighSurrogate() && voll[vorn].isLowSurrogate())
        return "der Schnitt nach dem Anfang teilt ein Zeichen ausserhalb der BMP";
    const qsizetype schnitt = voll.size() - hinten;
    if (voll[schnitt - 1].isHighSurrogate() && voll[schnitt].isLowSurrogate())
        return "der Schnitt vor dem Ende teilt ein Zeichen ausserhalb der BMP";
    // Only where a pair would be cut may a half be one shorter.
    if (vorn < haelfte && !voll[vorn].isSurrogate())
        return "der Anfang eines gekuerzten Berichts ist ohne Grund kuerzer";
    if (hinten < haelfte && !voll[schnitt - 1].isSurrogate())
        return "das Ende eines gekuerzten Berichts ist ohne Grund kuerzer";
    return {};
}

} // namespace uxafuzz
