// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/ausgaben/Junit.h"

#include "lauf/Optionen.h"
#include "lauf/ausgaben/Pruefbericht.h"

#include <QXmlStreamWriter>

namespace uxa::lauf {

namespace {

// Turns a finished check into one JUnit XML document, built in memory and returned as bytes. The
// root element carries the totals as attributes, which must be written before its first child, so
// the hand-ins are counted once for the sum and again for their own suites. After the totals come
// a suite per hand-in, one per skipped file and, when the check was stopped, one for that stop.
// File names, hints and outputs pass through xmlText on their way to the writer. The totals and
// the suites must keep counting the same things, or the sums in the head no longer match the body.
struct Zaehlung {
    qsizetype tests = 0;
    qsizetype failures = 0;
    qsizetype errors = 0;
    qsizetype skipped = 0;
};

// A case counts once as a test and at most once as something worse: four cases with two passed,
// one wrong and one not read give tests 4, failures 1, errors 1. The split must match the choice
// between "error" and "failure" elements in JunitXml. skipped stays 0 here.
Zaehlung zaehle(const Abgabe& a)
{
    Zaehlung z;
    for (const Fallurteil& f : a.faelle) {
        ++z.tests;
        if (f.urteil == Urteil::NichtGelesen)
            ++z.errors;
        else if (f.urteil != Urteil::Bestanden)
            ++z.failures;
    }
    return z;
}

// Attributes can only follow writeStartElement directly, so callers use this before they write any
// child or text into the element.
void zaehlungSchreiben(QXmlStreamWriter& xml, const Zaehlung& z)
{
    xml.writeAttribute(QStringLiteral("tests"), QString::number(z.tests));
    xml.writeAttribute(QStringLiteral("failures"), QString::number(z.failures));
    xml.writeAttribute(QStringLiteral("errors"), QString::number(z.errors));
    xml.writeAttribute(QStringLiteral("skipped"), QString::number(z.skipped));
}

// XML 1.0 allows no control characters but tab and line breaks, not even escaped; a report or a
// file name could carry one.
QString xmlText(const QString& text)
{
    QString t = text;
    // The loop changes the copy in place, one character for one: a 0x07 becomes U+FFFD, a tab
    // stays, and the length is kept.
    for (QChar& c : t) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            c = QChar(0xFFFD);
        else if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            c = QChar(0xFFFD);
    }
    return t;
}

} // namespace

