// SPDX-License-Identifier: GPL-3.0-or-later
// The window as assistive technology sees it: every register field, the listing, the decode
// display and the speed bar carry a German name in the accessibility tree and report their current
// text; the buttons and menu entries are named by their visible captions and follow them.

#include "Testhilfe.h"

#include "units/Werkbilder.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using uxa::Edition;
using uxa::TFrmMain;

namespace {

// One element of the accessibility tree.
struct Knoten {
    QString name;
    QString wert;
    QAccessible::Role rolle = QAccessible::NoRole;
    QObject* objekt = nullptr;
};

void sammle(QAccessibleInterface* schnittstelle, QList<Knoten>& knoten, int tiefe)
{
    if (!schnittstelle || !schnittstelle->isValid() || tiefe > 20)
        return;
    knoten << Knoten { schnittstelle->text(QAccessible::Name),
        schnittstelle->text(QAccessible::Value), schnittstelle->role(), schnittstelle->object() };
    for (int i = 0; i < schnittstelle->childCount(); ++i)
        sammle(schnittstelle->child(i), knoten, tiefe + 1);
}

// The whole tree under the window, walked from the window's own interface down.
QList<Knoten> baum(TFrmMain& fenster)
{
    QList<Knoten> knoten;
    sammle(QAccessible::queryAccessibleInterface(&fenster), knoten, 0);
    return knoten;
}

// The elements of the tree with this name.
QList<Knoten> mitNamen(const QList<Knoten>& knoten, const QString& name)
{
    QList<Knoten> treffer;
    for (const Knoten& k : knoten) {
        if (k.name == name)
            treffer << k;
    }
    return treffer;
}

// The one element with this name; fails the test when there is none or more than one.
Knoten eines(const QList<Knoten>& knoten, const QString& name)
{
    const QList<Knoten> treffer = mitNamen(knoten, name);
    if (treffer.size() != 1) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("%1 Element(e) namens '%2' im Baum").arg(treffer.size()).arg(name)),
            __FILE__, __LINE__);
        return {};
    }
    return treffer.first();
}

// The register fields by their spoken names, with the texts that Start leaves in them.
const QList<QPair<QString, QString>>& resetTexte()
{
    static const QList<QPair<QString, QString>> felder {
        { QStringLiteral("Operandenregister"), QStringLiteral("???") },
        { QStringLiteral("Akkumulator"), QStringLiteral("???") },
        { QStringLiteral("Operation"), QStringLiteral(" =0") },
        { QStringLiteral("Nullflag Z"), QStringLiteral("0") },
        { QStringLiteral("Negativflag N"), QStringLiteral("0") },
        { QStringLiteral("Befehlsregister"), QStringLiteral("???") },
        { QStringLiteral("Befehlszähler"), QStringLiteral("000") },
        { QStringLiteral("Datenregister"), QStringLiteral("???") },
        { QStringLiteral("Adressregister"), QStringLiteral("???") },
        { QStringLiteral("Eingaberegister ER"), QStringLiteral("0") },
        { QStringLiteral("Ausgaberegister"), QStringLiteral("0") },
    };
    return felder;
}

} // namespace

class TstZugang : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private:
    std::unique_ptr<TFrmMain> gestartet(const QString& version)
    {
        auto w = testhilfe::neuesFenster(testhilfe::editionAus(version));
        w->show();
        w->BtModus->click();
        return w;
    }

private slots:
    void cleanup() { m_dialogwache.pruefe(); }

    void registerNachStart_data() { testhilfe::editionenTabelle(); }
    void registerNachStart();
    void registerFolgenDemLauf();
    void knoepfeHeissenWieIhreBeschriftung_data() { testhilfe::editionenTabelle(); }
    void knoepfeHeissenWieIhreBeschriftung();
    void allesBedienbareHatNamen_data() { testhilfe::editionenTabelle(); }
    void allesBedienbareHatNamen();
};

// After Start every register field is found by its German name and tells its reset text;
// the listing tells the program, and the speed bar exists exactly where the clock does.
void TstZugang::registerNachStart()
{
    QFETCH(QString, version);
    auto w = gestartet(version);
    const QList<Knoten> knoten = baum(*w);

    for (const auto& [name, text] : resetTexte()) {
        const Knoten k = eines(knoten, name);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(k.wert, text);
        QCOMPARE(k.rolle, QAccessible::EditableText);
    }

    const Knoten speicher = eines(knoten, QStringLiteral("Speicher"));
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(speicher.wert, w->Speicherwerk->MemSpeicher->toPlainText());
    QVERIFY(speicher.wert.startsWith(QStringLiteral("000 READ\n")));

    const Knoten dekodierung = eines(knoten, QStringLiteral("Dekodierung"));
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(dekodierung.objekt, w->MemDekodierung);

    const QList<Knoten> takt = mitNamen(knoten, QStringLiteral("Taktgeschwindigkeit"));
    QCOMPARE(takt.size(), w->edition().hatTakt ? 1 : 0);
    if (!takt.isEmpty())
        QCOMPARE(takt.first().rolle, QAccessible::ScrollBar);
}

