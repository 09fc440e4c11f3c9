// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drawing the monospaced texts of the register fields and the memory listing without shaping.
//
// Laying out a changed text costs most of writing it into a field, and most of that is shaping it
// with HarfBuzz. In the fields' monospaced face (Courier New, served by Liberation Mono), shaping
// changes nothing of how Latin text looks: no glyph is substituted, kerned or placed against
// another. So a field draws such text without it, as Qt allows for scripts that do not need it,
// and with it as soon as its text holds anything else (a combining mark, another script).

#include <QChar>
#include <QStringView>

class QWidget;

namespace uxa {

// Whether text looks the same with and without shaping: printable characters of Latin up to Latin
// Extended-A (U+0020 to U+017F). A combining mark is placed by shaping, so it is not among them.
bool GleichOhneFormung(QChar zeichen);
bool GleichOhneFormung(QStringView text);
// The same for text of several lines, whose line breaks are not drawn.
bool ZeilenGleichOhneFormung(QStringView text);

// Whether the widget draws its text without shaping.
bool ZeichnetOhneFormung(const QWidget& feld);
// Lets the widget draw its text without shaping, or with it; its font changes only when that does.
void ZeichneOhneFormung(QWidget& feld, bool ohne);

} // namespace uxa
