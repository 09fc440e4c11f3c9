// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Junit.h"

#include "lauf/Optionen.h"
#include "lauf/Pruefbericht.h"

#include <QXmlStreamWriter>

namespace uxa::lauf {

namespace {

// Turns the outcome of a check into a JUnit-style XML report, built in memory and returned as
// UTF-8 bytes. Each handed-in file becomes a testsuite and its cases become testcases, with the
// verdict deciding between a pass, a failure and an error. The counts are taken in a first pass
// over the files, because the root element carries the totals as attributes and is written before
// its children. A check that was stopped adds one artificial suite at the end, already included in
// those totals. Text taken from files or runs passes through a character filter before it reaches
// the writer.
struct Zaehlung {
    qsizetype tests = 0;
    qsizetype failures = 0;
    qsizetype errors = 0;
};

// A case that could not be read counts as an error, and every other verdict but a pass as a
// failure. JunitXml picks the element name by the same split, so a change here must be made there
// too, or the counts contradict the elements.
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

// Must be called right after writeStartElement, since the stream writer accepts attributes only
// until the element gets content.
void zaehlungSchreiben(QXmlStreamWriter& xml, const Zaehlung& z)
{
    xml.writeAttribute(QStringLiteral("tests"), QString::number(z.tests));
    xml.writeAttribute(QStringLiteral("failures"), QString::number(z.failures));
    xml.writeAttribute(QStringLiteral("errors"), QString::number(z.errors));
    xml.writeAttribute(QStringLiteral("skipped"), QStringLiteral("0"));
}

// XML 1.0 allows no control characters but tab and line breaks, not even escaped; a report or a
// file name could carry one.
QString xmlText(const QString& text)
{
    // Each bad character is replaced one for one by U+FFFD, so the length stays the same and the
    // reader sees where something stood. U+FFFE and U+FFFF are outside XML's character range as
    // well.
    QString t = text;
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
    const QString abbruch = AbbruchText(pruefung);
    if (!abbruch.isEmpty()) {
        // Counts the suite appended at the end for the stopped check: two files with three cases
        // each give 7 tests, not 6.
        ++gesamt.errors;
        ++gesamt.tests;
    }
    zaehlungSchreiben(xml, gesamt);

    for (const Abgabe& a : pruefung.abgaben) {
        const QString datei = xmlText(a.datei);
        xml.writeStartElement(QStringLiteral("testsuite"));
        xml.writeAttribute(QStringLiteral("name"), datei);
        zaehlungSchreiben(xml, zaehle(a));
        // Verdicts and cases are paired by index, and the shorter list ends the loop.
        for (qsizetype i = 0; i < a.faelle.size() && i < faelle.size(); ++i) {
            const Fall& fall = faelle[i];
            const Fallurteil& f = a.faelle[i];
            xml.writeStartElement(QStringLiteral("testcase"));
            xml.writeAttribute(QStringLiteral("name"),
                xmlText(QStringLiteral("Zeile %1: %2").arg(fall.zeile).arg(AlsZeile(fall))));
            xml.writeAttribute(QStringLiteral("classname"), datei);
            if (f.urteil != Urteil::Bestanden) {
                const bool fehler = f.urteil == Urteil::NichtGelesen;
                // A verdict on the whole file has one reason, repeated at each of its cases;
                // otherwise the detail is worked out for the single case.
                const QString einzelheit = a.dateiurteil ? a.grund : Einzelheit(fall, f);
                QString nachricht = UrteilWort(f.urteil);
                if (!einzelheit.isEmpty())
                    nachricht += QStringLiteral(": ") + einzelheit;
                QString text = einzelheit;
                // A wrong result shows both lists in the body, while the message keeps the short
                // detail. The two-argument arg() fills both places in one pass, so a "%2" within
                // the expected text is left as it is.
                if (f.urteil == Urteil::Falsch)
                    text = QStringLiteral("erwartet:\n%1\nausgegeben:\n%2")
                               .arg(fall.erwartet.join(u'\n'), f.ergebnis.ausgaben.join(u'\n'));
                xml.writeStartElement(fehler ? QStringLiteral("error") : QStringLiteral("failure"));
                xml.writeAttribute(QStringLiteral("message"), xmlText(nachricht));
                xml.writeAttribute(QStringLiteral("type"), UrteilWort(f.urteil));
                xml.writeCharacters(xmlText(text));
                xml.writeEndElement();
            }
            // After a verdict on the whole file no output is written; otherwise the element
            // appears even when the run put out nothing.
            if (!a.dateiurteil) {
                xml.writeTextElement(
                    QStringLiteral("system-out"), xmlText(f.ergebnis.ausgaben.join(u'\n')));
            }
            xml.writeEndElement(); // testcase
        }
        xml.writeEndElement(); // testsuite
    }
    if (!abbruch.isEmpty()) {
        // A stopped check is an error of its own in every report viewer, and says how far it got.
        xml.writeStartElement(QStringLiteral("testsuite"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Abgebrochen"));
        // In the order tests, failures, errors: one test that ended in an error, matching what was
        // added to the totals above.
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
        // The testcase is closed by now, so this output belongs to the suite itself.
        xml.writeTextElement(QStringLiteral("system-out"), abbruch);
        xml.writeEndElement();
    }
    xml.writeEndElement(); // testsuites
    xml.writeEndDocument();
    return bytes;
}

} // namespace uxa::lauf
