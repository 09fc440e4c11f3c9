// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maschine/Fehler.h"
#include "units/Textbruecke.h"

#include <QString>
#include <utility>

namespace uxa {

// The machine's failures (see maschine/Fehler.h), and the window's own: a picture file that cannot
// be read at start. The window's error report shows any of them.
using maschine::Ausnahme;
using maschine::EConvertError;
using maschine::EDivByZero;
using maschine::EIntOverflow;

// A failure's message as the window shows it.
inline QString Meldung(const Ausnahme& fehler)
{
    return AlsQString(fehler.meldung());
}

// A picture file that cannot be opened. It carries all the window needs to word the report the
// way its edition does: the name as the unit passed it, that name made absolute against the working
// directory, and the operating system's text for the error. Its own message is the short form.
class EFOpenError : public Ausnahme {
public:
    EFOpenError(QString relativ, QString voll, QString systemText)
        : Ausnahme(AlsText(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(relativ)))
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
        : Ausnahme(AlsText(meldung))
    { }
};

// A failure of the window itself ("Nicht genügend Timer verfügbar").
inline Ausnahme Fensterfehler(const QString& meldung)
{
    return Ausnahme(AlsText(meldung));
}

} // namespace uxa
