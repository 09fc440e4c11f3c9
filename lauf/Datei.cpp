// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Datei.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>

namespace uxa::lauf {

namespace {

QString zuGross()
{
    return QStringLiteral("größer als %1 MB; ein Speicherprogramm ist nur wenige Kilobyte groß")
        .arg(GroessteDatei / (1024 * 1024));
}

// Reads at most one byte more than the limit, so that a stream without a known size (standard
// input, a pipe, a device) cannot grow past it either.
std::optional<QByteArray> leseBegrenzt(QFile& datei)
{
    QByteArray bytes;
    char puffer[65536];
    for (;;) {
        const qint64 n = datei.read(puffer, sizeof puffer);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(puffer, n);
        if (bytes.size() > GroessteDatei)
            return bytes;
    }
}

} // namespace

Textdatei AlsText(const QByteArray& bytes)
{
    Textdatei datei;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    datei.text = utf8.decode(bytes);
    datei.ungueltigesUtf8 = utf8.hasError();
    if (datei.text.startsWith(QChar(0xFEFF)))
        datei.text.remove(0, 1);
    return datei;
}

Textdatei LeseText(const QString& pfad)
{
    Textdatei fehlschlag;
    QFile datei;
    if (pfad == u"-") {
        if (!datei.open(stdin, QIODevice::ReadOnly)) {
            fehlschlag.fehler = datei.errorString();
            return fehlschlag;
        }
    } else {
        const QFileInfo info(pfad);
        if (info.isFile() && info.size() > GroessteDatei) {
            fehlschlag.fehler = zuGross();
            return fehlschlag;
        }
        datei.setFileName(pfad);
        if (!datei.open(QIODevice::ReadOnly)) {
            fehlschlag.fehler = datei.errorString();
            return fehlschlag;
        }
    }
    const std::optional<QByteArray> bytes = leseBegrenzt(datei);
    if (!bytes) {
        fehlschlag.fehler = datei.errorString();
        return fehlschlag;
    }
    if (bytes->size() > GroessteDatei) {
        fehlschlag.fehler = zuGross();
        return fehlschlag;
    }
    return AlsText(*bytes);
}

} // namespace uxa::lauf
