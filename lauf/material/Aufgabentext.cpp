// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/material/Aufgabentext.h"

#include <algorithm>
#include <vector>

namespace uxa::lauf {

namespace {

bool leer(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool buchstabe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool ziffer(char c)
{
    return c >= '0' && c <= '9';
}

// ASCII punctuation: what a backslash makes plain, as in Markdown.
bool satzzeichen(char c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`')
        || (c >= '{' && c <= '~');
}

void schuetze(std::string& aus, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            aus += "&amp;";
            break;
        case '<':
            aus += "&lt;";
            break;
        case '>':
            aus += "&gt;";
            break;
        case '"':
            aus += "&quot;";
            break;
        case '\'':
            aus += "&#39;";
            break;
        default:
            aus += c;
        }
    }
}

// The lines of a text, with LF or CR LF as line ends.
std::vector<std::string_view> zeilenVon(std::string_view text)
{
    std::vector<std::string_view> zeilen;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string_view::npos)
            ende = text.size();
        std::string_view z = text.substr(anfang, ende - anfang);
        if (!z.empty() && z.back() == '\r')
            z.remove_suffix(1);
        zeilen.push_back(z);
        anfang = ende + 1;
    }
    return zeilen;
}

bool blank(std::string_view zeile)
{
    return std::all_of(zeile.begin(), zeile.end(), leer);
}

// How far a line is indented, a tab counting to the next multiple of four.
int einzug(std::string_view zeile)
{
    int spalte = 0;
    for (const char c : zeile) {
        if (c == ' ')
            ++spalte;
        else if (c == '\t')
            spalte += 4 - spalte % 4;
        else
            break;
    }
    return spalte;
}

// The line without its first `spalten` columns of indentation.
std::string_view ohneEinzug(std::string_view zeile, int spalten)
{
    int spalte = 0;
    std::size_t i = 0;
    while (i < zeile.size() && spalte < spalten && (zeile[i] == ' ' || zeile[i] == '\t')) {
        spalte += zeile[i] == '\t' ? 4 - spalte % 4 : 1;
        ++i;
    }
    return zeile.substr(i);
}

std::string_view getrimmt(std::string_view t)
{
    while (!t.empty() && leer(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && leer(t.back()))
        t.remove_suffix(1);
    return t;
}

// ---- Inline: code spans, emphasis, strong, backslashes ----

// The inline markup of one paragraph's, heading's or item's text. Every marker is looked at a
// bounded number of times, so that a long text full of unmatched "*" and "`" takes no longer than
// its length, and emphasis nests only so deep: a teacher's file of any shape is shown, never
// stuck on.
class Inline {
public:
    Inline(std::string_view t, bool html)
        : m_t(t)
        , m_html(html)
        , m_code(t.size(), std::string_view::npos)
    {
        // Each run of backticks closes at the next run of as many, as in Markdown.
        std::vector<std::pair<std::size_t, std::size_t>> laeufe; // start, length
        for (std::size_t i = 0; i < t.size();) {
            if (t[i] != '`') {
                ++i;
                continue;
            }
            std::size_t k = i;
            while (k < t.size() && t[k] == '`')
                ++k;
            laeufe.emplace_back(i, k - i);
            i = k;
        }
        std::vector<std::size_t> naechster; // by length: the next run's start
        for (auto it = laeufe.rbegin(); it != laeufe.rend(); ++it) {
            const auto [anfang, laenge] = *it;
            if (naechster.size() <= laenge)
                naechster.resize(laenge + 1, std::string_view::npos);
            m_code[anfang] = naechster[laenge];
            naechster[laenge] = anfang;
        }
    }

    void schreibe(std::string& aus) { zeile(aus, 0, m_t.size(), 0); }

private:
    // Emphasis inside emphasis beyond this is shown as it stands.
    static constexpr int TiefsteBetonung = 16;

    std::size_t backticks(std::size_t i) const
    {
        std::size_t k = i;
        while (k < m_t.size() && m_t[k] == '`')
            ++k;
        return k - i;
    }

    // Where the code span that opens at `i` closes, if it closes before `bis`.
    std::size_t codeEnde(std::size_t i, std::size_t lauf, std::size_t bis) const
    {
        const std::size_t ende = m_code[i];
        return ende != std::string_view::npos && ende + lauf <= bis ? ende : std::string_view::npos;
    }

    // Where the emphasis that opens before `von` closes: the next `marke` ("*" or "**") before
    // `bis` that follows a character other than a blank, outside code spans and backslashes. A
    // single "*" passes over a "**" pair, which is strong inside emphasis. Npos when none does.
    std::size_t schliesser(std::size_t von, std::size_t bis, bool doppelt) const
    {
        std::size_t j = von;
        while (j < bis) {
            const char c = m_t[j];
            if (c == '\\' && j + 1 < bis && satzzeichen(m_t[j + 1])) {
                j += 2;
            } else if (c == '`') {
                const std::size_t lauf = backticks(j);
                const std::size_t ende = codeEnde(j, lauf, bis);
                j = ende == std::string_view::npos ? j + lauf : ende + lauf;
            } else if (c == '*') {
                const bool paar = j + 1 < bis && m_t[j + 1] == '*';
                if (paar == doppelt && j > von && !leer(m_t[j - 1]))
                    return j;
                j += paar ? 2 : 1;
            } else {
                ++j;
            }
        }
        return std::string_view::npos;
    }

    void text(std::string& aus, std::string_view s) const
    {
        if (m_html)
            schuetze(aus, s);
        else
            aus += s;
    }

    void tag(std::string& aus, const char* t) const
    {
        if (m_html)
            aus += t;
    }

    void zeile(std::string& aus, std::size_t von, std::size_t bis, int tiefe) const
    {
        // From where on no closing "*" (0) or "**" (1) lies before `bis`: a search from there
        // on fails as well.
        std::size_t ohneSchliesser[2] = { std::string_view::npos, std::string_view::npos };
        std::size_t i = von;
        while (i < bis) {
            const char c = m_t[i];
            if (c == '\\' && i + 1 < bis && satzzeichen(m_t[i + 1])) {
                text(aus, m_t.substr(i + 1, 1));
                i += 2;
                continue;
            }
            if (c == '`') {
                const std::size_t lauf = backticks(i);
                const std::size_t ende = codeEnde(i, lauf, bis);
                if (ende == std::string_view::npos) {
                    text(aus, m_t.substr(i, lauf));
                    i += lauf;
                    continue;
                }
                std::string code(m_t.substr(i + lauf, ende - i - lauf));
                std::replace(code.begin(), code.end(), '\n', ' ');
                // One blank on each side lets a code span begin or end with a backtick.
                if (code.size() >= 2 && code.front() == ' ' && code.back() == ' '
                    && !std::all_of(code.begin(), code.end(), [](char z) { return z == ' '; }))
                    code = code.substr(1, code.size() - 2);
                tag(aus, "<code>");
                text(aus, code);
                tag(aus, "</code>");
                i = ende + lauf;
                continue;
            }
            if (c == '*') {
                const bool doppelt = i + 1 < bis && m_t[i + 1] == '*';
                const std::size_t innen = i + (doppelt ? 2 : 1);
                std::size_t& ohne = ohneSchliesser[doppelt ? 1 : 0];
                // "2 * 3" and a marker at the end open nothing.
                if (tiefe < TiefsteBetonung && innen < bis && !leer(m_t[innen]) && innen < ohne) {
                    const std::size_t ende = schliesser(innen, bis, doppelt);
                    if (ende != std::string_view::npos) {
                        tag(aus, doppelt ? "<strong>" : "<em>");
                        zeile(aus, innen, ende, tiefe + 1);
                        tag(aus, doppelt ? "</strong>" : "</em>");
                        i = ende + (doppelt ? 2 : 1);
                        continue;
                    }
                    ohne = innen;
                }
                text(aus, m_t.substr(i, 1));
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            while (j < bis && m_t[j] != '\\' && m_t[j] != '`' && m_t[j] != '*')
                ++j;
            text(aus, m_t.substr(i, j - i));
            i = j;
        }
    }

    std::string_view m_t;
    bool m_html;
    std::vector<std::size_t> m_code; // for a run of backticks' start: its closing run's start
};

void zeile(std::string& aus, std::string_view t, bool html)
{
    Inline(t, html).schreibe(aus);
}

// ---- Blocks ----

struct Ueberschrift {
    int stufe = 0;
    std::string_view text;
};

// "# Titel", "## Titel #": one to three "#", then a blank or the end of the line; a closing row of
// "#" after a blank is no part of the text.
std::optional<Ueberschrift> ueberschrift(std::string_view z)
{
    if (einzug(z) > 3)
        return std::nullopt;
    z = getrimmt(z);
    std::size_t n = 0;
    while (n < z.size() && z[n] == '#')
        ++n;
    if (n == 0 || n > 3 || (n < z.size() && !leer(z[n])))
        return std::nullopt;
    std::string_view text = getrimmt(z.substr(n));
    std::size_t ende = text.size();
    while (ende > 0 && text[ende - 1] == '#')
        --ende;
    if (ende == 0)
        text = {};
    else if (ende < text.size() && leer(text[ende - 1]))
        text = getrimmt(text.substr(0, ende));
    return Ueberschrift { int(n), text };
}

struct Zaun {
    char zeichen = '`';
    std::size_t laenge = 0;
};

// "```" or "~~~" (or longer) opens a code block; a backtick fence's rest holds no backtick.
std::optional<Zaun> zaun(std::string_view z)
{
    if (einzug(z) > 3)
        return std::nullopt;
    z = getrimmt(z);
    if (z.empty() || (z[0] != '`' && z[0] != '~'))
        return std::nullopt;
    std::size_t n = 0;
    while (n < z.size() && z[n] == z[0])
        ++n;
    if (n < 3 || (z[0] == '`' && z.substr(n).find('`') != std::string_view::npos))
        return std::nullopt;
    return Zaun { z[0], n };
}

bool schliesstZaun(std::string_view z, const Zaun& offen)
{
    if (einzug(z) > 3)
        return false;
    z = getrimmt(z);
    return z.size() >= offen.laenge
        && std::all_of(z.begin(), z.end(), [&offen](char c) { return c == offen.zeichen; });
}

struct Punkt {
    bool nummeriert = false;
    long nummer = 1;
    std::string_view text;
};

// "- Text", "* Text" or "12. Text": an item of a list.
std::optional<Punkt> punkt(std::string_view z)
{
    if (einzug(z) > 3)
        return std::nullopt;
    z = ohneEinzug(z, 3);
    if (!z.empty() && (z[0] == '-' || z[0] == '*')) {
        if (z.size() == 1 || z[1] == ' ' || z[1] == '\t')
            return Punkt { false, 1, getrimmt(z.substr(1)) };
        return std::nullopt;
    }
    std::size_t n = 0;
    while (n < z.size() && ziffer(z[n]))
        ++n;
    if (n == 0 || n > 9 || n >= z.size() || z[n] != '.')
        return std::nullopt;
    if (n + 1 < z.size() && z[n + 1] != ' ' && z[n + 1] != '\t')
        return std::nullopt;
    return Punkt { true, std::stol(std::string(z.substr(0, n))), getrimmt(z.substr(n + 1)) };
}

// A line that ends a paragraph without a blank line before it. An ordered list interrupts one
// only when it begins at 1, so that a sentence may begin with a year ("2024. war …").
bool unterbricht(std::string_view z)
{
    if (ueberschrift(z) || zaun(z))
        return true;
    const std::optional<Punkt> p = punkt(z);
    return p && !p->text.empty() && (!p->nummeriert || p->nummer == 1);
}

void codeblock(std::string& aus, const std::vector<std::string>& zeilen)
{
    aus += "<pre><code>";
    for (const std::string& z : zeilen) {
        schuetze(aus, z);
        aus += '\n';
    }
    aus += "</code></pre>\n";
}

std::string verbunden(const std::vector<std::string_view>& teile)
{
    std::string t;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0)
            t += '\n';
        t += teile[i];
    }
    return t;
}

} // namespace

std::string AufgabentextAlsHtml(std::string_view markdown)
{
    const std::vector<std::string_view> zeilen = zeilenVon(markdown);
    std::string aus;
    std::size_t i = 0;
    const std::size_t n = zeilen.size();
    while (i < n) {
        const std::string_view z = zeilen[i];
        if (blank(z)) {
            ++i;
            continue;
        }
        if (const std::optional<Zaun> offen = zaun(z)) {
            // A fence left open runs to the end of the text, as in Markdown.
            const int eingerueckt = einzug(z);
            std::vector<std::string> code;
            ++i;
            while (i < n && !schliesstZaun(zeilen[i], *offen))
                code.emplace_back(ohneEinzug(zeilen[i++], eingerueckt));
            ++i;
            codeblock(aus, code);
            continue;
        }
        if (einzug(z) >= 4) {
            std::vector<std::string> code;
            while (i < n && (blank(zeilen[i]) || einzug(zeilen[i]) >= 4))
                code.emplace_back(ohneEinzug(zeilen[i++], 4));
            while (!code.empty() && blank(code.back()))
                code.pop_back();
            codeblock(aus, code);
            continue;
        }
        if (const std::optional<Ueberschrift> u = ueberschrift(z)) {
            const std::string tag = "h" + std::to_string(u->stufe + 1);
            aus += "<" + tag + ">";
            zeile(aus, u->text, true);
            aus += "</" + tag + ">\n";
            ++i;
            continue;
        }
        if (const std::optional<Punkt> erster = punkt(z)) {
            const bool nummeriert = erster->nummeriert;
            if (!nummeriert)
                aus += "<ul>\n";
            else if (erster->nummer == 1)
                aus += "<ol>\n";
            else
                aus += "<ol start=\"" + std::to_string(erster->nummer) + "\">\n";
            std::vector<std::vector<std::string_view>> punkte;
            while (i < n) {
                const std::string_view l = zeilen[i];
                if (blank(l)) {
                    // A blank line ends the list unless the next item follows it.
                    std::size_t j = i;
                    while (j < n && blank(zeilen[j]))
                        ++j;
                    const std::optional<Punkt> weiter = j < n ? punkt(zeilen[j]) : std::nullopt;
                    if (!weiter || weiter->nummeriert != nummeriert)
                        break;
                    i = j;
                    continue;
                }
                const std::optional<Punkt> p = punkt(l);
                if (p && p->nummeriert == nummeriert) {
                    punkte.push_back({ p->text });
                    ++i;
                    continue;
                }
                if (p || ueberschrift(l) || zaun(l))
                    break;
                // A line that goes on with the item's text.
                punkte.back().push_back(getrimmt(l));
                ++i;
            }
            for (const std::vector<std::string_view>& teile : punkte) {
                aus += "<li>";
                zeile(aus, verbunden(teile), true);
                aus += "</li>\n";
            }
            aus += nummeriert ? "</ol>\n" : "</ul>\n";
            continue;
        }
        std::vector<std::string_view> absatz { getrimmt(z) };
        ++i;
        while (i < n && !blank(zeilen[i]) && !unterbricht(zeilen[i]))
            absatz.push_back(getrimmt(zeilen[i++]));
        aus += "<p>";
        zeile(aus, verbunden(absatz), true);
        aus += "</p>\n";
    }
    return aus;
}

std::string ErsteUeberschrift(std::string_view markdown)
{
    std::optional<Zaun> offen;
    for (const std::string_view z : zeilenVon(markdown)) {
        if (offen) {
            if (schliesstZaun(z, *offen))
                offen.reset();
            continue;
        }
        if ((offen = zaun(z)))
            continue;
        if (const std::optional<Ueberschrift> u = ueberschrift(z)) {
            std::string text;
            zeile(text, u->text, false);
            if (!getrimmt(text).empty())
                return std::string(getrimmt(text));
        }
    }
    return {};
}

std::optional<HtmlImText> SucheHtml(std::string_view markdown)
{
    std::optional<HtmlImText> fund;
    for (std::size_t i = markdown.find('<'); i != std::string_view::npos;
         i = markdown.find('<', i + 1)) {
        const std::string_view rest = markdown.substr(i);
        std::string_view stelle;
        std::string name; // the tag's, in lower case
        if (rest.starts_with("<!--")) {
            stelle = rest.substr(0, 4);
        } else {
            // "<name", "</name": a letter, letters, digits or "-", then ">" or "/>", or a blank
            // and attributes with a value ("<img src=x>") up to a ">" on the same line: "wenn
            // a<b und c>d" compares and is no tag.
            const std::size_t anfang = rest.size() > 1 && rest[1] == '/' ? 2 : 1;
            std::size_t j = anfang;
            if (j >= rest.size() || !buchstabe(rest[j]))
                continue;
            while (j < rest.size() && (buchstabe(rest[j]) || ziffer(rest[j]) || rest[j] == '-'))
                ++j;
            if (j < rest.size() && rest[j] != '>' && rest[j] != '/' && rest[j] != ' '
                && rest[j] != '\t')
                continue;
            const std::size_t zu = rest.find('>');
            const std::size_t zeilenende = rest.find('\n');
            if (zu == std::string_view::npos || zu > zeilenende)
                continue;
            const std::string_view attribute = getrimmt(rest.substr(j, zu - j));
            if (!attribute.empty() && attribute != "/"
                && attribute.find('=') == std::string_view::npos)
                continue;
            stelle = rest.substr(0, std::min<std::size_t>(zu + 1, 60));
            for (std::size_t k = anfang; k < j; ++k)
                name += rest[k] >= 'A' && rest[k] <= 'Z' ? char(rest[k] - 'A' + 'a') : rest[k];
        }
        const bool skript = name == "script";
        if (!fund)
            fund = HtmlImText { std::string(stelle), skript };
        else if (skript && !fund->skript)
            fund = HtmlImText { std::string(stelle), true };
        if (fund->skript)
            break;
    }
    return fund;
}

} // namespace uxa::lauf
