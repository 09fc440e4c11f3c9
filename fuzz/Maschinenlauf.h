// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One run of the whole machine, driven from a fuzz input through the real main window on the
// offscreen platform: a listing of any bytes, an edition, and a sequence of events as a student
// might cause them (Start and Stop, step presses, clock ticks, answers to the input dialog, edits
// and pastes in the listing, typing into the editable fields). After every event the run checks
// what must always hold, whatever was typed:
//
// - the program counter shows the three-digit form of a 32-bit value (empty only before the
//   first Start); the accumulator and the operand register a plain number or "???"; each flag
//   "0" or "1"; the operation display one of its texts; the captions one of theirs;
// - a step moves the phase on by one, also when it fails; a fetch that succeeds brings the cell,
//   from its fifth character on, unchanged into the data and the instruction register; a
//   register that takes a new text takes half of a character outside the BMP only from a listing
//   that holds one (and keeps it when that line is edited later);
// - the machine never adds or removes a line of the listing, and a write changes exactly the
//   line written, to its address, a blank and the data register's text;
// - every failure is one error report at a time, with the error icon, one OK button and the
//   application title, and its text is one of "'…' ist kein gültiger Integerwert." naming a text
//   that really is no number and that the machine just read (a text too long for the screen
//   shortened to its beginning and end, neither cut through a character outside the BMP),
//   "Division durch Null." or "Integerüberlauf." (only from a division); a clock tick while a
//   report is open changes nothing; nothing is left open after the event;
// - no failure escapes the window's handlers, and no event of the machine takes more than 30
//   seconds of processor time (Laufart::grenzeMs; that is a hang, not a slow step).
//
// The modal dialogs are the real ones: a 0-ms timer answers them from inside their own event loop.
//
// An observer (Laufart::beobachter) hears after every event what it was; tests/tst_golden.cpp
// records so what the window shows, event by event.
//
// The input, read front to back (bytes that run out read as 0):
//   1 byte   edition (value % 3: 1.0, 1.1, 2.0), bit 2: the listing is pasted rather than set,
//            how texts are read: (value >> 3) % 3 gives UTF-8, Latin-1, UTF-16 little-endian
//   2 bytes  length n of the listing (little-endian), then n bytes of listing text; an empty
//            listing keeps the edition's initial program
//   then events, one byte each (value % 13) with their operands:
//     0 Start/Stop   1 step press   2 clock tick (when the clock runs)   3 speed bar := byte % 6
//     4 replace line (2 bytes line, text)   5 insert or delete a line (byte, 2 bytes line)
//     6 long line (2 bytes line, text, 2 bytes repeat count)
//     7 many lines (2 bytes line, text, 2 bytes count)   8 paste (2 bytes position, text)
//     9 type into a field (byte: which, text)   10 key in the listing (byte: which, 2 bytes pos)
//     11 several steps (byte: count % 64, each a press or a tick)
//     12 caret to a line and a look at the window (2 bytes line)
//   An edit that would take the listing past its limits, or the run's own edits past two million
//   characters in all, is skipped.
//   A text is a length byte and that many bytes. The input dialog takes its answer when it
//   opens: a byte (value % 4 == 0, or no bytes left: "Abbrechen"), else a text and "OK".

#include "cycle/Edition.h"
#include "fuzz/Berichtstext.h"
#include "units/Fehler.h"
#include "units/Textbruecke.h"
#include "units/Werkbilder.h"
#include "units/Zahltext.h"
#include "units/Zeichen.h"
#include "window/Fehlerbericht.h"
#include "window/FrmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace uxafuzz {

namespace detail {

inline QtMessageHandler& vorigeMeldungen()
{
    static QtMessageHandler vorige = nullptr;
    return vorige;
}

inline void filtereMeldung(QtMsgType art, const QMessageLogContext& ort, const QString& text)
{
    if (text.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (vorigeMeldungen())
        vorigeMeldungen()(art, ort, text);
}

} // namespace detail

// Qt's offscreen platform says "does not support propagateSizeHints" once for every dialog it
// shows, and a run shows thousands. Installs a message handler that drops that line and passes
// every other on; returns the handler it replaced.
inline QtMessageHandler StilleDialogMeldungen()
{
    detail::vorigeMeldungen() = qInstallMessageHandler(detail::filtereMeldung);
    return detail::vorigeMeldungen();
}

// What an observer of the run (Laufart::beobachter) hears after each event.
struct Beobachtung {
    // 0 once the window is built and holds the input's listing, before the first event; then 1,
    // 2, ... for every event, the window's own repaints between them included.
    int nummer = 0;
    // What the event was, in a few words ("Schrittknopf", "Zeile 3 ersetzt (12 Zeichen)").
    std::string was;
    // The error reports the event showed, each as its box showed it, in order.
    QStringList berichte;
    // Whether the input dialog opened, and how it was answered: "Abbrechen", or the text it
    // held when "OK" was pressed.
    bool eingabeGezeigt = false;
    bool eingabeAbgebrochen = false;
    QString antwort;
    // The event was a person's edit: of the listing (the input's own listing at 0 too), an
    // editable register or the decode display.
    bool bearbeitet = false;
};

// What the run does to the machine, told as it does it (Laufart::handlung): Start/Stop pressed, a
// step about to run (the step button pressed while enabled, or a tick of the running clock), the
// input dialog about to be answered or cancelled, the speed bar set.
struct Handlung {
    enum class Art { StartStop, Schritt, Antwort, Tempo } art;
    bool abgebrochen = false; // Antwort
    QString antwort = {}; // Antwort, unless cancelled
    int tempo = 0; // Tempo
};

// Keeps a timer from firing by itself: every timer event it is given is dropped. The clock's
// steps then come only from the ticks that the run asks for.
class Taktsperre : public QObject {
public:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        Q_UNUSED(objekt);
        return ereignis->type() == QEvent::Timer;
    }
};

