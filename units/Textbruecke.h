// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Between the machine's texts (UTF-16 in std::u16string) and Qt's (UTF-16 in QString): the same
// code units either side, copied once where a text crosses, never converted.

#include "maschine/Text.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace uxa {

inline maschine::TextSicht Sicht(const QString& text)
{
    return maschine::TextSicht(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

inline maschine::Text AlsText(const QString& text)
{
    return maschine::Text(Sicht(text));
}

inline QString AlsQString(maschine::TextSicht text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

inline QStringList AlsQStringList(const std::vector<maschine::Text>& texte)
{
    QStringList liste;
    liste.reserve(qsizetype(texte.size()));
    for (const maschine::Text& t : texte)
        liste << AlsQString(t);
    return liste;
}

inline std::vector<maschine::Text> AlsTexte(const QStringList& liste)
{
    std::vector<maschine::Text> texte;
    texte.reserve(std::size_t(liste.size()));
    for (const QString& t : liste)
        texte.push_back(AlsText(t));
    return texte;
}

} // namespace uxa
