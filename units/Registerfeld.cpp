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
    f.setStyleStrategy(QFont::PreferNoShaping);
    setFont(f);
    // The machine writes its texts through setzeText, a person types or pastes them; each change
    // may need the other way of drawing.
    connect(this, &QLineEdit::textChanged, this,
        [this](const QString& text) { ZeichneOhneFormung(*this, GleichOhneFormung(text)); });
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
    // The flags and many registers are written again with the text they hold. Setting a line
    // edit's text moves its cursor to the end and clears its selection and undo history; when
    // the cursor is at the start already and there is nothing of the other, the write changes
    // nothing (a field with the focus may be in the middle of an input method's composition,
    // which setText ends, so it is always written).
    if (text == QLineEdit::text() && cursorPosition() == 0 && !hasSelectedText() && !isModified()
        && !isUndoAvailable() && !isRedoAvailable() && !hasFocus())
        return;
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