struct Laufart {
    // An event of the machine (Start/Stop, a step, a tick, the speed bar, a repaint) that takes
    // more processor time than this counts as a hang. The bound catches a step that loops, not a
    // slow one: how fast a step is belongs to the benchmarks. It is generous because the first
    // time a listing shows characters of a new script, Qt searches every installed font for one
    // that has them, which under the sanitizers took over two seconds on a slow machine.
    // Processor time, so that a busy machine does not make a step look slow; the fuzzer's own
    // timeout catches a step that waits forever. Tests replaying found inputs leave the time
    // alone. The run's own edits of the listing measure the text field, not the machine, and are
    // not timed.
    qint64 grenzeMs = 30000;
    bool zeitPruefen = true;
    // When set, one line per event: what it was, how long it took, the phase, the program
    // counter, the accumulator and any report (for reading what a found input does).
    std::string* protokoll = nullptr;
    // When cleared, the clock's timer never fires by itself (Taktsperre): the clock steps only on
    // the input's tick events, and what a run does no longer depends on how fast the machine runs
    // it (otherwise a tick that falls due meanwhile runs its step in the next repaint). For
    // replays whose every detail must come out the same; the fuzzer keeps it set.
    bool echterTakt = true;
    // When set, hears once when the window is built and holds the input's listing, and then after
    // every event, its checks done: the window and what the event was (for recording what the
    // window shows, tests/tst_golden.cpp). It must not change the window.
    std::function<void(const uxa::TFrmMain&, const Beobachtung&)> beobachter;
    // When set, hears of every action on the machine just before the window gets it
    // (fuzz/Zwillingslauf.h drives a machine without a window so).
    std::function<void(const Handlung&)> handlung;
};

