// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The platform's online text as a listing. A student who types the memory program into Moodle's
// editor instead of uploading a file hands in an HTML page ("onlinetext.html" in the download):
// Moodle writes the editor's HTML between "<body>" and "</body>", each line of the listing a
// paragraph ("<p>000 READ</p>") or a line break ("000 READ<br>001 STO_ 10"), blanks perhaps as
// "&nbsp;". The listing is the text a browser shows of it, line by line. Plain C++ with its
// standard library, as the listing's other decoding rules.

#include <string>
#include <string_view>

namespace uxa::lauf {

// The text a browser shows of the page: the body's text, without tags, comments, scripts and
// styles; a paragraph, a heading, a list item, a table row, a division or a line break ends a line
// (an empty paragraph is an empty line, as the editor shows it); blanks and line ends of the page
// count as one blank, except in "<pre>"; character references ("&amp;", "&nbsp;", "&#252;",
// "&#xFC;") are the characters they name, "&nbsp;" a plain blank. Blanks at the start and end of
// each line are dropped.
std::u16string OnlinetextAlsListe(std::u16string_view html);

} // namespace uxa::lauf
