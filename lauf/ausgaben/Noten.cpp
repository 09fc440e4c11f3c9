// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/ausgaben/Noten.h"

#include <QRegularExpression>

namespace uxa::lauf {

// Reads a grade key into five thresholds and looks a score up in them. LeseNotenschluessel accepts
// only values from 0 to 100 that fall strictly from one to the next, and Note relies on this
// order: it goes from the best grade down and takes the first threshold reached.
std::optional<QString> LeseNotenschluessel(const QString& text, Notenschluessel& schluessel)
{
    const QString beispiel = QStringLiteral("fünf Prozentwerte für die Noten 1 bis 5, vom höchsten "
                                            "an, etwa „%1“")
                                 .arg(QString::fromLatin1(UeblicherNotenschluessel));
    const QStringList teile = text.split(u',');
    if (teile.size() != 5)
        return QStringLiteral("--notenschluessel „%1“: %2").arg(text, beispiel);
    // Hundredths of a percent, so that a comparison with a share of the points stays exact.
    static const QRegularExpression zahl(QStringLiteral("^([0-9]{1,3})(?:\\.([0-9]{1,2}))?$"));
    // Filled locally and handed over at the end, so the caller's key stays unchanged on an error.
    Notenschluessel s;
    s.text = text;
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QRegularExpressionMatch m = zahl.match(teile[i].trimmed());
        // "87.5" has its decimals padded to "50" and gives 8750, "87.05" gives 8705, "87" gives
        // 8700. Text that does not match becomes -1, which the range check turns down.
        const int wert = m.hasMatch()
            ? m.captured(1).toInt() * 100 + m.captured(2).leftJustified(2, u'0').toInt()
            : -1;
        if (wert < 0 || wert > 10000)
            return QStringLiteral("--notenschluessel: „%1“ ist kein Prozentwert von 0 bis 100 (%2)")
                .arg(teile[i].trimmed(), beispiel);
        if (i > 0 && wert >= s.grenzen[std::size_t(i - 1)])
            return QStringLiteral("--notenschluessel „%1“: jede Note braucht weniger als die "
                                  "bessere davor (%2)")
                .arg(text, beispiel);
        s.grenzen[std::size_t(i)] = wert;
    }
    schluessel = s;
    return std::nullopt;
}

int Note(const Notenschluessel& schluessel, int punkte, int hoechste)
{
    if (hoechste <= 0)
        return 1;
    // With a first threshold of 8700, 26 of 30 points miss a 1: 260000 is less than 261000.
    for (std::size_t i = 0; i < schluessel.grenzen.size(); ++i) {
        // punkte / hoechste >= grenze / 10000, in whole numbers.
        if (qint64(punkte) * 10000 >= qint64(schluessel.grenzen[i]) * hoechste)
            return int(i + 1);
    }
    return 6;
}

QString Notenwort(int note)
{
    static const char16_t* const woerter[]
        = { u"sehr gut", u"gut", u"befriedigend", u"ausreichend", u"mangelhaft", u"ungenügend" };
    return note >= 1 && note <= 6 ? QString::fromUtf16(woerter[note - 1]) : QString();
}

} // namespace uxa::lauf
