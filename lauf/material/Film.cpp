// SPDX-License-Identifier: GPL-3.0-or-later
#include "lauf/material/Film.h"
#include "lauf/lesen/Datei.h"

#include "lauf/material/Seite.h"
#include "lauf/pruefung/Texte.h"

#include "cycle/Phase.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHash>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <algorithm>
#include <cstring>
#include <map>

namespace uxa::lauf {

namespace {

// The side of the squares in which two pictures are compared: a register field's change is a
// handful of them, and a picture of the whole window has a few thousand.
constexpr int Kachel = 16;

// Every so many steps a step carries the pieces that make its whole picture, so that a jump to the
// end of a long run draws a few dozen pieces, not every step before it. The steps between two of
// them go to the file as one chunk.
constexpr qsizetype SchritteJeTeil = 50;

// The outputs the page lists under the picture: the last ones before the step.
constexpr int GezeigteAusgaben = 20;

// The player: it draws a step from the last whole picture before it and the pieces of the steps
// since, outlines what changed, and keeps the caption, the slider, the register table, the outputs
// and the address (#schritt-N) in step. Its keys act while the film has the focus, so that the
// page's own keys (Pos1, Bild ab) still scroll the rest of the page. Plain ECMAScript 5, for old
// tablets too.
const char Abspieler[] = R"JS(
(function () {
  'use strict';
  var d = JSON.parse(document.getElementById('daten').textContent);
  var s = [], roh = {};
  var teile = document.querySelectorAll('script.filmteil');
  for (var t = 0; t < teile.length; ++t) {
    var teil = JSON.parse(teile[t].textContent);
    for (var k in teil.p) roh[k] = teil.p[k];
    Array.prototype.push.apply(s, teil.s);
  }
  var letzter = s.length - 1;
  var film = document.getElementById('film');
  var fenster = document.getElementById('fenster'), rahmen = document.getElementById('rahmen');
  var erstes = document.getElementById('bild0');
  var leinwand = document.getElementById('bild'), g = leinwand.getContext('2d');
  var titel = document.getElementById('titel'), regler = document.getElementById('regler');
  var marken = document.getElementById('marken');
  var zeilen = document.getElementById('register-zeilen');
  var registerTitel = document.getElementById('register-titel');
  var ausgaben = document.getElementById('ausgaben'), meldung = document.getElementById('meldung');
  var meldungstext = document.getElementById('meldungstext');
  var meldungsbild = new Image();
  meldungsbild.id = 'meldungsbild';
  meldungsbild.alt = 'Das Meldungsfenster, wie es sich über dem Fenster öffnete';
  meldung.appendChild(meldungsbild);
  var abspielen = document.getElementById('abspielen'), tempo = document.getElementById('tempo');
  var einpassen = document.getElementById('einpassen');
  var bilder = { 0: erstes }, jetzt = 0, uhr = null;

  function bild(id) {
    if (!bilder[id]) {
      bilder[id] = new Image();
      bilder[id].src = 'data:image/png;base64,' + roh[id];
    }
    return bilder[id];
  }
  function geladen(b) {
    if (b.complete && b.naturalWidth > 0) return Promise.resolve();
    return new Promise(function (fertig) {
      b.addEventListener('load', fertig);
      b.addEventListener('error', fertig);
    });
  }
  function wo(i) {
    return s[i].n ? 'Schritt ' + s[i].n : 'Rechner Start';
  }
  function beschriftung(i) {
    return 'Schritt ' + s[i].n + ' von ' + d.n + ' \u2013 ' + d.ph[s[i].p];
  }
  function zelle(zeile, text, klasse) {
    var z = document.createElement(zeile.children.length ? 'td' : 'th');
    if (!zeile.children.length) z.setAttribute('scope', 'row');
    if (klasse) z.className = klasse;
    z.textContent = text;
    zeile.appendChild(z);
  }
  function zeile(name, text, neu) {
    var z = document.createElement('tr');
    zelle(z, name);
    zelle(z, text === '' ? '(leer)' : text, text === '' ? 'leer' : 'wert');
    zelle(z, neu ? 'geändert' : '');
    if (neu) z.className = 'neu';
    zeilen.appendChild(z);
  }
  function texte(i) {
    var t = beschriftung(i);
    titel.textContent = t;
    regler.value = String(i);
    regler.setAttribute('aria-valuetext', t);
    leinwand.setAttribute('aria-label', 'Das Fenster des Modellrechners nach ' + wo(i) +
      (s[i].n ? ' (' + d.ph[s[i].p] + ')' : '') + '; die Register stehen in der Tabelle darunter.');
    registerTitel.textContent = 'Register nach ' + wo(i);
    var stand = [];
    for (var a = 0; a <= i; ++a)
      s[a].g.forEach(function (r) { stand[r[0]] = r[1]; });
    var neu = i ? s[i].g.map(function (r) { return r[0]; }) : [];
    zeilen.textContent = '';
    for (var r = 0; r < d.r.length; ++r) zeile(d.r[r], stand[r], neu.indexOf(r) >= 0);
    if (i) s[i].z.forEach(function (w) { zeile(w[0], w[1], true); });
    var bis = Math.min(s[i].a, d.a.length), von = Math.max(0, bis - d.ga);
    ausgaben.textContent = 'Ausgaben bis hier: ' + (s[i].a ? (von ? '\u2026, ' : '') +
      d.a.slice(von, bis).join(', ') + (s[i].a > d.ga ? ' (' + s[i].a + ' Werte)' : '') : 'keine');
    var e = d.e[s[i].n] || s[i].e;
    meldung.hidden = !e;
    meldungstext.textContent = e ? 'Meldung in diesem Schritt: ' + e : '';
    if (s[i].mb !== undefined) meldungsbild.src = bild(s[i].mb).src;
    meldungsbild.hidden = s[i].mb === undefined;
  }
  function umrande(r) {
    g.lineWidth = 5;
    g.strokeStyle = '#ffffff';
    g.strokeRect(r[0] - 2.5, r[1] - 2.5, r[2] + 5, r[3] + 5);
    g.lineWidth = 3;
    g.strokeStyle = '#0050d8';
    g.strokeRect(r[0] - 2.5, r[1] - 2.5, r[2] + 5, r[3] + 5);
  }
  // What a step changed, in the picture's coordinates.
  function geaendert(i) {
    var r = [];
    if (!i) return r;
    s[i].g.forEach(function (x) { r.push(d.f[x[0]]); });
    s[i].z.forEach(function (w) { if (w[4] > 0) r.push(w.slice(2)); });
    return r;
  }
  // On a narrow screen the window stands at a readable size and scrolls sideways: what changed
  // is brought into view.
  function insBild(felder) {
    if (!felder.length || rahmen.scrollWidth <= rahmen.clientWidth) return;
    var mass = leinwand.clientWidth / leinwand.width;
    var links = Infinity, rechts = 0;
    felder.forEach(function (r) {
      links = Math.min(links, r[0] * mass);
      rechts = Math.max(rechts, (r[0] + r[2]) * mass);
    });
    if (links >= rahmen.scrollLeft && rechts <= rahmen.scrollLeft + rahmen.clientWidth) return;
    rahmen.scrollLeft = Math.max(0, (links + rechts - rahmen.clientWidth) / 2);
  }
  function zeige(i) {
    i = Math.max(0, Math.min(letzter, i));
    jetzt = i;
    texte(i);
    if (location.hash !== '#schritt-' + s[i].n && window.history && history.replaceState)
      history.replaceState(null, '', '#schritt-' + s[i].n);
    var von = i - i % d.kf;
    var auftraege = (von ? s[von].k : s[0].b).slice();
    for (var a = von + 1; a <= i; ++a) Array.prototype.push.apply(auftraege, s[a].b);
    Promise.all(auftraege.map(function (p) { return geladen(bild(p[2])); })).then(function () {
      if (jetzt !== i) return;
      auftraege.forEach(function (p) { g.drawImage(bild(p[2]), p[0], p[1]); });
      var felder = geaendert(i);
      felder.forEach(umrande);
      insBild(felder);
      leinwand.setAttribute('data-gezeigt', String(s[i].n));
    });
  }
  // The instruction steps go to the end of the next or the last instruction: its execute phase.
  function befehl(richtung) {
    var i = jetzt + richtung;
    while (i > 0 && i < letzter && d.ph[s[i].p] !== d.ausfuehren) i += richtung;
    return i;
  }
  function spiele(an) {
    if (uhr) clearInterval(uhr);
    uhr = null;
    if (an) {
      if (jetzt >= letzter) zeige(0);
      uhr = setInterval(function () {
        if (jetzt >= letzter) spiele(false);
        else zeige(jetzt + 1);
      }, 1000 / parseInt(tempo.value, 10));
    }
    abspielen.setAttribute('aria-pressed', an ? 'true' : 'false');
    abspielen.lastChild.textContent = an ? ' Anhalten' : ' Abspielen';
    abspielen.firstChild.textContent = an ? '\u275a\u275a' : '\u25b6';
  }
  function zeichneMarken() {
    var breite = marken.clientWidth;
    marken.width = breite;
    var m = marken.getContext('2d');
    m.clearRect(0, 0, breite, marken.height);
    m.fillStyle = '#b00000';
    // The slider's thumb travels its width less the thumb's own.
    var rand = 8;
    s.forEach(function (x, i) {
      if (!d.e[x.n] && !x.e) return;
      m.fillRect(Math.round(rand + (breite - 2 * rand) * (letzter ? i / letzter : 0)) - 1, 0, 3,
        marken.height);
    });
  }
  function passt() {
    einpassen.hidden = rahmen.classList.contains('eingepasst') ? false :
      rahmen.clientWidth >= leinwand.width;
  }
  function ausAnker() {
    var m = /^#schritt-(\d+)$/.exec(location.hash);
    if (!m) return 0;
    var n = parseInt(m[1], 10);
    for (var i = 0; i < s.length; ++i) if (s[i].n >= n) return i;
    return letzter;
  }
  document.getElementById('anfang').addEventListener('click', function () { zeige(0); });
  document.getElementById('befehl-zurueck').addEventListener('click', function () {
    zeige(befehl(-1));
  });
  document.getElementById('zurueck').addEventListener('click', function () { zeige(jetzt - 1); });
  document.getElementById('weiter').addEventListener('click', function () { zeige(jetzt + 1); });
  document.getElementById('befehl-weiter').addEventListener('click', function () {
    zeige(befehl(1));
  });
  document.getElementById('ende').addEventListener('click', function () { zeige(letzter); });
  abspielen.addEventListener('click', function () { spiele(!uhr); });
  tempo.addEventListener('change', function () { if (uhr) spiele(true); });
  einpassen.addEventListener('click', function () {
    var an = rahmen.classList.toggle('eingepasst');
    einpassen.setAttribute('aria-pressed', an ? 'true' : 'false');
    passt();
  });
  regler.addEventListener('input', function () { zeige(parseInt(regler.value, 10)); });
  window.addEventListener('hashchange', function () { zeige(ausAnker()); });
  window.addEventListener('resize', function () { zeichneMarken(); passt(); });
  film.addEventListener('keydown', function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey || e.target === regler || e.target === tempo) return;
    var ziel = { ArrowRight: e.shiftKey ? befehl(1) : jetzt + 1,
      ArrowLeft: e.shiftKey ? befehl(-1) : jetzt - 1, Home: 0, End: letzter,
      PageDown: jetzt + 10, PageUp: jetzt - 10 }[e.key];
    if (e.key === ' ' && e.target.tagName !== 'BUTTON') {
      e.preventDefault();
      spiele(!uhr);
      return;
    }
    if (ziel === undefined) return;
    e.preventDefault();
    zeige(ziel);
  });
  regler.max = String(letzter);
  erstes.hidden = true;
  leinwand.hidden = false;
  document.getElementById('steuerung').hidden = false;
  document.getElementById('tasten').hidden = false;
  zeichneMarken();
  passt();
  zeige(ausAnker());
  fenster.focus({ preventScroll: true });
})();
)JS";

