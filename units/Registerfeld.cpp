// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Registerfeld.h"

#include <QFontMetrics>

#include <limits>

namespace uxa {

Registerfeld::Registerfeld(
    QWidget* panel, const QString& name, const QString& sprechname, int punkte, bool nurLesen)
    : QLineEdit(panel)
{
    setObjectName(name);
    setAccessibleName(sprechname);
    QFont f(QStringLiteral("Courier New"), punkte, QFont::Bold);
    f.setStyleHint(QFont::TypeWriter);
    setFont(f);
    setReadOnly(nurLesen);
    // A register holds any text, however long: the line edit's own limit of 32767 characters
    // would cut off the end of a long memory cell on its way through the registers.
    setMaxLength(std::numeric_limits<int>::max());
    // Not shown until the panel places it.
    setGeometry(0, 0, width(), fontHoehe());
    hide();
}

void Registerfeld::setzeText(const QString& text)
{
    setText(text);
    // Show the start of a long text, as a register is read from the left.
    setCursorPosition(0);
}

int Registerfeld::fontHoehe() const
{
    return QFontMetrics(font()).height() + 8;
}

void Registerfeld::platziere(QWidget* fenster, int x, int y, const lage::Feld& feld)
{
    const int hoehe = m_selbstGroesse ? fontHoehe() : height();
    setParent(fenster);
    setGeometry(x + feld.links, y + feld.oben, feld.breite, hoehe);
    show();
    raise();
}

} // namespace uxa
