// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the teachers' runner on the offscreen platform:
//  - phase steps per second inside the runner, on the looping program of the window's own step
//    benchmark, next to that benchmark's loop run in the same process (the step alone, the
//    window's events every thousand steps), so that the two compare under the same load;
//  - a class set: the real program checking 30 listings of a typical exercise (multiplication by
//    repeated addition, 48 to 447 phase steps per case) against an answer key of 5 cases, as a
//    process of its own; its processor time includes everything from start to exit;
//  - a real class: 30 hand-ins for the same exercise as students hand them in (bench/Klassensatz.h:
//    a third of the cases never halt, some files are empty, in another encoding or no listing),
//    checked as a process of its own, once with the step limit and once with --loesung, which
//    bounds the steps by the model solution's;
//  - a hand-in of 14 MiB checked against seven cases, as a process of its own: its processor time
//    and its peak of resident memory, once as many short lines (the model solution pasted again
//    and again, 1.2 million lines) and once as the solution with a pasted table after it (long
//    lines); and the real class with that file among its hand-ins;
//  - the film of the typical road (edition 2.0's start listing, 66 phase steps) written by the
//    program as a process of its own, start included, and the film's size.
//
//   bench_lauf [--kurz] [Google Benchmark's options]
//
// --kurz runs each benchmark for a few iterations only: a smoke run for CI whose figures mean
// nothing. A benchmark whose own check fails ends the program with status 1.

#include "bench/Bericht.h"
#include "bench/Klassensatz.h"
#include "bench/Messhilfe.h"
#include "cycle/Edition.h"
#include "lauf/pruefung/Lauf.h"
#include "window/FrmMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

#include <memory>

#ifndef UXA_BEISPIELE
#error "UXA_BEISPIELE must name the folder of the example programs"
#endif

