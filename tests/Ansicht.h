// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window shows ("Ansicht"), read as a person sees it, for golden files that
// outlive the window's insides (tests/tst_golden.cpp). Every widget is found by its objectName
// through findChild and read only through public Qt API, never through the units or the
// window's own members: whatever holds the machine's state, the same window must show the same.
//
// One Stand holds, after one event:
// - every register field (EdAkku … EdAusgabe): its text, cursor position, whether it has a
//   selection and whether it can undo;
// - BtModus and BtZyklus: caption and enabled; SbTakt's value and TiTakt's isActive and interval
//   (or "fehlt" in an edition without a clock);
// - the listing MemSpeicher: its blocks (QTextBlock::text(), which keeps U+00A0 and U+2028 that
//   toPlainText() turns into blanks and line breaks), their number and a hash of all of them, the
//   text cursor's position and anchor, undo and redo, the vertical scroll bar's value and maximum,
//   and the marked line: the block of the first of extraSelections(), or "keine";
// - the decode display MemDekodierung: its blocks;
// - what happened during the event, as the driver of the run saw it: the error reports in order,
//   and whether the input dialog opened and how it was answered.
// It is read as it stands, without processing pending events: reading changes nothing.
//
// A text is written as a value that keeps a golden file one line per value and valid UTF-8 (Wert):
// up to WoertlichBis UTF-16 units verbatim in quotes, with control and format characters,
// separators other than the blank, backslash, quote, lone surrogates and non-characters as \uXXXX
// (one per UTF-16 unit); a longer text as its length, the SHA-256 of its UTF-16 code units
// (little-endian) and its first Anfang units.
//
// A golden file is a header line "# …", then one record per event: "@<number> <what it was>",
// then the fields that differ from the record before (all of them in the first), as "<name>
// <value>"; a change of the listing as "MemSpeicher.zeilen <first> <removed> <added>" followed by
// the added blocks, one "| <value>" each; and what happened, one "! <line>" each.

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace ansicht {

constexpr qsizetype WoertlichBis = 200;
constexpr qsizetype Anfang = 40;

// The register fields, in the order of the four units.
inline const QStringList& Registerfelder()
{
    static const QStringList namen { QStringLiteral("EdAkku"), QStringLiteral("EdOperand"),
        QStringLiteral("EdOperation"), QStringLiteral("EdZFlag"), QStringLiteral("EdNFlag"),
        QStringLiteral("EdBefehlsregister"), QStringLiteral("EdBefehlszaehler"),
        QStringLiteral("EdAdressregister"), QStringLiteral("EdDatenregister"),
        QStringLiteral("EdEingabe"), QStringLiteral("EdAusgabe") };
    return namen;
}

namespace detail {

inline bool istNichtzeichen(char32_t c)
{
    return (c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe;
}

inline bool maskieren(char32_t c)
{
    if (c == u'\\' || c == u'"' || istNichtzeichen(c))
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Separator_Space:
        return c != u' ';
    default:
        return false;
    }
}

inline void haengeAn(QString& ziel, char16_t einheit)
{
    static const char ziffern[] = "0123456789ABCDEF";
    ziel += QLatin1String("\\u");
    for (const int schub : { 12, 8, 4, 0 })
        ziel += QLatin1Char(ziffern[(einheit >> schub) & 0xf]);
}

inline void fuegeHinzu(QCryptographicHash& hash, QStringView text)
{
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    } else {
        QByteArray bytes;
        bytes.reserve(text.size() * 2);
        for (const QChar c : text) {
            bytes += char(c.unicode() & 0xff);
            bytes += char(c.unicode() >> 8);
        }
        hash.addData(bytes);
    }
}

inline QString janein(bool ja)
{
    return ja ? QStringLiteral("ja") : QStringLiteral("nein");
}

} // namespace detail

