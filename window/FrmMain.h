// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cycle/Edition.h"
#include "cycle/Phase.h"
#include "maschine/Maschine.h"
#include "window/Registerstand.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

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

class TSteuerwerkBild;
class TRechenwerkBild;
class TSpeicherwerkBild;
class TIoWerkBild;
class Registerfeld;

// The simulator's window: it owns one machine and shows it. The four unit pictures with the
// registers over them, the Start/Stop button, the step button whose caption names the next phase,
// the decode display and, where the edition has them, the clock and the menu bar. Its event
// handlers pass what a person does to the machine and show what the machine then wrote; each runs
// under one guard that turns a failure into the error report.
//
// Between two events every field shows exactly the machine's text: after every command (and
// before the input dialog or a report opens inside one) the window writes what the command wrote,
// and a person's edit of the listing, an editable register or the decode display goes into the
// machine as it happens.
class TFrmMain : public QMainWindow, private maschine::Umgebung {
    Q_OBJECT
public:
    // Builds the window and its controls, then runs FormCreate under the guard. When a picture
    // file cannot be read, the report is shown before the window ever is, and bereit() is false.
    // `berichtsziel`, when given, takes every report's text in place of the box (for a window no
    // one sees, whose reports are written down instead).
    explicit TFrmMain(const Edition& edition, QWidget* eltern = nullptr,
        std::function<void(const QString&)> berichtsziel = {});

    const Edition& edition() const { return m_edition; }
    // Whether all four unit pictures exist; the window is only usable then.
    bool bereit() const { return IoWerk != nullptr; }
    ~TFrmMain() override;
    // Whether an error report is open.
    bool berichtOffen() const { return m_berichtOffen; }

    // The event handlers, each as the window runs it (the sender is never needed).
    void FormCreate();
    void BtModusClick();
    void BtZyklusClick();
    void SbTaktChange();
    void TiTaktTimer();

    // The machine the window shows. Code that runs it itself (the runner, when it takes pictures)
    // passes every command's change to zeige(); the window's own handlers do so themselves.
    const maschine::Maschine& maschine() const { return m_maschine; }
    maschine::Maschine& maschine() { return m_maschine; }
    // Writes what a command changed into the fields, the listing, the decode display and the
    // buttons, exactly as the machine now holds it.
    void zeige(const maschine::Aenderung& aenderung);
    // The field that shows a register.
    Registerfeld* feld(maschine::Register r) const;
    // READ's input dialog, modal, centred on the screen: the text confirmed with "OK", or none.
    std::optional<QString> frageEingabe();
    // Runs single operations of the machine's units (Maschine::werke) and shows what they
    // changed, also when they fail; the failure goes on to the caller.
    void werke(const std::function<void(maschine::Werke&)>& arbeit);

    // The way in for code that drives the window in place of a person (benchmarks, tests): it
    // presses the two buttons as a person does and reads the machine through these.
    //
    // Replaces the whole listing as a paste over the whole listing does, line ends included, but
    // without the clipboard; an empty text empties the listing.
    void setzeListe(const QString& text);
    // The listing's lines; the empty line that a final line break leaves is no cell and left out.
    QStringList zellen() const;
    // The listing as one text, its lines joined by line breaks.
    QString listenText() const;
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
signals:
    // WRIT showed this value in the output register (also when it equals the last one); it comes
    // while the step runs, before the field shows it.
    void ausgegeben(const QString& wert);

public:
    TSteuerwerkBild* Steuerwerk = nullptr;
    TRechenwerkBild* Rechenwerk = nullptr;
    TSpeicherwerkBild* Speicherwerk = nullptr;
    TIoWerkBild* IoWerk = nullptr;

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

    // What the machine asks of the window.
    void ausgabe(maschine::TextSicht wert) override;
    void halt() override;
    void pausiereTakt() override;
    void setzeTaktFort() override;
    void bericht(maschine::TextSicht text) override;

    // The whole machine into the window once its pictures exist.
    void zeigeAlles();
    // A person's edits, into the machine.
    void listeBearbeitet(int stelle, int entfernt, int hinzu);
    void verbindeEingaben();

    // The decode display's edits; see FrmMain.cpp.
    void leereDekodierung();
    void zeigeDekodierung(const std::array<QString, 3>& zeilen);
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
    std::function<void(const QString&)> m_berichtsziel;
    maschine::Maschine m_maschine;
    QWidget* m_client = nullptr;
    // The window writes the machine's texts: what the fields report meanwhile is no person's edit.
    bool m_zeigt = false;
    // The report a command ended with, shown once its changes are.
    std::optional<QString> m_bericht;
    bool m_berichtOffen = false;
    bool m_schrittLaeuft = false;
    int m_handlerTiefe = 0;
    std::exception_ptr m_aufgeschoben;
    // The decode display's size change that waits for its next paint.
    bool m_dekodierungGroesse = false;
};

} // namespace uxa
