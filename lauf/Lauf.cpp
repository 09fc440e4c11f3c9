// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Lauf.h"

#include "cycle/Befehlszyklus.h"
#include "window/FrmMain.h"

#include <QCoreApplication>
#include <QHash>
#include <QPushButton>

#include <vector>

namespace uxa::lauf {

namespace {

// How many steps run between two rounds of the application's events, as in the window's own step
// benchmark: the rounds paint the window nowhere and keep posted events from piling up.
constexpr std::int64_t SchritteJeRunde = 1000;

// The name as a JSON key: lower case, umlauts and ß written out ("Befehlszähler" gives
// "befehlszaehler").
QString alsSchluessel(const QString& name)
{
    QString s = name.toLower();
    s.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    s.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    s.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    s.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return s;
}

// Everything the next phase step depends on. The clock never runs here, the decode display and
// the listing's mark are only written, never read, and outputs and reports go out of the machine:
// none of them decides what the machine does next.
struct Zustand {
    Register register_;
    Phase phase = Phase::Holen;
    bool laeuft = false;
    QString befehl;
    QString adressierung;
    QString datum;
    std::int32_t adresseWert = 0;
    std::int32_t ergebnis = 0;
    QString liste;
    std::size_t listenAbdruck = 0; // the listing's hash, taken when it changed
    qsizetype eingabe = 0; // the next input READ takes

    bool operator==(const Zustand&) const = default;
};

// Finds the first repeat of the machine's state with Brent's cycle detection: it keeps one state
// and compares each new one with it, and moves the kept state forward at every power of two. The
// comparison is by fingerprint first and then by the full state, so that a collision of
// fingerprints can never call a run endless that is not. Where the loop began is found from the
// fingerprints of all states seen, kept up to a bound (a loop that only shows after millions of
// steps is left to the step limit).
class Schleifenwache {
public:
    // Takes the state after the next step; true when it closes a loop.
    bool pruefe(const Zustand& z)
    {
        const std::size_t fingerabdruck = abdruck(z);
        const std::int64_t nummer = m_gesehen++;
        if (m_abdruecke.size() < GemerkteAbdruecke)
            m_abdruecke.push_back(fingerabdruck);
        else
            m_ohneAnfang = true;
        if (m_gemerkt && fingerabdruck == m_gemerktAbdruck && z == *m_gemerkt) {
            m_laenge = nummer - m_gemerktNummer;
            return !m_ohneAnfang;
        }
        if (!m_gemerkt || nummer - m_gemerktNummer == m_potenz) {
            if (m_gemerkt)
                m_potenz *= 2;
            m_gemerkt = z;
            m_gemerktAbdruck = fingerabdruck;
            m_gemerktNummer = nummer;
        }
        return false;
    }

    // The loop that pruefe found: states are numbered from 0 (the state after Start), and the
    // state after step i is state i.
    Endlosschleife schleife() const
    {
        std::int64_t anfang = 0;
        while (m_abdruecke[std::size_t(anfang)] != m_abdruecke[std::size_t(anfang + m_laenge)])
            ++anfang;
        return Endlosschleife { anfang + m_laenge, m_laenge };
    }

private:
    static constexpr std::size_t GemerkteAbdruecke = std::size_t(1) << 22;

    static std::size_t abdruck(const Zustand& z)
    {
        std::size_t h = qHashMulti(0, int(z.phase), z.laeuft, z.befehl, z.adressierung, z.datum,
            z.adresseWert, z.ergebnis, z.listenAbdruck, z.eingabe);
        for (const QString& r : z.register_)
            h = qHashMulti(h, r);
        return h;
    }

