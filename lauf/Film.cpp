// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/Film.h"

#include "lauf/Seite.h"

#include <QBuffer>
#include <QHash>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace uxa::lauf {

namespace {

// The side of the squares in which two pictures are compared: a register field's change is a
// handful of them, and a picture of the whole window has a few thousand.
constexpr int Kachel = 16;

// Every so many steps the page holds a whole picture again, so that a jump to the end of a long
// run draws a few dozen pieces, not a thousand.
constexpr qsizetype VollBildAlle = 100;

// The player: it draws a step from the last whole picture before it and the changed pieces since,
// outlines the fields that changed, and keeps the caption, the slider, the register table, the
// outputs and the address (#schritt-N) in step. Plain ECMAScript 5, for old tablets too.
const char Abspieler[] = R"JS(
(function () {
  'use strict';
  var d = JSON.parse(document.getElementById('daten').textContent);
  var s = d.s, letzter = s.length - 1;
  var leinwand = document.getElementById('bild'), g = leinwand.getContext('2d');
  var titel = document.getElementById('titel'), regler = document.getElementById('regler');
  var zeilen = document.getElementById('register-zeilen');
  var registerTitel = document.getElementById('register-titel');
  var ausgaben = document.getElementById('ausgaben'), meldung = document.getElementById('meldung');
  var bilder = {}, jetzt = 0;

  function bild(i, j) {
    var k = i + ':' + j;
    if (!bilder[k]) {
      bilder[k] = new Image();
      bilder[k].src = s[i].b[j][2];
    }
    return bilder[k];
  }
  function geladen(b) {
    if (b.complete && b.naturalWidth > 0) return Promise.resolve();
    return new Promise(function (fertig) { b.onload = fertig; b.onerror = fertig; });
  }
  function beschriftung(i) {
    return 'Schritt ' + s[i].n + ' von ' + s[letzter].n + ' \u2013 ' + s[i].p;
  }
  function zelle(zeile, text, klasse) {
    var z = document.createElement(zeile.children.length ? 'td' : 'th');
    if (!zeile.children.length) z.setAttribute('scope', 'row');
    if (klasse) z.className = klasse;
    z.textContent = text;
    zeile.appendChild(z);
  }
  function texte(i) {
    var t = beschriftung(i);
    titel.textContent = t;
    regler.value = String(i);
    regler.setAttribute('aria-valuetext', t);
    leinwand.setAttribute('aria-label', 'Das Fenster des Modellrechners nach ' +
      (s[i].n ? 'Schritt ' + s[i].n + ' (' + s[i].p + ')' : 'Rechner Start') +
      '; die Register stehen in der Tabelle darunter.');
    registerTitel.textContent = 'Register nach ' + (s[i].n ? 'Schritt ' + s[i].n : 'Rechner Start');
    zeilen.textContent = '';
    for (var r = 0; r < d.r.length; ++r) {
      var zeile = document.createElement('tr');
      var neu = s[i].g.indexOf(r) >= 0;
      zelle(zeile, d.r[r]);
      zelle(zeile, s[i].t[r] === '' ? '(leer)' : s[i].t[r], s[i].t[r] === '' ? 'leer' : 'wert');
      zelle(zeile, neu ? 'geändert' : '');
      if (neu) zeile.className = 'neu';
      zeilen.appendChild(zeile);
    }
    var bisher = d.a.slice(0, s[i].a);
    ausgaben.textContent = 'Ausgaben bis hier: ' + (bisher.length ? bisher.join(', ') : 'keine') +
      (s[i].a > bisher.length ? ', \u2026 (' + s[i].a + ' Werte)' : '');
    meldung.hidden = !s[i].e;
    meldung.textContent = s[i].e ? 'Meldung in diesem Schritt: ' + s[i].e : '';
  }
  function zeige(i) {
    i = Math.max(0, Math.min(letzter, i));
    jetzt = i;
    texte(i);
    if (location.hash !== '#schritt-' + s[i].n && window.history && history.replaceState)
      history.replaceState(null, '', '#schritt-' + s[i].n);
    var von = i;
    while (!s[von].v) --von;
    var stuecke = [];
    for (var a = von; a <= i; ++a)
      for (var j = 0; j < s[a].b.length; ++j) stuecke.push([a, j]);
    Promise.all(stuecke.map(function (p) { return geladen(bild(p[0], p[1])); })).then(function () {
      if (jetzt !== i) return;
      stuecke.forEach(function (p) {
        var t = s[p[0]].b[p[1]];
        g.drawImage(bild(p[0], p[1]), t[0], t[1]);
      });
      g.strokeStyle = '#d40000';
      g.lineWidth = 3;
      s[i].m.forEach(function (r) { g.strokeRect(r[0] - 2.5, r[1] - 2.5, r[2] + 5, r[3] + 5); });
      leinwand.setAttribute('data-gezeigt', String(s[i].n));
    });
  }
  function ausAnker() {
    var m = /^#schritt-(\d+)$/.exec(location.hash);
    if (!m) return 0;
    var n = parseInt(m[1], 10);
    for (var i = 0; i < s.length; ++i) if (s[i].n >= n) return i;
    return letzter;
  }
  document.getElementById('anfang').addEventListener('click', function () { zeige(0); });
  document.getElementById('zurueck').addEventListener('click', function () { zeige(jetzt - 1); });
  document.getElementById('weiter').addEventListener('click', function () { zeige(jetzt + 1); });
  document.getElementById('ende').addEventListener('click', function () { zeige(letzter); });
  regler.addEventListener('input', function () { zeige(parseInt(regler.value, 10)); });
  window.addEventListener('hashchange', function () { zeige(ausAnker()); });
  document.addEventListener('keydown', function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey || e.target === regler) return;
    var ziel = { ArrowRight: jetzt + 1, ArrowLeft: jetzt - 1, Home: 0, End: letzter,
      PageDown: jetzt + 10, PageUp: jetzt - 10 }[e.key];
    if (ziel === undefined) return;
    e.preventDefault();
    zeige(ziel);
  });
  document.getElementById('steuerung').hidden = false;
  zeige(ausAnker());
})();
)JS";