namespace {

constexpr std::int64_t SchritteJeLauf = 20000;

// The window's own step benchmark: the step alone, as the clock or the button calls it.
void BM_FensterSchritte(benchmark::State& state)
{
    auto w = std::make_unique<uxa::TFrmMain>(uxa::Edition::V20());
    if (!w->bereit()) {
        state.SkipWithError("Das Fenster ließ sich nicht bauen (Bilder im Arbeitsverzeichnis?)");
        return;
    }
    w->show();
    QApplication::processEvents();
    messhilfe::starteSchleife(*w);
    int seitEreignissen = 0;
    for (auto _ : state) {
        w->BtZyklusClick();
        if (++seitEreignissen == 1000) {
            seitEreignissen = 0;
            QApplication::processEvents();
        }
    }
    if (!w->BtZyklus->isEnabled())
        state.SkipWithError("Die Schleife ist stehen geblieben");
    state.counters["Schritte/s"]
        = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The runner on the same program: a fresh window, the listing pasted, Start, and 20,000 phase
// steps through the step button, every one of them. Counted per step.
void BM_LaufSchritte(benchmark::State& state)
{
    // The loop's state repeats after a few thousand rounds; the step itself is measured here, so
    // the run does not stop at the repeat.
    uxa::lauf::Auftrag auftrag { uxa::Edition::V20() };
    auftrag.programm = messhilfe::schleifenProgramm().join(u'\n');
    auftrag.eingaben = QStringList { QStringLiteral("1") };
    auftrag.hoechstSchritte = SchritteJeLauf;
    auftrag.schleifenErkennung = false;
    for (auto _ : state) {
        const uxa::lauf::Ergebnis e = uxa::lauf::FuehreAus(auftrag);
        if (e.startfehler || e.angehalten || e.schritte != SchritteJeLauf
            || !e.meldungen.isEmpty()) {
            state.SkipWithError("Der Lauf ging anders als die Schleife");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * SchritteJeLauf);
    state.counters["Schritte/s"] = benchmark::Counter(
        double(state.iterations() * SchritteJeLauf), benchmark::Counter::kIsRate);
}

// Processor time of all finished children so far, in seconds.
double kinderProzessorzeit()
{
    rusage r {};
    getrusage(RUSAGE_CHILDREN, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec)
        + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The runner as a process of its own, as a teacher starts it, beside this program.
struct Prozesslauf {
    bool normal = false; // ended by itself, with the exit status wanted
    QByteArray aus; // its standard output
    double prozessorzeit = 0; // seconds, from start to exit
};

Prozesslauf laufeRunner(const QStringList& argumente, int status)
{
    Prozesslauf l;
    const double vorher = kinderProzessorzeit();
    QProcess p;
    p.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/modellrechner-lauf"), argumente);
    l.normal
        = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == status;
    l.prozessorzeit = kinderProzessorzeit() - vorher;
    l.aus = p.readAllStandardOutput();
    return l;
}

// A class set checked by the program itself: 30 listings against 5 cases, one process per round.
void BM_Klassensatz(benchmark::State& state)
{
    QTemporaryDir ordner;
    QFile beispiel(QStringLiteral(UXA_BEISPIELE "/multiplikation.txt"));
    if (!ordner.isValid() || !beispiel.open(QIODevice::ReadOnly)) {
        state.SkipWithError("Ordner oder Beispiel fehlt");
        return;
    }
    const QByteArray listing = beispiel.readAll();
    QStringList argumente { QStringLiteral("--pruefe"),
        ordner.filePath(QStringLiteral("mal.faelle")) };
    {
        QFile schluessel(argumente.constLast());
        if (!schluessel.open(QIODevice::WriteOnly)) {
            state.SkipWithError("Der Schlüssel lässt sich nicht schreiben");
            return;
        }
        schluessel.write("6 7 -> 42\n0 5 -> 0\n12 12 -> 144\n3 1 -> 3\n9 20 -> 180\n");
    }
    for (int i = 1; i <= 30; ++i) {
        const QString name
            = ordner.filePath(QStringLiteral("schueler-%1.txt").arg(i, 2, 10, QLatin1Char('0')));
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(listing) != listing.size()) {
            state.SkipWithError("Eine Liste lässt sich nicht schreiben");
            return;
        }
        argumente << name;
    }
    double prozessorzeit = 0;
    for (auto _ : state) {
        const Prozesslauf l = laufeRunner(argumente, 0);
        if (!l.normal || !l.aus.contains("Gesamt: 150 von 150 Fällen bestanden")) {
            state.SkipWithError("Der Klassensatz lief nicht durch");
            return;
        }
        prozessorzeit += l.prozessorzeit;
        state.SetIterationTime(l.prozessorzeit);
    }
    state.counters["Prozessorzeit_s"] = prozessorzeit / double(state.iterations());
    state.counters["Listen/s"]
        = benchmark::Counter(30.0 * double(state.iterations()) / prozessorzeit);
}

// The film of the typical road, one process per round; the page must hold all 67 pictures in at
// most a megabyte.
void BM_FilmTypischerWeg(benchmark::State& state)
{
    QTemporaryDir ordner;
    const QString start = ordner.filePath(QStringLiteral("start.txt"));
    const QString film = ordner.filePath(QStringLiteral("film.html"));
    {
        QFile f(start);
        if (!ordner.isValid() || !f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("Die Liste lässt sich nicht schreiben");
            return;
        }
        f.write(uxa::Edition::V20().startProgramm.join(u'\n').toUtf8() + '\n');
    }
    const QString programm
        = QCoreApplication::applicationDirPath() + QStringLiteral("/modellrechner-lauf");
    double prozessorzeit = 0;
    qint64 groesse = 0;
    for (auto _ : state) {
        const double vorher = kinderProzessorzeit();
        QProcess p;
        p.start(programm,
            { QStringLiteral("--film"), film, QStringLiteral("-e"), QStringLiteral("5"), start });
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0
            || !p.readAllStandardOutput().contains("angehalten bei STOP nach 66 Phasenschritten")) {
            state.SkipWithError("Der Film wurde nicht geschrieben");
            return;
        }
        const double zeit = kinderProzessorzeit() - vorher;
        prozessorzeit += zeit;
        state.SetIterationTime(zeit);
        groesse = QFileInfo(film).size();
        if (groesse <= 0 || groesse > 1024 * 1024) {
            state.SkipWithError("Der Film fehlt oder ist größer als 1 MB");
            return;
        }
    }
    state.counters["Prozessorzeit_s"] = prozessorzeit / double(state.iterations());
    state.counters["kB"] = double(groesse) / 1024.0;
}

// A real class checked by the program itself, with --loesung when the first argument is 1, and
// with --schritte set to the second when it is not 0. Checks that every hand-in got its verdicts:
// how many cases passed, and how many never halted.
void BM_EchteKlasse(benchmark::State& state)
{
    QTemporaryDir ordner;
    const QString loesung = QStringLiteral(UXA_BEISPIELE "/multiplikation.txt");
    QFile beispiel(loesung);
    if (!ordner.isValid() || !beispiel.open(QIODevice::ReadOnly)
        || !klassensatz::Schreibe(QDir(ordner.path()), beispiel.readAll())) {
        state.SkipWithError("Der Klassensatz lässt sich nicht schreiben");
        return;
    }
    QStringList argumente { QStringLiteral("--json"), QStringLiteral("--pruefe"),
        ordner.filePath(QStringLiteral("mult.faelle")) };
    if (state.range(0) == 1)
        argumente << QStringLiteral("--loesung") << loesung;
    // A step limit set outright, or the default (100000) when 0.
    if (state.range(1) > 0)
        argumente << QStringLiteral("--schritte") << QString::number(state.range(1));
    argumente << ordner.filePath(QStringLiteral("abgaben"));
    double prozessorzeit = 0;
    for (auto _ : state) {
        const Prozesslauf l = laufeRunner(argumente, 1);
        if (!l.normal) {
            state.SkipWithError("Der Klassensatz lief nicht durch");
            return;
        }
        const QJsonObject dokument = QJsonDocument::fromJson(l.aus).object();
        int bestanden = 0;
        int haltenNicht = 0;
        const QJsonArray dateien = dokument.value(QStringLiteral("dateien")).toArray();
        for (const QJsonValue& datei : dateien) {
            for (const QJsonValue& fall :
                datei.toObject().value(QStringLiteral("faelle")).toArray()) {
                const QString urteil = fall.toObject().value(QStringLiteral("urteil")).toString();
                bestanden += urteil == u"ok";
                haltenNicht += urteil == u"hält nicht" || urteil == u"Endlosschleife";
            }
        }
        if (dateien.size() != 30 || bestanden != klassensatz::Bestanden
            || haltenNicht != klassensatz::HaltenNicht) {
            state.SkipWithError("Der Klassensatz bekam andere Urteile");
            return;
        }
        prozessorzeit += l.prozessorzeit;
        state.SetIterationTime(l.prozessorzeit);
    }
    state.counters["Prozessorzeit_s"] = prozessorzeit / double(state.iterations());
}

// The real class as Moodle's download names it (a folder "Name_<number>_assignsubmission_file" per
// student), checked with --rueckmeldungen: the feedback archive's size for a class of 30, a page
// each, with the trace of the first failed case, and the processor time of check and archive.
void BM_Rueckmeldungen(benchmark::State& state)
{
    QTemporaryDir ordner;
    QFile beispiel(QStringLiteral(UXA_BEISPIELE "/multiplikation.txt"));
    const QDir download(ordner.filePath(QStringLiteral("download")));
    bool geschrieben = ordner.isValid() && beispiel.open(QIODevice::ReadOnly)
        && klassensatz::schreibe(
            ordner.filePath(QStringLiteral("mult.faelle")), klassensatz::Schluessel)
        && QDir().mkpath(download.path());
    const QList<klassensatz::Abgabe> abgaben = klassensatz::Abgaben(beispiel.readAll());
    for (qsizetype i = 0; i < abgaben.size() && geschrieben; ++i) {
        const QString schueler = QFileInfo(abgaben[i].name).completeBaseName()
            + QStringLiteral("_%1_assignsubmission_file").arg(1184200 + i);
        geschrieben = download.mkpath(schueler)
            && klassensatz::schreibe(
                download.filePath(schueler + u'/' + abgaben[i].name), abgaben[i].inhalt);
    }
    if (!geschrieben) {
        state.SkipWithError("Der Klassensatz lässt sich nicht schreiben");
        return;
    }
    const QString zip = ordner.filePath(QStringLiteral("Rueckmeldungen.zip"));
    const QStringList argumente { QStringLiteral("--pruefe"),
        ordner.filePath(QStringLiteral("mult.faelle")), QStringLiteral("--rueckmeldungen"), zip,
        download.path() };
    double prozessorzeit = 0;
    qint64 groesse = 0;
    for (auto _ : state) {
        const Prozesslauf l = laufeRunner(argumente, 1);
        QFile f(zip);
        // Each page's name stands twice in the archive: in its entry and in the directory.
        if (!l.normal || !f.open(QIODevice::ReadOnly)
            || f.readAll().count("_assignfeedback_file_/Rueckmeldung.html") != 2 * 30) {
            state.SkipWithError("Das Archiv der Rückmeldungen hat nicht 30 Seiten");
            return;
        }
        groesse = f.size();
        prozessorzeit += l.prozessorzeit;
        state.SetIterationTime(l.prozessorzeit);
    }
    state.counters["Prozessorzeit_s"] = prozessorzeit / double(state.iterations());
    state.counters["kB"] = double(groesse) / 1024.0;
}

// The runner as a process of its own with its standard output in `aus` (its standard error
// dropped), waited for with wait4, so
// that its own peak of resident memory is known (getrusage's figure for all children is the
// largest child's so far, not this one's).
struct Gemessen {
    bool normal = false; // ended by itself with status 0
    double prozessorzeit = 0; // seconds
    double spitzeMB = 0; // peak resident memory, MiB
};

Gemessen laufeGemessen(const QStringList& argumente, const QString& aus)
{
    const QByteArray programm = QFile::encodeName(
        QCoreApplication::applicationDirPath() + QStringLiteral("/modellrechner-lauf"));
    std::vector<QByteArray> teile { programm };
    for (const QString& a : argumente)
        teile.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& t : teile)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    const QByteArray ausgabe = QFile::encodeName(aus);

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(
        &aktionen, STDOUT_FILENO, ausgabe.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Its notes on the files' encodings are no business of the measurement.
    posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t kind = 0;
    Gemessen g;
    const int fehler
        = posix_spawn(&kind, programm.constData(), &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (fehler != 0)
        return g;
    int status = 0;
    rusage r {};
    if (wait4(kind, &status, 0, &r) != kind)
        return g;
    g.normal = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    g.prozessorzeit = double(r.ru_utime.tv_sec + r.ru_stime.tv_sec)
        + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    g.spitzeMB = double(r.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    return g;
}

// Runs the runner once per iteration (laufeGemessen, its output in `aus`) and reports its mean
// processor time and its highest peak of memory; a run that `gut` finds wrong ends the benchmark
// with `fehler`.
void messeLaeufe(benchmark::State& state, const QStringList& argumente, const QString& aus,
    const char* fehler, const std::function<bool(const Gemessen&, const QByteArray&)>& gut)
{
    double prozessorzeit = 0;
    double spitze = 0;
    for (auto _ : state) {
        const Gemessen g = laufeGemessen(argumente, aus);
        QFile datei(aus);
        if (!datei.open(QIODevice::ReadOnly) || !gut(g, datei.readAll())) {
            state.SkipWithError(fehler);
            return;
        }
        prozessorzeit += g.prozessorzeit;
        spitze = std::max(spitze, g.spitzeMB);
        state.SetIterationTime(g.prozessorzeit);
    }
    state.counters["Prozessorzeit_s"] = prozessorzeit / double(state.iterations());
    state.counters["Speicher_MiB"] = spitze;
}

// A hand-in of 14 MiB: the model solution, then more text to that size. Form 0: the solution
// pasted again and again (short lines, the most a file of that size can have); form 1: a table
// pasted after it (long lines, as a trace copied from a spreadsheet).
QByteArray grosseAbgabe(const QByteArray& loesung, int form)
{
    constexpr qsizetype Groesse = 14 * 1024 * 1024;
    const QByteArray stueck = form == 0
        ? loesung
        : QByteArray("Schritt;Phase;Befehlsz\xc3\xa4hler;Befehlsregister;Akkumulator;Ausgabe;"
                     "Bemerkung zur Aufgabe\n");
    QByteArray text = loesung;
    text.reserve(Groesse + stueck.size());
    while (text.size() < Groesse)
        text += stueck;
    return text;
}

// The 14 MiB hand-in checked against seven cases (form as in grosseAbgabe). All seven must pass:
// the file begins with the model solution.
void BM_GrosseAbgabe(benchmark::State& state)
{
    QTemporaryDir ordner;
    QFile beispiel(QStringLiteral(UXA_BEISPIELE "/multiplikation.txt"));
    const QString datei = ordner.filePath(QStringLiteral("gross.txt"));
    const QString schluessel = ordner.filePath(QStringLiteral("sieben.faelle"));
    QFile gross(datei);
    QFile faelle(schluessel);
    if (!ordner.isValid() || !beispiel.open(QIODevice::ReadOnly)
        || !gross.open(QIODevice::WriteOnly) || !faelle.open(QIODevice::WriteOnly)
        || gross.write(grosseAbgabe(beispiel.readAll(), int(state.range(0)))) < 0
        || faelle.write(klassensatz::Schluessel + "2 3   -> 6\n0 9   -> 0\n") < 0) {
        state.SkipWithError("Die große Abgabe lässt sich nicht schreiben");
        return;
    }
    gross.close();
    faelle.close();
    messeLaeufe(state, { QStringLiteral("--pruefe"), schluessel, datei },
        ordner.filePath("aus.txt"), "Die große Abgabe bestand nicht jeden Fall",
        [](const Gemessen& g, const QByteArray& aus) {
            return g.normal && aus.contains("Gesamt: 7 von 7 F\xc3\xa4llen bestanden");
        });
}

// The real class (bench/Klassensatz.h) with the 14 MiB hand-in of many short lines among its
// files: 31 hand-ins against five cases.
void BM_KlasseMitGrosserAbgabe(benchmark::State& state)
{
    QTemporaryDir ordner;
    QFile beispiel(QStringLiteral(UXA_BEISPIELE "/multiplikation.txt"));
    if (!ordner.isValid() || !beispiel.open(QIODevice::ReadOnly)) {
        state.SkipWithError("Ordner oder Beispiel fehlt");
        return;
    }
    const QByteArray loesung = beispiel.readAll();
    QFile gross(ordner.filePath(QStringLiteral("abgaben/gross.txt")));
    if (!klassensatz::Schreibe(QDir(ordner.path()), loesung) || !gross.open(QIODevice::WriteOnly)
        || gross.write(grosseAbgabe(loesung, 0)) < 0) {
        state.SkipWithError("Der Klassensatz lässt sich nicht schreiben");
        return;
    }
    gross.close();
    // The runner ends with 1 (a third of the class's cases fail): every hand-in must be judged.
    messeLaeufe(state,
        { QStringLiteral("--json"), QStringLiteral("--pruefe"),
            ordner.filePath(QStringLiteral("mult.faelle")),
            ordner.filePath(QStringLiteral("abgaben")) },
        ordner.filePath("aus.json"), "Der Klassensatz lief nicht durch",
        [](const Gemessen&, const QByteArray& aus) {
            return QJsonDocument::fromJson(aus)
                       .object()
                       .value(QStringLiteral("dateien"))
                       .toArray()
                       .size()
                == 31;
        });
}

// Registers the benchmarks: for the full run with their minimum times or rounds, for the smoke run
// (--kurz) with a few iterations each, which shows that each runs and its checks hold.
void registriere(bool kurz)
{
    auto* fenster = benchmark::RegisterBenchmark("BM_FensterSchritte", BM_FensterSchritte)
                        ->Unit(benchmark::kMicrosecond);
    auto* lauf = benchmark::RegisterBenchmark("BM_LaufSchritte", BM_LaufSchritte)
                     ->Unit(benchmark::kMillisecond);
    auto* klasse = benchmark::RegisterBenchmark("BM_Klassensatz", BM_Klassensatz)
                       ->Unit(benchmark::kMillisecond)
                       ->UseManualTime();
    // Argument 0: with the step limit alone; 1: with --loesung.
    auto* echt = benchmark::RegisterBenchmark("BM_EchteKlasse", BM_EchteKlasse)
                     ->ArgNames({ "loesung", "schritte" })
                     ->Args({ 0, 0 })
                     ->Args({ 1, 0 })
                     ->Args({ 0, 1000000 })
                     ->Unit(benchmark::kMillisecond)
                     ->UseManualTime();
    // Argument: the form of the file (grosseAbgabe).
    auto* gross = benchmark::RegisterBenchmark("BM_GrosseAbgabe", BM_GrosseAbgabe)
                      ->ArgName("form")
                      ->Arg(0)
                      ->Arg(1)
                      ->Unit(benchmark::kMillisecond)
                      ->UseManualTime();
    auto* grossKlasse
        = benchmark::RegisterBenchmark("BM_KlasseMitGrosserAbgabe", BM_KlasseMitGrosserAbgabe)
              ->Unit(benchmark::kMillisecond)
              ->UseManualTime();
    auto* rueck = benchmark::RegisterBenchmark("BM_Rueckmeldungen", BM_Rueckmeldungen)
                      ->Unit(benchmark::kMillisecond)
                      ->UseManualTime();
    auto* film = benchmark::RegisterBenchmark("BM_FilmTypischerWeg", BM_FilmTypischerWeg)
                     ->Unit(benchmark::kMillisecond)
                     ->UseManualTime();
    if (kurz) {
        fenster->Iterations(10 * messhilfe::SchritteJeRunde);
        lauf->Iterations(1);
        klasse->Iterations(1);
        echt->Iterations(1);
        gross->Iterations(1);
        grossKlasse->Iterations(1);
        rueck->Iterations(1);
        film->Iterations(1);
    } else {
        fenster->MinTime(2.0);
        lauf->MinTime(2.0);
        klasse->Iterations(5);
        echt->Iterations(3);
        gross->Iterations(3);
        grossKlasse->Iterations(3);
        rueck->Iterations(3);
        film->Iterations(10);
    }
}

} // namespace

int main(int argc, char** argv)
{
    messhilfe::stilleBekannteMeldungen();
    const bool kurz = messhilfe::nimmSchalter(argc, argv, "--kurz");
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    registriere(kurz);
    messhilfe::Bericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();
    return bericht.status("bench_lauf");
}
