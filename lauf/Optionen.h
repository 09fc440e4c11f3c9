// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lauf/lesen/Klasse.h"
#include "lauf/material/Spurtabelle.h"
#include "lauf/pruefung/Urteil.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace uxa::lauf {

inline constexpr char Programmname[] = "modellrechner-lauf";

// The trace table's formats: CSV (RFC 4180), CSV for German Excel, Markdown with code spans,
// Markdown as plain text, the worksheet page, and RTF, which a word processor opens (and pastes)
// as a real table.
enum class Spurformat { Keine, Csv, CsvExcel, Markdown, MarkdownText, Html, Rtf };

// Steps from `von` to `bis`, both included.
struct Schrittbereich {
    std::int64_t von = 0;
    std::int64_t bis = 0;
};

// What the command line asks for.
struct Optionen {
    QString ausgabe = QStringLiteral("2.0"); // the edition: "1.0", "1.1" or "2.0"
    bool ausgabeGenannt = false; // --ausgabe was given (else a key may name the edition)
    QStringList eingaben;
    std::int64_t schritte = 100000;
    bool json = false;
    bool liste = false;
    Spurformat spur = Spurformat::Keine;
    Tabellenform tabelle; // --spalten, --zellen, --je-befehl, --leer, --zeilen
    std::optional<QString> titel; // the heading of the film and the worksheet
    std::optional<QString> bilder; // the folder for the window's pictures
    QList<Schrittbereich> bilderSchritte; // the steps to picture and film; empty: every step
    std::optional<QString> film; // the film page's file
    bool schritteGegeben = false; // --schritte was given: it sets the limit outright
    std::optional<QString> pruefe; // the answer key
    std::optional<QString> loesung; // the model solution, checked first against the key
    std::optional<QString> notenliste; // the grade sheet to write (CSV)
    std::optional<QString> junit; // the JUnit report to write (XML)
    // A Moodle assignment's grading worksheet, filled in beside it (Bewertungstabelle.h).
    std::optional<QString> bewertungstabelle;
    // Each student's feedback page, in a ZIP archive for Moodle's feedback upload
    // (Rueckmeldungen.h).
    std::optional<QString> rueckmeldungen;
    bool ueberschreiben = false; // rows the teacher graded before get the check's grade too
    std::optional<Notenschluessel> notenschluessel; // points to grades
    Zaehlregel zaehlt = Zaehlregel::Neueste; // which of a student's files counts
    std::optional<QString> aufgabenseite; // the exercise page to write (HTML), with --pruefe
    std::optional<QString> aufgabentext; // the task text on it (Markdown)
    std::optional<QString> seiten; // the folder of the built plain pages, if not the usual one
    QStringList dateien;
    bool hilfe = false;
    bool version = false;
};

inline constexpr std::int64_t MeisteSchritte = 1'000'000'000;

struct Aufruf {
    std::optional<Optionen> optionen;
    QString fehler; // German, when the command line is not usable (exit status 2)
};

// Reads the arguments that follow the program's name.
Aufruf LeseAufruf(const QStringList& argumente);

// The German help text of --help.
QString Hilfetext();

} // namespace uxa::lauf
