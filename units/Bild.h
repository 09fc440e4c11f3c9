// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

namespace uxa {

// The picture control each unit panel derives from: it shows a Windows bitmap, read by its relative
// file name from the working directory, unscaled from its top-left corner. The panel's size is its
// own and does not depend on the file.
class TBild : public QWidget {
    Q_OBJECT
public:
    TBild(QWidget* fenster, int breite, int hoehe);

    // Loads the bitmap. Throws EFOpenError when the file cannot be opened, EInvalidGraphic when it
    // is no bitmap or a damaged one. Never allocates more than a small picture needs.
    void ladeBild(const QString& relativerName);

    const QImage& bild() const { return m_bild; }

    // Reads a bitmap file without a panel (the same checks and failures as ladeBild).
    static QImage leseBitmap(const QString& relativerName);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_bild;
    // For a picture of 256 colours or fewer: its palette as 32-bit pixels, all 256 entries
    // (see paintEvent); empty for a true-colour picture.
    QList<QRgb> m_farben;
};

} // namespace uxa