// The text with everything that could break a line, hide itself or not be valid UTF-8 written as
// \uXXXX, one per UTF-16 unit.
inline QString Maskiert(QStringView text)
{
    QString aus;
    aus.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char16_t tief = text[i + 1].unicode();
            if (detail::maskieren(QChar::surrogateToUcs4(c, tief))) {
                detail::haengeAn(aus, c);
                detail::haengeAn(aus, tief);
            } else {
                aus += QChar(c);
                aus += QChar(tief);
            }
            ++i;
        } else if (QChar::isSurrogate(c) || detail::maskieren(c)) {
            detail::haengeAn(aus, c);
        } else {
            aus += QChar(c);
        }
    }
    return aus;
}

// SHA-256 of the text's UTF-16 code units, little-endian, in hex.
inline QString Pruefsumme(QStringView text)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    detail::fuegeHinzu(hash, text);
    return QString::fromLatin1(hash.result().toHex());
}

// A text as a golden file writes it: "verbatim" up to WoertlichBis units, else
// #<length> <SHA-256> "<first Anfang units>".
inline QString Wert(const QString& text)
{
    if (text.size() <= WoertlichBis)
        return QLatin1Char('"') + Maskiert(text) + QLatin1Char('"');
    return QStringLiteral("#%1 %2 \"%3\"")
        .arg(text.size())
        .arg(Pruefsumme(text), Maskiert(QStringView(text).left(Anfang)));
}

// What happened during an event, as the driver of the run saw it.
struct Geschehen {
    QStringList berichte;
    bool eingabeGezeigt = false;
    bool eingabeAbgebrochen = false;
    QString antwort;
};

// What the window shows after one event.
struct Stand {
    // Name and value, always in the same order.
    QList<std::pair<QString, QString>> felder;
    // The listing's blocks, each as Wert writes it.
    QStringList zeilen;
    // What happened during the event: "Bericht <value>", "Eingabe <value>", "Eingabe abgebrochen".
    QStringList geschehen;

    const QString* feld(const QString& name) const
    {
        for (const auto& [n, w] : felder)
            if (n == name)
                return &w;
        return nullptr;
    }
    void setze(const QString& name, const QString& wert)
    {
        for (auto& [n, w] : felder) {
            if (n == name) {
                w = wert;
                return;
            }
        }
        felder.append({ name, wert });
    }
};

