// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the test programs: building a window of an edition, stepping it, and driving
// the real modal dialogs (the input dialog, the error report) from the test.

#include "cycle/Edition.h"
#include "window/FrmMain.h"

#include "maschine/Befehlszyklus.h"
#include "units/Fehler.h"
#include "units/Textbruecke.h"
#include "units/Werkbilder.h"
#include "window/Fehlerbericht.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace testhilfe {

// Every printable character of Latin up to Latin Extended-A (U+0020 to U+017F), in order: the
// text the register fields and the listing draw without shaping.
inline QString LateinischeZeichen()
{
    QString latein;
    for (char16_t c = 0x20; c <= 0x17f; ++c) {
        if (QChar(c).isPrint())
            latein += QChar(c);
    }
    return latein;
}

// The smallest and the largest value of a register.
inline constexpr int Kleinster = std::numeric_limits<std::int32_t>::min();
inline constexpr int Groesster = std::numeric_limits<std::int32_t>::max();

// Runs the action and names the machine failure it ends with ("" when none), with its message.
inline QString fehlerVon(const std::function<void()>& aktion, QString* meldung = nullptr)
{
    QString art;
    QString text;
    try {
        aktion();
    } catch (const uxa::EConvertError& e) {
        art = QStringLiteral("EConvertError");
        text = uxa::Meldung(e);
    } catch (const uxa::EDivByZero& e) {
        art = QStringLiteral("EDivByZero");
        text = uxa::Meldung(e);
    } catch (const uxa::EIntOverflow& e) {
        art = QStringLiteral("EIntOverflow");
        text = uxa::Meldung(e);
    } catch (const uxa::Ausnahme& e) {
        art = QStringLiteral("Ausnahme");
        text = uxa::Meldung(e);
    }
    if (meldung)
        *meldung = text;
    return art;
}

// One unit of a window of an edition: its picture with the fields (`bild`), and its operations,
// each run on the window's machine and shown in the fields as the window shows a step. The unit
// tests below reach the operations through this, as the instruction cycle does, and read the
// fields as a person sees them.
template <typename Bild> struct Werkprobe {
    std::unique_ptr<uxa::TFrmMain> w;
    Bild* bild = nullptr;
    // The window's client area, where the pictures and fields stand.
    QWidget* fenster = nullptr;

    Werkprobe(const QString& version, Bild* uxa::TFrmMain::*welches)
        : w(std::make_unique<uxa::TFrmMain>(*uxa::Edition::ausVersion(version)))
    {
        bild = (*w).*welches;
        fenster = w->centralWidget();
    }

    // Runs unit operations on the window's machine and shows what they changed; a failure goes
    // on to the caller, after its changes are shown too.
    template <typename Arbeit> auto mit(Arbeit&& arbeit)
    {
        using Ergebnis = decltype(arbeit(std::declval<uxa::maschine::Werke&>()));
        if constexpr (std::is_void_v<Ergebnis>) {
            w->werke([&](uxa::maschine::Werke& x) { arbeit(x); });
        } else {
            std::optional<Ergebnis> e;
            w->werke([&](uxa::maschine::Werke& x) { e.emplace(arbeit(x)); });
            return *e;
        }
    }

    // Puts a text into the field's register, whatever it is (a situation set up by hand).
    void setze(const uxa::Registerfeld* feld, const QString& text)
    {
        for (std::size_t r = 0; r < uxa::maschine::Registerzahl; ++r) {
            if (feldVon(uxa::maschine::Register(r)) == feld) {
                mit([&](uxa::maschine::Werke& x) {
                    x.setzeText(uxa::maschine::Register(r), uxa::AlsText(text));
                });
                return;
            }
        }
        QTest::qFail("Testhilfe: kein Registerfeld", __FILE__, __LINE__);
    }

    QRect geometry() const { return bild->geometry(); }

    // Shows the window, so that the fields and the listing have their real sizes.
    bool zeige()
    {
        w->show();
        return QTest::qWaitForWindowExposed(w.get());
    }

private:
    const uxa::Registerfeld* feldVon(uxa::maschine::Register r) const
    {
        const QString namen[] = { "EdBefehlszaehler", "EdBefehlsregister", "EdAdressregister",
            "EdDatenregister", "EdOperand", "EdAkku", "EdOperation", "EdZFlag", "EdNFlag",
            "EdEingabe", "EdAusgabe" };
        return w->findChild<uxa::Registerfeld*>(namen[std::size_t(r)]);
    }
};