namespace detail {

constexpr int HoechstEreignisse = 300;
constexpr qsizetype HoechstZeichen = 500000; // the listing, all lines together
constexpr int HoechstZeilen = 20000;
constexpr qsizetype HoechstZeilenlaenge = 400000;
// What the run's own edits may write into the listing over one input, all events together: a
// long line costs the text field a full layout, and three hundred of them made one input run for
// minutes without finding more than the first did.
constexpr qsizetype HoechstGeschrieben = 2000000;

const QString Holen = uxa::Beschriftung(uxa::Phase::Holen);
const QString Dekodieren = uxa::Beschriftung(uxa::Phase::Dekodieren);
const QString Ausfuehren = uxa::Beschriftung(uxa::Phase::Ausfuehren);
const QString Start = QStringLiteral("Rechner Start");
const QString Stop = QStringLiteral("Rechner Stop");
const QString Ungueltig = QStringLiteral("' ist kein gültiger Integerwert.");

class Leser {
public:
    Leser(const std::uint8_t* daten, std::size_t groesse)
        : m_daten(daten)
        , m_groesse(groesse)
    { }
    bool leer() const { return m_pos >= m_groesse; }
    std::uint8_t byte() { return leer() ? 0 : m_daten[m_pos++]; }
    int wort()
    {
        const int tief = byte();
        return tief | (byte() << 8);
    }
    void setzeArt(int art) { m_art = art; }
    QString text(std::size_t laenge)
    {
        laenge = std::min(laenge, m_groesse - std::min(m_pos, m_groesse));
        const char* roh = reinterpret_cast<const char*>(m_daten + m_pos);
        m_pos += laenge;
        switch (m_art) {
        case 1:
            return QString::fromLatin1(roh, qsizetype(laenge));
        case 2: {
            QString t;
            for (std::size_t i = 0; i + 1 < laenge; i += 2)
                t += QChar(char16_t(std::uint8_t(roh[i]) | (std::uint8_t(roh[i + 1]) << 8)));
            return t;
        }
        default:
            return QString::fromUtf8(roh, qsizetype(laenge));
        }
    }
    QString text() { return text(byte()); }

private:
    const std::uint8_t* m_daten;
    std::size_t m_groesse;
    std::size_t m_pos = 0;
    int m_art = 0;
};

inline QString naechstePhase(const QString& phase)
{
    if (phase == Holen)
        return Dekodieren;
    if (phase == Dekodieren)
        return Ausfuehren;
    return Holen;
}

inline bool istZahl(const QString& text)
{
    try {
        (void)uxa::ZahlAusText(text);
        return true;
    } catch (const uxa::EConvertError&) {
        return false;
    }
}

// A text as TextAusZahl writes it.
inline bool istDezimal(const QString& text)
{
    try {
        return uxa::TextAusZahl(uxa::ZahlAusText(text)) == text;
    } catch (const uxa::EConvertError&) {
        return false;
    }
}

inline bool istDreistellig(const QString& text)
{
    try {
        return uxa::Dreistellig(uxa::ZahlAusText(text)) == text;
    } catch (const uxa::EConvertError&) {
        return false;
    }
}

// Whether the text holds half of a character outside the BMP: a surrogate without its partner.
inline bool hatHalbesZeichen(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

inline std::string zeige(const QString& text)
{
    return text.left(200).toStdString() + (text.size() > 200 ? "..." : "");
}

// The run: the window, the input, what the dialogs saw, and the first thing that went wrong.
class Lauf {
public:
    Lauf(const std::uint8_t* daten, std::size_t groesse, const Laufart& art)
        : m_leser(daten, groesse)
        , m_art(art)
    { }

    std::string fuehreAus();

private:
    void fehler(const std::string& was)
    {
        if (m_fehler.empty())
            m_fehler = was;
    }
    void beantworteDialog();
    void beantworteEingabe(QInputDialog* dialog);
    void beantworteBericht(QMessageBox* box);
    void pruefeBericht(const QString& text);
    void ereignis(int art);
    void schritt(bool perTakt);
    void pruefe();
    void merkeListe();
    void beobachte();
    void handle(const Handlung& h)
    {
        if (m_art.handlung)
            m_art.handlung(h);
    }
    QPlainTextEdit* liste() const;
    int zeilen() const { return liste()->document()->blockCount(); }
    qsizetype zeichen() const { return liste()->document()->characterCount(); }
    void setzeZeile(int zeile, const QString& text);
    // Whether the run's own edits may still write that many characters; counts them if so.
    bool schreibt(qsizetype anzahl)
    {
        if (m_geschrieben + anzahl > HoechstGeschrieben)
            return false;
        m_geschrieben += anzahl;
        return true;
    }

    Leser m_leser;
    Laufart m_art;
    Taktsperre m_taktsperre; // outlives the window
    std::unique_ptr<uxa::TFrmMain> m_fenster;
    std::string m_fehler;
    bool m_gestartet = false;
    bool m_taktPausiert = false;
    int m_dialogTiefe = 0;
    qsizetype m_geschrieben = 0; // characters the run's own edits wrote so far
    int m_beobachtungen = 0; // what the observer heard so far

    // Per event.
    std::string m_was; // for the observer
    int m_berichte = 0;
    QStringList m_berichtTexte;
    bool m_eingabeGezeigt = false;
    bool m_eingabeAbgebrochen = false;
    QString m_antwort;
    QString m_phaseVorher;
    QString m_befehlVorher;
    QString m_befehlsregisterVorher;
    QString m_datumVorher;
    QString m_zaehlerVorher;
    bool m_schrittLief = false;
    bool m_listeGeaendert = false; // by the run's own edits
    bool m_bearbeitet = true; // the event was a person's edit (see Beobachtung)
    int m_erwarteteZeilen = 0;
    std::vector<int> m_geaenderteStellen;
};

inline QPlainTextEdit* Lauf::liste() const
{
    return m_fenster->Speicherwerk->MemSpeicher;
}

inline void Lauf::beantworteDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (m_dialogTiefe > 0) {
        fehler("ein Dialog oeffnete sich ueber einem anderen");
        modal->close();
        return;
    }
    int offen = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (qobject_cast<QMessageBox*>(w) || qobject_cast<QInputDialog*>(w)))
            ++offen;
    if (offen != 1)
        fehler("mehr als ein Dialog zugleich offen: " + std::to_string(offen));

    ++m_dialogTiefe;
    if (auto* dialog = qobject_cast<QInputDialog*>(modal))
        beantworteEingabe(dialog);
    else if (auto* box = qobject_cast<QMessageBox*>(modal))
        beantworteBericht(box);
    else {
        fehler("unbekannter modaler Dialog: " + modal->objectName().toStdString());
        modal->close();
    }
    --m_dialogTiefe;
}

inline void Lauf::beantworteEingabe(QInputDialog* dialog)
{
    if (m_eingabeGezeigt)
        fehler("zweiter Eingabedialog in einem Ereignis");
    m_eingabeGezeigt = true;
    if (dialog->windowTitle() != QStringLiteral("Ein-Ausgabewerk")
        || dialog->labelText() != QStringLiteral("Eingabewert (0..255) für ER eingeben"))
        fehler("Eingabedialog mit falscher Beschriftung");
    // The clock pauses while the dialog is open.
    if (m_fenster->TiTakt && m_fenster->TiTakt->isActive())
        fehler("der Takt laeuft, waehrend der Eingabedialog offen ist");
    const std::uint8_t wahl = m_leser.byte();
    if (m_leser.leer() || wahl % 4 == 0) {
        m_eingabeAbgebrochen = true;
        m_antwort.clear();
        handle({ Handlung::Art::Antwort, true });
        dialog->reject();
        return;
    }
    dialog->setTextValue(m_leser.text());
    m_antwort = dialog->textValue();
    handle({ Handlung::Art::Antwort, false, m_antwort });
    dialog->accept();
}