// Reads the window event by event. It keeps the listing's blocks of the last reading, so that only
// the blocks that changed are written anew and the hash is taken only when the listing changed.
class Aufnahme {
public:
    const Stand& nimm(const QWidget& fenster, const Geschehen& geschehen)
    {
        Stand& s = m_stand;
        s.felder.clear();
        s.geschehen.clear();
        const auto feld = [&s](const QString& name, const QString& wert) {
            s.felder.append({ name, wert });
        };
        const QString fehlt = QStringLiteral("fehlt");

        for (const QString& name : Registerfelder()) {
            const QLineEdit* f = fenster.findChild<QLineEdit*>(name);
            feld(name + QStringLiteral(".text"), f ? Wert(f->text()) : fehlt);
            feld(
                name + QStringLiteral(".cursor"), f ? QString::number(f->cursorPosition()) : fehlt);
            feld(name + QStringLiteral(".auswahl"),
                f ? detail::janein(f->hasSelectedText()) : fehlt);
            feld(name + QStringLiteral(".undo"), f ? detail::janein(f->isUndoAvailable()) : fehlt);
        }
        for (const char* name : { "BtModus", "BtZyklus" }) {
            const QAbstractButton* b = fenster.findChild<QAbstractButton*>(QLatin1String(name));
            feld(QLatin1String(name) + QStringLiteral(".text"), b ? Wert(b->text()) : fehlt);
            feld(QLatin1String(name) + QStringLiteral(".frei"),
                b ? detail::janein(b->isEnabled()) : fehlt);
        }
        const QAbstractSlider* regler
            = fenster.findChild<QAbstractSlider*>(QStringLiteral("SbTakt"));
        feld(QStringLiteral("SbTakt.wert"), regler ? QString::number(regler->value()) : fehlt);
        const QTimer* takt = fenster.findChild<QTimer*>(QStringLiteral("TiTakt"));
        feld(QStringLiteral("TiTakt.laeuft"), takt ? detail::janein(takt->isActive()) : fehlt);
        feld(QStringLiteral("TiTakt.intervall"), takt ? QString::number(takt->interval()) : fehlt);

        const QPlainTextEdit* liste
            = fenster.findChild<QPlainTextEdit*>(QStringLiteral("MemSpeicher"));
        if (liste) {
            lies(*liste->document());
            feld(QStringLiteral("MemSpeicher.bloecke"), QString::number(m_roh.size()));
            feld(QStringLiteral("MemSpeicher.hash"), m_hash);
            const QTextCursor c = liste->textCursor();
            feld(QStringLiteral("MemSpeicher.cursor"), QString::number(c.position()));
            feld(QStringLiteral("MemSpeicher.anker"), QString::number(c.anchor()));
            feld(QStringLiteral("MemSpeicher.undo"),
                detail::janein(liste->document()->isUndoAvailable()));
            feld(QStringLiteral("MemSpeicher.redo"),
                detail::janein(liste->document()->isRedoAvailable()));
            const QScrollBar* leiste = liste->verticalScrollBar();
            feld(QStringLiteral("MemSpeicher.rollen"), QString::number(leiste->value()));
            feld(QStringLiteral("MemSpeicher.rollenMax"), QString::number(leiste->maximum()));
            const QList<QTextEdit::ExtraSelection> marken = liste->extraSelections();
            feld(QStringLiteral("MemSpeicher.marke"),
                marken.isEmpty() ? QStringLiteral("keine")
                                 : QString::number(marken.constFirst().cursor.blockNumber()));
        } else {
            m_roh.clear();
            s.zeilen.clear();
            feld(QStringLiteral("MemSpeicher"), fehlt);
        }

        const QPlainTextEdit* dekodierung
            = fenster.findChild<QPlainTextEdit*>(QStringLiteral("MemDekodierung"));
        QString anzeige = fehlt;
        if (dekodierung) {
            anzeige = QString::number(dekodierung->document()->blockCount()) + QLatin1Char(':');
            for (QTextBlock b = dekodierung->document()->begin(); b.isValid(); b = b.next())
                anzeige += QLatin1Char(' ') + Wert(b.text());
        }
        feld(QStringLiteral("MemDekodierung"), anzeige);

        for (const QString& bericht : geschehen.berichte)
            s.geschehen << QStringLiteral("Bericht ") + Wert(bericht);
        if (geschehen.eingabeGezeigt)
            s.geschehen << (geschehen.eingabeAbgebrochen
                    ? QStringLiteral("Eingabe abgebrochen")
                    : QStringLiteral("Eingabe ") + Wert(geschehen.antwort));
        return s;
    }

    const Stand& stand() const { return m_stand; }

private:
    // The listing's blocks; a block the same as at the last reading keeps its value.
    void lies(const QTextDocument& dokument)
    {
        QStringList roh;
        roh.reserve(dokument.blockCount());
        for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next())
            roh << b.text();
        if (roh == m_roh && m_gelesen)
            return;
        m_gelesen = true;
        const qsizetype alt = m_roh.size();
        const qsizetype neu = roh.size();
        qsizetype vorn = 0;
        while (vorn < alt && vorn < neu && m_roh[vorn] == roh[vorn])
            ++vorn;
        qsizetype hinten = 0;
        while (hinten < alt - vorn && hinten < neu - vorn
            && m_roh[alt - 1 - hinten] == roh[neu - 1 - hinten])
            ++hinten;
        QStringList zeilen = m_stand.zeilen.mid(0, vorn);
        zeilen.reserve(neu);
        for (qsizetype i = vorn; i < neu - hinten; ++i)
            zeilen << Wert(roh[i]);
        zeilen << m_stand.zeilen.mid(alt - hinten);
        m_stand.zeilen = std::move(zeilen);
        m_roh = std::move(roh);

        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (qsizetype i = 0; i < m_roh.size(); ++i) {
            if (i > 0)
                detail::fuegeHinzu(hash, u"\u2029"); // never inside a block
            detail::fuegeHinzu(hash, m_roh[i]);
        }
        m_hash = QString::fromLatin1(hash.result().toHex());
    }

    Stand m_stand;
    QStringList m_roh;
    QString m_hash;
    bool m_gelesen = false;
};

