// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/material/Rtfblatt.h"

namespace uxa::lauf {

namespace {

// Twentieths of a point, RTF's unit of length, in a millimetre.
constexpr double TwipsJeMm = 1440.0 / 25.4;

// The height of a row: a line of handwriting, as on the printed worksheet.
constexpr int Zeilenhoehe = int(9 * TwipsJeMm);

QString absatz(const QString& format, const QString& text)
{
    return QStringLiteral("{\\pard\\plain ") + format + u' ' + RtfText(text)
        + QStringLiteral("\\par}\r\n");
}

// A table row: its cells' borders and right edges, then the cells' texts.
QString zeile(const QList<int>& raender, const QStringList& texte, bool kopf)
{
    QString t = QStringLiteral("\\trowd\\trgaph57\\trrh%1").arg(Zeilenhoehe);
    if (kopf)
        t += QStringLiteral("\\trhdr");
    for (const int rand : raender)
        t += QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                            "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"
                            "\\clvertalc\\cellx%1")
                 .arg(rand);
    t += QStringLiteral("\r\n");
    for (const QString& text : texte)
        t += QStringLiteral("\\pard\\intbl\\plain\\f0\\fs18")
            + (kopf ? QStringLiteral("\\b ") : QStringLiteral(" ")) + RtfText(text)
            + QStringLiteral("\\cell\r\n");
    return t + QStringLiteral("\\row\r\n");
}

} // namespace

QString RtfText(const QString& text)
{
    QString t;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}')
            t += u'\\' + QString(c);
        else if (u == u'\n' || u == u'\r' || u == u'\t')
            t += u' ';
        else if (u < 0x20)
            t += QStringLiteral("\\u65533?");
        else if (u < 0x80)
            t += c;
        else
            // RTF's Unicode escape takes a signed 16-bit number; a character beyond the BMP is
            // its two halves, as UTF-16 has it.
            t += QStringLiteral("\\u%1?").arg(qint16(u));
    }
    return t;
}

QString Rtfblatt(const Blattkopf& kopf, const QList<Blatt>& blaetter)
{
    const QList<Spalte>& spalten = kopf.form.spalten;
    const bool quer = Quer(spalten);
    const double breite = quer ? 277 : 190;
    QList<int> raender;
    double rand = 0;
    for (const double b : Spaltenbreiten(spalten, breite)) {
        rand += b;
        raender << int(rand * TwipsJeMm);
    }
    QStringList kopfTexte;
    for (const Spalte& s : spalten)
        kopfTexte << Spaltentitel(s);
    const QString eingaben = kopf.eingaben.isEmpty() ? QStringLiteral("keine")
                                                     : kopf.eingaben.join(QStringLiteral(", "));
    const QString art = kopf.form.leer ? QString() : QStringLiteral(" – Lösung");

    // A4, 10 mm margins, across the page when the table is wide.
    QString t = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                               "{\\fonttbl{\\f0\\fswiss Liberation Sans;}"
                               "{\\f1\\fmodern Liberation Mono;}}\r\n");
    t += quer ? QStringLiteral("\\paperw16838\\paperh11906\\landscape")
              : QStringLiteral("\\paperw11906\\paperh16838");
    t += QStringLiteral("\\margl567\\margr567\\margt567\\margb567\r\n");
    for (qsizetype nr = 0; nr < blaetter.size(); ++nr) {
        const Blatt& b = blaetter[nr];
        if (nr > 0)
            t += QStringLiteral("\\page\r\n");
        t += absatz(QStringLiteral("\\f0\\fs28\\b"), Blatttitel(kopf, b, blaetter.size()) + art);
        t += absatz(QStringLiteral("\\f0\\fs20"),
            QStringLiteral("Modellrechner, Ausgabe %1 · Eingaben: %2").arg(kopf.ausgabe, eingaben));
        t += zeile(raender, kopfTexte, true);
        for (const QStringList& z : b.zeilen)
            t += zeile(raender, z, false);
        if (!b.schluss.isEmpty()) {
            t += absatz(QStringLiteral("\\f0\\fs20\\b\\sb120"), b.schluss);
            for (const Zusammenfassungszeile& z : b.ende)
                t += absatz(QStringLiteral("\\f1\\fs18"), (z.vorn + z.wert).trimmed());
        }
    }
    return t + QStringLiteral("}\r\n");
}

} // namespace uxa::lauf
