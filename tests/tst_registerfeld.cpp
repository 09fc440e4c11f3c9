// SPDX-License-Identifier: GPL-3.0-or-later
// The register field: it draws its text exactly as a line edit with shaping does, though it leaves
// shaping out where that changes nothing, and a write of the machine that changes nothing is left
// out only when it would really change nothing.

#include "Testhilfe.h"

#include "units/Registerfeld.h"

#include <QLineEdit>
#include <QTest>

using uxa::Registerfeld;

class TstRegisterfeld : public QObject {
    Q_OBJECT

private slots:
    void wieMitFormung_data();
    void wieMitFormung();
    void eingabeWaehltFormung();
    void gleicherText_data();
    void gleicherText();
};

namespace {

// A field on a window of its own, shown on no screen, at the size of the widest register field.
struct Feld {
    QWidget fenster;
    Registerfeld* feld;

    explicit Feld(int punkte, bool nurLesen = true)
        : feld(new Registerfeld(
            &fenster, QStringLiteral("EdTest"), QStringLiteral("Test"), punkte, nurLesen))
    {
        fenster.setAttribute(Qt::WA_DontShowOnScreen);
        feld->platziere(&fenster, 0, 0, { 0, 0, 80, 0 });
        fenster.resize(100, 40);
        fenster.show();
    }
};

} // namespace

void TstRegisterfeld::wieMitFormung_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ohneFormung");

    // Every printable character of Latin up to Latin Extended-A, a few at a time as a field
    // shows them, and the texts the machine writes.
    const QString latein = testhilfe::LateinischeZeichen();
    for (qsizetype i = 0; i < latein.size(); i += 7)
        QTest::addRow("Latein ab U+%04X", latein.at(i).unicode()) << latein.mid(i, 7) << true;
    QTest::newRow("Befehl") << QStringLiteral("LDA# -17") << true;
    QTest::newRow("kleinster Wert") << QStringLiteral("-2147483648") << true;
    QTest::newRow("Operation") << QStringLiteral(" =0") << true;
    QTest::newRow("unbekannt") << QStringLiteral("???") << true;
    QTest::newRow("leer") << QString() << true;
    QTest::newRow("Umlaute") << QStringLiteral("Grüße aus Köln") << true;
    // Shaping places a combining mark over its letter; other scripts may need it throughout.
    QTest::newRow("Trema zerlegt") << QStringLiteral("Gru\u0308\u00dfe") << false;
    QTest::newRow("Griechisch") << QStringLiteral("\u03b1\u03b2\u03b3 = 5") << false;
    QTest::newRow("Hebräisch") << QStringLiteral("\u05e9\u05dc\u05d5\u05dd 7") << false;
    QTest::newRow("Weiches Trennzeichen") << QStringLiteral("STO\u00ad_ 5") << false;
}

void TstRegisterfeld::wieMitFormung()
{
    QFETCH(QString, text);
    QFETCH(bool, ohneFormung);

    for (const int punkte : { uxa::lage::OperationPunkte, uxa::lage::FeldPunkte }) {
        Feld f(punkte);
        // The same line edit with the same font, shaped as Qt shapes by default.
        auto* vorbild = new QLineEdit(&f.fenster);
        QFont schrift = f.feld->font();
        schrift.setStyleStrategy(QFont::PreferDefault);
        vorbild->setFont(schrift);
        vorbild->setReadOnly(true);
        vorbild->setGeometry(f.feld->geometry());
        vorbild->show();

        // Written after another text, as the machine does.
        f.feld->setzeText(QStringLiteral("0"));
        f.feld->setzeText(text);
        vorbild->setText(text);
        vorbild->setCursorPosition(0);

        QCOMPARE(f.feld->text(), text);
        QCOMPARE(f.feld->cursorPosition(), 0);
        QVERIFY2(f.feld->grab().toImage() == vorbild->grab().toImage(),
            qPrintable(QStringLiteral("%1 Punkte").arg(punkte)));
        QCOMPARE(f.feld->ohneFormung(), ohneFormung);
    }
}

// A person who types into a field gets the drawing the text needs, and the field goes back to
// drawing without shaping once the text is Latin again.
void TstRegisterfeld::eingabeWaehltFormung()
{
    Feld f(uxa::lage::FeldPunkte, false);
    f.feld->setzeText(QStringLiteral("5"));
    QVERIFY(f.feld->ohneFormung());
    f.feld->setFocus();
    f.feld->end(false);
    f.feld->insert(QStringLiteral("u\u0308"));
    QCOMPARE(f.feld->text(), QStringLiteral("5u\u0308"));
    QVERIFY(!f.feld->ohneFormung());
    f.feld->backspace();
    QCOMPARE(f.feld->text(), QStringLiteral("5u"));
    QVERIFY(f.feld->ohneFormung());
}

void TstRegisterfeld::gleicherText_data()
{
    QTest::addColumn<QString>("zustand");

    QTest::newRow("unberührt") << QString();
    QTest::newRow("Schreibmarke am Ende") << QStringLiteral("Ende");
    QTest::newRow("Auswahl") << QStringLiteral("Auswahl");
    QTest::newRow("vom Menschen geändert") << QStringLiteral("geändert");
    QTest::newRow("mit Fokus") << QStringLiteral("Fokus");
}

// The machine writes the text the field already holds. Whatever a person did with the field
// before, it is afterwards as after any write: the cursor at the start, nothing selected, nothing
// to undo, not modified.
void TstRegisterfeld::gleicherText()
{
    QFETCH(QString, zustand);

    Feld f(uxa::lage::FeldPunkte, false);
    Registerfeld* feld = f.feld;
    feld->setzeText(QStringLiteral("12345"));
    if (zustand == u"Ende") {
        feld->end(false);
    } else if (zustand == u"Auswahl") {
        feld->setSelection(1, 2);
    } else if (zustand == u"geändert") {
        // Typed away and back: the same text, but with a history and modified.
        feld->end(false);
        feld->insert(QStringLiteral("6"));
        feld->backspace();
        QVERIFY(feld->isModified());
    } else if (zustand == u"Fokus") {
        feld->setFocus();
    }
    QCOMPARE(feld->text(), QStringLiteral("12345"));

    feld->setzeText(QStringLiteral("12345"));

    QCOMPARE(feld->text(), QStringLiteral("12345"));
    QCOMPARE(feld->cursorPosition(), 0);
    QVERIFY(!feld->hasSelectedText());
    QVERIFY(!feld->isUndoAvailable());
    QVERIFY(!feld->isModified());
}

QTEST_MAIN(TstRegisterfeld)
#include "tst_registerfeld.moc"
