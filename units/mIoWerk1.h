// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/Bild.h"
#include "units/Registerfeld.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace uxa {

// Where the answer to READ comes from when no one is asked: the text typed into the input dialog
// and confirmed with "OK", or std::nullopt for "Abbrechen".
using Eingabequelle = std::function<std::optional<QString>()>;

// The input/output unit: the input register ER, which shows the last answer exactly as it was
// typed, and the output register.
class TIoWerk : public TBild {
    Q_OBJECT
public:
    // Asks for input in the real dialog, unless a source of answers is given.
    explicit TIoWerk(QWidget* fenster, Eingabequelle eingabe = {});

    void PlaceAt(int x, int y);
    void Reset();

    void SetAusgabe(std::int32_t n);
    // Asks for a value in a modal dialog, shows the answer in the input register and returns it.
    // Throws EConvertError when the answer (the empty text after a cancel) is no number.
    std::int32_t ReadEingabe();

    Registerfeld* EdEingabe = nullptr;
    Registerfeld* EdAusgabe = nullptr;

signals:
    // A value was shown in the output register (once per output, even when it equals the last).
    void ausgegeben(const QString& text);

private:
    QString frageImDialog();

    Eingabequelle m_eingabe;
};

} // namespace uxa
