// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Speicherliste.h"

#include "units/Lage.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace uxa {

Speicherliste::Speicherliste(QWidget* panel)
    : QPlainTextEdit(panel)
{
    setObjectName(QStringLiteral("MemSpeicher"));
    setAccessibleName(QStringLiteral("Speicher"));
    QFont f(QStringLiteral("Courier New"), lage::FeldPunkte, QFont::Bold);
    f.setStyleHint(QFont::TypeWriter);
    f.setStyleStrategy(QFont::PreferNoShaping);
    setFont(f);
    connect(document(), &QTextDocument::contentsChange, this, &Speicherliste::pruefeFormung);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    hide();
}

void Speicherliste::keyPressEvent(QKeyEvent* ereignis)
{
    if (ereignis->matches(QKeySequence::InsertLineSeparator) && !isReadOnly()) {
        insertPlainText(QStringLiteral("\n"));
        ereignis->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(ereignis);
}

void Speicherliste::insertFromMimeData(const QMimeData* quelle)
{
    // Carriage returns (Windows and old Mac line ends) already become line breaks here.
    if (!quelle->hasText() || !quelle->text().contains(QChar::LineSeparator)) {
        QPlainTextEdit::insertFromMimeData(quelle);
        return;
    }
    QMimeData text;
    text.setText(quelle->text().replace(QChar::LineSeparator, QLatin1Char('\n')));
    QPlainTextEdit::insertFromMimeData(&text);
}

// As the register fields, the listing is drawn without shaping while all its text is Latin (see
// units/Formung.h), and with shaping as soon as it holds anything else. The machine's own writes
// choose before they write; a person's edits are looked at as they come and the choice follows
// before the listing is painted again.
void Speicherliste::pruefeFormung(int stelle, int entfernt, int hinzu)
{
    Q_UNUSED(entfernt);
    if (m_formungOffen || m_formungGewaehlt)
        return;
    if (ohneFormung()) {
        bool gleich = true;
        for (int i = stelle; gleich && i < stelle + hinzu; ++i) {
            const QChar c = document()->characterAt(i);
            gleich = c == QChar::ParagraphSeparator || GleichOhneFormung(c);
        }
        if (gleich)
            return;
    }
    // Not inside the document's change: the text is looked at as a whole once it has settled,
    // before the listing's next paint (which waits behind every other posted event).
    m_formungOffen = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_formungOffen = false;
            ZeichneOhneFormung(*this, ZeilenGleichOhneFormung(toPlainText()));
        },
        Qt::QueuedConnection);
}

void Speicherliste::ersetzeAlles(const QString& text)
{
    // The whole new text is looked at here, once, and not again character by character.
    ZeichneOhneFormung(*this, ZeilenGleichOhneFormung(text));
    const QScopedValueRollback<bool> gewaehlt(m_formungGewaehlt, true);
    selectAll();
    if (text.isEmpty()) {
        // A paste of nothing leaves the selection standing; the listing is emptied as by Delete.
        QTextCursor alles = textCursor();
        alles.removeSelectedText();
        setTextCursor(alles);
        return;
    }
    QMimeData daten;
    daten.setText(text);
    insertFromMimeData(&daten);
}

int Speicherliste::zeilenzahl() const
{
    return document()->blockCount();
}

QString Speicherliste::zeile(std::int32_t i) const
{
    if (i < 0 || i >= zeilenzahl())
        return QString();
    return document()->findBlockByNumber(i).text();
}

bool Speicherliste::setzeZeile(std::int32_t i, const QString& text)
{
    if (i < 0 || i >= zeilenzahl())
        return false;
    const QTextBlock block = document()->findBlockByNumber(i);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // A caret in this line would be pushed to the end of the new text: it keeps its column.
    const QTextCursor caret = textCursor();
    const int spalte
        = caret.blockNumber() == i && !caret.hasSelection() ? caret.positionInBlock() : -1;
    if (!GleichOhneFormung(text))
        ZeichneOhneFormung(*this, false);
    // A write of the machine is no edit of the user's: it does not go into the undo history
    // (which would otherwise grow with every step of a long run).
    document()->setUndoRedoEnabled(false);
    cursor.insertText(text);
    document()->setUndoRedoEnabled(true);
    if (spalte >= 0) {
        // Put back by its place in the text, not by a move across it: a move goes by visual
        // positions, which in a line with right-to-left text, combining marks or characters
        // outside the BMP are not the columns of the text. It never ends up between the two
        // halves of such a character.
        const int anfang = document()->findBlockByNumber(i).position();
        int stelle = qMin(spalte, int(text.size()));
        if (stelle > 0 && stelle < text.size() && text[stelle - 1].isHighSurrogate()
            && text[stelle].isLowSurrogate())
            --stelle;
        QTextCursor zurueck(document());
        zurueck.setPosition(anfang + stelle);
        setTextCursor(zurueck);
    }
    return true;
}

void Speicherliste::markiere(std::int32_t i)
{
    if (i < 0 || i >= zeilenzahl())
        return;
    m_markiert = i;
    // Setting the mark finds where the old and the new line stand on screen, which lays them out.
    // In a window on no screen (the runner's) no one sees the mark before the listing is
    // painted, so it is set only then.
    if (window()->testAttribute(Qt::WA_DontShowOnScreen))
        m_markeOffen = true;
    else
        setzeMarke();

    // Scroll the line into view without touching the caret. Without wrapping, the vertical
    // scroll bar counts lines.
    QScrollBar* leiste = verticalScrollBar();
    const int erste = leiste->value();
    const int sichtbar = qMax(1, viewport()->height() / qMax(1, fontMetrics().lineSpacing()));
    if (i < erste)
        leiste->setValue(i);
    else if (i >= erste + sichtbar)
        leiste->setValue(i - sichtbar + 1);
}

int Speicherliste::markierteZeile() const
{
    if (m_markeOffen || m_markiert < 0)
        return m_markiert < zeilenzahl() ? m_markiert : -1;
    const QList<QTextEdit::ExtraSelection> markierung = extraSelections();
    return markierung.isEmpty() ? -1 : markierung.constFirst().cursor.blockNumber();
}

void Speicherliste::setzeMarke()
{
    m_markeOffen = false;
    const QTextBlock block = document()->findBlockByNumber(m_markiert);
    if (!block.isValid()) {
        // The listing was replaced by a shorter one before the mark was painted.
        setExtraSelections({});
        return;
    }
    QTextEdit::ExtraSelection markierung;
    markierung.cursor = QTextCursor(block);
    markierung.format.setBackground(QColor(255, 236, 140));
    markierung.format.setProperty(QTextFormat::FullWidthSelection, true);
    setExtraSelections({ markierung });
}

void Speicherliste::paintEvent(QPaintEvent* ereignis)
{
    if (m_markeOffen)
        setzeMarke();
    QPlainTextEdit::paintEvent(ereignis);
}

} // namespace uxa
