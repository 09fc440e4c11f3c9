// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <utility>

namespace uxa {

// Every failure of the machine is one of these exceptions. It is thrown where the machine fails and
// caught once, at the boundary of the window's event handler, which shows it in the error report.
// Whatever the handler changed before the failure stays changed.
class Ausnahme : public std::exception {
public:
    explicit Ausnahme(QString meldung)
        : m_meldung(std::move(meldung))
        , m_utf8(m_meldung.toUtf8())
    { }
    const QString& meldung() const noexcept { return m_meldung; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_meldung;
    QByteArray m_utf8;
};

// A text that is no 32-bit integer.
class EConvertError : public Ausnahme {
public:
    explicit EConvertError(const QString& text)
        : Ausnahme(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text))
    { }
};

// Integer division or remainder by zero.
class EDivByZero : public Ausnahme {
public:
    EDivByZero()
        : Ausnahme(QStringLiteral("Division durch Null"))
    { }
};

// A quotient that does not fit 32 bits: the smallest value divided by -1.
class EIntOverflow : public Ausnahme {
public:
    EIntOverflow()
        : Ausnahme(QStringLiteral("Integerüberlauf"))
    { }
};

// A picture file that cannot be opened. It carries all the window needs to word the report the
// way its edition does: the name as the unit passed it, that name made absolute against the working
// directory, and the operating system's text for the error. Its own message is the short form.
class EFOpenError : public Ausnahme {
public:
    EFOpenError(QString relativ, QString voll, QString systemText)
        : Ausnahme(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(relativ))
        , m_relativ(std::move(relativ))
        , m_voll(std::move(voll))
        , m_systemText(std::move(systemText))
    { }
    const QString& relativerName() const noexcept { return m_relativ; }
    const QString& vollerPfad() const noexcept { return m_voll; }
    const QString& systemText() const noexcept { return m_systemText; }

private:
    QString m_relativ;
    QString m_voll;
    QString m_systemText;
};

// A picture file that opens but is no usable bitmap: "Bitmap ist ungültig" when it does not begin
// like a bitmap, a more precise text when a bitmap is damaged.
class EInvalidGraphic : public Ausnahme {
public:
    explicit EInvalidGraphic(const QString& meldung = QStringLiteral("Bitmap ist ungültig"))
        : Ausnahme(meldung)
    { }
};

} // namespace uxa