inline void Lauf::beantworteBericht(QMessageBox* box)
{
    ++m_berichte;
    m_berichtTexte << box->text();
    if (box->icon() != QMessageBox::Critical)
        fehler("Bericht ohne Fehlersymbol");
    if (box->buttons().size() != 1 || !box->button(QMessageBox::Ok))
        fehler("Bericht ohne genau einen OK-Knopf");
    if (box->windowTitle() != uxa::AnwendungsTitel())
        fehler("Bericht mit falschem Titel: " + zeige(box->windowTitle()));
    if (!m_fenster->berichtOffen())
        fehler("das Fenster weiss nichts von seinem offenen Bericht");

    // A clock tick while the report is open changes nothing and opens no second report.
    if (m_fenster->TiTakt) {
        const QString phase = m_fenster->BtZyklus->text();
        const QString zaehler = m_fenster->Steuerwerk->EdBefehlszaehler->text();
        m_fenster->TiTaktTimer();
        if (m_fenster->BtZyklus->text() != phase
            || m_fenster->Steuerwerk->EdBefehlszaehler->text() != zaehler)
            fehler("ein Takt lief einen Schritt, waehrend ein Bericht offen war");
        if (QApplication::activeModalWidget() != box)
            fehler("ein Takt oeffnete einen Dialog ueber dem Bericht");
    }
    box->button(QMessageBox::Ok)->click();
}

inline void Lauf::pruefeBericht(const QString& text)
{
    if (text == QStringLiteral("Division durch Null.")
        || text == QStringLiteral("Integerüberlauf.")) {
        if (m_phaseVorher != Ausfuehren
            || (m_befehlVorher != QStringLiteral("DIV_")
                && m_befehlVorher != QStringLiteral("MOD_")))
            fehler("Divisionsfehler ausserhalb einer Division: " + zeige(text));
        return;
    }
    if (!text.startsWith(QLatin1Char('\'')) || !text.endsWith(Ungueltig))
        fehler("Bericht in unbekannter Form: " + zeige(text));
    // The text named is one the machine has just read, and no number. A report too long for the
    // screen shows only the beginning and the end of its text, cut as it should be.
    const QString befehl = m_fenster->Steuerwerk->EdBefehlsregister->text();
    const QStringList gelesen {
        m_fenster->Steuerwerk->EdBefehlszaehler->text(),
        uxa::AbZeichen(befehl, 4),
        uxa::AlsQString(m_fenster->maschine().zustand().datum),
        m_fenster->Rechenwerk->EdAkku->text(),
        m_fenster->Rechenwerk->EdOperand->text(),
        m_fenster->IoWerk->EdEingabe->text(),
    };
    std::string schnittfehler;
    for (const QString& genannt : gelesen) {
        const std::string passt = PruefeBerichtstext(QLatin1Char('\'') + genannt + Ungueltig, text);
        if (passt.empty()) {
            if (istZahl(genannt))
                fehler("Bericht nennt eine gueltige Zahl: " + zeige(genannt));
            return;
        }
        // A long text that the report shows wrongly cut, rather than another text.
        if (schnittfehler.empty() && genannt.size() > uxa::BerichtsLaenge / 2
            && text.startsWith(QLatin1Char('\'') + genannt.left(uxa::BerichtsLaenge / 4)))
            schnittfehler = passt;
    }
    if (!schnittfehler.empty())
        fehler("gekuerzter Bericht: " + schnittfehler);
    else
        fehler("Bericht nennt einen Text, den die Maschine nicht las: " + zeige(text));
}

inline void Lauf::merkeListe()
{
    m_erwarteteZeilen = zeilen();
    m_geaenderteStellen.clear();
}

inline void Lauf::beobachte()
{
    if (!m_art.beobachter)
        return;
    Beobachtung b;
    b.nummer = m_beobachtungen++;
    b.was = m_was;
    b.berichte = m_berichtTexte;
    b.eingabeGezeigt = m_eingabeGezeigt;
    b.eingabeAbgebrochen = m_eingabeAbgebrochen;
    if (m_eingabeGezeigt && !m_eingabeAbgebrochen)
        b.antwort = m_antwort;
    b.bearbeitet = m_bearbeitet;
    m_art.beobachter(*m_fenster, b);
}

inline void Lauf::setzeZeile(int zeile, const QString& text)
{
    QTextCursor c(liste()->document()->findBlockByNumber(zeile));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(text);
}

inline void Lauf::schritt(bool perTakt)
{
    uxa::TFrmMain& w = *m_fenster;
    if (perTakt) {
        // A tick comes only while the clock runs.
        if (!w.TiTakt || !w.TiTakt->isActive()) {
            m_was = "Takt (steht)";
            return;
        }
        m_was = "Takt";
        m_schrittLief = true;
        handle({ Handlung::Art::Schritt });
        w.TiTaktTimer();
    } else {
        m_schrittLief = w.BtZyklus->isEnabled();
        m_was = m_schrittLief ? "Schrittknopf" : "Schrittknopf (gesperrt)";
        if (m_schrittLief)
            handle({ Handlung::Art::Schritt });
        w.BtZyklus->click();
    }
}

