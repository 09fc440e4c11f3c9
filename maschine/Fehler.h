// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maschine/Text.h"

#include <exception>
#include <string>
#include <utility>

namespace uxa::maschine {

// Every failure of the machine is one of these exceptions. It is thrown where the machine fails
// and caught once, at the boundary of the command that ran (see Maschine), which turns it into the
// error report. Whatever the command changed before the failure stays changed.
class Ausnahme : public std::exception {
public:
    explicit Ausnahme(Text meldung)
        : m_meldung(std::move(meldung))
    { }
    const Text& meldung() const noexcept { return m_meldung; }
    const char* what() const noexcept override;

private:
    Text m_meldung;
    mutable std::string m_utf8; // made when asked for
};

// A text that is no 32-bit integer.
class EConvertError : public Ausnahme {
public:
    explicit EConvertError(TextSicht text);
};

// Integer division or remainder by zero.
class EDivByZero : public Ausnahme {
public:
    EDivByZero()
        : Ausnahme(u"Division durch Null")
    { }
};

// A quotient that does not fit 32 bits: the smallest value divided by -1.
class EIntOverflow : public Ausnahme {
public:
    EIntOverflow()
        : Ausnahme(u"Integerüberlauf")
    { }
};

} // namespace uxa::maschine
