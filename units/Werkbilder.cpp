// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Werkbilder.h"

namespace uxa {

namespace {

// A field that keeps the height it is given, whatever its font.
Registerfeld* festesFeld(QWidget* panel, const QString& name, const QString& sprechname,
    const lage::Feld& feld, bool nurLesen)
{
    auto* f = new Registerfeld(panel, name, sprechname, lage::FeldPunkte, nurLesen);
    f->setzeSelbstGroesse(false);
    // The constructor has already set the height to fontHoehe; this overrides it. With self-sizing
    // off, platziere reads height() back, so the 23 from lage::Eingabe stays where 11 pt bold
    // would ask for 25 at 96 pixels per inch.
    f->resize(feld.breite, feld.hoehe);
    return f;
}

} // namespace

TSteuerwerkBild::TSteuerwerkBild(QWidget* fenster)
    : TBild(fenster, lage::GrossesPanel.breite, lage::GrossesPanel.hoehe)
{
    setObjectName(QStringLiteral("Steuerwerk"));
    // The fields belong to the panel until PlaceAt, so a failing picture takes them with it.
    EdBefehlsregister = new Registerfeld(this, QStringLiteral("EdBefehlsregister"),
        QStringLiteral("Befehlsregister"), lage::FeldPunkte, true);
    EdBefehlszaehler = new Registerfeld(this, QStringLiteral("EdBefehlszaehler"),
        QStringLiteral("Befehlszähler"), lage::FeldPunkte, true);
    // May throw EFOpenError or EInvalidGraphic. The constructor is then left unfinished and the
    // QWidget base, as it is destroyed, deletes the two fields as its children.
    ladeBild(QString::fromLatin1(lage::SteuerwerkDatei));
}

// Moves the fields from the panel to the panel's own parent, which owns them from then on; they no
// longer follow when the panel is moved or hidden. Their positions therefore count from the
// window: at (265, 10) the Befehlsregister lands at (316, 76). A second call works too, since the
// panel's parent stays the same.
void TSteuerwerkBild::PlaceAt(int x, int y)
{
    move(x, y);
    EdBefehlsregister->platziere(parentWidget(), x, y, lage::Befehlsregister);
    EdBefehlszaehler->platziere(parentWidget(), x, y, lage::Befehlszaehler);
}

TRechenwerkBild::TRechenwerkBild(QWidget* fenster)
    : TBild(fenster, lage::GrossesPanel.breite, lage::GrossesPanel.hoehe)
{
    setObjectName(QStringLiteral("Rechenwerk"));
    // Loaded before any field is made, so a failing picture leaves nothing else to tidy up.
    ladeBild(QString::fromLatin1(lage::RechenwerkDatei));

    EdOperand = new Registerfeld(this, QStringLiteral("EdOperand"),
        QStringLiteral("Operandenregister"), lage::FeldPunkte, true);
    EdAkku = new Registerfeld(
        this, QStringLiteral("EdAkku"), QStringLiteral("Akkumulator"), lage::FeldPunkte, true);
    EdOperation = new Registerfeld(this, QStringLiteral("EdOperation"), QStringLiteral("Operation"),
        lage::OperationPunkte, true);
    // The flags take their font's height once and keep it.
    EdZFlag = new Registerfeld(
        this, QStringLiteral("EdZFlag"), QStringLiteral("Nullflag Z"), lage::FeldPunkte, true);
    // platziere now takes the height the constructor set from the font, 25 pixels at 96 pixels per
    // inch, and passes over the 23 in lage::ZFlag.
    EdZFlag->setzeSelbstGroesse(false);
    EdNFlag = new Registerfeld(
        this, QStringLiteral("EdNFlag"), QStringLiteral("Negativflag N"), lage::FeldPunkte, true);
    EdNFlag->setzeSelbstGroesse(false);
}

void TRechenwerkBild::PlaceAt(int x, int y)
{
    move(x, y);
    QWidget* fenster = parentWidget();
    EdOperand->platziere(fenster, x, y, lage::Operand);
    EdAkku->platziere(fenster, x, y, lage::Akku);
    EdOperation->platziere(fenster, x, y, lage::Operation);
    EdZFlag->platziere(fenster, x, y, lage::ZFlag);
    EdNFlag->platziere(fenster, x, y, lage::NFlag);
}

TSpeicherwerkBild::TSpeicherwerkBild(QWidget* fenster)
    : TBild(fenster, lage::GrossesPanel.breite, lage::GrossesPanel.hoehe)
{
    setObjectName(QStringLiteral("Speicherwerk"));
    ladeBild(QString::fromLatin1(lage::SpeicherwerkDatei));

    // Unlike the registers of the control and arithmetic units, this field and the address
    // register are open to typing.
    EdDatenregister = new Registerfeld(this, QStringLiteral("EdDatenregister"),
        QStringLiteral("Datenregister"), lage::FeldPunkte, false);
    EdAdressregister = new Registerfeld(this, QStringLiteral("EdAdressregister"),
        QStringLiteral("Adressregister"), lage::FeldPunkte, false);
    MemSpeicher = new Speicherliste(this);
}

void TSpeicherwerkBild::PlaceAt(int x, int y)
{
    move(x, y);
    QWidget* fenster = parentWidget();
    EdDatenregister->platziere(fenster, x, y, lage::Datenregister);
    EdAdressregister->platziere(fenster, x, y, lage::Adressregister);
    // The listing is no Registerfeld, so the steps of platziere are repeated here. setParent hides
    // a widget, hence the show() after it, and raise() puts it in front of the picture. The height
    // of 166 is taken as given, without regard to the font.
    MemSpeicher->setParent(fenster);
    MemSpeicher->setGeometry(x + lage::Speicher.links, y + lage::Speicher.oben,
        lage::Speicher.breite, lage::Speicher.hoehe);
    MemSpeicher->show();
    MemSpeicher->raise();
}

TIoWerkBild::TIoWerkBild(QWidget* fenster)
    : TBild(fenster, lage::IoPanel.breite, lage::IoPanel.hoehe)
{
    setObjectName(QStringLiteral("IoWerk"));
    ladeBild(QString::fromLatin1(lage::IoWerkDatei));
    EdEingabe = festesFeld(this, QStringLiteral("EdEingabe"), QStringLiteral("Eingaberegister ER"),
        lage::Eingabe, false);
    // Read-only, while the input register beside it can be typed into; both keep the fixed height
    // of 23.
    EdAusgabe = festesFeld(
        this, QStringLiteral("EdAusgabe"), QStringLiteral("Ausgaberegister"), lage::Ausgabe, true);
}

void TIoWerkBild::PlaceAt(int x, int y)
{
    move(x, y);
    EdEingabe->platziere(parentWidget(), x, y, lage::Eingabe);
    EdAusgabe->platziere(parentWidget(), x, y, lage::Ausgabe);
}

} // namespace uxa
