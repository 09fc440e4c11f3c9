// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/material/Bilder.h"
#include "lauf/lesen/Datei.h"

#include "lauf/material/Aufnahme.h"
#include "lauf/pruefung/Texte.h"
#include "maschine/Zustand.h"
#include "units/Speicherliste.h"
#include "units/Textbruecke.h"
#include "units/Werkbilder.h"
#include "units/Zeichen.h"
#include "window/FrmMain.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>

namespace uxa::lauf {

namespace {

// The least digits of a picture's number; a run of a thousand steps and more gets more, for all.
constexpr int Stellen = 3;

// Takes the run's last step number, the widest one: 66 still gives 3 digits, 1000 gives 4.
int stellenFuer(std::int64_t n)
{
    return std::max(Stellen, int(QString::number(n).size()));
}

// Where line `zeile` of the listing stands in the window's picture; an empty rectangle when it is
// scrolled out of view.
QRect zeilenFeld(const TFrmMain& fenster, int zeile)
{
    const Speicherliste* liste = fenster.Speicherwerk->MemSpeicher;
    const QTextBlock block = liste->document()->findBlockByNumber(zeile);
    // A line number past the end of the document gives an invalid block, which has no place to
    // outline.
    if (!block.isValid())
        return QRect();
    // The cursor's rectangle is in the viewport's coordinates and covers only the cursor, so just
    // its top and height are used; the width comes from the viewport.
    const QRect zeiger = liste->cursorRect(QTextCursor(block));
    const QRect sicht = liste->viewport()->rect();
    const QRect feld = QRect(0, zeiger.top(), sicht.width(), zeiger.height()).intersected(sicht);
    // A line cut off at the upper or lower edge has lost height in the intersection and counts as
    // out of view, like one scrolled away entirely.
    if (feld.height() < zeiger.height())
        return QRect();
    // The window's picture starts at the window's corner, so the viewport's coordinates are mapped
    // to the window's before they go to the film.
    return QRect(liste->viewport()->mapTo(&fenster, feld.topLeft()), feld.size());
}

} // namespace

QString Schrittliste(const QList<Schrittbereich>& bereiche)
{
    // An empty list gives an empty text, which the film's page takes to mean that no steps were
    // chosen and so leaves its note out.
    QStringList teile;
    for (const Schrittbereich& b : bereiche)
        teile << (b.von == b.bis ? QString::number(b.von)
                                 : QStringLiteral("%1–%2").arg(b.von).arg(b.bis));
    return teile.join(QStringLiteral(", "));
}

// The first failure sets m_fehler and ends the preparation, so a folder that fails also leaves the
// film's file unopened.
Bildaufzeichnung::Bildaufzeichnung(
    const Optionen& o, const QDir& start, const QString& datei, const QString& programm)
    : m_ausgabe(o.ausgabe)
    , m_auswahl(o.bilderSchritte)
{
    if (o.bilder) {
        const QString ordner = QDir::cleanPath(start.absoluteFilePath(*o.bilder));
        if (!QDir().mkpath(ordner) || !QFileInfo(ordner).isDir()) {
            m_fehler = QStringLiteral("%1: der Ordner für --bilder lässt sich nicht anlegen")
                           .arg(*o.bilder);
            return;
        }
        if (!QFileInfo(ordner).isWritable()) {
            m_fehler = QStringLiteral("%1: in den Ordner für --bilder lässt sich nicht schreiben")
                           .arg(*o.bilder);
            return;
        }
        // Pictures of an earlier run in the same folder would mix with this run's; only names
        // this program gives are removed.
        const QDir d(ordner);
        // The pattern is only a coarse sieve: it would also let schritt-alt.png through, which
        // IstBildname then spares.
        for (const QString& name : d.entryList({ QStringLiteral("schritt-*.png") }, QDir::Files)) {
            if (IstBildname(name))
                QFile::remove(d.filePath(name));
        }
        // Set only when the folder is ready, because aktiv() and nimmAuf() take a value here as
        // the sign that pictures are to be written.
        m_bilder = ordner;
        m_bilderName = *o.bilder;
    }
    if (o.film) {
        // QSaveFile collects the film beside its target and replaces the target only on commit()
        // in beende(); until then a film of an earlier run stays as it was.
        m_filmDatei = std::make_unique<QSaveFile>(start.absoluteFilePath(*o.film));
        m_filmName = *o.film;
        if (!m_filmDatei->open(QIODevice::WriteOnly)) {
            m_fehler
                = QStringLiteral("%1: %2").arg(*o.film, Systemfehler(m_filmDatei->errorString()));
            return;
        }
        // Made after the file is open, so a film in m_film has an open m_filmDatei to go to.
        m_film = std::make_unique<Film>(Filmkopf { o.titel.value_or(Listenname(datei)),
            Listenname(datei), o.ausgabe, programm, o.eingaben, Schrittliste(m_auswahl) });
        if (!m_film->fehler().isEmpty()) {
            m_fehler = QStringLiteral("%1: %2").arg(*o.film, m_film->fehler());
            return;
        }
    }
}

bool Bildaufzeichnung::bildGewuenscht(std::int64_t schritt) const
{
    // No step list means that every step is wanted; the cap of MeisteBilder is applied in
    // nimmAuf(), since it concerns the folder and not the film.
    if (m_auswahl.isEmpty())
        return true;
    return std::any_of(m_auswahl.begin(), m_auswahl.end(),
        [schritt](const Schrittbereich& b) { return schritt >= b.von && schritt <= b.bis; });
}

void Bildaufzeichnung::schreibeBild(const QString& name, const QImage& bild)
{
    // The first error stands: later pictures are not tried, so the message keeps naming the file
    // that failed first.
    if (m_fehler)
        return;
    // Whole or not at all: a run stopped while a picture is written leaves no half picture.
    QSaveFile datei(QDir(*m_bilder).filePath(name));
    QImageWriter schreiber(&datei, "png");
    if (!datei.open(QIODevice::WriteOnly) || !schreiber.write(bild) || !datei.commit()) {
        // When open() or commit() failed, the writer has no error of its own to report and the
        // file's text is taken instead.
        const QString grund = schreiber.error() != QImageWriter::UnknownError
            ? Systemfehler(schreiber.errorString())
            : Systemfehler(datei.errorString());
        m_fehler = QStringLiteral("%1: %2").arg(QDir(m_bilderName).filePath(name), grund);
        return;
    }
    // Only pictures that reached their place are listed, since beende() renames what stands here
    // and nimmAuf() counts it against the cap.
    m_geschrieben << name;
}

QList<Aenderung> Bildaufzeichnung::weitereAenderungen(const TFrmMain& fenster)
{
    // The call moves the remembered state on to this picture, so it may run only once per film
    // picture; a second call would find nothing changed. With a step list the comparison spans the
    // steps left out in between.
    QList<Aenderung> aenderungen;
    const maschine::Zustand& z = fenster.maschine().zustand();
    // The first picture is what later ones are compared with.
    if (m_bilderGesehen++ > 0) {
        for (std::size_t i = 0; i < z.zellen.size(); ++i) {
            // A cell the earlier state did not have yet counts as changed, which also keeps the
            // index inside m_zellen.
            if (i >= m_zellen.size() || z.zellen[i] != m_zellen[i])
                aenderungen << Aenderung {
                    QStringLiteral("Zelle %1").arg(i, 3, 10, QLatin1Char('0')),
                    AlsQString(maschine::AbZeichen(z.zellen[i], 4)), zeilenFeld(fenster, int(i))
                };
        }
    }
    // The cells are copied only when they differ, as most of a program's steps need not touch the
    // memory.
    if (z.zellen != m_zellen)
        m_zellen = z.zellen;
    // The decode display counts when a decode fills it; the fetch that empties it again is the
    // start of every instruction and would be outlined in every third step.
    if (z.dekodierung != m_dekodierung && !z.dekodierung.empty()) {
        const QWidget* anzeige = fenster.MemDekodierung;
        aenderungen << Aenderung { QStringLiteral("Dekodierung"), AlsQString(z.dekodierung),
            QRect(anzeige->mapTo(&fenster, QPoint(0, 0)), anzeige->size()) };
    }
    // Kept even when it is empty: if the next instruction decodes to the same text as the last, it
    // then differs from the empty display and is reported again.
    m_dekodierung = z.dekodierung;
    return aenderungen;
}

void Bildaufzeichnung::nimmAuf(
    const TFrmMain& fenster, std::int64_t schritt, const QString& phase, const QString& meldung)
{
    // The step list applies to the folder and the film alike; the cap below holds for the folder
    // alone, and only without a list.
    const bool gewuenscht = bildGewuenscht(schritt);
    const bool bild
        = m_bilder && gewuenscht && (!m_auswahl.isEmpty() || m_geschrieben.size() < MeisteBilder);
    const bool film = m_film && gewuenscht;
    // Once set it stays set, so that beende() can add its note after the run.
    m_gekappt = m_gekappt || (m_bilder && m_auswahl.isEmpty() && !bild);
    if (!bild && !film)
        return;
    // Rendering the window is the costly part, so it happens after the checks and once for both
    // outputs.
    const QImage fensterbild = Fensterbild(fenster);
    if (bild) {
        if (!meldung.isEmpty())
            schreibeBild(
                Bildname(schritt, Stellen, true), MitBericht(fensterbild, meldung, m_ausgabe));
        // The run's length is not known yet, so names get the least number of digits here and
        // beende() widens them if needed.
        schreibeBild(Bildname(schritt, Stellen, false), fensterbild);
    }
    if (film) {
        const auto stand = fenster.registerstand();
        // A report's step shows the window after "OK" and the box beside it: the box would hide
        // the very fields the step changed.
        m_film->fuegeHinzu(Filmbild { schritt, phase, fensterbild, { stand.begin(), stand.end() },
            weitereAenderungen(fenster), m_ausgaben, meldung,
            meldung.isEmpty() ? QImage() : Berichtsbild(meldung, m_ausgabe) });
    }
}

void Bildaufzeichnung::nachStart(const TFrmMain& fenster)
{
    if (!aktiv())
        return;
    nimmAuf(fenster, 0, QStringLiteral("Rechner Start"), QString());
}

void Bildaufzeichnung::nachSchritt(const TFrmMain& fenster, const Spurzeile& zeile)
{
    // Stored before nimmAuf(), which hands the count to the film so that the page can list the
    // outputs up to this step.
    m_ausgaben = zeile.ausgaben;
    if (aktiv())
        nimmAuf(fenster, zeile.schritt, zeile.phase, zeile.meldung);
}

QStringList Bildaufzeichnung::beende(const Ergebnis& e)
{
    // The order matters: the names are settled first, then the notes are gathered, and the film
    // comes last, skipped if an earlier part failed.
    QStringList hinweise;
    if (m_bilder && !m_fehler) {
        // Names that sort: a run past step 999 gets wider numbers, all of its pictures alike.
        const int stellen = stellenFuer(e.schritte);
        // After a run of 1200 steps schritt-007.png becomes schritt-0007.png, while
        // schritt-1200.png already has its width and is left alone.
        if (stellen > Stellen) {
            static const QRegularExpression nummer(QStringLiteral("^schritt-(\\d+)(-meldung)?"));
            const QDir d(*m_bilder);
            for (const QString& alt : std::as_const(m_geschrieben)) {
                const QRegularExpressionMatch m = nummer.match(alt);
                const QString neu = Bildname(m.captured(1).toLongLong(), stellen, m.hasCaptured(2));
                if (neu != alt && !QFile::rename(d.filePath(alt), d.filePath(neu)))
                    m_fehler = QStringLiteral("%1: lässt sich nicht in %2 umbenennen")
                                   .arg(d.filePath(alt), neu);
            }
        }
    }
    if ((m_bilder || m_film) && !m_fehler) {
        for (const Schrittbereich& b : std::as_const(m_auswahl)) {
            // For a list entry 60–70 and a run of 66 steps the note names step 70; the pictures of
            // 60 to 66 are there all the same.
            if (b.bis > e.schritte)
                hinweise << QStringLiteral("--bilder-schritte: der Lauf endete nach %1, Schritt %2 "
                                           "kam nicht vor")
                                .arg(SchritteText(e.schritte))
                                .arg(b.bis);
        }
    }
    if (m_gekappt)
        hinweise << QStringLiteral("--bilder: nur die ersten %1 Schritte sind als Bild im Ordner; "
                                   "--bilder-schritte wählt andere, --schritte begrenzt den Lauf")
                        .arg(MeisteBilder);
    if (m_film && !m_fehler) {
        // commit() runs only after a complete page was written; otherwise the file at the target
        // is not replaced.
        if (!m_film->schreibe(*m_filmDatei, e) || !m_filmDatei->commit())
            m_fehler = QStringLiteral("%1: %2").arg(m_filmName,
                m_film->fehler().isEmpty() ? Systemfehler(m_filmDatei->errorString())
                                           : m_film->fehler());
    }
    return hinweise;
}

} // namespace uxa::lauf
