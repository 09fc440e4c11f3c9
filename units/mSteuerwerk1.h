// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/Bild.h"
#include "units/Registerfeld.h"

#include <cstdint>

namespace uxa {

// The control unit: the instruction register, which shows the instruction last fetched exactly as
// it stood in memory, and the program counter, the address of the next instruction in three-digit
// form.
class TSteuerwerk : public TBild {
    Q_OBJECT
public:
    explicit TSteuerwerk(QWidget* fenster);

    void PlaceAt(int x, int y);
    void Reset();

    void SetBefehl(const QString& text);
    QString GetBefehl() const;
    void SetBefehlszaehler(std::int32_t n);
    std::int32_t GetBefehlszaehler() const;
    void IncBefehlszaehler();

    Registerfeld* EdBefehlsregister = nullptr;
    Registerfeld* EdBefehlszaehler = nullptr;
};

} // namespace uxa
