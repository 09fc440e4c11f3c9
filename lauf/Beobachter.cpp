// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Beobachter.h"

namespace uxa::lauf {

namespace {

// The phase in which an instruction takes effect: READ asks for its input, WRIT shows its value.
const QString Ausfuehren = QStringLiteral("Befehl ausführen");
constexpr std::size_t Befehlsregister = 1; // the column of Registernamen()

} // namespace

Beobachter::Beobachter(qsizetype eingaben, const std::atomic<bool>* abbruch)
    : m_eingaben(eingaben)
    , m_abbruch(abbruch)
{ }

void Beobachter::operator()(const Spurzeile& zeile)
{
    if (m_abbruch && m_abbruch->load(std::memory_order_relaxed))
        throw Abgebrochen {};
    if (zeile.phase != Ausfuehren) {
        if (!zeile.meldung.isEmpty())
            m_gemeldet = true;
        return;
    }
    // The instruction register holds the mnemonic, then its operand after a blank.
    const QString& befehlsregister = zeile.register_[Befehlsregister];
    const QString befehl = befehlsregister.section(u' ', 0, 0);
    m_beobachtung.befehle.insert(befehl);
    // Every READ asks for one input; once they have run out, its dialog is cancelled.
    if (befehl == u"READ")
        ++m_reads;
    if (m_gemeldet)
        return;
    if (zeile.meldung.isEmpty()) {
        if (befehl == u"WRIT")
            ++m_beobachtung.ausgabenVorMeldung;
        return;
    }
    m_gemeldet = true;
    m_beobachtung.meldungOhneEingabe = befehl == u"READ" && m_reads > m_eingaben;
}

} // namespace uxa::lauf
