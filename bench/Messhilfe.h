// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the benchmarks: the looping program and answering the input dialog of READ
// without a person.

#include "bench/Prozess.h"
#include "units/Werkbilder.h"
#include "units/Zahltext.h"
#include "window/FrmMain.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <stdexcept>

namespace messhilfe {

// The looping program. Every turn of the loop (cells 002 to 006 and the subroutine at 015) reads
// a cell (LDA_), computes (ADD_), writes a cell (STO_), calls a subroutine (JSR_, which writes
// the return address into cell 022), shows the accumulator (WRIT) and returns (RTSR): seven
// instructions, 21 phase steps. The input comes once, before the loop: READ opens a modal dialog
// for every value, which costs far more than a step of the machine (bench_zyklus measures it on
// its own). The sum grows by the input each turn and wraps at 4096, so the loop runs for ever.
inline QStringList schleifenProgramm()
{
    QStringList p { QStringLiteral("000 READ"), QStringLiteral("001 STO_ 11"),
        QStringLiteral("002 LDA_ 10"), QStringLiteral("003 ADD_ 11"), QStringLiteral("004 STO_ 10"),
        QStringLiteral("005 JSR_ 15"), QStringLiteral("006 JMP_ 2"), QStringLiteral("007"),
        QStringLiteral("008"), QStringLiteral("009"), QStringLiteral("010 0"),
        QStringLiteral("011"), QStringLiteral("012"), QStringLiteral("013"), QStringLiteral("014"),
        QStringLiteral("015 WRIT"), QStringLiteral("016 RTSR") };
    for (int i = 17; i <= 22; ++i)
        p << uxa::Dreistellig(i);
    return p;
}

// Phase steps in one turn of the loop.
inline constexpr int SchritteJeRunde = 21;

// Answers the next input dialog with `text` and "OK" as soon as its own event loop runs. A
// zero-time timer fires in the first round of that loop, so the answer costs no waiting.
inline void beantworteNaechsteEingabe(const QString& text, int versuche = 1000)
{
    QTimer::singleShot(0, qApp, [text, versuche] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            dialog->setTextValue(text);
            dialog->accept();
        } else if (versuche > 0) {
            beantworteNaechsteEingabe(text, versuche - 1);
        }
    });
}

// Writes a program into the listing line by line, as a user types over each line's text.
inline void schreibeProgramm(uxa::TFrmMain& w, const QStringList& programm)
{
    QTextDocument* dokument = w.Speicherwerk->MemSpeicher->document();
    for (int i = 0; i < programm.size(); ++i) {
        const QTextBlock block = dokument->findBlockByNumber(i);
        if (!block.isValid())
            throw std::runtime_error("Die Speicherliste ist kürzer als das Programm");
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(programm[i]);
    }
}

// Writes the looping program, presses Start and runs the first three phase steps (fetch,
// decode, execute of READ, answered with 1). Returns with the next step the fetch of cell 001.
inline void starteSchleife(uxa::TFrmMain& w)
{
    schreibeProgramm(w, schleifenProgramm());
    w.BtModusClick();
    w.BtZyklusClick();
    w.BtZyklusClick();
    beantworteNaechsteEingabe(QStringLiteral("1"));
    w.BtZyklusClick();
    if (w.IoWerk->EdEingabe->text() != QStringLiteral("1"))
        throw std::runtime_error("Der Eingabedialog von READ wurde nicht beantwortet");
}

} // namespace messhilfe
