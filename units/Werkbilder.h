// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures of the four functional units, with the machine's registers shown over them as
// fields. They show the machine and hold none of its rules: the window writes the machine's texts
// into the fields, and what a person types into an editable field goes to the machine.

#include "units/Bild.h"
#include "units/Registerfeld.h"
#include "units/Speicherliste.h"

namespace uxa {

// The control unit's picture: the instruction register and the program counter.
class TSteuerwerkBild : public TBild {
    Q_OBJECT
public:
    explicit TSteuerwerkBild(QWidget* fenster);
    void PlaceAt(int x, int y);

    Registerfeld* EdBefehlsregister = nullptr;
    Registerfeld* EdBefehlszaehler = nullptr;
};

// The arithmetic unit's picture: operand register, accumulator, the operation display and the
// zero and negative flags.
class TRechenwerkBild : public TBild {
    Q_OBJECT
public:
    explicit TRechenwerkBild(QWidget* fenster);
    void PlaceAt(int x, int y);

    Registerfeld* EdAkku = nullptr;
    Registerfeld* EdOperand = nullptr;
    Registerfeld* EdOperation = nullptr;
    Registerfeld* EdZFlag = nullptr;
    Registerfeld* EdNFlag = nullptr;
};

// The memory unit's picture: address register, data register and the memory listing.
class TSpeicherwerkBild : public TBild {
    Q_OBJECT
public:
    explicit TSpeicherwerkBild(QWidget* fenster);
    void PlaceAt(int x, int y);

    Registerfeld* EdAdressregister = nullptr;
    Registerfeld* EdDatenregister = nullptr;
    Speicherliste* MemSpeicher = nullptr;
};

// The input/output unit's picture: the input register ER and the output register.
class TIoWerkBild : public TBild {
    Q_OBJECT
public:
    explicit TIoWerkBild(QWidget* fenster);
    void PlaceAt(int x, int y);

    Registerfeld* EdEingabe = nullptr;
    Registerfeld* EdAusgabe = nullptr;
};

} // namespace uxa