QByteArray JunitXml(const Pruefung& pruefung)
{
    const QList<Fall>& faelle = pruefung.faelle;
    // The writer keeps a pointer to this array, so it must be declared before the writer and
    // outlive it.
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("testsuites"));
    xml.writeAttribute(QStringLiteral("name"), QString::fromLatin1(Programmname));
    Zaehlung gesamt;
    for (const Abgabe& a : pruefung.abgaben) {
        const Zaehlung z = zaehle(a);
        gesamt.tests += z.tests;
        gesamt.failures += z.failures;
        gesamt.errors += z.errors;
    }
    // A skipped file becomes a suite with one skipped test, so it raises both sums: three hand-ins
    // of four cases and two skipped files give 14 tests, 2 of them skipped.
    gesamt.tests += pruefung.uebersprungen.size();
    gesamt.skipped += pruefung.uebersprungen.size();
    const QString abbruch = AbbruchText(pruefung);
    // The stop adds one test and one error to the totals. The same condition further down writes
    // the suite that these stand for.
    if (!abbruch.isEmpty()) {
        ++gesamt.errors;
        ++gesamt.tests;
    }
    zaehlungSchreiben(xml, gesamt);

    for (const Abgabe& a : pruefung.abgaben) {
        const QString datei = xmlText(a.datei);
        xml.writeStartElement(QStringLiteral("testsuite"));
        xml.writeAttribute(QStringLiteral("name"), datei);
        zaehlungSchreiben(xml, zaehle(a));
        // The student, the choice among a student's files and the hints belong to the hand-in,
        // not to a case: properties of its suite, which report viewers show with it.
        QList<std::pair<QString, QString>> eigenschaften;
        if (!a.schueler.name.isEmpty())
            eigenschaften.append({ QStringLiteral("name"), a.schueler.name });
        if (!a.schueler.nummer.isEmpty())
            eigenschaften.append({ QStringLiteral("teilnehmernummer"), a.schueler.nummer });
        if (!a.wahl.isEmpty())
            eigenschaften.append({ QStringLiteral("wertung"), a.wahl });
        for (const QString& h : a.hinweise)
            eigenschaften.append({ QStringLiteral("hinweis"), h });
        // Without any entry the "properties" element is left out instead of being written empty.
        if (!eigenschaften.isEmpty()) {
            xml.writeStartElement(QStringLiteral("properties"));
            for (const auto& [name, wert] : std::as_const(eigenschaften)) {
                xml.writeStartElement(QStringLiteral("property"));
                xml.writeAttribute(QStringLiteral("name"), name);
                xml.writeAttribute(QStringLiteral("value"), xmlText(wert));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        // A failure's text names the hints too: they are often why it failed.
        const QString hinweise = a.hinweise.isEmpty()
            ? QString()
            : QStringLiteral("\n\nHinweise zur Abgabe:\n- ")
                + a.hinweise.join(QStringLiteral("\n- "));
        // Case and verdict belong together by their index; the double bound keeps both accesses in
        // range should the lists differ in length.
        for (qsizetype i = 0; i < a.faelle.size() && i < faelle.size(); ++i) {
            const Fall& fall = faelle[i];
            const Fallurteil& f = a.faelle[i];
            xml.writeStartElement(QStringLiteral("testcase"));
            xml.writeAttribute(QStringLiteral("name"),
                xmlText(QStringLiteral("Zeile %1: %2").arg(fall.zeile).arg(AlsZeile(fall))));
            xml.writeAttribute(QStringLiteral("classname"), datei);
            if (f.urteil != Urteil::Bestanden) {
                const bool fehler = f.urteil == Urteil::NichtGelesen;
                // A verdict on the whole file has one reason, which is repeated for each of its
                // cases; otherwise the detail comes from the case itself.
                const QString einzelheit = a.dateiurteil ? a.grund : Einzelheit(fall, f);
                // The verdict's word leads the message, once.
                const QString nachricht = MitWort(UrteilWort(f.urteil), einzelheit);
                QString text = einzelheit;
                // The message keeps the short detail, while the element's text gets the complete
                // lists. Both go into one arg call, so a "%2" in an expected output is not taken
                // for a placeholder.
                if (f.urteil == Urteil::Falsch)
                    text = QStringLiteral("erwartet:\n%1\nausgegeben:\n%2")
                               .arg(fall.erwartet.join(u'\n'), f.ergebnis.ausgaben.join(u'\n'));
                xml.writeStartElement(fehler ? QStringLiteral("error") : QStringLiteral("failure"));
                xml.writeAttribute(QStringLiteral("message"), xmlText(nachricht));
                xml.writeAttribute(QStringLiteral("type"), UrteilWort(f.urteil));
                xml.writeCharacters(xmlText(text + hinweise));
                xml.writeEndElement();
            }
            // With a verdict on the whole file there are no outputs of a case to show.
            if (!a.dateiurteil) {
                xml.writeTextElement(
                    QStringLiteral("system-out"), xmlText(f.ergebnis.ausgaben.join(u'\n')));
            }
            xml.writeEndElement(); // testcase
        }
        xml.writeEndElement(); // testsuite
    }
    for (const Uebersprungen& u : pruefung.uebersprungen) {
        // A file that was not checked is a test of its own that was skipped, with its reason:
        // nobody's upload disappears from the report.
        const QString name = xmlText(u.name);
        const QString wort = xmlText(UebersprungenWort(u));
        xml.writeStartElement(QStringLiteral("testsuite"));
        xml.writeAttribute(QStringLiteral("name"), name);
        // In the order of the fields: tests 1, failures 0, errors 0, skipped 1.
        zaehlungSchreiben(xml, Zaehlung { 1, 0, 0, 1 });
        xml.writeStartElement(QStringLiteral("testcase"));
        xml.writeAttribute(QStringLiteral("name"), wort);
        xml.writeAttribute(QStringLiteral("classname"), name);
        xml.writeStartElement(QStringLiteral("skipped"));
        xml.writeAttribute(QStringLiteral("message"), wort);
        xml.writeEndElement();
        xml.writeEndElement(); // testcase
        xml.writeEndElement(); // testsuite
    }
    if (!abbruch.isEmpty()) {
        // A stopped check is an error of its own in every report viewer, and says how far it got.
        xml.writeStartElement(QStringLiteral("testsuite"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Abgebrochen"));
        // One test with one error; the omitted skipped keeps its default of 0.
        zaehlungSchreiben(xml, Zaehlung { 1, 0, 1 });
        xml.writeStartElement(QStringLiteral("properties"));
        xml.writeStartElement(QStringLiteral("property"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("abgebrochen"));
        xml.writeAttribute(QStringLiteral("value"), abbruch);
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("testcase"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Prüfung vollständig"));
        xml.writeAttribute(QStringLiteral("classname"), QStringLiteral("Abgebrochen"));
        xml.writeStartElement(QStringLiteral("error"));
        xml.writeAttribute(QStringLiteral("message"), abbruch);
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("abgebrochen"));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeTextElement(QStringLiteral("system-out"), abbruch);
        xml.writeEndElement();
    }
    xml.writeEndElement(); // testsuites
    xml.writeEndDocument();
    return bytes;
}

} // namespace uxa::lauf