// The window stands at least at its own size, where its register texts are as readable as on the
// classroom's screens: on a phone it scrolls sideways (or, on request, fits the screen); on a wide
// screen it grows, with the controls beside it.
const char Stil[] = R"CSS(
:root { color-scheme: light; }
* { box-sizing: border-box; }
[hidden] { display: none !important; }
body { font-family: system-ui, "Segoe UI", Roboto, "Liberation Sans", Arial, sans-serif;
  margin: 0; padding: .75rem; color: #1a1a1a; background: #fff; line-height: 1.4; }
h1 { font-size: 1.4rem; margin: 0 0 .25rem; overflow-wrap: anywhere; }
header p { margin: 0 0 .5rem; overflow-wrap: anywhere; }
.buehne { display: grid; grid-template-columns: minmax(0, 1fr); gap: .75rem 1.5rem; }
@media (min-width: 1200px) {
  .buehne { grid-template-columns: minmax(0, 1fr) 26rem; align-items: start; }
}
figure { margin: 0; min-width: 0; }
figure:focus-visible { outline: 2px dashed #444; outline-offset: 3px; }
.rahmen { overflow-x: auto; border: 1px solid #888; }
.rahmen canvas, .rahmen img { display: block; width: max(100%, %1px); height: auto; }
.rahmen.eingepasst canvas, .rahmen.eingepasst img { width: 100%; }
figcaption { font-size: 1.2rem; font-weight: bold; margin: .5rem 0 0; }
#steuerung { display: flex; flex-direction: column; gap: .5rem; margin-bottom: .75rem; }
.knoepfe { display: grid; grid-template-columns: repeat(6, minmax(0, 1fr)); gap: .4rem; }
@media (max-width: 640px) { .knoepfe { grid-template-columns: repeat(3, minmax(0, 1fr)); } }
@media (min-width: 1200px) { .knoepfe { grid-template-columns: repeat(3, minmax(0, 1fr)); } }
.spielen { display: flex; flex-wrap: wrap; gap: .4rem .75rem; align-items: center; }
button, select { font: inherit; min-height: 2.75rem; }
button { padding: 0 .5rem; white-space: nowrap; }
button[aria-pressed=true] { background: #dde6f7; }
.regler { position: relative; }
input[type=range] { display: block; width: 100%; min-height: 2.75rem; margin: 0; }
#marken { display: block; width: 100%; height: 6px; }
button:focus-visible, input:focus-visible, select:focus-visible, summary:focus-visible {
  outline: 3px solid #0b57d0; outline-offset: 2px; }
.meldung { border: 2px solid #b00000; padding: .5rem; margin: 0 0 .75rem; }
.meldung p { margin: 0 0 .5rem; font-weight: bold; }
.meldung img { display: block; max-width: 100%; height: auto; }
table { border-collapse: collapse; margin: .5rem 0 1rem; }
caption { text-align: left; font-weight: bold; }
th, td { border: 1px solid #999; padding: .15rem .5rem; text-align: left; }
td.wert { font-family: "Liberation Mono", "Courier New", monospace; white-space: pre; }
td.leer { color: #555; font-style: italic; }
tr.neu td, tr.neu th { background: #e3ecfb; font-weight: bold; }
pre { background: #f4f4f4; padding: .5rem; overflow-x: auto; }
)CSS";
// A piece of the window with at most 256 colours (almost every piece: text, borders and the
// pictures' flat areas) as a picture with a colour table, which PNG stores in a third of the
// space; the colours stay exactly as they are. Others stay as they are.
QImage mitFarbtabelle(const QImage& rgb)
{
    // Maps a colour to its number, while tabelle maps the number back to the colour; both grow
    // together, in the order in which colours first appear.
    QHash<QRgb, uchar> nummern;
    QList<QRgb> tabelle;
    QImage bild(rgb.size(), QImage::Format_Indexed8);
    for (int y = 0; y < rgb.height(); ++y) {
        // The cast needs four bytes per pixel. stueck() gets its pictures from fuegeHinzu(), which
        // converts them to Format_RGB32 first.
        const auto* zeile = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* ziel = bild.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            auto it = nummern.constFind(zeile[x]);
            if (it == nummern.constEnd()) {
                // An index is one byte, 0 to 255, so the 257th colour ends the attempt and the
                // piece is returned as it came.
                if (tabelle.size() == 256)
                    return rgb;
                // The number is the table's size before the colour is appended: the first colour
                // gets 0 and lands at position 0, the second gets 1.
                it = nummern.insert(zeile[x], uchar(tabelle.size()));
                tabelle << zeile[x];
            }
            ziel[x] = *it;
        }
    }
    // Until the table is set, the bytes in the picture are bare numbers without colours.
    bild.setColorTable(tabelle);
    return bild;
}

// The pixels' digest, which names a piece: two pieces with the same digest look the same.
QByteArray abdruck(const QImage& bild)
{
    // The digest is taken from the pixels and not from the PNG, so a piece seen before is
    // recognised without being compressed again.
    QCryptographicHash h(QCryptographicHash::Sha1);
    // Width and height go in first: a plain piece of 16 by 32 pixels has the same bytes as one of
    // 32 by 16 and would otherwise get the same digest.
    const int masse[2] = { bild.width(), bild.height() };
    h.addData(QByteArrayView(reinterpret_cast<const char*>(masse), sizeof masse));
    // Line by line and only for the picture's width, so that padding at the end of a line cannot
    // influence the digest. The factor 4 is the pixel size of Format_RGB32.
    for (int y = 0; y < bild.height(); ++y)
        h.addData(QByteArrayView(
            reinterpret_cast<const char*>(bild.constScanLine(y)), qsizetype(bild.width()) * 4));
    return h.result();
}

// The player reads the numbers by position as left, top, width and height when it draws an
// outline.
QJsonArray rechteck(const QRect& r)
{
    return QJsonArray { r.x(), r.y(), r.width(), r.height() };
}

// "Schritt 6 (Befehl ausführen, Zelle 001): Division durch Null." and how many there were.
QString meldungenText(const Ergebnis& e)
{
    // The empty text makes schreibe() leave out both the paragraph in the header and the remark
    // about the red strokes under the slider.
    if (e.meldungen.isEmpty())
        return QString();
    const QString erste = MeldungsText(e.meldungen.constFirst());
    // The number comes from meldungenGesamt and not from the length of the list; only the text of
    // the first report is taken from the list.
    if (e.meldungenGesamt == 1)
        return QStringLiteral("1 Meldung: ") + erste;
    return QStringLiteral("%1 Meldungen, die erste: ").arg(e.meldungenGesamt) + erste;
}

// The texts go into the markup as they stand, without Html(), so they must not contain markup
// characters; the calls in schreibe() pass fixed texts.
QString knopf(const char* id, const QString& zeichen, const QString& text, const QString& name,
    const QString& taste, bool zeichenVorn)
{
    // The arrow is decoration: hidden from screen readers, which read the button's aria-label
    // instead.
    const QString z
        = QStringLiteral("<span aria-hidden=\"true\">") + zeichen + QStringLiteral("</span>");
    // The name is used twice, as label and as tooltip, and the tooltip adds the key. zeichenVorn
    // puts the arrow on the side it points to: before the text for going back, after it for going
    // on.
    return QStringLiteral("<button type=\"button\" id=\"%1\" aria-label=\"%2\" title=\"%2 (%3)\">")
               .arg(QString::fromLatin1(id), name, taste)
        + (zeichenVorn ? z + u' ' + text : text + u' ' + z) + QStringLiteral("</button>\n");
}

} // namespace

// PNG compresses without loss, so the pieces drawn over each other in the browser give back the
// window's exact pixels.
QByteArray AlsPng(const QImage& bild)
{
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "png");
    schreiber.write(bild);
    return png;
}

// Compares square tiles of Kachel pixels and joins the changed ones into rectangles. These do not
// overlap and start on tile borders, which merke() relies on; equal pictures give an empty list.
QList<QRect> Unterschiede(const QImage& vorher, const QImage& nachher)
{
    // Pictures of different size have no common tiles, and a null picture has nothing to compare,
    // so the whole new picture counts as one change.
    if (vorher.size() != nachher.size() || vorher.isNull())
        return { nachher.rect() };
    // Both go to the same pixel format, so that memcmp() further down compares like with like.
    const QImage a = vorher.convertToFormat(QImage::Format_RGB32);
    const QImage b = nachher.convertToFormat(QImage::Format_RGB32);
    const int breite = b.width();
    const int hoehe = b.height();
    // Rounded up, so that the remainder at the right edge gets a column too: 100 pixels give (100
    // + 15) / 16 = 7 columns, the last one 4 pixels wide.
    const int spalten = (breite + Kachel - 1) / Kachel;
    const int reihen = (hoehe + Kachel - 1) / Kachel;

    // Runs of changed tiles in each row of tiles; a run that spans the same columns as one in the
    // row above grows that one downwards.
    QList<QRect> fertig;
    QList<QRect> offen; // runs of the row above, in tile units
    for (int reihe = 0; reihe < reihen; ++reihe) {
        std::vector<bool> anders(std::size_t(spalten), false);
        const int y0 = reihe * Kachel;
        // The last row of tiles may be lower than the others: at a height of 40 the third row runs
        // from 32 to 40 and not to 48.
        const int y1 = std::min(hoehe, y0 + Kachel);
        for (int y = y0; y < y1; ++y) {
            const auto* za = reinterpret_cast<const quint32*>(a.constScanLine(y));
            const auto* zb = reinterpret_cast<const quint32*>(b.constScanLine(y));
            for (int spalte = 0; spalte < spalten; ++spalte) {
                // One differing line is enough for a tile, so its remaining lines are not
                // compared.
                if (anders[std::size_t(spalte)])
                    continue;
                const int x0 = spalte * Kachel;
                // The number of pixels of this tile in the line; at a width of 100 the tile in
                // column 6 starts at 96 and has 4, and a full 16 would read past the picture's
                // line.
                const int n = std::min(breite, x0 + Kachel) - x0;
                if (std::memcmp(za + x0, zb + x0, std::size_t(n) * sizeof(quint32)) != 0)
                    anders[std::size_t(spalte)] = true;
            }
        }
        QList<QRect> jetzt;
        // The loop's head has no step of its own: an unchanged tile moves on by one, and a run
        // moves on past its end.
        for (int spalte = 0; spalte < spalten;) {
            if (!anders[std::size_t(spalte)]) {
                ++spalte;
                continue;
            }
            const int von = spalte;
            while (spalte < spalten && anders[std::size_t(spalte)])
                ++spalte;
            // In tile units and one row high: changed tiles in columns 2, 3 and 4 give left 2 and
            // width 3.
            QRect lauf(von, reihe, spalte - von, 1);
            for (qsizetype i = 0; i < offen.size(); ++i) {
                // Only a run with the same left edge and width may be joined, since the result has
                // to remain a rectangle. Runs of one row do not touch each other, so at most one
                // run above can match.
                if (offen[i].left() == lauf.left() && offen[i].width() == lauf.width()) {
                    // setTop() moves the upper edge and leaves the lower one: a run in row 6 that
                    // continues one begun in row 5 becomes two rows high, and a third row can join
                    // it in turn.
                    lauf.setTop(offen[i].top());
                    // Taken out because it lives on in the longer run; left in, it would be
                    // reported a second time below.
                    offen.removeAt(i);
                    break;
                }
            }
            jetzt << lauf;
        }
        // What is still in offen found no continuation in this row and can grow no more. A row
        // without changes closes every open run this way.
        fertig << offen;
        offen = jetzt;
    }
    // The runs that reach the last row have no row below to close them.
    fertig << offen;
    QList<QRect> rechtecke;
    // Back from tiles to pixels, cut to the picture: at a width of 100 the tile in column 6 would
    // cover 96 to 111 and is trimmed to 96 to 99.
    for (const QRect& r : std::as_const(fertig))
        rechtecke << QRect(
            r.left() * Kachel, r.top() * Kachel, r.width() * Kachel, r.height() * Kachel)
                         .intersected(b.rect());
    return rechtecke;
}

// The phases are entered beforehand, so they have the fixed numbers 0 to 3 in the page's data;
// phase() appends further names behind them.
Film::Film(Filmkopf kopf)
    : m_kopf(std::move(kopf))
    , m_teile(std::make_unique<QTemporaryFile>())
    , m_phasen { QStringLiteral("Rechner Start"), Beschriftung(Phase::Holen),
        Beschriftung(Phase::Dekodieren), Beschriftung(Phase::Ausfuehren) }
{
    // The finished chunks of steps wait in this work file until schreibe() copies them into the
    // page. With an error set here, fuegeHinzu() takes no pictures and schreibe() returns false.
    if (!m_teile->open())
        m_fehler = QStringLiteral("die Arbeitsdatei des Films lässt sich nicht anlegen: ")
            + Systemfehler(m_teile->errorString());
}

Film::~Film() = default;

// Returns the number under which the page knows this piece. A piece that looks like an earlier one
// gets the earlier number and costs no more space, for example when a display returns to its
// former content.
int Film::stueck(const QImage& bild)
{
    const QByteArray name = abdruck(bild);
    const auto it = m_stuecke.constFind(name);
    if (it != m_stuecke.constEnd())
        return *it;
    // Numbers follow the order of first appearance, from 0. The digests stay in m_stuecke for the
    // whole film, while the PNG data leaves memory with its chunk.
    const int nummer = int(m_stuecke.size());
    m_stuecke.insert(name, nummer);
    // Reached only for a new piece, so that the compression is not repeated for known ones.
    const QByteArray png = AlsPng(mitFarbtabelle(bild));
    // The first piece is step 0's whole picture: the page shows it as a picture of its own, for
    // a browser without scripts too, and the player takes it from there.
    if (nummer == 0)
        m_erstesPng = png;
    else
        m_neueStuecke.insert(QString::number(nummer), QString::fromLatin1(png.toBase64()));
    // The number refers to the piece across chunks: a later step may use one whose data was
    // written long before.
    return nummer;
}

// Notes for each tile of the area which draw covered it last; schluesselbild() reads from this
// which draws are still to be seen.
void Film::merke(const Auftrag& auftrag, const QRect& flaeche)
{
    // right() and bottom() name the last pixel inside the area, so plain division gives the last
    // tile: an area from 96 with width 4 ends at 99, and 99 / 16 = 6.
    const int x0 = flaeche.left() / Kachel;
    const int x1 = flaeche.right() / Kachel;
    const int y0 = flaeche.top() / Kachel;
    const int y1 = flaeche.bottom() / Kachel;
    for (int y = y0; y <= y1; ++y) {
        // The tiles lie row after row: with 7 columns the tile in column 2 of row 3 has the index
        // 3 * 7 + 2 = 23.
        for (int x = x0; x <= x1; ++x)
            m_kacheln[std::size_t(y) * std::size_t(m_kachelSpalten) + std::size_t(x)] = auftrag;
    }
}

// Gives the draws that build the whole current picture, without the ones that later draws have
// covered completely. The first whole picture stays in the list as long as one of its tiles was
// not drawn over.
QJsonArray Film::schluesselbild() const
{
    // Every use of a piece that still shows somewhere, in the order they were drawn.
    std::map<std::int64_t, const Auftrag*> sichtbar;
    // The map sorts by the draw's running number and takes each number once, however many tiles it
    // still holds. The order matters: an older, larger piece may lie partly under a newer one and
    // has to be drawn before it.
    for (const Auftrag& a : m_kacheln) {
        // A negative number marks a tile that no draw has reached.
        if (a.stueck >= 0)
            sichtbar.emplace(a.folge, &a);
    }
    QJsonArray k;
    // The same three values as in a step's own list of draws, so the player can treat both lists
    // alike.
    for (const auto& [folge, a] : sichtbar)
        k.append(QJsonArray { a->x, a->y, a->stueck });
    return k;
}

// Turns a picture into a step's entry for the player: the pieces that changed, the texts that
// changed and what else the step brought. Pictures must come in the order of the run, since each
// is stored as the difference from the one before.
void Film::fuegeHinzu(const Filmbild& bild)
{
    // After a failure of the work file nothing more is collected; the first error stays for the
    // caller to read.
    if (!m_fehler.isEmpty())
        return;
    const QImage bildRgb = bild.bild.convertToFormat(QImage::Format_RGB32);
    const bool erstes = m_bilder == 0;
    // The first picture has no predecessor, and a picture of another size cannot be compared tile
    // by tile, so both are stored whole.
    const bool voll = erstes || bildRgb.size() != m_vorher.size();
    if (voll) {
        // The grid of tiles is laid out anew for the new size. The empty entries are filled at
        // once, as the single draw below covers the whole picture.
        m_kachelSpalten = (bildRgb.width() + Kachel - 1) / Kachel;
        m_kacheln.assign(
            std::size_t(m_kachelSpalten) * std::size_t((bildRgb.height() + Kachel - 1) / Kachel),
            Auftrag {});
    }
    QJsonArray stuecke;
    for (const QRect& r :
        voll ? QList<QRect> { bildRgb.rect() } : Unterschiede(m_vorher, bildRgb)) {
        // Every draw gets a running number of its own, even when it reuses a known piece, because
        // the same piece can be drawn at several places and times.
        const Auftrag a { r.x(), r.y(), stueck(bildRgb.copy(r)), m_folge++ };
        // Has to happen before schluesselbild() is called further down: the whole picture of a
        // step must include the step's own changes, as the player does not draw them separately
        // there.
        merke(a, r);
        stuecke.append(QJsonArray { a.x, a.y, a.stueck });
    }

    // The keys are short because they are repeated for each step: n is the step's number, p the
    // number of its phase, b its draws and a the count of outputs so far.
    QJsonObject s { { QStringLiteral("n"), qint64(bild.schritt) },
        { QStringLiteral("p"), phase(bild.phase) }, { QStringLiteral("b"), stuecke },
        { QStringLiteral("a"), qint64(bild.ausgaben) } };
    // Names and fields are taken from the first picture alone. Later steps refer to a register by
    // its position, so the registers must come in the same order in every picture.
    if (erstes) {
        for (const Registerstand& f : bild.register_) {
            m_namen << f.name;
            m_felder << f.feld;
            m_erstesTexte << f.text;
        }
        m_erstePhase = bild.phase;
        m_schritteErster = bild.schritt;
    }
    // Step 0 (or the first step chosen) names every register's text; the others what changed.
    QJsonArray texte;
    // The player adds up these entries from the first step to the shown one. If only register 3
    // changed, the step carries one pair, the 3 and its new text.
    for (qsizetype i = 0; i < bild.register_.size(); ++i) {
        const QString& text = bild.register_[i].text;
        if (erstes || i >= m_texteVorher.size() || m_texteVorher[i] != text)
            texte.append(QJsonArray { qint64(i), text });
    }
    // All texts are remembered, not just the changed ones, so that the next step is compared with
    // this one in full.
    m_texteVorher.clear();
    for (const Registerstand& f : bild.register_)
        m_texteVorher << f.text;
    s.insert(QStringLiteral("g"), texte);
    QJsonArray weitere;
    // Name, text and the four numbers of the field. A field of width 0, such as that of a memory
    // line scrolled out of view, gets a row in the table but no outline.
    for (const Aenderung& w : bild.weitere)
        weitere.append(
            QJsonArray { w.name, w.text, w.feld.x(), w.feld.y(), w.feld.width(), w.feld.height() });
    s.insert(QStringLiteral("z"), weitere);
    // The key is left out when there is no report; the player takes the missing value as none.
    if (!bild.meldung.isEmpty())
        s.insert(QStringLiteral("e"), bild.meldung);
    // The box's picture goes through the same store as the window's pieces, so a report that comes
    // again with the same look is stored once.
    if (!bild.meldungsbild.isNull())
        s.insert(
            QStringLiteral("mb"), stueck(bild.meldungsbild.convertToFormat(QImage::Format_RGB32)));
    // m_bilder is still this picture's position, counted from 0, so positions 50, 100 and so on
    // carry a whole picture. To show position 120 the player draws the one at 100 and then the
    // changes of 101 to 120. Position 0 needs none, as its own draw is already whole.
    if (m_bilder > 0 && m_bilder % SchritteJeTeil == 0)
        s.insert(QStringLiteral("k"), schluesselbild());
    m_schritte.append(s);
    // Replaced only now, after the comparison above has used the earlier picture.
    m_vorher = bildRgb;
    ++m_bilder;
    // After 50 steps the chunk goes to the work file, which keeps the memory needed during a long
    // run small. Each later chunk thereby begins with a step that carries its whole picture.
    if (m_schritte.size() >= SchritteJeTeil)
        schreibeTeil();
}

// Writes the collected steps and the pieces that first appeared in them as one script element of
// data. The player joins the elements in the order of the page, so they have to be written in the
// order of the run.
void Film::schreibeTeil()
{
    // schreibe() calls this for the remainder too; after exactly 50 or 100 steps there is none,
    // and no empty element is written.
    if (m_schritte.isEmpty() && m_neueStuecke.isEmpty())
        return;
    const QJsonObject teil { { QStringLiteral("p"), m_neueStuecke },
        { QStringLiteral("s"), m_schritte } };
    const QByteArray text = QStringLiteral("<script type=\"application/json\" class=\"filmteil\">")
                                .append(JsonInHtml(teil))
                                .append(QStringLiteral("</script>\n"))
                                .toUtf8();
    // The text is already UTF-8, so both sides count bytes; a short write, as on a full disk,
    // counts as an error just like a refused one.
    if (m_teile->write(text) != text.size())
        m_fehler = QStringLiteral("die Arbeitsdatei des Films lässt sich nicht schreiben: ")
            + Systemfehler(m_teile->errorString());
    // Only the data is dropped. The numbers in m_stuecke remain, so the following chunks can refer
    // to these pieces.
    m_neueStuecke = QJsonObject();
    m_schritte = QJsonArray();
}

int Film::phase(const QString& name)
{
    // A step stores the phase's position in this table instead of its name, which would be
    // repeated in every step.
    qsizetype i = m_phasen.indexOf(name);
    if (i < 0) {
        // The position is taken before the name is appended: the first name beyond the four
        // entered beforehand gets 4. The page's data holds the table as it stands at the end, so
        // late names are included.
        i = m_phasen.size();
        m_phasen << name;
    }
    return int(i);
}

// Builds the page in one pass from top to bottom: header, first picture, controls, table and
// listing, then the chunks from the work file, and at the end the common data with the player.
// Whenever a write fails it returns false and leaves an incomplete target, which the caller must
// not commit.
bool Film::schreibe(QIODevice& ziel, const Ergebnis& e)
{
    // The steps since the last full chunk are still in memory and would be missing from the page
    // otherwise. The check that follows covers this write as well as errors from the run.
    schreibeTeil();
    if (!m_fehler.isEmpty())
        return false;

    // The size of the last picture taken. Without a picture it is 0 by 0 and reaches only the
    // style sheet.
    const QSize groesse = m_vorher.size();
    const QString eingaben = m_kopf.eingaben.isEmpty() ? QStringLiteral("keine")
                                                       : m_kopf.eingaben.join(QStringLiteral(", "));
    const QString ende = EndeText(e);
    const QString meldungen = meldungenText(e);

    QString t;
    // arg() takes a percent sign followed by a digit for a place marker, so the style sheet may
    // have none besides the %1 for the window's width; a percentage such as 100% before a
    // semicolon is left alone.
    t += Seitenanfang(QStringLiteral("%1 – Modellrechner %2, Schritt für Schritt")
                          .arg(m_kopf.titel, m_kopf.ausgabe),
        QString::fromUtf8(Stil).arg(groesse.width()));
    // Title, file name and inputs are free text and pass through Html(). The four values go in
    // with a single arg() call, so a percent sign and digit within one of them is not replaced by
    // the next.
    t += QStringLiteral("<header>\n<h1>") + Html(m_kopf.titel) + QStringLiteral("</h1>\n<p>")
        + Html(QStringLiteral("Modellrechner, Ausgabe %1 · Liste: %2 · Eingaben: %3 · %4")
                   .arg(m_kopf.ausgabe, m_kopf.datei, eingaben, ende))
        + QStringLiteral("</p>\n");
    // The text is empty when no steps were chosen, and then the film shows the run from its start
    // without such a note.
    if (!m_kopf.auswahl.isEmpty())
        t += QStringLiteral("<p>")
            + Html(QStringLiteral("Dieser Film zeigt nur die Schritte %1 von %2.")
                       .arg(m_kopf.auswahl)
                       .arg(e.schritte))
            + QStringLiteral("</p>\n");
    if (!meldungen.isEmpty())
        t += QStringLiteral("<p class=\"meldung\">") + Html(meldungen) + QStringLiteral("</p>\n");
    // A film whose chosen steps the run never reached has no picture to show.
    if (m_bilder == 0) {
        t += QStringLiteral("</header>\n<main>\n<p class=\"meldung\">")
            + Html(QStringLiteral("Der Lauf endete nach %1, vor dem ersten gewählten Schritt; "
                                  "dieser Film hat kein Bild.")
                       .arg(SchritteText(e.schritte)))
            + QStringLiteral("</p>\n</main>\n</body>\n</html>\n");
        // The page is finished here, without controls, data or player, since the player needs a
        // first step to show. This counts as success, so the caller puts the file in place.
        return ziel.write(t.toUtf8()) >= 0;
    }
    t += QStringLiteral("</header>\n<main>\n<div id=\"film\" class=\"buehne\">\n");
    // With chosen steps the first picture need not be step 0, so its number and phase were noted
    // when it was added. The wording matches the caption the player builds.
    const QString ersterTitel = QStringLiteral("Schritt %1 von %2 – %3")
                                    .arg(m_schritteErster)
                                    .arg(e.schritte)
                                    .arg(m_erstePhase);
    t += QStringLiteral("<figure id=\"fenster\" tabindex=\"0\" aria-label=\"Film: Pfeiltasten "
                        "blättern, Leertaste spielt ab\">\n<div id=\"rahmen\" class=\"rahmen\">\n");
    // This picture is piece 0: it is not in a chunk, and the player draws it from this element.
    // The element is visible from the start and hidden by the player once the canvas takes over.
    // The image data is appended behind arg(), which then need not search it.
    t += QStringLiteral("<img id=\"bild0\" width=\"%1\" height=\"%2\" alt=\"%3\" "
                        "src=\"data:image/png;base64,")
             .arg(groesse.width())
             .arg(groesse.height())
             .arg(Html(QStringLiteral("Das Fenster des Modellrechners, %1; die Register stehen in "
                                      "der Tabelle darunter.")
                           .arg(ersterTitel)))
        + QString::fromLatin1(m_erstesPng.toBase64()) + QStringLiteral("\">\n");
    // The canvas has the picture's size in pixels, because the positions of draws and outlines are
    // given in them; the style sheet scales only what is displayed. It stays hidden until the
    // player runs.
    t += QStringLiteral("<canvas id=\"bild\" width=\"%1\" height=\"%2\" role=\"img\" "
                        "aria-label=\"Das Fenster des Modellrechners\" hidden></canvas>\n</div>\n")
             .arg(groesse.width())
             .arg(groesse.height());
    t += QStringLiteral("<figcaption id=\"titel\" aria-live=\"polite\">") + Html(ersterTitel)
        + QStringLiteral("</figcaption>\n</figure>\n<div class=\"seite\">\n");
    // Hidden in the markup, because without scripts the controls would do nothing; the player
    // shows them when it starts.
    t += QStringLiteral("<div id=\"steuerung\" role=\"group\" aria-label=\"Schritte\" hidden>\n"
                        "<div class=\"knoepfe\">\n");
    // The player finds the buttons by these identifiers, so a change here needs the same change
    // there.
    t += knopf("anfang", QStringLiteral("«"), QStringLiteral("Anfang"),
        QStringLiteral("zum Anfang"), QStringLiteral("Pos1"), true);
    t += knopf("befehl-zurueck", QStringLiteral("‹‹"), QStringLiteral("Befehl"),
        QStringLiteral("einen Befehl zurück"), QStringLiteral("Umschalt+Pfeil nach links"), true);
    t += knopf("zurueck", QStringLiteral("‹"), QStringLiteral("Zurück"),
        QStringLiteral("einen Schritt zurück"), QStringLiteral("Pfeil nach links"), true);
    // From here on the arrows point forwards and stand behind the text.
    t += knopf("weiter", QStringLiteral("›"), QStringLiteral("Weiter"),
        QStringLiteral("einen Schritt weiter"), QStringLiteral("Pfeil nach rechts"), false);
    t += knopf("befehl-weiter", QStringLiteral("››"), QStringLiteral("Befehl"),
        QStringLiteral("einen Befehl weiter"), QStringLiteral("Umschalt+Pfeil nach rechts"), false);
    t += knopf("ende", QStringLiteral("»"), QStringLiteral("Ende"), QStringLiteral("zum Ende"),
        QStringLiteral("Ende"), false);
    // The player sets the upper end. The slider counts the film's pictures, not the run's steps:
    // with the steps 0–2 and 66 chosen it has the positions 0 to 3, and position 3 shows step 66.
    // The narrow canvas below takes the red strokes.
    t += QStringLiteral(
        "</div>\n<div class=\"regler\">\n<input type=\"range\" id=\"regler\" min=\"0\" max=\"0\" "
        "value=\"0\" aria-label=\"Schritt\">\n<canvas id=\"marken\" height=\"6\" "
        "aria-hidden=\"true\"></canvas>\n</div>\n");
    // The player changes the sign through the button's first child and the word through its last,
    // so the two elements must stay the only content, without a space or line break around them.
    t += QStringLiteral("<div class=\"spielen\">\n<button type=\"button\" id=\"abspielen\" "
                        "aria-pressed=\"false\" title=\"Abspielen und anhalten (Leertaste)\">"
                        "<span aria-hidden=\"true\">▶</span><span> Abspielen</span></button>\n"
                        "<label>Tempo <select id=\"tempo\">");
    // The value is the number of steps per second, from which the player gets its interval: 1
    // gives 1000 milliseconds, 5 gives 200.
    for (int n = 1; n <= 5; ++n)
        t += QStringLiteral("<option value=\"%1\">%1 %2/s</option>")
                 .arg(n)
                 .arg(n == 1 ? QStringLiteral("Phase") : QStringLiteral("Phasen"));
    // The button for fitting the window is hidden separately: the player offers it only when the
    // picture is wider than its frame or already fitted.
    t += QStringLiteral("</select></label>\n<button type=\"button\" id=\"einpassen\" "
                        "aria-pressed=\"false\" hidden>Ganzes Fenster</button>\n</div>\n</div>\n");
    // Empty at first; the player adds the picture of the box and shows the element at steps that
    // have a report.
    t += QStringLiteral("<div id=\"meldung\" class=\"meldung\" role=\"alert\" hidden>"
                        "<p id=\"meldungstext\"></p></div>\n");
    if (!meldungen.isEmpty())
        t += QStringLiteral("<p>Rote Striche unter dem Regler: Schritte mit einer Meldung.</p>\n");
    // These texts are what stands there without scripts; the player replaces the outputs, the
    // title and the rows with each step it shows.
    t += QStringLiteral("<p id=\"ausgaben\">Ausgaben bis hier: keine</p>\n"
                        "<table>\n<caption id=\"register-titel\">Register nach %1"
                        "</caption>\n<thead><tr><th scope=\"col\">Register</th><th scope=\"col\">"
                        "Inhalt</th><th scope=\"col\">in diesem Schritt</th></tr></thead>\n"
                        "<tbody id=\"register-zeilen\">\n")
             .arg(m_schritteErster ? QStringLiteral("Schritt %1").arg(m_schritteErster)
                                   : QStringLiteral("Rechner Start"));
    // The table of the first step, for a browser without scripts.
    for (qsizetype i = 0; i < m_namen.size(); ++i) {
        // m_namen and m_erstesTexte were filled in the same loop over the first picture's
        // registers, so one position fits both.
        const QString& text = m_erstesTexte[i];
        // The same three cells as the player's rows, with an empty register marked as such. The
        // last cell is empty, since there is no earlier picture the first one could differ from.
        t += QStringLiteral("<tr><th scope=\"row\">") + Html(m_namen[i])
            + (text.isEmpty() ? QStringLiteral("</th><td class=\"leer\">(leer)</td>")
                              : QStringLiteral("</th><td class=\"wert\">") + Html(text)
                        + QStringLiteral("</td>"))
            + QStringLiteral("<td></td></tr>\n");
    }
    t += QStringLiteral("</tbody>\n</table>\n");
    // The keys named here are those the player's keydown handler knows, so the two have to be
    // changed together. Hidden until the player runs, as the keys do nothing without it.
    t += QStringLiteral(
        "<p id=\"tasten\" hidden>Tasten, wenn der Film den Fokus hat: Pfeil nach rechts und links "
        "für einen Schritt, mit Umschalt für einen Befehl, Bild auf und ab für zehn Schritte, Pos1 "
        "und Ende für den Anfang und das Ende, die Leertaste spielt ab und hält an. Die Adresse "
        "dieser Seite mit „#schritt-5“ am Ende öffnet Schritt 5.</p>\n");
    t += QStringLiteral("<noscript><p class=\"meldung\">Zum Blättern braucht diese Seite "
                        "JavaScript; es ist in diesem Browser ausgeschaltet. Das Bild zeigt den "
                        "Rechner nach dem Start.</p></noscript>\n");
    // The listing is folded away below the film, and its text passes through Html() so that
    // characters of the program are not read as markup.
    t += QStringLiteral("</div>\n</div>\n<details>\n<summary>Speicherliste: ") + Html(m_kopf.datei)
        + QStringLiteral("</summary>\n<pre>") + Html(m_kopf.programm)
        + QStringLiteral("</pre>\n</details>\n</main>\n");
    // Everything above the data goes out first, so that a browser has the first picture and table
    // before it reads the long chunks.
    if (ziel.write(t.toUtf8()) < 0)
        return false;

    // The chunks as they were written during the run.
    if (!m_teile->seek(0))
        return false;
    // Copied in portions of at most 1 MiB, so the memory needed here does not grow with the length
    // of the film.
    while (!m_teile->atEnd()) {
        const QByteArray stueck = m_teile->read(1 << 20);
        // An empty portion before the end means that reading failed; without this test the loop
        // would not come to an end.
        if (stueck.isEmpty() || ziel.write(stueck) != stueck.size())
            return false;
    }

    // Keyed by the step's number, under which the player looks first; if it finds nothing there,
    // it takes the report stored with the step. A second report of the same step would replace the
    // first.
    QJsonObject berichte;
    for (const Meldung& m : e.meldungen)
        berichte.insert(QString::number(m.schritt), MeldungsText(m));
    // In the order of m_namen, so that the number of a changed register leads to its name and its
    // field alike.
    QJsonArray felder;
    for (const QRect& r : std::as_const(m_felder))
        felder.append(rechteck(r));
    // Written after the chunks and the run, when the table of phases and the list of outputs are
    // complete. The outputs stand here once and steps carry only their count: at a count of 25 and
    // with ga at 20 the player lists the 6th to the 25th. The value kf must be the spacing
    // fuegeHinzu() used, or the player would look for whole pictures at steps without one.
    const QJsonObject daten { { QStringLiteral("n"), qint64(e.schritte) },
        { QStringLiteral("kf"), qint64(SchritteJeTeil) },
        { QStringLiteral("ga"), GezeigteAusgaben },
        { QStringLiteral("ph"), QJsonArray::fromStringList(m_phasen) },
        { QStringLiteral("ausfuehren"), Beschriftung(Phase::Ausfuehren) },
        { QStringLiteral("r"), QJsonArray::fromStringList(m_namen) },
        { QStringLiteral("f"), felder },
        { QStringLiteral("a"), QJsonArray::fromStringList(e.ausgaben) },
        { QStringLiteral("e"), berichte } };
    // The player's script comes last, because it runs as soon as the browser reaches it and at
    // once reads the chunks, the data and the elements above.
    const QString schluss = QStringLiteral("<script type=\"application/json\" id=\"daten\">")
        + JsonInHtml(daten) + QStringLiteral("</script>\n<script>") + QString::fromUtf8(Abspieler)
        + QStringLiteral("</script>\n</body>\n</html>\n");
    return ziel.write(schluss.toUtf8()) >= 0;
}

} // namespace uxa::lauf
