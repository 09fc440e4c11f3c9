// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Bilder.h"

#include "lauf/Aufnahme.h"
#include "lauf/Texte.h"
#include "maschine/Zustand.h"
#include "units/Textbruecke.h"
#include "units/Zeichen.h"
#include "window/FrmMain.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>

namespace uxa::lauf {

namespace {

// The least digits of a picture's number; a run of a thousand steps and more gets more, for all.
constexpr int Stellen = 3;

int stellenFuer(std::int64_t n)
{
    // 999 steps still give three digits, 1000 give four.
    return std::max(Stellen, int(QString::number(n).size()));
}

} // namespace

QHash<int, QString> Zelleninhalte(const maschine::Zustand& zustand, const QList<int>& zellen)
{
    // A cell number outside the memory gets an empty text instead of an access past the end. A
    // number given twice makes one entry.
    QHash<int, QString> inhalt;
    for (const int z : zellen) {
        const bool da = z >= 0 && std::size_t(z) < zustand.zellen.size();
        inhalt.insert(
            z, da ? AlsQString(maschine::AbZeichen(zustand.zellen[std::size_t(z)], 4)) : QString());
    }
    return inhalt;
}

QString Bildname(std::int64_t schritt, int stellen, bool meldung)
{
    // The width is a minimum: step 7 with three digits gives "007", step 1234 stays "1234". The
    // report's picture sorts first because "-" comes before "." in ASCII.
    return QStringLiteral("schritt-%1%2.png")
        .arg(schritt, stellen, 10, QLatin1Char('0'))
        .arg(meldung ? QStringLiteral("-meldung") : QString());
}

bool IstBildname(const QString& name)
{
    // Any number of digits is accepted, so pictures that beende() widened in an earlier run are
    // recognised as well.
    static const QRegularExpression eigene(QStringLiteral("^schritt-\\d+(-meldung)?\\.png$"));
    return eigene.match(name).hasMatch();
}

// The first failure sets m_fehler and ends the preparation. m_bilder and m_film are set only once
// their folder or file has proved usable, and aktiv() goes by these two.
Aufzeichnung::Aufzeichnung(
    const Optionen& o, const QDir& start, const QString& datei, const QString& programm)
    : m_ausgabe(o.ausgabe)
    , m_auswahl(o.bilderSchritte)
{
    if (o.bilder) {
        const QString ordner = QDir::cleanPath(start.absoluteFilePath(*o.bilder));
        // mkpath() also succeeds for a folder that already exists.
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
        // The pattern is only a first sieve: "schritt-alt.png" passes it but not IstBildname(),
        // and is kept.
        for (const QString& name : d.entryList({ QStringLiteral("schritt-*.png") }, QDir::Files)) {
            if (IstBildname(name))
                QFile::remove(d.filePath(name));
        }
        m_bilder = ordner;
        m_bilderName = *o.bilder;
    }
    if (o.film) {
        // QSaveFile writes to a temporary file until commit() in beende(), so a run that breaks
        // off leaves an earlier film in place.
        m_filmDatei = std::make_unique<QSaveFile>(start.absoluteFilePath(*o.film));
        m_filmName = *o.film;
        if (!m_filmDatei->open(QIODevice::WriteOnly)) {
            m_fehler = QStringLiteral("%1: %2").arg(*o.film, m_filmDatei->errorString());
            return;
        }
        m_film = std::make_unique<Film>(Filmkopf { datei, o.ausgabe, programm, o.eingaben });
    }
}

bool Aufzeichnung::bildGewuenscht(std::int64_t schritt) const
{
    // No selection means every step. Ranges include both ends.
    if (m_auswahl.isEmpty())
        return true;
    return std::any_of(m_auswahl.begin(), m_auswahl.end(),
        [schritt](const Schrittbereich& b) { return schritt >= b.von && schritt <= b.bis; });
}

void Aufzeichnung::schreibeBild(const QString& name, const QImage& bild)
{
    if (m_fehler)
        return;
    // Whole or not at all: a run stopped while a picture is written leaves no half picture.
    QSaveFile datei(QDir(*m_bilder).filePath(name));
    QImageWriter schreiber(&datei, "png");
    if (!datei.open(QIODevice::WriteOnly) || !schreiber.write(bild) || !datei.commit()) {
        // If the file could not even be opened, the writer was never used and has no error of its
        // own; the file's text then gives the reason.
        const QString grund = schreiber.error() != QImageWriter::UnknownError
            ? schreiber.errorString()
            : datei.errorString();
        m_fehler = QStringLiteral("%1: %2").arg(QDir(m_bilderName).filePath(name), grund);
        return;
    }
    // Only finished pictures are listed, as beende() renames by this list.
    m_geschrieben << name;
}

void Aufzeichnung::nimmAuf(
    const TFrmMain& fenster, std::int64_t schritt, const QString& phase, const QString& meldung)
{
    // The limit on pictures holds only without a selection; steps the user chose are taken however
    // many they are. The film has its own count.
    const bool bild = m_bilder && bildGewuenscht(schritt)
        && (!m_auswahl.isEmpty() || m_geschrieben.size() < MeisteBilder);
    const bool film = m_film && m_film->bilder() < MeisteBilder;
    // Once set it stays set. A step outside the user's selection is not counted as left out.
    m_gekappt = m_gekappt || (m_bilder && m_auswahl.isEmpty() && !bild) || (m_film && !film);
    // Leaves before the window is rendered, which would be wasted on a step nobody wants.
    if (!bild && !film)
        return;
    const QImage fensterbild = Fensterbild(fenster);
    const QImage mitBericht
        = meldung.isEmpty() ? QImage() : MitBericht(fensterbild, meldung, m_ausgabe);
    if (bild) {
        if (!meldung.isEmpty())
            schreibeBild(Bildname(schritt, Stellen, true), mitBericht);
        schreibeBild(Bildname(schritt, Stellen, false), fensterbild);
    }
    if (film) {
        const auto stand = fenster.registerstand();
        // A report's step shows the box over the window, as the class saw it in that step.
        m_film->fuegeHinzu(Filmbild { schritt, phase, meldung.isEmpty() ? fensterbild : mitBericht,
            { stand.begin(), stand.end() }, m_ausgaben, meldung });
    }
}

void Aufzeichnung::nachStart(const TFrmMain& fenster)
{
    if (!aktiv())
        return;
    nimmAuf(fenster, 0, QStringLiteral("Rechner Start"), QString());
}

void Aufzeichnung::nachSchritt(const TFrmMain& fenster, const Spurzeile& zeile)
{
    // Stored before the picture is taken, so that the film's frame carries the outputs up to and
    // including this step. The frame after Start has 0.
    m_ausgaben = zeile.ausgaben;
    if (aktiv())
        nimmAuf(fenster, zeile.schritt, zeile.phase, zeile.meldung);
}

QStringList Aufzeichnung::beende(const Ergebnis& e)
{
    QStringList hinweise;
    if (m_bilder && !m_fehler) {
        // Names that sort: a run past step 999 gets wider numbers, all of its pictures alike.
        const int stellen = stellenFuer(e.schritte);
        // The run's length is known only now, so pictures were written with three digits at first.
        // After 1234 steps "schritt-007.png" becomes "schritt-0007.png", while "schritt-1234.png"
        // already fits and is passed over.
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
        for (const Schrittbereich& b : std::as_const(m_auswahl)) {
            // Only the upper end is compared: for the range 5 to 20 and a run of 12 steps the note
            // names step 20.
            if (b.bis > e.schritte)
                hinweise << QStringLiteral("--bilder-schritte: der Lauf endete nach %1, Schritt %2 "
                                           "kam nicht vor")
                                .arg(SchritteText(e.schritte))
                                .arg(b.bis);
        }
    }
    if (m_gekappt)
        hinweise << QStringLiteral("nur die ersten %1 Schritte sind als Bild und im Film; "
                                   "--bilder-schritte wählt andere, --schritte begrenzt den Lauf")
                        .arg(MeisteBilder);
    // After an earlier failure the film is never committed, and QSaveFile drops its temporary
    // file.
    if (m_film && !m_fehler) {
        m_filmDatei->write(m_film->html(e.ausgaben, EndeText(e)));
        // commit() also fails when the write() before it did, so this one check covers both.
        if (!m_filmDatei->commit())
            m_fehler = QStringLiteral("%1: %2").arg(m_filmName, m_filmDatei->errorString());
    }
    return hinweise;
}

} // namespace uxa::lauf