inline void Lauf::ereignis(int art)
{
    uxa::TFrmMain& w = *m_fenster;
    Leser& l = m_leser;
    QPlainTextEdit* mem = liste();
    switch (art) {
    case 0:
        m_was = "Start/Stop: " + w.BtModus->text().toStdString();
        if (w.BtModus->text() == Start)
            m_gestartet = true;
        handle({ Handlung::Art::StartStop });
        w.BtModus->click();
        break;
    case 1:
        schritt(false);
        break;
    case 2:
        schritt(true);
        break;
    case 3:
        m_was = "Regler (keiner)";
        if (w.SbTakt) {
            const int tempo = l.byte() % 6;
            handle({ Handlung::Art::Tempo, false, {}, tempo });
            w.SbTakt->setValue(tempo);
            m_was = "Regler auf " + std::to_string(w.SbTakt->value());
        }
        break;
    case 4: {
        const int zeile = l.wort() % zeilen();
        const QString text = l.text();
        m_was = "Zeile " + std::to_string(zeile) + " ersetzen: uebersprungen";
        if (zeichen() + text.size() < HoechstZeichen && zeilen() < HoechstZeilen
            && schreibt(text.size())) {
            setzeZeile(zeile, text);
            m_listeGeaendert = true;
            m_was = "Zeile " + std::to_string(zeile) + " ersetzt (" + std::to_string(text.size())
                + " Zeichen)";
        }
        break;
    }
    case 5: {
        const bool loeschen = l.byte() & 1;
        const int zeile = l.wort() % zeilen();
        QTextCursor c(mem->document()->findBlockByNumber(zeile));
        m_was = "Zeile " + std::to_string(zeile) + (loeschen ? " geloescht" : ": Umbruch davor");
        if (loeschen) {
            c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
            if (!c.hasSelection())
                c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        } else {
            c.insertText(QStringLiteral("\n"));
        }
        m_listeGeaendert = true;
        break;
    }
    case 6: {
        const int zeile = l.wort() % zeilen();
        const QString stueck = l.text();
        const int mal = l.wort();
        m_was = "lange Zeile " + std::to_string(zeile) + ": uebersprungen";
        if (stueck.isEmpty())
            break;
        const qsizetype platz = std::min(HoechstZeilenlaenge, HoechstZeichen - zeichen());
        const qsizetype anzahl = std::min<qsizetype>(mal, platz / stueck.size());
        if (anzahl > 0 && schreibt(anzahl * stueck.size())) {
            setzeZeile(zeile, stueck.repeated(anzahl));
            m_listeGeaendert = true;
            m_was = "lange Zeile " + std::to_string(zeile) + " ("
                + std::to_string(anzahl * stueck.size()) + " Zeichen)";
        }
        break;
    }
    case 7: {
        const int zeile = l.wort() % zeilen();
        const QString stueck = l.text();
        const int mal = l.wort() % 5001;
        const qsizetype anzahl = std::min<qsizetype>(
            { qsizetype(mal), (HoechstZeichen - zeichen()) / (stueck.size() + 1),
                qsizetype(HoechstZeilen - zeilen()) });
        m_was = "viele Zeilen vor Zeile " + std::to_string(zeile) + ": uebersprungen";
        if (anzahl > 0 && schreibt(anzahl * (stueck.size() + 1))) {
            QTextCursor c(mem->document()->findBlockByNumber(zeile));
            c.insertText((stueck + QLatin1Char('\n')).repeated(anzahl));
            m_listeGeaendert = true;
            m_was = std::to_string(anzahl) + " Zeilen vor Zeile " + std::to_string(zeile);
        }
        break;
    }
    case 8: {
        const int pos = l.wort();
        const QString text = l.text();
        m_was = "Einfuegen: uebersprungen";
        if (zeichen() + text.size() >= HoechstZeichen || !schreibt(text.size()))
            break;
        m_was = "Einfuegen an Stelle " + std::to_string(pos % zeichen()) + " ("
            + std::to_string(text.size()) + " Zeichen)";
        QTextCursor c(mem->document());
        c.setPosition(int(pos % zeichen()));
        mem->setTextCursor(c);
        QApplication::clipboard()->setText(text);
        mem->paste();
        m_listeGeaendert = true;
        break;
    }
    case 9: {
        const int welches = l.byte() % 4;
        const QString text = l.text();
        static const char* const felder[]
            = { "EdAdressregister", "EdDatenregister", "EdEingabe", "MemDekodierung" };
        m_was = std::string("Tippen in ") + felder[welches] + " (" + std::to_string(text.size())
            + " Zeichen)";
        if (welches == 0)
            w.Speicherwerk->EdAdressregister->setText(text);
        else if (welches == 1)
            w.Speicherwerk->EdDatenregister->setText(text);
        else if (welches == 2)
            w.IoWerk->EdEingabe->setText(text);
        else
            w.MemDekodierung->setPlainText(text);
        break;
    }
    case 10: {
        struct Taste {
            int taste;
            Qt::KeyboardModifiers mit;
            const char* text;
            const char* name;
        };
        static const Taste tasten[] = {
            { Qt::Key_Return, Qt::ShiftModifier, "\r", "Umschalt+Eingabe" },
            { Qt::Key_Return, Qt::NoModifier, "\r", "Eingabe" },
            { Qt::Key_Backspace, Qt::NoModifier, "\b", "Ruecktaste" },
            { Qt::Key_Delete, Qt::NoModifier, "", "Entf" },
            { Qt::Key_Z, Qt::ControlModifier, "", "Strg+Z" },
            { Qt::Key_Y, Qt::ControlModifier, "", "Strg+Y" },
            { Qt::Key_V, Qt::ControlModifier, "", "Strg+V" },
            { Qt::Key_X, Qt::ControlModifier, "", "Strg+X" },
        };
        const Taste& t = tasten[l.byte() % std::size(tasten)];
        const int pos = l.wort();
        m_was = std::string("Taste ") + t.name + ": uebersprungen";
        if (zeichen() >= HoechstZeichen)
            break;
        m_was = std::string("Taste ") + t.name + " an Stelle " + std::to_string(pos % zeichen());
        QTextCursor c(mem->document());
        c.setPosition(int(pos % zeichen()));
        mem->setTextCursor(c);
        QKeyEvent druck(QEvent::KeyPress, t.taste, t.mit, QString::fromLatin1(t.text));
        QApplication::sendEvent(mem, &druck);
        m_listeGeaendert = true;
        break;
    }
    case 12: {
        const int zeile = l.wort() % zeilen();
        m_was = "Zeile " + std::to_string(zeile) + " ansehen";
        QTextCursor c(mem->document()->findBlockByNumber(zeile));
        mem->setTextCursor(c);
        mem->ensureCursorVisible();
        QApplication::processEvents();
        break;
    }
    default:
        m_was = "nichts";
        break;
    }
}