// The control unit's operations (see Werkprobe).
struct Steuerwerkprobe : Werkprobe<uxa::TSteuerwerkBild> {
    explicit Steuerwerkprobe(const QString& version = QStringLiteral("2.0"))
        : Werkprobe(version, &uxa::TFrmMain::Steuerwerk)
        , EdBefehlsregister(bild->EdBefehlsregister)
        , EdBefehlszaehler(bild->EdBefehlszaehler)
    { }
    Steuerwerkprobe* werk = this;
    uxa::Registerfeld* EdBefehlsregister;
    uxa::Registerfeld* EdBefehlszaehler;

    void Reset()
    {
        mit([](uxa::maschine::Werke& x) { x.steuerwerk.Reset(); });
    }
    void SetBefehl(const QString& t)
    {
        mit([&](uxa::maschine::Werke& x) { x.steuerwerk.SetBefehl(uxa::AlsText(t)); });
    }
    QString GetBefehl()
    {
        return mit(
            [](uxa::maschine::Werke& x) { return uxa::AlsQString(x.steuerwerk.GetBefehl()); });
    }
    void SetBefehlszaehler(std::int32_t n)
    {
        mit([&](uxa::maschine::Werke& x) { x.steuerwerk.SetBefehlszaehler(n); });
    }
    std::int32_t GetBefehlszaehler()
    {
        return mit([](uxa::maschine::Werke& x) { return x.steuerwerk.GetBefehlszaehler(); });
    }
    void IncBefehlszaehler()
    {
        mit([](uxa::maschine::Werke& x) { x.steuerwerk.IncBefehlszaehler(); });
    }
};

// The arithmetic unit's operations (see Werkprobe).
struct Rechenwerkprobe : Werkprobe<uxa::TRechenwerkBild> {
    explicit Rechenwerkprobe(const QString& version = QStringLiteral("2.0"))
        : Werkprobe(version, &uxa::TFrmMain::Rechenwerk)
        , EdAkku(bild->EdAkku)
        , EdOperand(bild->EdOperand)
        , EdOperation(bild->EdOperation)
        , EdZFlag(bild->EdZFlag)
        , EdNFlag(bild->EdNFlag)
    { }
    Rechenwerkprobe* werk = this;
    uxa::Registerfeld* EdAkku;
    uxa::Registerfeld* EdOperand;
    uxa::Registerfeld* EdOperation;
    uxa::Registerfeld* EdZFlag;
    uxa::Registerfeld* EdNFlag;

    void Reset()
    {
        mit([](uxa::maschine::Werke& x) { x.rechenwerk.Reset(); });
    }
    void SetAkku(std::int32_t n)
    {
        mit([&](uxa::maschine::Werke& x) { x.rechenwerk.SetAkku(n); });
    }
    std::int32_t GetAkku()
    {
        return mit([](uxa::maschine::Werke& x) { return x.rechenwerk.GetAkku(); });
    }
    void SetOperand(std::int32_t n)
    {
        mit([&](uxa::maschine::Werke& x) { x.rechenwerk.SetOperand(n); });
    }
    std::int32_t GetOperand()
    {
        return mit([](uxa::maschine::Werke& x) { return x.rechenwerk.GetOperand(); });
    }
    void Compute(const QString& op)
    {
        mit([&](uxa::maschine::Werke& x) { x.rechenwerk.Compute(uxa::Sicht(op)); });
    }
    std::int32_t GetErgebnis()
    {
        return mit([](uxa::maschine::Werke& x) { return x.rechenwerk.GetErgebnis(); });
    }
    bool ZFlagGesetzt()
    {
        return mit([](uxa::maschine::Werke& x) { return x.rechenwerk.ZFlagGesetzt(); });
    }
    bool NFlagGesetzt()
    {
        return mit([](uxa::maschine::Werke& x) { return x.rechenwerk.NFlagGesetzt(); });
    }
};

