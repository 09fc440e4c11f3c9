// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/mIoWerk1.h"

#include "units/Zahltext.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>

#include <utility>

namespace uxa {

namespace {

// Builds the input/output panel with its two register fields and carries values between the
// machine and a person. ReadEingabe takes a text from m_eingabe, or from the modal dialog when no
// source was given, puts it into EdEingabe and parses what that field then holds. SetAusgabe goes
// the other way: it writes the number into EdAusgabe and then emits ausgegeben with the field's
// text.
constexpr int Eingabelaenge = 255;

Registerfeld* neuesFeld(QWidget* panel, const QString& name, const QString& sprechname,
    const lage::Feld& feld, bool nurLesen)
{
    auto* f = new Registerfeld(panel, name, sprechname, lage::FeldPunkte, nurLesen);
    // These two keep the height they are given, whatever their font.
    f->setzeSelbstGroesse(false);
    f->resize(feld.breite, feld.hoehe);
    return f;
}

} // namespace

TIoWerk::TIoWerk(QWidget* fenster, Eingabequelle eingabe)
    : TBild(fenster, lage::IoPanel.breite, lage::IoPanel.hoehe)
    , m_eingabe(std::move(eingabe))
{
    setObjectName(QStringLiteral("IoWerk"));
    ladeBild(QString::fromLatin1(lage::IoWerkDatei));
    EdEingabe = neuesFeld(this, QStringLiteral("EdEingabe"), QStringLiteral("Eingaberegister ER"),
        lage::Eingabe, false);
    EdAusgabe = neuesFeld(
        this, QStringLiteral("EdAusgabe"), QStringLiteral("Ausgaberegister"), lage::Ausgabe, true);
}

void TIoWerk::PlaceAt(int x, int y)
{
    move(x, y);
    EdEingabe->platziere(parentWidget(), x, y, lage::Eingabe);
    EdAusgabe->platziere(parentWidget(), x, y, lage::Ausgabe);
}

void TIoWerk::Reset()
{
    // Both fields are written directly, not through SetAusgabe, so a reset emits no ausgegeben.
    EdEingabe->setzeText(QStringLiteral("0"));
    EdAusgabe->setzeText(QStringLiteral("0"));
}

void TIoWerk::SetAusgabe(std::int32_t n)
{
    EdAusgabe->setzeText(TextAusZahl(n));
    emit ausgegeben(EdAusgabe->text());
}

std::int32_t TIoWerk::ReadEingabe()
{
    // A cancelled dialog answers with the empty text, which is no number. An answer from
    // elsewhere is cut where the dialog's field cuts a longer text.
    const QString antwort
        = m_eingabe ? m_eingabe().value_or(QString()).left(Eingabelaenge) : frageImDialog();
    // Shown before it is parsed, so an answer that is no number still stands in the register when
    // ZahlAusText throws.
    EdEingabe->setzeText(antwort);
    return ZahlAusText(EdEingabe->text());
}

QString TIoWerk::frageImDialog()
{
    QInputDialog dialog(window());
    dialog.setObjectName(QStringLiteral("EingabeDialog"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QStringLiteral("Ein-Ausgabewerk"));
    dialog.setLabelText(QStringLiteral("Eingabewert (0..255) für ER eingeben"));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    dialog.setTextValue(QString());
    if (auto* feld = dialog.findChild<QLineEdit*>())
        feld->setMaxLength(Eingabelaenge);

    // Centred on the screen, not on the window.
    dialog.adjustSize();
    if (const QScreen* schirm
        = window()->screen() ? window()->screen() : QGuiApplication::primaryScreen()) {
        QRect r = dialog.frameGeometry();
        // Moves the frame's centre, then takes its corner: 400 wide on an area from 0 to 1919
        // starts at 760.
        r.moveCenter(schirm->availableGeometry().center());
        dialog.move(r.topLeft());
    }

    // Confirming an empty field and cancelling give the same empty text.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

} // namespace uxa
