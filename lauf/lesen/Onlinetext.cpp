// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/lesen/Onlinetext.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace uxa::lauf {

namespace {

// Turns the HTML of an online text into plain lines, each ended by "\n". OnlinetextAlsListe walks
// through the page once: tags end lines, skip hidden content or ask for a blank, and other
// characters gather in zeile until beende moves it to zeilen. referenz decodes character
// references and writes them through haengeAn. The finished lines are trimmed and joined at the
// end. klein folds only A to Z, which is enough to compare tag names and hex digits.
char16_t klein(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool istLeer(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Elements whose start or end ends a line of text.
bool beendetZeile(std::u16string_view name)
{
    static constexpr std::array<std::u16string_view, 27> Bloecke { u"p", u"div", u"li", u"ul",
        u"ol", u"tr", u"table", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6", u"pre", u"blockquote",
        u"section", u"article", u"header", u"footer", u"body", u"html", u"dl", u"dt", u"dd",
        u"address", u"hr", u"figure" };
    return std::find(Bloecke.begin(), Bloecke.end(), name) != Bloecke.end();
}

void haengeAn(std::u16string& text, std::uint32_t zeichen)
{
    // Zero, surrogates and numbers past U+10FFFF become U+FFFD, so a numeric reference cannot put
    // a NUL or half a surrogate pair into the text.
    if (zeichen == 0 || zeichen > 0x10FFFF || (zeichen >= 0xD800 && zeichen <= 0xDFFF))
        zeichen = 0xFFFD;
    // A no-break space from a reference becomes a plain blank here, after runs of blanks were
    // collapsed, so several "&nbsp;" in a row stay several blanks inside a line.
    if (zeichen == 0xA0)
        zeichen = u' ';
    if (zeichen < 0x10000) {
        text += char16_t(zeichen);
    } else {
        // Past U+FFFF two code units are needed: U+1F600 less 0x10000 is 0xF600, which gives
        // 0xD83D and 0xDE00.
        zeichen -= 0x10000;
        text += char16_t(0xD800 + (zeichen >> 10));
        text += char16_t(0xDC00 + (zeichen & 0x3FF));
    }
}

// A character reference at `i` (at its "&"): the character it names, and where it ends. None for
// an "&" that begins none; it then stands for itself.
bool referenz(std::u16string_view html, std::size_t& i, std::u16string& text)
{
    const std::size_t ende = html.find(u';', i);
    // At most nine characters may stand between "&" and ";", so a plain "&" does not reach for a
    // semicolon far behind it. On false, i and text are unchanged and the caller writes the "&"
    // itself.
    if (ende == std::u16string_view::npos || ende - i > 10)
        return false;
    const std::u16string_view name = html.substr(i + 1, ende - i - 1);
    std::uint32_t zeichen = 0;
    if (!name.empty() && name[0] == u'#') {
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const std::u16string_view ziffern = name.substr(hex ? 2 : 1);
        if (ziffern.empty())
            return false;
        for (const char16_t c : ziffern) {
            std::uint32_t z = 0;
            if (c >= u'0' && c <= u'9')
                z = c - u'0';
            else if (hex && klein(c) >= u'a' && klein(c) <= u'f')
                z = klein(c) - u'a' + 10;
            else
                return false;
            // The cap holds a large number just past the last valid character: "&#9999999;" stops
            // at 0x110000, which haengeAn turns into U+FFFD.
            zeichen = std::min<std::uint32_t>(zeichen * (hex ? 16 : 10) + z, 0x110000);
        }
    } else {
        struct Benannt {
            std::u16string_view name;
            char16_t zeichen;
        };
        // The editor writes these; others are left as they stand.
        static constexpr std::array<Benannt, 14> Namen { { { u"amp", u'&' }, { u"lt", u'<' },
            { u"gt", u'>' }, { u"quot", u'"' }, { u"apos", u'\'' }, { u"nbsp", u' ' },
            { u"auml", u'ä' }, { u"ouml", u'ö' }, { u"uuml", u'ü' }, { u"Auml", u'Ä' },
            { u"Ouml", u'Ö' }, { u"Uuml", u'Ü' }, { u"szlig", u'ß' }, { u"shy", u'\u00AD' } } };
        // Case counts here, since "auml" and "Auml" are different letters.
        const auto it = std::find_if(
            Namen.begin(), Namen.end(), [name](const Benannt& b) { return b.name == name; });
        if (it == Namen.end())
            return false;
        zeichen = it->zeichen;
    }
    haengeAn(text, zeichen);
    i = ende + 1;
    return true;
}

} // namespace

std::u16string OnlinetextAlsListe(std::u16string_view html)
{
    std::vector<std::u16string> zeilen;
    std::u16string zeile;
    bool zeileOffen = false; // something since the last line's end, if only an empty paragraph
    int vorgeformt = 0; // inside <pre>
    bool leerzeichen = false; // a run of blanks of the page, not yet written
    // With auchLeer an empty line is kept too, as for a <br>: "a<br><br>b" gives "a", "" and "b".
    // Without it, a line is added only if it has text or a paragraph opened it, so nested block
    // tags add no empty lines.
    auto beende = [&](bool auchLeer) {
        if (zeileOffen || auchLeer || !zeile.empty()) {
            zeilen.push_back(zeile);
            zeile.clear();
        }
        zeileOffen = false;
        leerzeichen = false;
    };

    const std::size_t n = html.size();
    std::size_t i = 0;
    while (i < n) {
        const char16_t c = html[i];
        if (c == u'<') {
            if (html.substr(i, 4) == u"<!--") {
                const std::size_t ende = html.find(u"-->", i + 4);
                // A comment that is never closed takes the rest of the page with it.
                i = ende == std::u16string_view::npos ? n : ende + 3;
                continue;
            }
            std::size_t ende = html.find(u'>', i);
            if (ende == std::u16string_view::npos)
                ende = n;
            std::size_t a = i + 1;
            const bool schliessend = a < n && html[a] == u'/';
            if (schliessend)
                ++a;
            std::u16string name;
            // The name stops at a blank, "/" or ">", so "<br/>" and "<BR class=x>" both read as
            // "br".
            while (a < ende && !istLeer(html[a]) && html[a] != u'/' && html[a] != u'>')
                name += klein(html[a++]);
            // i moves past the tag before any branch below continues, so the loop always advances.
            i = ende == n ? n : ende + 1;
            if (name.empty() || name[0] == u'!' || name[0] == u'?')
                continue; // <!DOCTYPE html>, <?xml …?>
            if (!schliessend
                && (name == u"script" || name == u"style" || name == u"head" || name == u"title")) {
                // The content of these elements is no text of the page. The end tag is compared in
                // lower case, so "</SCRIPT>" closes "<script>"; without an end tag the rest of the
                // page is dropped.
                const std::u16string schluss = u"</" + name;
                std::size_t s = i;
                while (s < n) {
                    s = html.find(u"</", s);
                    if (s == std::u16string_view::npos) {
                        s = n;
                        break;
                    }
                    std::u16string kopf;
                    for (std::size_t k = s; k < std::min(n, s + schluss.size()); ++k)
                        kopf += klein(html[k]);
                    if (kopf == schluss)
                        break;
                    // Steps over this "</", or the next search would find the same place again.
                    s += 2;
                }
                const std::size_t zu = s < n ? html.find(u'>', s) : n;
                i = zu == std::u16string_view::npos ? n : zu + 1;
                continue;
            }
            if (name == u"br") {
                beende(true);
            } else if (beendetZeile(name)) {
                // The depth allows nested <pre>, and the floor at 0 keeps a stray "</pre>" from
                // upsetting a later one.
                if (name == u"pre")
                    vorgeformt = std::max(0, vorgeformt + (schliessend ? -1 : 1));
                // Must come before zeileOffen is set, as beende clears it. In "<p><br></p>" the
                // <br> uses up the open line, so "</p>" adds no second one.
                beende(false);
                // An empty paragraph, "<p></p>" or "<p><br></p>", shows as an empty line.
                zeileOffen = !schliessend && name == u"p";
            } else if (name == u"td" || name == u"th") {
                // Cells of a row stay on one line with a blank between them:
                // "<td>a</td><td>b</td>" gives "a b", and the first cell gets none before it.
                if (!schliessend && !zeile.empty())
                    leerzeichen = true;
            }
            continue;
        }
        if (istLeer(c) && vorgeformt == 0) {
            // Blanks are only noted, and written once more text follows on the same line; those at
            // the start or end of a line thus vanish.
            leerzeichen = !zeile.empty();
            ++i;
            continue;
        }
        if (vorgeformt > 0 && (c == u'\n' || c == u'\r')) {
            // A carriage return with its line feed counts as one line end, not two.
            if (c == u'\r' && i + 1 < n && html[i + 1] == u'\n')
                ++i;
            beende(true);
            ++i;
            continue;
        }
        if (leerzeichen) {
            zeile += u' ';
            leerzeichen = false;
        }
        // On success referenz has already moved i past the ";", so i must not be raised again.
        if (c == u'&' && referenz(html, i, zeile))
            continue;
        zeile += c;
        ++i;
    }
    // Text after the last tag has nothing else to end its line.
    beende(false);

    std::u16string text;
    for (std::u16string& z : zeilen) {
        // Blanks can still stand at a line's ends, from <pre> or "&nbsp;". A line of blanks alone
        // shrinks to nothing but keeps its "\n".
        std::size_t anfang = 0;
        while (anfang < z.size() && istLeer(z[anfang]))
            ++anfang;
        std::size_t ende = z.size();
        while (ende > anfang && istLeer(z[ende - 1]))
            --ende;
        text.append(z, anfang, ende - anfang);
        text += u'\n';
    }
    return text;
}

} // namespace uxa::lauf
