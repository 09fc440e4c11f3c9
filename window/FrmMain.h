// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "units/mIoWerk1.h"
#include "window/Edition.h"

#include <QMainWindow>

#include <cstdint>
#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace uxa {

class TSteuerwerk;
class TRechenwerk;
class TSpeicherwerk;

// Where the machine's two questions to its user go: the input dialog of READ and the error report.
// The window asks through the real dialogs; a program that runs the machine with no one at the
// screen answers them itself. A member left empty keeps its dialog.
struct Rueckfragen {
    // Answers READ in place of the input dialog.
    Eingabequelle eingabe;
    // Takes the error report's text, exactly as the box would show it, in place of the box; the
    // report counts as closed with "OK" when it returns.
    std::function<void(const QString&)> fehlerbericht;
};

// The simulator's window and the owner of the machine: the four unit panels, the Start/Stop
// button, the step button whose caption names the next phase, the decode display and, where the
// edition has them, the clock and the menu bar. Its event handlers hold the control logic; each
// runs under one guard that turns a failure into the error report.
//
// The machine's state is what the window shows: the register texts, the listing and the captions
// of the two buttons. The members below are the few values that live nowhere on screen.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and its controls, then runs FormCreate under the guard. When a picture
    // file cannot be read, the report is shown before the window ever is, and bereit() is false.
    explicit TFrmMain(
        const Edition& edition, QWidget* eltern = nullptr, Rueckfragen rueckfragen = {});

    const Edition& edition() const { return m_edition; }
    // Whether all four units exist; the window is only usable then.
    bool bereit() const { return IoWerk != nullptr; }
    // Whether an error report is open.
    bool berichtOffen() const { return m_berichtOffen; }

    // The event handlers, each as the window runs it (the sender is never needed).
    void FormCreate();
    void ResetAll();
    void BtModusClick();
    void BtZyklusClick();
    void SbTaktChange();
    void TiTaktTimer();

    // The execute phase (in the instruction cycle's source).
    void BefehlAusfuehren();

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
    QString Datum;
    QString Befehl;
    QString Adressierung;
    std::int32_t AdresseWert = 0;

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

    // The phases of the instruction cycle.
    void holen();
    void dekodieren();
    std::int32_t speicherLesen(std::int32_t adresse);
    void rechne(const QString& op);
    void sprungWenn(bool bedingung);
    void halt();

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
};

} // namespace uxa