    std::optional<Zustand> m_gemerkt;
    std::size_t m_gemerktAbdruck = 0;
    std::int64_t m_gemerktNummer = 0;
    std::int64_t m_potenz = 1;
    std::int64_t m_gesehen = 0;
    std::int64_t m_laenge = 0;
    bool m_ohneAnfang = false;
    std::vector<std::size_t> m_abdruecke;
};

Ergebnis laufeImFenster(const Auftrag& auftrag)
{
    Ergebnis ergebnis;
    // Where the run stands when a report comes: the window calls back from inside a step.
    std::int64_t schritt = 0;
    QString phase;
    QString zelle;
    std::optional<QString> berichtImSchritt;
    qsizetype naechsteEingabe = 0;
    bool eingabeFehlte = false;

    Rueckfragen rueckfragen;
    rueckfragen.eingabe = [&]() -> std::optional<QString> {
        if (naechsteEingabe >= auftrag.eingaben.size()) {
            eingabeFehlte = true;
            return std::nullopt; // "Abbrechen"
        }
        return auftrag.eingaben[naechsteEingabe++];
    };
    rueckfragen.fehlerbericht = [&](const QString& text) {
        if (ergebnis.meldungen.size() < GemerkteEintraege)
            ergebnis.meldungen.append(
                Meldung { schritt, phase, zelle, text, eingabeFehlte, ergebnis.ausgabenGesamt });
        ++ergebnis.meldungenGesamt;
        berichtImSchritt = text;
    };
    rueckfragen.ausgabe = [&ergebnis](const QString& text) {
        if (ergebnis.ausgaben.size() < GemerkteEintraege)
            ergebnis.ausgaben.append(text);
        ++ergebnis.ausgabenGesamt;
    };

    TFrmMain fenster(auftrag.edition, nullptr, std::move(rueckfragen));
    if (!fenster.bereit()) {
        ergebnis.startfehler = berichtImSchritt.value_or(QString());
        ergebnis.meldungen.clear();
        ergebnis.meldungenGesamt = 0;
        return ergebnis;
    }
    // Shown, but on no screen: a widget that was never shown has not had its size yet, and the
    // decode display would lay out its lines in a field half as wide. Nothing appears anywhere
    // (the platform is offscreen besides).
    fenster.setAttribute(Qt::WA_DontShowOnScreen);
    fenster.show();
    // With its sizes set, a window whose pictures no one takes is hidden again: then no change
    // marks anything for painting and the listing scrolls without moving pixels. A hidden listing
    // sets its scroll bar's range only when it is shown again, so a window that is pictured stays
    // shown.
    if (!auftrag.imFenster)
        fenster.hide();

    fenster.setzeListe(auftrag.programm);
    fenster.BtModus->click();
    if (auftrag.imFenster)
        auftrag.imFenster(fenster,
            Spurzeile {
                0, QString(), fenster.registertexte(), berichtImSchritt.value_or(QString()) });

    // The listing is read again only when it has changed.
    quint64 listenStand = fenster.listenAenderungen();
    QString liste = fenster.listenText();
    std::size_t listenAbdruck = qHash(liste);
    Schleifenwache wache;
    const TBefehlszyklus& zyklus = *fenster.Zyklus;
    auto zustand = [&] {
        if (fenster.listenAenderungen() != listenStand) {
            listenStand = fenster.listenAenderungen();
            liste = fenster.listenText();
            listenAbdruck = qHash(liste);
        }
        return Zustand { fenster.registertexte(), fenster.phase(), fenster.laeuft(), zyklus.Befehl,
            zyklus.Adressierung, zyklus.Datum, zyklus.AdresseWert, fenster.rechenergebnis(), liste,
            listenAbdruck, naechsteEingabe };
    };
    if (auftrag.schleifenErkennung)
        wache.pruefe(zustand());

    while (ergebnis.schritte < auftrag.hoechstSchritte && fenster.laeuft()) {
        if (auftrag.abbruch && auftrag.abbruch->load(std::memory_order_relaxed)) {
            ergebnis.abgebrochen = true;
            break;
        }
        const Phase naechste = fenster.phase();
        phase = Beschriftung(naechste);
        if (naechste == Phase::Holen)
            zelle = fenster.registertexte()[0];
        if (naechste == Phase::Ausfuehren && !ergebnis.befehle.contains(zyklus.Befehl)
            && sucheBefehl(auftrag.edition.befehlssatz, zyklus.Befehl))
            ergebnis.befehle.append(zyklus.Befehl);
        schritt = ++ergebnis.schritte;
        berichtImSchritt.reset();
        eingabeFehlte = false;
        fenster.BtZyklus->click();
        if (auftrag.spur || auftrag.imFenster) {
            const Spurzeile zeile { schritt, phase, fenster.registertexte(),
                berichtImSchritt.value_or(QString()) };
            if (auftrag.spur)
                auftrag.spur(zeile);
            if (auftrag.imFenster)
                auftrag.imFenster(fenster, zeile);
        }
        if (auftrag.schleifenErkennung && fenster.laeuft() && wache.pruefe(zustand())) {
            ergebnis.endlos = wache.schleife();
            break;
        }
        if (ergebnis.schritte % SchritteJeRunde == 0)
            QCoreApplication::processEvents();
    }
    ergebnis.angehalten = !fenster.laeuft();
    ergebnis.register_ = fenster.registertexte();
    if (auftrag.mitListe)
        ergebnis.liste = fenster.zellen();
    return ergebnis;
}

} // namespace

const std::array<QString, Registerzahl>& Registernamen()
{
    return TFrmMain::Registernamen();
}

const std::array<QString, Registerzahl>& Registerschluessel()
{
    static const std::array<QString, Registerzahl> schluessel = [] {
        std::array<QString, Registerzahl> s;
        for (std::size_t i = 0; i < Registerzahl; ++i)
            s[i] = alsSchluessel(Registernamen()[i]);
        return s;
    }();
    return schluessel;
}

Ergebnis FuehreAus(const Auftrag& auftrag)
{
    Ergebnis ergebnis = laufeImFenster(auftrag);
    // The window is gone; what its widgets left for later goes now, not piled up over a class set.
    QCoreApplication::processEvents();
    return ergebnis;
}

} // namespace uxa::lauf
