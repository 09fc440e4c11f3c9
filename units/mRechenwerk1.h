// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/Bild.h"
#include "units/Registerfeld.h"

#include <cstdint>

namespace uxa {

// The arithmetic unit: accumulator, operand register, the operation display and the zero and
// negative flags. It keeps one number of its own, the result of the last computation that
// completed.
class TRechenwerk : public TBild {
    Q_OBJECT
public:
    explicit TRechenwerk(QWidget* fenster);

    void PlaceAt(int x, int y);
    void Reset();

    void SetAkku(std::int32_t n);
    std::int32_t GetAkku() const;
    void SetOperand(std::int32_t n);
    std::int32_t GetOperand() const;
    void Compute(const QString& op);
    std::int32_t GetErgebnis() const { return Ergebnis; }
    bool ZFlagGesetzt() const;
    bool NFlagGesetzt() const;

    Registerfeld* EdAkku = nullptr;
    Registerfeld* EdOperand = nullptr;
    Registerfeld* EdOperation = nullptr;
    Registerfeld* EdZFlag = nullptr;
    Registerfeld* EdNFlag = nullptr;

private:
    std::int32_t Ergebnis = 0;
};

} // namespace uxa
