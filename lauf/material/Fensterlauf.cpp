// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/material/Fensterlauf.h"

#include "lauf/material/Bilder.h"
#include "window/FrmMain.h"

#include <QCoreApplication>

namespace uxa::lauf {

namespace {

class Fenster : public Fensteransicht {
public:
    Fenster(const Edition& edition, QString& startfehler)
        : m_fenster(edition, nullptr, [&startfehler](const QString& text) { startfehler = text; })
    {
        if (!m_fenster.bereit())
            return;
        // Shown, but on no screen: a widget that was never shown has not had its size yet, and
        // the decode display would lay out its lines in a field half as wide.
        m_fenster.setAttribute(Qt::WA_DontShowOnScreen);
        m_fenster.show();
    }
    bool bereit() const { return m_fenster.bereit(); }

    const TFrmMain& fenster() const override { return m_fenster; }
    maschine::Maschine& maschine() override { return m_fenster.maschine(); }
    void zeige(const maschine::Aenderung& aenderung) override { m_fenster.zeige(aenderung); }
    void zwischendurch() override { QCoreApplication::processEvents(); }

private:
    TFrmMain m_fenster;
};

} // namespace

Fensterbau FensterImLauf()
{
    return [](const Edition& edition, QString& startfehler) -> std::unique_ptr<Fensteransicht> {
        auto fenster = std::make_unique<Fenster>(edition, startfehler);
        if (!fenster->bereit())
            return nullptr;
        return fenster;
    };
}

void MitFenster(Steuerung& steuerung)
{
    steuerung.fensterbau = FensterImLauf();
    steuerung.aufzeichnung = [](const Optionen& optionen, const QDir& start, const QString& datei,
                                 const QString& programm) -> std::unique_ptr<Aufzeichnung> {
        return std::make_unique<Bildaufzeichnung>(optionen, start, datei, programm);
    };
}

} // namespace uxa::lauf
