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
    // character outside the BMP whole; "…" stands between them. (The text itself may hold "…"
    // as well, so the cut is found by its place, not by the character.)
    const qsizetype haelfte = grenze / 2;
    std::string grund = "ein gekuerzter Bericht ist nicht Anfang, Auslassungszeichen und Ende";
    for (const qsizetype vorn : { haelfte, haelfte - 1 }) {
        for (const qsizetype hinten : { haelfte, haelfte - 1 }) {
            if (gezeigt.size() != vorn + 1 + hinten || gezeigt[vorn] != QChar(0x2026)
                || gezeigt.left(vorn) != voll.left(vorn)
                || gezeigt.right(hinten) != voll.right(hinten))
                continue;
            const qsizetype schnitt = voll.size() - hinten;
            // A cut between the two halves of a surrogate pair leaves half a character on the
            // screen; only where a half is left out may a part be one shorter.
            if (voll[vorn - 1].isHighSurrogate() && voll[vorn].isLowSurrogate())
                grund = "der Schnitt nach dem Anfang teilt ein Zeichen ausserhalb der BMP";
            else if (voll[schnitt - 1].isHighSurrogate() && voll[schnitt].isLowSurrogate())
                grund = "der Schnitt vor dem Ende teilt ein Zeichen ausserhalb der BMP";
            else if (vorn < haelfte && !voll[vorn].isSurrogate())
                grund = "der Anfang eines gekuerzten Berichts ist ohne Grund kuerzer";
            else if (hinten < haelfte && !voll[schnitt - 1].isSurrogate())
                grund = "das Ende eines gekuerzten Berichts ist ohne Grund kuerzer";
            else
                return {};
        }
    }
    return grund;
}

} // namespace uxafuzz
