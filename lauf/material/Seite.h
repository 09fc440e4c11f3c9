// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the runner's HTML pages (the film and the worksheet) share: the page's head, text made safe
// for HTML, and data for a page's script.

#include <QJsonObject>
#include <QString>

namespace uxa::lauf {

// Text as HTML: the characters that would start markup or end an attribute are written as
// references; a line break stays one (inside <pre> it is one).
QString Html(const QString& text);

// A JSON document to stand inside <script type="application/json">: compact, and with "<", ">"
// and "&" as \u escapes, so that no text in it (a student's "</script>" in a register) can end the
// element early.
QString JsonInHtml(const QJsonObject& daten);

// The start of a German page up to and including <body>: UTF-8, a viewport for tablets, the title
// and the page's own style sheet.
QString Seitenanfang(const QString& titel, const QString& stil);

} // namespace uxa::lauf