inline void Lauf::pruefe()
{
    uxa::TFrmMain& w = *m_fenster;
    if (QApplication::activeModalWidget())
        fehler("nach dem Ereignis ist noch ein Dialog offen");
    if (w.berichtOffen())
        fehler("das Fenster haelt nach dem Ereignis einen Bericht fuer offen");
    if (m_berichte > 1)
        fehler("ein Ereignis brachte " + std::to_string(m_berichte) + " Berichte");
    for (const QString& text : std::as_const(m_berichtTexte))
        pruefeBericht(text);

    // Registers.
    const bool leerErlaubt = !m_gestartet;
    const QString zaehler = w.Steuerwerk->EdBefehlszaehler->text();
    if (!(zaehler.isEmpty() && leerErlaubt) && !istDreistellig(zaehler))
        fehler("Befehlszaehler: " + zeige(zaehler));
    for (const auto* feld : { w.Rechenwerk->EdAkku, w.Rechenwerk->EdOperand }) {
        const QString t = feld->text();
        if (!(t.isEmpty() && leerErlaubt) && t != QStringLiteral("???") && !istDezimal(t))
            fehler(feld->objectName().toStdString() + ": " + zeige(t));
    }
    const QString aus = w.IoWerk->EdAusgabe->text();
    if (!(aus.isEmpty() && leerErlaubt) && !istDezimal(aus))
        fehler("Ausgaberegister: " + zeige(aus));
    const QString z = w.Rechenwerk->EdZFlag->text();
    const QString n = w.Rechenwerk->EdNFlag->text();
    for (const QString& flag : { z, n })
        if (flag != QStringLiteral("0") && flag != QStringLiteral("1")
            && !(flag.isEmpty() && leerErlaubt))
            fehler("Flag: " + zeige(flag));
    if (z == QStringLiteral("1") && n == QStringLiteral("1"))
        fehler("Null- und Negativflag zugleich gesetzt");
    static const QStringList operationen { QStringLiteral("  +"), QStringLiteral("  -"),
        QStringLiteral("  *"), QStringLiteral("  /"), QStringLiteral(" mod"),
        QStringLiteral(" ???"), QStringLiteral(" =0") };
    const QString op = w.Rechenwerk->EdOperation->text();
    if (!operationen.contains(op) && !(op.isEmpty() && leerErlaubt))
        fehler("Operationsanzeige: " + zeige(op));
    if (m_eingabeGezeigt && w.IoWerk->EdEingabe->text() != m_antwort)
        fehler("das Eingaberegister zeigt nicht die Antwort");

    // A fetch that succeeded carries the cell, from its fifth character on, unchanged into the
    // data and instruction registers.
    const QString datenregister = w.Speicherwerk->EdDatenregister->text();
    const QString befehlsregister = w.Steuerwerk->EdBefehlsregister->text();
    if (m_schrittLief && m_phaseVorher == Holen && m_berichte == 0) {
        const std::int32_t n = uxa::ZahlAusText(m_zaehlerVorher);
        const QString zeile
            = n >= 0 && n < zeilen() ? liste()->document()->findBlockByNumber(n).text() : QString();
        const QString zelle = uxa::AbZeichen(zeile, 4);
        if (datenregister != zelle || befehlsregister != zelle)
            fehler("das Holen brachte nicht den Inhalt der Zelle " + std::to_string(n)
                + " in die Register: " + zeige(befehlsregister));
    }

    // The instruction register and Datum, when they took a new text in this event, took half a
    // character outside the BMP only from the listing, which then holds one. A register that
    // kept its text keeps what it read earlier, also after the line it came from was edited.
    // (The data register is left out: the user may type anything into it.)
    for (const auto& [jetzt, vorher] : { std::pair { befehlsregister, m_befehlsregisterVorher },
             std::pair { uxa::AlsQString(w.maschine().zustand().datum), m_datumVorher } }) {
        if (jetzt != vorher && hatHalbesZeichen(jetzt)
            && !hatHalbesZeichen(liste()->toPlainText())) {
            fehler("halbes Zeichen in einem Register: " + zeige(jetzt));
            break;
        }
    }
    // A decode takes the mnemonic from the start of the instruction register and never cuts a
    // character outside the BMP in two.
    if (uxa::AlsQString(w.maschine().zustand().befehl) != m_befehlVorher) {
        const qsizetype n = uxa::AlsQString(w.maschine().zustand().befehl).size();
        if (!befehlsregister.startsWith(uxa::AlsQString(w.maschine().zustand().befehl)))
            fehler("der Befehl ist nicht der Anfang des Befehlsregisters: "
                + zeige(uxa::AlsQString(w.maschine().zustand().befehl)));
        else if (n > 0 && n < befehlsregister.size() && befehlsregister[n - 1].isHighSurrogate()
            && befehlsregister[n].isLowSurrogate())
            fehler("der Befehl teilt ein Zeichen ausserhalb der BMP: "
                + zeige(uxa::AlsQString(w.maschine().zustand().befehl)));
    }

    // Buttons and phase.
    const QString phase = w.BtZyklus->text();
    if (phase != Holen && phase != Dekodieren && phase != Ausfuehren)
        fehler("Schrittknopf: " + zeige(phase));
    if (w.BtModus->text() != Start && w.BtModus->text() != Stop)
        fehler("Start/Stop-Knopf: " + zeige(w.BtModus->text()));
    if (w.BtZyklus->isEnabled() != (w.BtModus->text() == Stop))
        fehler("Schrittknopf frei, obwohl der Rechner nicht laeuft, oder umgekehrt");
    if (m_schrittLief && phase != naechstePhase(m_phaseVorher))
        fehler("ein Schritt liess die Phase nicht weiterruecken: " + zeige(m_phaseVorher) + " -> "
            + zeige(phase));

    // The clock.
    if (w.SbTakt) {
        const int p = w.SbTakt->value();
        if (w.TiTakt->isActive() && (p == 0 || w.TiTakt->interval() != 1000 / p))
            fehler("Takt passt nicht zum Regler");
        if (!w.TiTakt->isActive() && p > 0 && !m_taktPausiert)
            fehler("Takt steht, obwohl der Regler auf " + std::to_string(p) + " steht");
    }

    // The listing: no line more or less; a write changes the one line written.
    if (zeilen() != m_erwarteteZeilen)
        fehler("die Maschine aenderte die Zahl der Zeilen: " + std::to_string(m_erwarteteZeilen)
            + " -> " + std::to_string(zeilen()));
    int geschrieben = -1;
    for (const int stelle : m_geaenderteStellen) {
        const int zeile = liste()->document()->findBlock(stelle).blockNumber();
        if (geschrieben >= 0 && zeile != geschrieben)
            fehler("ein Schritt aenderte mehr als eine Zeile");
        geschrieben = zeile;
    }
    if (geschrieben >= 0) {
        const QString soll = uxa::Dreistellig(geschrieben) + QLatin1Char(' ')
            + w.Speicherwerk->EdDatenregister->text();
        if (liste()->document()->findBlockByNumber(geschrieben).text() != soll)
            fehler("geschriebene Zeile " + std::to_string(geschrieben) + " lautet nicht "
                + zeige(soll));
    }
}

