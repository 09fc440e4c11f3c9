// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Lauf.h"

#include "units/mIoWerk1.h"
#include "units/mRechenwerk1.h"
#include "units/mSpeicherwerk1.h"
#include "units/mSteuerwerk1.h"
#include "window/FrmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

namespace uxa::lauf {

namespace {

Register lese(const TFrmMain& w)
{
    return { w.Steuerwerk->EdBefehlszaehler->text(), w.Steuerwerk->EdBefehlsregister->text(),
        w.Speicherwerk->EdAdressregister->text(), w.Speicherwerk->EdDatenregister->text(),
        w.Rechenwerk->EdOperand->text(), w.Rechenwerk->EdAkku->text(),
        w.Rechenwerk->EdOperation->text(), w.Rechenwerk->EdZFlag->text(),
        w.Rechenwerk->EdNFlag->text(), w.IoWerk->EdEingabe->text(), w.IoWerk->EdAusgabe->text() };
}

// The caption of the step button before a fetch; the cell of an instruction is the program
// counter as the fetch found it.
const QString Holen = QStringLiteral("Befehl holen");

// How many steps run between two rounds of the application's events, as in the window's own step
// benchmark: the rounds paint the window nowhere and keep posted events from piling up.
constexpr std::int64_t SchritteJeRunde = 1000;

} // namespace

const std::array<QString, Registerzahl>& Registernamen()
{
    static const std::array<QString, Registerzahl> namen {
        QStringLiteral("Befehlszähler"),
        QStringLiteral("Befehlsregister"),
        QStringLiteral("Adressregister"),
        QStringLiteral("Datenregister"),
        QStringLiteral("Operand"),
        QStringLiteral("Akkumulator"),
        QStringLiteral("Operation"),
        QStringLiteral("Z"),
        QStringLiteral("N"),
        QStringLiteral("Eingabe"),
        QStringLiteral("Ausgabe"),
    };
    return namen;
}

const std::array<QString, Registerzahl>& Registerschluessel()
{
    static const std::array<QString, Registerzahl> schluessel {
        QStringLiteral("befehlszaehler"),
        QStringLiteral("befehlsregister"),
        QStringLiteral("adressregister"),
        QStringLiteral("datenregister"),
        QStringLiteral("operand"),
        QStringLiteral("akkumulator"),
        QStringLiteral("operation"),
        QStringLiteral("z"),
        QStringLiteral("n"),
        QStringLiteral("eingabe"),
        QStringLiteral("ausgabe"),
    };
    return schluessel;
}

namespace {

Ergebnis laufeImFenster(const Auftrag& auftrag)
{
    Ergebnis ergebnis;
    // Where the run stands when a report comes: the window calls back from inside a step.
    std::int64_t schritt = 0;
    QString phase;
    QString zelle;
    std::optional<QString> berichtImSchritt;
    qsizetype naechsteEingabe = 0;

    Rueckfragen rueckfragen;
    rueckfragen.eingabe = [&]() -> std::optional<QString> {
        if (naechsteEingabe >= auftrag.eingaben.size())
            return std::nullopt; // "Abbrechen"
        return auftrag.eingaben[naechsteEingabe++];
    };
    rueckfragen.fehlerbericht = [&](const QString& text) {
        if (ergebnis.meldungen.size() < GemerkteEintraege)
            ergebnis.meldungen.append(Meldung { schritt, phase, zelle, text });
        ++ergebnis.meldungenGesamt;
        berichtImSchritt = text;
    };

    TFrmMain fenster(auftrag.edition, nullptr, std::move(rueckfragen));
    if (!fenster.bereit()) {
        ergebnis.startfehler = berichtImSchritt.value_or(QString());
        ergebnis.meldungen.clear();
        ergebnis.meldungenGesamt = 0;
        return ergebnis;
    }
    // Shown, but on no screen: a widget that was never shown has not had its size yet, and the
    // decode display would lay out its lines in a field half as wide, which costs a fifth more
    // per step. Nothing appears anywhere (the platform is offscreen besides).
    fenster.setAttribute(Qt::WA_DontShowOnScreen);
    fenster.show();
    QObject::connect(fenster.IoWerk, &TIoWerk::ausgegeben, [&ergebnis](const QString& text) {
        if (ergebnis.ausgaben.size() < GemerkteEintraege)
            ergebnis.ausgaben.append(text);
        ++ergebnis.ausgabenGesamt;
    });

    // The program replaces the edition's listing as a paste over the whole listing does.
    Speicherliste* liste = fenster.Speicherwerk->MemSpeicher;
    liste->selectAll();
    QApplication::clipboard()->setText(auftrag.programm);
    liste->paste();
    QApplication::clipboard()->clear();

    fenster.BtModus->click();
    while (ergebnis.schritte < auftrag.hoechstSchritte && fenster.BtZyklus->isEnabled()) {
        phase = fenster.BtZyklus->text();
        if (phase == Holen)
            zelle = fenster.Steuerwerk->EdBefehlszaehler->text();
        schritt = ++ergebnis.schritte;
        berichtImSchritt.reset();
        fenster.BtZyklus->click();
        if (auftrag.spur)
            auftrag.spur(
                Spurzeile { schritt, phase, lese(fenster), berichtImSchritt.value_or(QString()) });
        if (ergebnis.schritte % SchritteJeRunde == 0)
            QCoreApplication::processEvents();
    }
    ergebnis.angehalten = !fenster.BtZyklus->isEnabled();
    ergebnis.register_ = lese(fenster);
    if (auftrag.mitListe) {
        for (int i = 0; i < liste->zeilenzahl(); ++i)
            ergebnis.liste.append(liste->zeile(i));
    }
    return ergebnis;
}

} // namespace

Ergebnis FuehreAus(const Auftrag& auftrag)
{
    Ergebnis ergebnis = laufeImFenster(auftrag);
    // The window is gone; what its widgets left for later goes now, not piled up over a class set.
    QCoreApplication::processEvents();
    return ergebnis;
}

} // namespace uxa::lauf