// The tree reports what the machine does: each phase changes the texts it tells.
void TstZugang::registerFolgenDemLauf()
{
    auto w = gestartet(QStringLiteral("2.0"));

    w->BtZyklus->click(); // fetch of "000 READ"
    QList<Knoten> knoten = baum(*w);
    QCOMPARE(eines(knoten, QStringLiteral("Befehlsregister")).wert, QStringLiteral("READ"));
    QCOMPARE(eines(knoten, QStringLiteral("Datenregister")).wert, QStringLiteral("READ"));
    QCOMPARE(eines(knoten, QStringLiteral("Adressregister")).wert, QStringLiteral("000"));
    QCOMPARE(eines(knoten, QStringLiteral("Befehlszähler")).wert, QStringLiteral("001"));

    w->BtZyklus->click(); // decode
    knoten = baum(*w);
    QCOMPARE(eines(knoten, QStringLiteral("Dekodierung")).wert,
        QStringLiteral("Befehl:  READ\nAdressierung:  Register\nAdresse/Wert:   ---"));

    testhilfe::beantworteEingabe(QStringLiteral("42"));
    w->BtZyklus->click(); // execute: the input dialog
    knoten = baum(*w);
    QCOMPARE(eines(knoten, QStringLiteral("Eingaberegister ER")).wert, QStringLiteral("42"));
    QCOMPARE(eines(knoten, QStringLiteral("Akkumulator")).wert, QStringLiteral("42"));
}

// The two buttons carry no fixed name: the tree names them by their captions, so the step
// button's name always tells the next phase.
void TstZugang::knoepfeHeissenWieIhreBeschriftung()
{
    QFETCH(QString, version);
    auto w = testhilfe::neuesFenster(testhilfe::editionAus(version));
    w->show();
    QVERIFY(w->BtModus->accessibleName().isEmpty());
    QVERIFY(w->BtZyklus->accessibleName().isEmpty());

    auto nameVon = [](QWidget* knopf) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(knopf);
        return i ? i->text(QAccessible::Name) : QString();
    };
    QCOMPARE(nameVon(w->BtModus), QStringLiteral("Rechner Start"));
    QCOMPARE(nameVon(w->BtZyklus), testhilfe::Holen);

    w->BtModus->click();
    QCOMPARE(nameVon(w->BtModus), QStringLiteral("Rechner Stop"));

    const QStringList phasen { testhilfe::Dekodieren, testhilfe::Ausfuehren };
    for (const QString& phase : phasen) {
        w->BtZyklus->click();
        const Knoten k = eines(baum(*w), phase);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(k.objekt, w->BtZyklus);
        QCOMPARE(k.rolle, QAccessible::Button);
    }
    // The initial listings start with "READ": answer it, and the step button names the
    // fetch again.
    testhilfe::beantworteEingabe(QStringLiteral("1"));
    w->BtZyklus->click();
    QCOMPARE(nameVon(w->BtZyklus), testhilfe::Holen);
}

// Nothing that takes the keyboard focus is nameless in the tree; the labels and, in 2.0, the
// menu bar's entries are named by their captions.
void TstZugang::allesBedienbareHatNamen()
{
    QFETCH(QString, version);
    auto w = gestartet(version);
    const QList<Knoten> knoten = baum(*w);

    int bedienbar = 0;
    for (const Knoten& k : knoten) {
        auto* widget = qobject_cast<QWidget*>(k.objekt);
        if (!widget || widget == w.get() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        ++bedienbar;
        QVERIFY2(!k.name.isEmpty(), qPrintable(widget->objectName()));
    }
    // Two buttons, the decode display, eleven registers, the listing and the speed bar.
    QCOMPARE(bedienbar, w->edition().hatTakt ? 16 : 15);

    QCOMPARE(eines(knoten, QStringLiteral("Dekodierung:")).rolle, QAccessible::StaticText);
    QCOMPARE(
        mitNamen(knoten, QStringLiteral("Zyklen / sek.")).size(), w->edition().hatTakt ? 1 : 0);

    const QStringList menue { QStringLiteral("Datei"), QStringLiteral("Konfiguration"),
        QStringLiteral("Hilfe") };
    for (const QString& eintrag : menue) {
        const QList<Knoten> treffer = mitNamen(knoten, eintrag);
        QCOMPARE(treffer.size(), w->edition().hatMenue ? 1 : 0);
        if (!treffer.isEmpty())
            QCOMPARE(treffer.first().rolle, QAccessible::MenuItem);
    }
}

QTEST_MAIN(TstZugang)
#include "tst_zugang.moc"