// The lines of a record after "@…": what differs from the record before (everything when there is
// none).
inline QString Unterschied(const Stand* vorher, const Stand& jetzt)
{
    QString aus;
    for (const auto& [name, wert] : jetzt.felder) {
        const QString* alt = vorher ? vorher->feld(name) : nullptr;
        if (!alt || *alt != wert)
            aus += name + QLatin1Char(' ') + wert + QLatin1Char('\n');
    }
    const QStringList leer;
    const QStringList& alt = vorher ? vorher->zeilen : leer;
    const QStringList& neu = jetzt.zeilen;
    if (!vorher || alt != neu) {
        qsizetype vorn = 0;
        while (vorn < alt.size() && vorn < neu.size() && alt[vorn] == neu[vorn])
            ++vorn;
        qsizetype hinten = 0;
        while (hinten < alt.size() - vorn && hinten < neu.size() - vorn
            && alt[alt.size() - 1 - hinten] == neu[neu.size() - 1 - hinten])
            ++hinten;
        aus += QStringLiteral("MemSpeicher.zeilen %1 %2 %3\n")
                   .arg(vorn)
                   .arg(alt.size() - vorn - hinten)
                   .arg(neu.size() - vorn - hinten);
        for (qsizetype i = vorn; i < neu.size() - hinten; ++i)
            aus += QStringLiteral("| ") + neu[i] + QLatin1Char('\n');
    }
    for (const QString& g : jetzt.geschehen)
        aus += QStringLiteral("! ") + g + QLatin1Char('\n');
    return aus;
}

// The first thing in which two records differ, as "<what>: ist <value>, soll <value>"; empty
// when they are the same.
inline QString ErsterUnterschied(const Stand& soll, const Stand& ist)
{
    const auto meldung = [](const QString& was, const QString& i, const QString& s) {
        return QStringLiteral("%1: ist %2, soll %3").arg(was, i, s);
    };
    const QString keins = QStringLiteral("(nichts)");
    for (const auto& [name, wert] : ist.felder) {
        const QString* s = soll.feld(name);
        if (!s)
            return meldung(name, wert, QStringLiteral("(kein solches Feld)"));
        if (*s != wert)
            return meldung(name, wert, *s);
        if (name == u"MemSpeicher.bloecke") {
            // The blocks before their hash: the first block that differs says more.
            const qsizetype n = std::max(ist.zeilen.size(), soll.zeilen.size());
            for (qsizetype i = 0; i < n; ++i) {
                const QString a = i < ist.zeilen.size() ? ist.zeilen[i] : keins;
                const QString b = i < soll.zeilen.size() ? soll.zeilen[i] : keins;
                if (a != b)
                    return meldung(QStringLiteral("MemSpeicher Block %1").arg(i), a, b);
            }
        }
    }
    for (const auto& [name, wert] : soll.felder)
        if (!ist.feld(name))
            return meldung(name, QStringLiteral("(kein solches Feld)"), wert);
    const qsizetype n = std::max(ist.geschehen.size(), soll.geschehen.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString a = i < ist.geschehen.size() ? ist.geschehen[i] : keins;
        const QString b = i < soll.geschehen.size() ? soll.geschehen[i] : keins;
        if (a != b)
            return meldung(QStringLiteral("Geschehen %1").arg(i + 1), a, b);
    }
    return QString();
}

// Writes a golden file: the header, then one record per event.
class Schreiber {
public:
    explicit Schreiber(const QString& kopf)
        : m_text(QStringLiteral("# ") + Maskiert(kopf) + QLatin1Char('\n'))
    { }

    void schreibe(int nummer, const QString& was, const Stand& stand)
    {
        m_text += QLatin1Char('@') + QString::number(nummer) + QLatin1Char(' ') + Maskiert(was)
            + QLatin1Char('\n') + Unterschied(m_hat ? &m_vorher : nullptr, stand);
        m_vorher = stand;
        m_hat = true;
    }