inline std::string Lauf::fuehreAus()
{
    // The dialogs are answered from their own event loops.
    QTimer antworter;
    antworter.setInterval(0);
    QObject::connect(&antworter, &QTimer::timeout, [this] { beantworteDialog(); });
    antworter.start();

    const std::uint8_t kopf = m_leser.byte();
    const uxa::Edition editionen[]
        = { uxa::Edition::V10(), uxa::Edition::V11(), uxa::Edition::V20() };
    m_leser.setzeArt((kopf >> 3) % 3);
    m_fenster = std::make_unique<uxa::TFrmMain>(editionen[kopf % 3]);
    if (!m_fenster->bereit())
        return "die Bilder fehlen im Arbeitsverzeichnis";
    if (!m_art.echterTakt && m_fenster->TiTakt)
        m_fenster->TiTakt->installEventFilter(&m_taktsperre);
    m_fenster->show();
    m_berichte = 0;
    if (m_art.protokoll)
        *m_art.protokoll += "Ausgabe " + m_fenster->edition().version.toStdString() + '\n';

    const int laenge = m_leser.wort();
    const QString programm = m_leser.text(std::size_t(laenge));
    if (!programm.isEmpty()) {
        QPlainTextEdit* mem = liste();
        if (kopf & 4) {
            mem->clear();
            QApplication::clipboard()->setText(programm);
            mem->paste();
        } else {
            mem->setPlainText(programm);
        }
    }
    QObject::connect(liste()->document(), &QTextDocument::contentsChange,
        [this](int stelle, int, int) { m_geaenderteStellen.push_back(stelle); });
    m_was = "Aufbau: Ausgabe " + m_fenster->edition().version.toStdString() + ", "
        + (programm.isEmpty() ? std::string("Startliste")
                              : "Liste " + std::string(kopf & 4 ? "eingefuegt" : "gesetzt") + " ("
                    + std::to_string(programm.size()) + " Zeichen)");
    beobachte();

    uxa::TFrmMain& w = *m_fenster;
    // One event: the action, then every check.
    const auto einEreignis = [&](int art, const std::function<void()>& aktion) {
        merkeListe();
        m_berichte = 0;
        m_berichtTexte.clear();
        m_eingabeGezeigt = false;
        m_eingabeAbgebrochen = false;
        m_schrittLief = false;
        m_listeGeaendert = false;
        m_bearbeitet = art >= 4 && art <= 10;
        m_was.clear();
        m_phaseVorher = w.BtZyklus->text();
        m_befehlVorher = uxa::AlsQString(w.maschine().zustand().befehl);
        m_befehlsregisterVorher = w.Steuerwerk->EdBefehlsregister->text();
        m_datumVorher = uxa::AlsQString(w.maschine().zustand().datum);
        m_zaehlerVorher = w.Steuerwerk->EdBefehlszaehler->text();
        const int reglerVorher = w.SbTakt ? w.SbTakt->value() : 0;

        QElapsedTimer uhr;
        uhr.start();
        const std::clock_t rechenzeit = std::clock();
        try {
            aktion();
        } catch (const std::exception& e) {
            fehler(std::string("eine Ausnahme verliess den Handler: ") + e.what());
        } catch (...) {
            fehler("eine Ausnahme verliess den Handler");
        }
        const qint64 dauer = uhr.elapsed();
        const qint64 cpu = qint64(std::clock() - rechenzeit) * 1000 / CLOCKS_PER_SEC;
        if (m_art.protokoll) {
            QString zeile
                = QStringLiteral("%1 %2 ms (%3 ms CPU) | %4 | PC %5 | Akku %6 | %7 Zeilen")
                      .arg(art)
                      .arg(dauer)
                      .arg(cpu)
                      .arg(w.BtZyklus->text(), w.Steuerwerk->EdBefehlszaehler->text().left(20),
                          w.Rechenwerk->EdAkku->text().left(20))
                      .arg(zeilen());
            for (const QString& b : std::as_const(m_berichtTexte))
                zeile += QStringLiteral(" | Bericht: ") + b.left(80);
            *m_art.protokoll += zeile.toStdString() + '\n';
        }
        const bool maschine = art <= 3 || art == 11;
        if (m_art.zeitPruefen && maschine && cpu > m_art.grenzeMs)
            fehler("Ereignis " + std::to_string(art) + " brauchte " + std::to_string(cpu)
                + " ms Rechenzeit");

        // A failed input leaves the clock paused until the speed bar moves.
        if (w.SbTakt && w.SbTakt->value() != reglerVorher)
            m_taktPausiert = false;
        if (m_eingabeGezeigt && m_berichte > 0)
            m_taktPausiert = true;
        if (m_listeGeaendert)
            merkeListe();
        pruefe();
        beobachte();
    };

    int ereignisse = 0;
    while (!m_leser.leer() && ereignisse < HoechstEreignisse && m_fehler.empty()) {
        const int art = m_leser.byte() % 13;
        const int wiederholungen = art == 11 ? m_leser.byte() % 64 : 1;
        for (int i = 0; i < wiederholungen && m_fehler.empty(); ++i) {
            ++ereignisse;
            if (art == 11)
                einEreignis(art, [this] { schritt(m_leser.byte() & 1); });
            else
                einEreignis(art, [this, art] { ereignis(art); });
            // Now and then the window gets to paint, as between two clicks; a clock tick that
            // has fallen due meanwhile runs its step then.
            if (ereignisse % 16 == 0 && m_fehler.empty())
                einEreignis(12, [this] {
                    m_was = "Fenster zeichnet";
                    QApplication::processEvents();
                });
        }
    }
    QApplication::processEvents();
    m_fenster.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_fehler;
}

} // namespace detail

// Runs one input; returns an empty string when everything held, else the first thing that went
// wrong. Needs a QApplication and the four pictures in the working directory.
inline std::string PruefeMaschine(
    const std::uint8_t* daten, std::size_t groesse, const Laufart& art = {})
{
    detail::Lauf lauf(daten, groesse, art);
    return lauf.fuehreAus();
}

} // namespace uxafuzz
