// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/Formung.h"

#include <QPlainTextEdit>
#include <QStringList>

#include <cstdint>

namespace uxa {

// The memory listing: a text field in which line i is memory cell i. It shows the machine's cells:
// the window writes a line the machine wrote, one at a time, and never rebuilds the text; after
// each access the line is brought into view and marked, without moving the caret of a user who is
// typing in the listing. What a person types goes to the machine (see TFrmMain).
class Speicherliste : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Speicherliste(QWidget* panel);

    int zeilenzahl() const;
    // The text of line i without its line break; the empty text for a line that does not exist.
    QString zeile(std::int32_t i) const;
    // Shows the machine's write of line i: replaces its text, outside the undo history, and keeps
    // the column of a caret in it. A line that does not exist is left alone. Returns whether it
    // did.
    bool setzeZeile(std::int32_t i, const QString& text);
    // Marks line i as the one the machine accessed and scrolls it into view; the caret stays.
    // A line that does not exist leaves the mark where it was.
    void markiere(std::int32_t i);
    // The line the mark stands on as the listing shows it: it moves with the text a person edits
    // around it. -1 for none.
    int markierteZeile() const;
    // Replaces the whole listing with a text exactly as a paste over the whole listing takes it
    // (CR LF and CR become line breaks, a line separator a real break), without the clipboard.
    // The empty text empties the listing, as selecting all and deleting does.
    void ersetzeAlles(const QString& text);
    // Whether the listing is drawn without shaping: as long as all its text looks the same so
    // (see units/Formung.h).
    bool ohneFormung() const { return ZeichnetOhneFormung(*this); }

protected:
    // A line break inside a line (Shift+Enter, or a pasted line separator U+2028) would show two
    // lines where the machine sees one cell; in the listing every break is a real one.
    void keyPressEvent(QKeyEvent* ereignis) override;
    void insertFromMimeData(const QMimeData* quelle) override;
    void paintEvent(QPaintEvent* ereignis) override;

private:
    void setzeMarke();
    void pruefeFormung(int stelle, int entfernt, int hinzu);

    int m_markiert = -1;
    // The mark waits for the next paint (a window on no screen).
    bool m_markeOffen = false;
    // A look at the whole text for the way of drawing it is asked for.
    bool m_formungOffen = false;
    // The listing is being replaced, whose new text chose the way of drawing already.
    bool m_formungGewaehlt = false;
};

} // namespace uxa
