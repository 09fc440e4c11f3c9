// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Beobachter.h"

namespace uxa::lauf {

namespace {

// The phase in which an instruction takes effect.
const QString Ausfuehren = QStringLiteral("Befehl ausführen");
constexpr std::size_t Befehlsregister = 1; // the column of Registernamen()

} // namespace

Beobachter::Beobachter(const std::atomic<bool>* abbruch)
    : m_abbruch(abbruch)
{ }

void Beobachter::operator()(const Spurzeile& zeile)
{
    if (m_abbruch && m_abbruch->load(std::memory_order_relaxed))
        throw Abgebrochen {};
    if (m_gemeldet)
        return;
    if (!zeile.meldung.isEmpty()) {
        m_gemeldet = true;
        return;
    }
    // WRIT shows its value when it is carried out, unless that step brought a report. The
    // instruction register holds the mnemonic, then its operand after a blank.
    if (zeile.phase == Ausfuehren
        && zeile.register_[Befehlsregister].section(u' ', 0, 0) == u"WRIT")
        ++m_beobachtung.ausgabenVorMeldung;
}

} // namespace uxa::lauf