    QByteArray text() const { return m_text.toUtf8(); }

private:
    QString m_text;
    Stand m_vorher;
    bool m_hat = false;
};

// Reads a golden file record by record, each applied to the one before.
class Leser {
public:
    // Reads the whole file; false with the reason when it cannot.
    bool oeffne(const QString& pfad, QString* fehler)
    {
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly)) {
            *fehler = QStringLiteral("nicht zu lesen: ") + datei.errorString();
            return false;
        }
        m_zeilen = QString::fromUtf8(datei.readAll()).split(QLatin1Char('\n'));
        if (!m_zeilen.isEmpty() && m_zeilen.constLast().isEmpty())
            m_zeilen.removeLast();
        while (m_pos < m_zeilen.size() && m_zeilen[m_pos].startsWith(QLatin1Char('#')))
            ++m_pos;
        return true;
    }

    bool amEnde() const { return m_pos >= m_zeilen.size(); }

    // The next record: its number and what the event was, applied to stand(). False with the
    // reason when the file does not go on as it should.
    bool naechstes(int* nummer, QString* was, QString* fehler)
    {
        if (amEnde() || !m_zeilen[m_pos].startsWith(QLatin1Char('@')))
            return falsch(fehler, QStringLiteral("kein Satz"));
        const QString& kopf = m_zeilen[m_pos++];
        const qsizetype blank = kopf.indexOf(QLatin1Char(' '));
        bool ok = false;
        *nummer = kopf.mid(1, blank < 0 ? -1 : blank - 1).toInt(&ok);
        if (!ok)
            return falsch(fehler, QStringLiteral("Satzkopf ohne Nummer"));
        *was = blank < 0 ? QString() : kopf.mid(blank + 1);
        m_stand.geschehen.clear();
        while (!amEnde() && !m_zeilen[m_pos].startsWith(QLatin1Char('@'))) {
            const QString& z = m_zeilen[m_pos++];
            if (z.startsWith(QStringLiteral("! "))) {
                m_stand.geschehen << z.mid(2);
                continue;
            }
            const qsizetype trenner = z.indexOf(QLatin1Char(' '));
            if (trenner <= 0)
                return falsch(fehler, QStringLiteral("Zeile ohne Wert: ") + z);
            const QString name = z.left(trenner);
            const QString wert = z.mid(trenner + 1);
            if (name != u"MemSpeicher.zeilen") {
                m_stand.setze(name, wert);
                continue;
            }
            const QStringList zahlen = wert.split(QLatin1Char(' '));
            bool ok1 = false, ok2 = false, ok3 = false;
            const qsizetype ab = zahlen.value(0).toLongLong(&ok1);
            const qsizetype weg = zahlen.value(1).toLongLong(&ok2);
            const qsizetype dazu = zahlen.value(2).toLongLong(&ok3);
            if (zahlen.size() != 3 || !ok1 || !ok2 || !ok3 || ab < 0 || weg < 0 || dazu < 0
                || ab + weg > m_stand.zeilen.size() || m_pos + dazu > m_zeilen.size())
                return falsch(fehler, QStringLiteral("falsche Listenänderung: ") + z);
            m_stand.zeilen.remove(ab, weg);
            QStringList neu;
            neu.reserve(dazu);
            for (qsizetype i = 0; i < dazu; ++i) {
                const QString& block = m_zeilen[m_pos++];
                if (!block.startsWith(QStringLiteral("| ")))
                    return falsch(fehler, QStringLiteral("Block erwartet: ") + block);
                neu << block.mid(2);
            }
            m_stand.zeilen = m_stand.zeilen.mid(0, ab) + neu + m_stand.zeilen.mid(ab);
        }
        return true;
    }

    const Stand& stand() const { return m_stand; }

private:
    static bool falsch(QString* fehler, const QString& grund)
    {
        *fehler = grund;
        return false;
    }

    QStringList m_zeilen;
    qsizetype m_pos = 0;
    Stand m_stand;
};

} // namespace ansicht