// The memory unit's operations (see Werkprobe), on the listing of the edition's start.
struct Speicherwerkprobe : Werkprobe<uxa::TSpeicherwerkBild> {
    explicit Speicherwerkprobe(const QString& version = QStringLiteral("2.0"))
        : Werkprobe(version, &uxa::TFrmMain::Speicherwerk)
        , EdAdressregister(bild->EdAdressregister)
        , EdDatenregister(bild->EdDatenregister)
        , MemSpeicher(bild->MemSpeicher)
    { }
    Speicherwerkprobe* werk = this;
    uxa::Registerfeld* EdAdressregister;
    uxa::Registerfeld* EdDatenregister;
    uxa::Speicherliste* MemSpeicher;

    void Reset()
    {
        mit([](uxa::maschine::Werke& x) { x.speicherwerk.Reset(); });
    }
    void SetAdresse(std::int32_t n)
    {
        mit([&](uxa::maschine::Werke& x) { x.speicherwerk.SetAdresse(n); });
    }
    void Zugriff(const QString& kommando, const QString& daten)
    {
        mit([&](uxa::maschine::Werke& x) {
            x.speicherwerk.Zugriff(uxa::Sicht(kommando), uxa::Sicht(daten));
        });
    }
    QString GetDaten()
    {
        return mit(
            [](uxa::maschine::Werke& x) { return uxa::AlsQString(x.speicherwerk.GetDaten()); });
    }
};

// The input/output unit's operations (see Werkprobe).
struct IoWerkprobe : Werkprobe<uxa::TIoWerkBild> {
    explicit IoWerkprobe(const QString& version = QStringLiteral("2.0"))
        : Werkprobe(version, &uxa::TFrmMain::IoWerk)
        , EdEingabe(bild->EdEingabe)
        , EdAusgabe(bild->EdAusgabe)
    { }
    IoWerkprobe* werk = this;
    uxa::Registerfeld* EdEingabe;
    uxa::Registerfeld* EdAusgabe;

    void Reset()
    {
        mit([](uxa::maschine::Werke& x) { x.ioWerk.Reset(); });
    }
    void SetAusgabe(std::int32_t n)
    {
        mit([&](uxa::maschine::Werke& x) { x.ioWerk.SetAusgabe(n); });
    }
    // READ's input as the window asks for it: the real dialog, whose answer the unit takes.
    std::int32_t ReadEingabe()
    {
        const std::optional<QString> antwort = w->frageEingabe();
        return mit([&](uxa::maschine::Werke& x) {
            return x.ioWerk.NimmEingabe(
                antwort ? std::optional(uxa::AlsText(*antwort)) : std::nullopt);
        });
    }
};

// The step button's three captions, as the cycle spells them.
inline const QString Holen = uxa::Beschriftung(uxa::Phase::Holen);
inline const QString Dekodieren = uxa::Beschriftung(uxa::Phase::Dekodieren);
inline const QString Ausfuehren = uxa::Beschriftung(uxa::Phase::Ausfuehren);

// The one guard over modal dialogs, for every test program that opens windows. The helpers below
// announce the dialogs a test expects (beiDialog, beiEingabe, beiBericht, beantworteEingabe,
// erwarteBericht); the guard gives each dialog, as soon as it is open, to the first announced
// answer still waiting, from inside the dialog's own event loop. A dialog that nobody announced
// fails the running test at once and is closed, so that the test goes on instead of hanging until
// ctest's timeout. While a Dauerantwort lives, it answers every dialog that no announced answer
// takes.
//
// A test class holds the guard as a member and checks it after each test:
//
//     testhilfe::Dialogwache m_dialogwache;
//     ...
//     private slots:
//         void cleanup() { m_dialogwache.pruefe(); }
class Dialogwache : public QObject {
public:
    using Antwort = std::function<void(QWidget*)>;

    Dialogwache()
    {
        if (s_aktive)
            qFatal("Testhilfe: zwei Dialogwachen in einem Testprogramm");
        s_aktive = this;
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~Dialogwache() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        s_aktive = nullptr;
    }
    Dialogwache(const Dialogwache&) = delete;
    Dialogwache& operator=(const Dialogwache&) = delete;

    // The guard of the running test program.
    static Dialogwache& aktive()
    {
        if (!s_aktive)
            qFatal("Testhilfe: dieses Testprogramm hat keine Dialogwache");
        return *s_aktive;
    }

