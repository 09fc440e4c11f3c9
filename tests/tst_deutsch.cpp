// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator speaks German throughout: program start installs Qt's own German texts whatever
// the system's language, so the context menus of the register fields and of the listing and the
// toolkit's standard buttons read German too.

#include "Testhilfe.h"

#include "window/Programm.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using uxa::Edition;
using uxa::TFrmMain;

namespace {

// The captions of a context menu's entries, separators left out.
QStringList eintraege(QMenu& menue)
{
    QStringList texte;
    for (const QAction* a : menue.actions()) {
        if (!a->isSeparator())
            texte << a->text().section(QLatin1Char('\t'), 0, 0);
    }
    return texte;
}

QStringList menueVon(QWidget* feld)
{
    std::unique_ptr<QMenu> menue;
    if (auto* zeile = qobject_cast<QLineEdit*>(feld))
        menue.reset(zeile->createStandardContextMenu());
    else if (auto* liste = qobject_cast<QPlainTextEdit*>(feld))
        menue.reset(liste->createStandardContextMenu());
    return menue ? eintraege(*menue) : QStringList();
}

// The entries of an editable field and of a read-only one, as Qt's German translation names them.
const QStringList BearbeitbarDeutsch {
    QStringLiteral("&Rückgängig"),
    QStringLiteral("Wieder&herstellen"),
    QStringLiteral("&Ausschneiden"),
    QStringLiteral("&Kopieren"),
    QStringLiteral("Einf&ügen"),
    QStringLiteral("Löschen"),
    QStringLiteral("Alles auswählen"),
};
const QStringList NurLesenDeutsch { QStringLiteral("&Kopieren"),
    QStringLiteral("Alles auswählen") };

} // namespace

class TstDeutsch : public QObject {
    Q_OBJECT

    testhilfe::Dialogwache m_dialogwache;

private:
    std::unique_ptr<TFrmMain> m_fenster;
    QStringList m_englischBearbeitbar;

    QWidget* feld(const QString& name) const { return m_fenster->findChild<QWidget*>(name); }

private slots:
    void cleanup() { m_dialogwache.pruefe(); }
    void initTestCase();

    void kontextmenue_data();
    void kontextmenue();
    void standardknoepfe_data();
    void standardknoepfe();
    void cleanupTestCase();
};

void TstDeutsch::initTestCase()
{
    // A system that speaks English: the German texts must come anyway.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_fenster = testhilfe::neuesFenster(Edition::V20());
    QVERIFY(m_fenster->bereit());
    // Without the translation Qt speaks English; this is what the loading must change.
    m_englischBearbeitbar = menueVon(feld(QStringLiteral("EdEingabe")));
    QVERIFY(m_englischBearbeitbar.contains(QStringLiteral("&Undo")));
    QVERIFY(uxa::LadeDeutscheUebersetzung(*QCoreApplication::instance()));
}

void TstDeutsch::kontextmenue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("Eingaberegister, bearbeitbar")
        << QStringLiteral("EdEingabe") << BearbeitbarDeutsch;
    QTest::newRow("Datenregister, bearbeitbar")
        << QStringLiteral("EdDatenregister") << BearbeitbarDeutsch;
    QTest::newRow("Akkumulator, nur lesen") << QStringLiteral("EdAkku") << NurLesenDeutsch;
    QTest::newRow("Befehlszähler, nur lesen")
        << QStringLiteral("EdBefehlszaehler") << NurLesenDeutsch;
    QTest::newRow("Speicherliste") << QStringLiteral("MemSpeicher") << BearbeitbarDeutsch;
    QTest::newRow("Dekodierung") << QStringLiteral("MemDekodierung") << BearbeitbarDeutsch;
}

void TstDeutsch::kontextmenue()
{
    QFETCH(QString, name);
    QFETCH(QStringList, erwartet);
    QWidget* w = feld(name);
    QVERIFY2(w, qPrintable(name));
    const QStringList texte = menueVon(w);
    // The decode display keeps no undo history, so its menu has all entries but in a
    // disabled state: the captions are the same.
    QCOMPARE(texte, erwartet);
    for (const QString& englisch : m_englischBearbeitbar)
        QVERIFY2(!texte.contains(englisch), qPrintable(englisch));
}

void TstDeutsch::standardknoepfe_data()
{
    QTest::addColumn<int>("knopf");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("Abbrechen") << int(QDialogButtonBox::Cancel) << QStringLiteral("Abbrechen");
    QTest::newRow("Schließen") << int(QDialogButtonBox::Close) << QStringLiteral("Schließen");
    QTest::newRow("Ja") << int(QDialogButtonBox::Yes) << QStringLiteral("&Ja");
    QTest::newRow("Nein") << int(QDialogButtonBox::No) << QStringLiteral("&Nein");
}

void TstDeutsch::standardknoepfe()
{
    QFETCH(int, knopf);
    QFETCH(QString, erwartet);
    QDialogButtonBox leiste;
    const auto art = QDialogButtonBox::StandardButton(knopf);
    leiste.setStandardButtons(art);
    QCOMPARE(leiste.button(art)->text(), erwartet);
}

void TstDeutsch::cleanupTestCase()
{
    m_fenster.reset();
}

QTEST_MAIN(TstDeutsch)
#include "tst_deutsch.moc"
