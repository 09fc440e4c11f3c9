// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/mSteuerwerk1.h"

#include "units/Zahltext.h"

namespace uxa {

TSteuerwerk::TSteuerwerk(QWidget* fenster)
    : TBild(fenster, lage::GrossesPanel.breite, lage::GrossesPanel.hoehe)
{
    setObjectName(QStringLiteral("Steuerwerk"));
    // The fields belong to the panel until PlaceAt, so a failing picture takes them with it.
    EdBefehlsregister = new Registerfeld(this, QStringLiteral("EdBefehlsregister"),
        QStringLiteral("Befehlsregister"), lage::FeldPunkte, true);
    EdBefehlszaehler = new Registerfeld(this, QStringLiteral("EdBefehlszaehler"),
        QStringLiteral("Befehlszähler"), lage::FeldPunkte, true);
    ladeBild(QString::fromLatin1(lage::SteuerwerkDatei));
}

void TSteuerwerk::PlaceAt(int x, int y)
{
    move(x, y);
    EdBefehlsregister->platziere(parentWidget(), x, y, lage::Befehlsregister);
    EdBefehlszaehler->platziere(parentWidget(), x, y, lage::Befehlszaehler);
}

void TSteuerwerk::Reset()
{
    EdBefehlsregister->setzeText(QStringLiteral("???"));
    SetBefehlszaehler(0);
}

void TSteuerwerk::SetBefehl(const QString& text)
{
    EdBefehlsregister->setzeText(text);
}

QString TSteuerwerk::GetBefehl() const
{
    return EdBefehlsregister->text();
}

void TSteuerwerk::SetBefehlszaehler(std::int32_t n)
{
    EdBefehlszaehler->setzeText(Dreistellig(n));
}

std::int32_t TSteuerwerk::GetBefehlszaehler() const
{
    return ZahlAusText(EdBefehlszaehler->text());
}

void TSteuerwerk::IncBefehlszaehler()
{
    // The counter counts modulo 256 with the remainder's sign (a truncating division), so a
    // negative counter climbs back towards zero: -005 becomes -004, -001 becomes 000.
    const std::int32_t n = ZahlAusText(EdBefehlszaehler->text());
    const std::int32_t s = Umbruch32(std::int64_t(n) + 1);
    SetBefehlszaehler(s % 256);
}

} // namespace uxa