    void erwarte(Antwort antwort) { m_erwartet.push_back(std::move(antwort)); }

    // Closes a dialog that the test did not expect (also one that opened where the test expected
    // another) and fails the running test, naming the dialog.
    static void unerwartet(QWidget* dialog)
    {
        QString was = dialog->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            was += QStringLiteral(": ") + box->text();
        else if (auto* eingabe = qobject_cast<QInputDialog*>(dialog))
            was += QStringLiteral(": ") + eingabe->labelText();
        if (auto* box = qobject_cast<QMessageBox*>(dialog); box && !box->buttons().isEmpty())
            box->buttons().constFirst()->click();
        else if (auto* d = qobject_cast<QDialog*>(dialog))
            d->reject();
        else
            dialog->close();
        QTest::qFail(qPrintable(QStringLiteral("unerwarteter Dialog: ") + was), __FILE__, __LINE__);
    }

    // For cleanup(): every announced dialog has opened; what is left over would answer a dialog of
    // the next test.
    void pruefe()
    {
        const auto offen = std::exchange(m_erwartet, {});
        QVERIFY2(offen.empty(),
            qPrintable(
                QStringLiteral("%1 angekündigte(r) Dialog(e) kam(en) nicht").arg(offen.size())));
    }

private:
    friend class Dauerantwort;

    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        // A modal dialog shows before its event loop runs; it is answered from inside that loop.
        if (ereignis->type() == QEvent::Show && objekt->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objekt);
            if (w->isWindow() && w->isModal())
                QMetaObject::invokeMethod(
                    this, [this, dialog = QPointer<QWidget>(w)] { beantworte(dialog); },
                    Qt::QueuedConnection);
        }
        return false;
    }

    void beantworte(const QPointer<QWidget>& dialog)
    {
        if (!dialog || !dialog->isVisible() || m_inArbeit.contains(dialog))
            return;
        Antwort antwort;
        if (!m_erwartet.empty()) {
            antwort = std::move(m_erwartet.front());
            m_erwartet.pop_front();
        } else if (m_dauer) {
            antwort = m_dauer;
        } else {
            unerwartet(dialog);
            return;
        }
        m_inArbeit.append(dialog);
        antwort(dialog);
        m_inArbeit.removeAll(dialog);
        m_inArbeit.removeAll(nullptr);
    }

    static inline Dialogwache* s_aktive = nullptr;
    std::deque<Antwort> m_erwartet;
    Antwort m_dauer;
    QList<QPointer<QWidget>> m_inArbeit;
};

// While it lives, answers every dialog for which no answer was announced (in place of failing
// the test): for a test that lets the machine report whatever it reports and checks the reports
// afterwards.
class Dauerantwort {
public:
    explicit Dauerantwort(Dialogwache::Antwort antwort)
    {
        Dialogwache::aktive().m_dauer = std::move(antwort);
    }
    ~Dauerantwort() { Dialogwache::aktive().m_dauer = nullptr; }
    Dauerantwort(const Dauerantwort&) = delete;
    Dauerantwort& operator=(const Dauerantwort&) = delete;
};

// Runs `antwort` on the next modal dialog that opens, from inside its own event loop.
inline void beiDialog(Dialogwache::Antwort antwort)
{
    Dialogwache::aktive().erwarte(std::move(antwort));
}

// Runs `antwort` on the next modal dialog, which must be of the given kind (the input dialog, an
// error report); a dialog of another kind fails the test.
template <typename Dialog> void beiDialogDerArt(std::function<void(Dialog*)> antwort)
{
    beiDialog([antwort = std::move(antwort)](QWidget* w) {
        if (auto* dialog = qobject_cast<Dialog*>(w))
            antwort(dialog);
        else
            Dialogwache::unerwartet(w);
    });
}

inline void beiEingabe(std::function<void(QInputDialog*)> antwort)
{
    beiDialogDerArt<QInputDialog>(std::move(antwort));
}

inline void beiBericht(std::function<void(QMessageBox*)> antwort)
{
    beiDialogDerArt<QMessageBox>(std::move(antwort));
}

