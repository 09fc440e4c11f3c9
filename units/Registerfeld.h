// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/Formung.h"
#include "units/Lage.h"

#include <QLineEdit>

namespace uxa {

// A register of a unit panel: a single-line text field whose text is the register's value. There
// is no numeric copy; readers convert the text with ZahlAusText whenever they read it.
//
// A field belongs to its panel until the panel places it; placing attaches it to the window, where
// it stands in front of the picture. A self-sizing field is as high as one line of its font needs
// (ascent + descent + 8 pixels of border), whatever height it is given.
class Registerfeld : public QLineEdit {
    Q_OBJECT
public:
    Registerfeld(
        QWidget* panel, const QString& name, const QString& sprechname, int punkte, bool nurLesen);

    // Writes the machine's text into the field, with the cursor at the start. A write that would
    // change nothing of the field is left out.
    void setzeText(const QString& text);

    void setzeSelbstGroesse(bool an) { m_selbstGroesse = an; }

    // Height of one line of the field's font plus the border.
    int fontHoehe() const;

    // Attaches the field to the window at (x, y) + its offsets; keeps its own height when it does
    // not size itself.
    void platziere(QWidget* fenster, int x, int y, const lage::Feld& feld);

    // Whether the text is drawn without shaping (see units/Formung.h).
    bool ohneFormung() const { return ZeichnetOhneFormung(*this); }

private:
    bool m_selbstGroesse = true;
};

} // namespace uxa