// The class names wert, leer and neu are set by the player when it fills the table, and meldung
// and the ids stand in the markup that html writes, so a rename has to be made in both places. The
// canvas is scaled by the style alone: on a narrow screen it shrinks, while the player goes on
// drawing in the window's own pixels.
const char Stil[] = R"CSS(
:root { color-scheme: light; }
body { font-family: system-ui, "Segoe UI", Roboto, "Liberation Sans", Arial, sans-serif;
  margin: 1rem; color: #1a1a1a; background: #fff; line-height: 1.4; }
h1 { font-size: 1.4rem; margin: 0 0 .25rem; }
header p { margin: 0 0 1rem; }
figure { margin: 0; }
canvas { display: block; max-width: 100%; height: auto; border: 1px solid #888; }
figcaption { font-size: 1.2rem; font-weight: bold; margin: .5rem 0; }
#steuerung { display: flex; flex-wrap: wrap; gap: .5rem; align-items: center; margin-bottom: .75rem; }
button { font: inherit; min-height: 2.75rem; min-width: 2.75rem; padding: 0 1rem; }
input[type=range] { flex: 1 1 12rem; min-height: 2.75rem; }
button:focus-visible, input:focus-visible { outline: 3px solid #0b57d0; outline-offset: 2px; }
.meldung { border: 2px solid #d40000; padding: .5rem; font-weight: bold; }
table { border-collapse: collapse; margin: .5rem 0 1rem; }
caption { text-align: left; font-weight: bold; }
th, td { border: 1px solid #999; padding: .15rem .5rem; text-align: left; }
td.wert { font-family: "Liberation Mono", "Courier New", monospace; white-space: pre; }
td.leer { color: #555; font-style: italic; }
tr.neu td, tr.neu th { background: #ffe5e5; font-weight: bold; }
pre { background: #f4f4f4; padding: .5rem; overflow-x: auto; }
)CSS";

// A piece of the window with at most 256 colours (almost every piece: text, borders and the
// pictures' flat areas) as a picture with a colour table, which PNG stores in a third of the
// space; the colours stay exactly as they are. Others stay as they are.
QImage mitFarbtabelle(const QImage& rgb)
{
    // Colour to index and, in tabelle, index to colour. Both grow together, so a colour's number
    // is its place in the table in order of first appearance.
    QHash<QRgb, uchar> nummern;
    QList<QRgb> tabelle;
    QImage bild(rgb.size(), QImage::Format_Indexed8);
    for (int y = 0; y < rgb.height(); ++y) {
        // Reading a line as QRgb needs 32 bits per pixel; fuegeHinzu passes pieces of an RGB32
        // picture.
        const auto* zeile = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* ziel = bild.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            auto it = nummern.constFind(zeile[x]);
            if (it == nummern.constEnd()) {
                // An index is one byte, so 256 colours take the numbers 0 to 255 and the 257th has
                // none. The half-filled indexed picture is dropped then and the piece goes back
                // unchanged.
                if (tabelle.size() == 256)
                    return rgb;
                it = nummern.insert(zeile[x], uchar(tabelle.size()));
                tabelle << zeile[x];
            }
            ziel[x] = *it;
        }
    }
    bild.setColorTable(tabelle);
    return bild;
}

} // namespace

// The buffer writes straight into the byte array, so the result is complete without a file on the
// disk. The format is named because a buffer has no file suffix to tell it from.
QByteArray AlsPng(const QImage& bild)
{
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "png");
    schreiber.write(bild);
    return png;
}

// Works through the picture one row of tiles at a time: it marks the tiles that differ, joins
// neighbours in the row to runs, and lets a run grow down from an equal one in the row above.
// Equal pictures give an empty list, so such a step costs no picture data.
QList<QRect> Unterschiede(const QImage& vorher, const QImage& nachher)
{
    // With no picture before there is nothing to compare, and with another size the lines would
    // not match up.
    if (vorher.size() != nachher.size() || vorher.isNull())
        return { nachher.rect() };
    // The byte comparison below is a comparison of colours only when both pictures have the same
    // 32-bit layout.
    const QImage a = vorher.convertToFormat(QImage::Format_RGB32);
    const QImage b = nachher.convertToFormat(QImage::Format_RGB32);
    const int breite = b.width();
    const int hoehe = b.height();
    // Rounded up, so that a partial tile at the right or lower edge counts too: 40 pixels give (40
    // + 15) / 16 = 3 columns, the last one 8 pixels wide.
    const int spalten = (breite + Kachel - 1) / Kachel;
    const int reihen = (hoehe + Kachel - 1) / Kachel;

    // Runs of changed tiles in each row of tiles; a run that spans the same columns as one in the
    // row above grows that one downwards.
    QList<QRect> fertig;
    QList<QRect> offen; // runs of the row above, in tile units
    for (int reihe = 0; reihe < reihen; ++reihe) {
        std::vector<bool> anders(std::size_t(spalten), false);
        const int y0 = reihe * Kachel;
        const int y1 = std::min(hoehe, y0 + Kachel);
        for (int y = y0; y < y1; ++y) {
            const auto* za = reinterpret_cast<const quint32*>(a.constScanLine(y));
            const auto* zb = reinterpret_cast<const quint32*>(b.constScanLine(y));
            for (int spalte = 0; spalte < spalten; ++spalte) {
                // One differing line settles a tile; its other lines need no comparison.
                if (anders[std::size_t(spalte)])
                    continue;
                const int x0 = spalte * Kachel;
                // The last column may be narrower than a tile, and reading a full 16 pixels there
                // would run past the picture's width: at a width of 40, column 2 starts at 32 and
                // n is 8.
                const int n = std::min(breite, x0 + Kachel) - x0;
                if (std::memcmp(za + x0, zb + x0, std::size_t(n) * sizeof(quint32)) != 0)
                    anders[std::size_t(spalte)] = true;
            }
        }
        QList<QRect> jetzt;
        for (int spalte = 0; spalte < spalten;) {
            if (!anders[std::size_t(spalte)]) {
                ++spalte;
                continue;
            }
            const int von = spalte;
            // Stops at the first unchanged tile or at the edge. Changed tiles 1, 2 and 4 of a row
            // give two runs, one from 1 with width 2 and one from 4 with width 1.
            while (spalte < spalten && anders[std::size_t(spalte)])
                ++spalte;
            QRect lauf(von, reihe, spalte - von, 1);
            for (qsizetype i = 0; i < offen.size(); ++i) {
                // Only equal columns may join, or the rectangle would take in unchanged tiles or
                // lose changed ones. setTop keeps the bottom edge, so the height grows: a run in
                // row 5 that meets one with top 4 becomes two rows high.
                if (offen[i].left() == lauf.left() && offen[i].width() == lauf.width()) {
                    lauf.setTop(offen[i].top());
                    // The grown run now stands for the old one, which must not reach fertig as
                    // well. Runs of one row never overlap, so at most one can match, and leaving
                    // the loop here keeps the index valid after the removal.
                    offen.removeAt(i);
                    break;
                }
            }
            jetzt << lauf;
        }
        // What is left in offen found no continuation in this row and is finished. The runs of
        // this row take its place for the next one.
        fertig << offen;
        offen = jetzt;
    }
    // Runs that reach the last row of tiles have no row after them to close them.
    fertig << offen;
    // From tile units to pixels. Partial tiles at the edges are cut to the picture: in a picture
    // 40 wide, column 2 would cover 32 to 47 and keeps 32 to 39.
    QList<QRect> rechtecke;
    for (const QRect& r : std::as_const(fertig))
        rechtecke << QRect(
            r.left() * Kachel, r.top() * Kachel, r.width() * Kachel, r.height() * Kachel)
                         .intersected(b.rect());
    return rechtecke;
}

Film::Film(Filmkopf kopf)
    : m_kopf(std::move(kopf))
{ }

// Steps have to be added in the order of the run, since pieces and marks are worked out against
// the picture and texts of the call before. Of the full pictures only the latest is kept; older
// steps hold their PNG pieces.
void Film::fuegeHinzu(const Filmbild& bild)
{
    Schritt s;
    s.nummer = bild.schritt;
    s.phase = bild.phase;
    s.ausgaben = bild.ausgaben;
    s.meldung = bild.meldung;
    // The player walks back to the nearest whole picture, so the first step must be one or that
    // search would not end. With one at 0, 100, 200 and so on, a jump to index 250 draws the
    // pieces of 200 to 250.
    s.voll = m_schritte.isEmpty() || m_schritte.size() % VollBildAlle == 0
        || bild.bild.size() != m_vorher.size();
    // One format for everything that follows: mitFarbtabelle reads 32-bit pixels, and m_vorher is
    // kept in the same form for the next comparison.
    const QImage bildRgb = bild.bild.convertToFormat(QImage::Format_RGB32);
    const QList<QRect> teile
        = s.voll ? QList<QRect> { bildRgb.rect() } : Unterschiede(m_vorher, bildRgb);
    for (const QRect& r : teile)
        s.stuecke << Stueck { r.topLeft(), AlsPng(mitFarbtabelle(bildRgb.copy(r))) };

    // The names are taken once, from the first picture. The player pairs them with each step's
    // texts by place, so later pictures have to bring the registers in the same order.
    if (m_namen.isEmpty()) {
        for (const Registerstand& f : bild.register_)
            m_namen << f.name;
    }
    // Every step keeps the texts of all registers, changed or not, so the player can fill the
    // table for a step without going back to earlier ones. The first step has nothing before it
    // and marks nothing.
    for (qsizetype i = 0; i < bild.register_.size(); ++i) {
        const Registerstand& f = bild.register_[i];
        s.texte << f.text;
        if (!m_schritte.isEmpty() && i < m_texteVorher.size() && m_texteVorher[i] != f.text) {
            s.marken << f.feld;
            s.geaendert << i;
        }
    }
    // The state for the next call, set only after the comparisons above have used the old one. The
    // texts are copied before s is moved away in the last line.
    m_texteVorher = s.texte;
    m_vorher = bildRgb;
    m_schritte << std::move(s);
}

// Changes nothing in the film. The header, first caption and listing are written as finished HTML,
// so they can be read without JavaScript; pictures, register table and outputs travel as JSON and
// are filled in by the player.
QByteArray Film::html(const QStringList& ausgaben, const QString& ende) const
{
    // The steps as data for the player; the pictures as data: addresses.
    QJsonArray schritte;
    for (const Schritt& s : m_schritte) {
        QJsonArray stuecke;
        for (const Stueck& st : s.stuecke)
            stuecke.append(QJsonArray { st.ort.x(), st.ort.y(),
                QString::fromLatin1("data:image/png;base64," + st.png.toBase64()) });
        // Rectangles in window pixels; the player draws the red outlines around them, a little
        // outside the field.
        QJsonArray marken;
        for (const QRect& r : s.marken)
            marken.append(QJsonArray { r.x(), r.y(), r.width(), r.height() });
        QJsonArray geaendert;
        for (const qsizetype i : s.geaendert)
            geaendert.append(qint64(i));
        // The one-letter keys are what the player reads, so both sides change together: n number,
        // p phase, v whole picture, b pieces as x, y and address, t register texts, m outlines, g
        // places of changed registers, a count of outputs, e report.
        QJsonObject o { { QStringLiteral("n"), qint64(s.nummer) }, { QStringLiteral("p"), s.phase },
            { QStringLiteral("v"), s.voll ? 1 : 0 }, { QStringLiteral("b"), stuecke },
            { QStringLiteral("t"), QJsonArray::fromStringList(s.texte) },
            { QStringLiteral("m"), marken }, { QStringLiteral("g"), geaendert },
            { QStringLiteral("a"), qint64(s.ausgaben) }, { QStringLiteral("e"), s.meldung } };
        schritte.append(o);
    }
    const QSize groesse = m_vorher.size();
    // The outputs are stored once for the whole run; a step holds only how many had been shown,
    // and the player takes that many from the front of the list.
    const QJsonObject daten { { QStringLiteral("w"), groesse.width() },
        { QStringLiteral("h"), groesse.height() },
        { QStringLiteral("r"), QJsonArray::fromStringList(m_namen) },
        { QStringLiteral("a"), QJsonArray::fromStringList(ausgaben) },
        { QStringLiteral("s"), schritte } };

    // The total is the last step's number, not the count of pictures, as in the player: pictures
    // of steps 0, 5 and 20 read "von 20".
    const qint64 letzter = m_schritte.isEmpty() ? 0 : m_schritte.constLast().nummer;
    // The caption until the player runs, in the same wording as its beschriftung. The phase is put
    // in last, so a percent sign in it cannot be taken for a place still to be filled.
    const QString erste = m_schritte.isEmpty() ? QString()
                                               : QStringLiteral("Schritt %1 von %2 – %3")
                                                     .arg(m_schritte.constFirst().nummer)
                                                     .arg(letzter)
                                                     .arg(m_schritte.constFirst().phase);
    const QString eingaben = m_kopf.eingaben.isEmpty() ? QStringLiteral("keine")
                                                       : m_kopf.eingaben.join(QStringLiteral(", "));

    QString t;
    t += Seitenanfang(QStringLiteral("%1 – Modellrechner %2, Schritt für Schritt")
                          .arg(m_kopf.datei, m_kopf.ausgabe),
        QString::fromUtf8(Stil));
    // The name, inputs and ending are free text and go through Html before they join the markup.
    t += QStringLiteral("<header>\n<h1>") + Html(m_kopf.datei) + QStringLiteral("</h1>\n<p>")
        + Html(QStringLiteral("Modellrechner, Ausgabe %1 · Eingaben: %2 · %3")
                   .arg(m_kopf.ausgabe, eingaben, ende))
        + QStringLiteral("</p>\n</header>\n<main>\n<figure>\n");
    // Width and height set the canvas's drawing surface, which has to match the window's pixels
    // because pieces and outlines are placed in them.
    t += QStringLiteral("<canvas id=\"bild\" width=\"%1\" height=\"%2\" role=\"img\" "
                        "aria-label=\"Das Fenster des Modellrechners\"></canvas>\n")
             .arg(groesse.width())
             .arg(groesse.height());
    t += QStringLiteral("<figcaption id=\"titel\" aria-live=\"polite\">") + Html(erste)
        + QStringLiteral("</figcaption>\n</figure>\n");
    // Hidden until the player has set up its handlers, so that without JavaScript no dead buttons
    // show. The slider counts pictures from 0, not step numbers: three pictures give a maximum of
    // 2, even for steps 0, 5 and 20.
    t += QStringLiteral("<div id=\"steuerung\" role=\"group\" aria-label=\"Schritte\" hidden>\n"
                        "<button type=\"button\" id=\"anfang\" "
                        "title=\"zum Anfang (Pos1)\">« Anfang</button>\n"
                        "<button type=\"button\" id=\"zurueck\" "
                        "title=\"einen Schritt zurück (Pfeil nach links)\">‹ Zurück</button>\n"
                        "<input type=\"range\" id=\"regler\" min=\"0\" max=\"%1\" value=\"0\" "
                        "aria-label=\"Schritt\">\n"
                        "<button type=\"button\" id=\"weiter\" "
                        "title=\"einen Schritt weiter (Pfeil nach rechts)\">Weiter ›</button>\n"
                        "<button type=\"button\" id=\"ende\" "
                        "title=\"zum Ende (Ende)\">Ende »</button>\n"
                        "</div>\n")
             .arg(std::max<qsizetype>(0, m_schritte.size() - 1));
    t += QStringLiteral(
        "<noscript><p class=\"meldung\">Zum Blättern braucht diese Seite JavaScript; es ist "
        "in diesem Browser ausgeschaltet.</p></noscript>\n");
    // Empty places that the player fills for each step; it finds them by their ids.
    t += QStringLiteral("<p id=\"meldung\" class=\"meldung\" role=\"alert\" hidden></p>\n"
                        "<p id=\"ausgaben\">Ausgaben bis hier: keine</p>\n"
                        "<table>\n<caption id=\"register-titel\">Register</caption>\n"
                        "<thead><tr><th scope=\"col\">Register</th><th scope=\"col\">Inhalt</th>"
                        "<th scope=\"col\">in diesem Schritt</th></tr></thead>\n"
                        "<tbody id=\"register-zeilen\"></tbody>\n</table>\n");
    t += QStringLiteral("<p>Tasten: Pfeil nach rechts und links für einen Schritt weiter oder "
                        "zurück, Bild auf und ab für zehn, Pos1 und Ende für den Anfang und das "
                        "Ende. Die Adresse dieser Seite mit „#schritt-5“ am Ende öffnet "
                        "Schritt 5.</p>\n");
    t += QStringLiteral("<details>\n<summary>Speicherliste: ") + Html(m_kopf.datei)
        + QStringLiteral("</summary>\n<pre>") + Html(m_kopf.programm)
        + QStringLiteral("</pre>\n</details>\n</main>\n");
    // The data must come before the player, which runs as soon as it is read and looks for it at
    // once. A browser does not execute a script element of type application/json, but it would end
    // it at a closing script tag even inside a string, so the data goes through JsonInHtml.
    t += QStringLiteral("<script type=\"application/json\" id=\"daten\">") + JsonInHtml(daten)
        + QStringLiteral("</script>\n<script>") + QString::fromUtf8(Abspieler)
        + QStringLiteral("</script>\n</body>\n</html>\n");
    return t.toUtf8();
}

} // namespace uxa::lauf