// Answers the input dialog of "READ" with a text and "OK", or with "Abbrechen" when abbrechen.
inline void beantworteEingabe(const QString& text, bool abbrechen = false)
{
    beiEingabe([text, abbrechen](QInputDialog* dialog) {
        if (abbrechen) {
            dialog->reject();
            return;
        }
        dialog->setTextValue(text);
        dialog->accept();
    });
}

// What an error report showed.
struct Bericht {
    bool gesehen = false;
    QString titel;
    QString text;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    int knoepfe = 0;
};

// Records the next error report and closes it with its "OK" button.
inline std::shared_ptr<Bericht> erwarteBericht()
{
    auto bericht = std::make_shared<Bericht>();
    beiBericht([bericht](QMessageBox* box) {
        bericht->gesehen = true;
        bericht->titel = box->windowTitle();
        bericht->text = box->text();
        bericht->symbol = box->icon();
        bericht->knoepfe = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    return bericht;
}

// The decoded instruction the window's machine holds, with Qt's texts.
struct Dekodierter {
    QString Befehl;
    QString Adressierung;
    std::int32_t AdresseWert = 0;
    QString Datum;
};

inline Dekodierter Dekodiert(const uxa::TFrmMain& w)
{
    const uxa::maschine::Zustand& z = w.maschine().zustand();
    return { uxa::AlsQString(z.befehl), uxa::AlsQString(z.adressierung), z.adresseWert,
        uxa::AlsQString(z.datum) };
}

// Replaces the text of line i of the window's listing as a person does who selects the line's text
// and types over it (outside the caret). False when there is no such line.
inline bool ersetzeZeile(uxa::TFrmMain& w, int i, const QString& text)
{
    QTextDocument* dokument = w.Speicherwerk->MemSpeicher->document();
    const QTextBlock block = dokument->findBlockByNumber(i);
    if (i < 0 || !block.isValid())
        return false;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    return true;
}

// A window of the edition, built from the pictures in the working directory.
inline std::unique_ptr<uxa::TFrmMain> neuesFenster(const uxa::Edition& edition)
{
    return std::make_unique<uxa::TFrmMain>(edition);
}

// The edition of a version text ("1.0", "1.1", "2.0"); any other text is a mistake in the test.
inline uxa::Edition editionAus(const QString& version)
{
    const std::optional<uxa::Edition> edition = uxa::Edition::ausVersion(version);
    if (!edition)
        qFatal("Testhilfe: keine Ausgabe %s", qPrintable(version));
    return *edition;
}

// A "version" column with one row per edition.
inline void editionenTabelle()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("1.0") << QStringLiteral("1.0");
    QTest::newRow("1.1") << QStringLiteral("1.1");
    QTest::newRow("2.0") << QStringLiteral("2.0");
}

// Checks a recorded error report: the text with its full stop, the application title as caption,
// the error icon and the one button.
inline void pruefeBericht(const Bericht& b, const QString& text)
{
    QVERIFY2(b.gesehen, "kein Fehlerbericht");
    QCOMPARE(b.text, text);
    QCOMPARE(b.titel, uxa::AnwendungsTitel());
    QCOMPARE(b.symbol, QMessageBox::Critical);
    QCOMPARE(b.knoepfe, 1);
}

// A window of an edition, started unless told otherwise, with helpers to write listing lines, to
// press the step button and to read any part of the machine by a short name.
struct Maschine {
    std::unique_ptr<uxa::TFrmMain> w;

    explicit Maschine(const QString& version, bool starten = true)
        : w(neuesFenster(editionAus(version)))
    {
        if (starten)
            w->BtModus->click();
    }

    // Writes whole listing lines ("015 LDA# 1") as a person replaces a line's text; the first
    // three characters say which line.
    void schreibe(const QStringList& zeilen)
    {
        for (const QString& z : zeilen) {
            if (!ersetzeZeile(*w, z.left(3).toInt(), z))
                QTest::qFail(
                    qPrintable(QStringLiteral("keine Zeile für ") + z), __FILE__, __LINE__);
        }
    }

    // Replaces the whole listing, as a paste does: one cell a line, each followed by a line
    // break, as at start.
    void setzeListe(const QStringList& zeilen) { w->setzeListe(zeilen.join(u'\n') + u'\n'); }

    void schritte(int n)
    {
        for (int i = 0; i < n; ++i)
            w->BtZyklus->click();
    }
    void befehle(int n) { schritte(3 * n); }

    QString anzeige() const { return w->MemDekodierung->toPlainText(); }
    QString zeile(int i) const { return w->Speicherwerk->MemSpeicher->zeile(i); }
    // Every line of the listing as it stands, the empty one after the last cell included.
    QStringList zellen() const
    {
        QStringList z;
        for (QTextBlock b = w->Speicherwerk->MemSpeicher->document()->begin(); b.isValid();
             b = b.next())
            z << b.text();
        return z;
    }

    // The texts of every register of the four units, in the window's order.
    QStringList register_() const
    {
        const auto texte = w->registertexte();
        return QStringList(texte.cbegin(), texte.cend());
    }

    // Every text the machine shows: the registers, the listing and the decode display.
    QStringList alleTexte() const { return register_() << w->listenText() << anzeige(); }

    // Akku, Operand, Op (operation display), Z, N, BR (instruction register), BZ (counter), AR, DR
    // (address and data register), ER, Aus (input and output register), Datum, Modus and Zyklus
    // (the two captions), ZyklusAn (step button enabled: "ja"/"nein"), Takt (speed bar), ZeileN.
    QString feld(const QString& name) const
    {
        if (name == u"Akku")
            return w->Rechenwerk->EdAkku->text();
        if (name == u"Operand")
            return w->Rechenwerk->EdOperand->text();
        if (name == u"Op")
            return w->Rechenwerk->EdOperation->text();
        if (name == u"Z")
            return w->Rechenwerk->EdZFlag->text();
        if (name == u"N")
            return w->Rechenwerk->EdNFlag->text();
        if (name == u"BR")
            return w->Steuerwerk->EdBefehlsregister->text();
        if (name == u"BZ")
            return w->Steuerwerk->EdBefehlszaehler->text();
        if (name == u"AR")
            return w->Speicherwerk->EdAdressregister->text();
        if (name == u"DR")
            return w->Speicherwerk->EdDatenregister->text();
        if (name == u"ER")
            return w->IoWerk->EdEingabe->text();
        if (name == u"Aus")
            return w->IoWerk->EdAusgabe->text();
        if (name == u"Datum")
            return uxa::AlsQString(w->maschine().zustand().datum);
        if (name == u"Modus")
            return w->BtModus->text();
        if (name == u"Zyklus")
            return w->BtZyklus->text();
        if (name == u"ZyklusAn")
            return w->BtZyklus->isEnabled() ? QStringLiteral("ja") : QStringLiteral("nein");
        if (name == u"Takt")
            return w->SbTakt ? QString::number(w->SbTakt->value()) : QStringLiteral("keiner");
        if (name.startsWith(u"Zeile"))
            return w->Speicherwerk->MemSpeicher->zeile(name.mid(5).toInt());
        return QStringLiteral("<unbekanntes Feld %1>").arg(name);
    }

    // Checks "Name=Wert" pairs against the machine.
    void pruefe(const QStringList& erwartet) const
    {
        for (const QString& e : erwartet) {
            const qsizetype gleich = e.indexOf(u'=');
            const QString name = e.left(gleich);
            const QString ist = feld(name);
            const QString soll = e.mid(gleich + 1);
            QVERIFY2(ist == soll,
                qPrintable(QStringLiteral("%1: ist '%2', soll '%3'").arg(name, ist, soll)));
        }
    }
};

// For a test that runs the program's own start (ZeigeHauptfenster and its event loop): should the
// main window open where none may, or stay open where the test's user closes it, this closes every
// main window and leaves the event loop with status 2 after a while, so that the test fails on
// what it checks instead of waiting for good.
class Notbremse {
public:
    explicit Notbremse(int wartezeitMs = 20000)
    {
        m_uhr.setSingleShot(true);
        QObject::connect(&m_uhr, &QTimer::timeout, [] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (qobject_cast<uxa::TFrmMain*>(t))
                    t->close();
            QApplication::exit(2);
        });
        m_uhr.start(wartezeitMs);
    }
    void loese() { m_uhr.stop(); }

private:
    QTimer m_uhr;
};

} // namespace testhilfe
