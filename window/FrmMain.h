// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cycle/Befehlszyklus.h"
#include "cycle/Edition.h"
#include "cycle/Phase.h"
#include "units/mIoWerk1.h"
#include "window/Registerstand.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTextCursor;
class QTimer;

namespace uxa {

class TSteuerwerk;
class TRechenwerk;
class TSpeicherwerk;

// Where the machine's exchanges with its user go: the input dialog of READ, the error report and
// the values WRIT shows. The window asks through the real dialogs; a program that runs the machine
// with no one at the screen answers them itself. A member left empty keeps its dialog.
struct Rueckfragen {
    // Answers READ in place of the input dialog.
    Eingabequelle eingabe;
    // Takes the error report's text, exactly as the box would show it, in place of the box; the
    // report counts as closed with "OK" when it returns.
    std::function<void(const QString&)> fehlerbericht;
    // Hears every value WRIT shows in the output register, as shown (also a repeat of the last).
    std::function<void(const QString&)> ausgabe;
};

// The simulator's window and the owner of the machine: the four unit panels, the Start/Stop
// button, the step button whose caption names the next phase, the decode display and, where the
// edition has them, the clock and the menu bar. Its event handlers hold the control logic; each
// runs under one guard that turns a failure into the error report.
//
// The machine's state is what the window shows: the register texts, the listing and the captions
// of the two buttons. The members below are the few values that live nowhere on screen.
class TFrmMain : public QMainWindow, private Schaltpult {
    Q_OBJECT
public:
    // Builds the window and its controls, then runs FormCreate under the guard. When a picture
    // file cannot be read, the report is shown before the window ever is, and bereit() is false.
    explicit TFrmMain(
        const Edition& edition, QWidget* eltern = nullptr, Rueckfragen rueckfragen = {});

    const Edition& edition() const { return m_edition; }
    // Whether all four units and the cycle exist; the window is only usable then.
    bool bereit() const { return Zyklus != nullptr; }
    ~TFrmMain() override;
    // Whether an error report is open.
    bool berichtOffen() const { return m_berichtOffen; }

    // The event handlers, each as the window runs it (the sender is never needed).
    void FormCreate();
    void ResetAll();
    void BtModusClick();
    void BtZyklusClick();
    void SbTaktChange();
    void TiTaktTimer();

    // The way in for code that drives the window in place of a person (the runner, benchmarks,
    // tests): it presses the two buttons as a person does and reads the machine through these.
    //
    // Replaces the whole listing as a paste over the whole listing does, line ends included, but
    // without the clipboard; an empty text empties the listing.
    void setzeListe(const QString& text);
    // The listing's lines; the empty line that a final line break leaves is no cell and left out.
    QStringList zellen() const;
    // The listing as one text, and a count that changes whenever the listing does.
    QString listenText() const;
    quint64 listenAenderungen() const { return m_listenAenderungen; }
    // The phase the next step performs, and whether a run is on (the step button is enabled).
    Phase phase() const;
    bool laeuft() const;
    // The registers' names, texts and places, in the order of a trace table's columns.
    static const std::array<QString, Registerzahl>& Registernamen();
    std::array<QString, Registerzahl> registertexte() const;
    std::array<Registerstand, Registerzahl> registerstand() const;
    // The arithmetic unit's result of its last completed computation.
    std::int32_t rechenergebnis() const;

    QPushButton* BtModus = nullptr;
    QPushButton* BtZyklus = nullptr;
    QPlainTextEdit* MemDekodierung = nullptr;
    QLabel* LbDekodierung = nullptr;
    QScrollBar* SbTakt = nullptr; // editions with a clock only
    QLabel* LbTakt = nullptr;
    QTimer* TiTakt = nullptr;
    QMenuBar* MainMenu1 = nullptr; // edition 2.0 only
    QMenu* MenKonfiguration = nullptr;
    QMenu* Info1 = nullptr;
    QAction* Hilfe1 = nullptr;
    QAction* Stackpointer1 = nullptr;
    QAction* Laden1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Speicherstelle1 = nullptr;
    TSteuerwerk* Steuerwerk = nullptr;
    TRechenwerk* Rechenwerk = nullptr;
    TSpeicherwerk* Speicherwerk = nullptr;
    TIoWerk* IoWerk = nullptr;
    // The instruction cycle, with the decoded instruction (Befehl, Adressierung, AdresseWert,
    // Datum); made once the four units exist.
    std::unique_ptr<TBefehlszyklus> Zyklus;

private:
    // Runs a handler; a failure ends it where it happened and is shown in the error report.
    // Handlers that run inside another (the speed bar's change during Stop) let the failure go on
    // to the outer one, which ends there too.
    void geschuetzt(const std::function<void()>& handler);
    void berichte(const QString& meldung);
    // Raises the failure of a handler that ran inside the current one, if there was one.
    void weiterBeiFehler();

    void baueFenster();
    void baueMenue();
    void setzeTabReihenfolge();

    // What the instruction cycle asks of the window.
    QString schrittBeschriftung() const override;
    void setzeSchrittBeschriftung(const QString& text) override;
    void leereDekodierung() override;
    void zeigeDekodierung(const std::array<QString, 3>& zeilen) override;
    void halt() override;
    void pausiereTakt() override;
    void setzeTaktFort() override;

    // The decode display's edits; see FrmMain.cpp.
    bool dekodierungAufgeschoben() const;
    void aendereDekodierung(const std::function<void(QTextCursor&)>& aenderung);
    void meldeDekodierungsGroesse();
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

    // The clock's two switches; each takes effect only when the value changes.
    void schalteTakt(bool an);
    void setzeTaktIntervall(int millisekunden);
    // Starts the timer's count afresh; fails when the system has no timer to give.
    void starteTakt();
    void starteTaktNachPosition();

    Edition m_edition;
    Rueckfragen m_rueckfragen;
    QWidget* m_client = nullptr;
    bool m_berichtOffen = false;
    bool m_schrittLaeuft = false;
    int m_handlerTiefe = 0;
    std::exception_ptr m_aufgeschoben;
    quint64 m_listenAenderungen = 0;
    // The decode display's size change that waits for its next paint.
    bool m_dekodierungGroesse = false;
};

} // namespace uxa
