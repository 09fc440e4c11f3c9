// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The task text of an exercise page: what a teacher writes above the window, in a small part of
// Markdown that every editor shows plainly and every teacher knows from chat programs:
//
//     # Maximum zweier Zahlen
//
//     Lies zwei Zahlen ein und gib die *größere* aus. Verwende `JMP_` und **keinen** Vergleich
//     mit `CMP_`.
//
//     - Eingabe: zwei Zahlen
//     - Ausgabe: die größere
//
//     1. Liste laden
//     2. „Prüfen“ drücken
//
//         000 READ
//
// Headings ("#", "##", "###"), paragraphs, *emphasis* and **strong** with asterisks, `code`,
// code blocks (fenced with ``` or ~~~, or indented by four blanks) and lists ("-", "*" or "1.").
// Emphasis with underscores is none: the machine's mnemonics end in one (JSR_, MUL_). Everything
// else is shown as it stands: a link, an image or a tag is text, never markup. Every character of
// the text is escaped, so that nothing a text holds can run in the page.
//
// Plain C++ with its standard library, on UTF-8: the markers are ASCII, so a byte of a longer
// character is never taken for one.

#include <optional>
#include <string>
#include <string_view>

namespace uxa::lauf {

// The text as HTML, to stand inside an element of a page. A heading "#" becomes <h2>, "##" <h3>
// and "###" <h4>: the page's own <h1> names the exercise already.
std::string AufgabentextAlsHtml(std::string_view markdown);

// The text of the first heading, without its markup (not escaped); empty when there is none.
std::string ErsteUeberschrift(std::string_view markdown);

// A tag, a comment or a script in the text, which a teacher may have meant as markup.
struct HtmlImText {
    std::string beispiel; // the first one, as it stands ("<b>", "<script src=x>")
    bool skript = false; // a <script> is among them
};

// What of the text looks like HTML, none when nothing does: "<b>", "</p>", "<!--", but not
// "a < b" or "x<y".
std::optional<HtmlImText> SucheHtml(std::string_view markdown);

} // namespace uxa::lauf
