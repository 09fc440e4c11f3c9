// SPDX-License-Identifier: GPL-3.0-or-later
// What every room of the page's script shares: the tables the page holds (the window's layout,
// the unit pictures), the machine (compiled from the same C++ library as the desktop program and
// the runner), the page's elements by id, texts across the border, the bar's message line.
//
// The rooms (web/seite/*.js) are put together in a fixed order into the one script of the page
// by web/baue_seite.mjs: grund, fenster, ablage, leiste, aufgabe, start. They share one scope;
// each room's wiring runs at the start, from start.js.
const skriptBeginn = performance.now();
const LAGE = JSON.parse(document.getElementById("lage").textContent);
const BILDER = JSON.parse(document.getElementById("bilder").textContent);

// The registers in the machine's order (maschine/Zustand.h).
const REGISTER = ["EdBefehlszaehler", "EdBefehlsregister", "EdAdressregister", "EdDatenregister",
  "EdOperand", "EdAkku", "EdOperation", "EdZFlag", "EdNFlag", "EdEingabe", "EdAusgabe"];
const START = "Rechner Start";
const STOP = "Rechner Stop";
const LISTE = "#liste=";

let M = null; // the WebAssembly module
const el = {};

// ---- Texts across the border: UTF-16 code units both ways, lone surrogates included.
function lies(zeiger) {
  const n = M._uxa_textlaenge();
  const anfang = zeiger >> 1;
  const einheiten = M.HEAPU16.subarray(anfang, anfang + n);
  let s = "";
  for (let i = 0; i < n; i += 8192)
    s += String.fromCharCode.apply(null, einheiten.subarray(i, Math.min(n, i + 8192)));
  return s;
}
function gib(text) {
  const zeiger = M._uxa_puffer(text.length) >> 1;
  const heap = M.HEAPU16;
  for (let i = 0; i < text.length; i++) heap[zeiger + i] = text.charCodeAt(i);
  return text.length;
}

// The bar's message line.
function melde(text, fehler) {
  el.Meldung.textContent = text;
  el.Meldung.className = fehler ? "fehler" : "";
}

const UNVERAENDERT = " Die Liste bleibt, wie sie war.";

// The listing as the machine holds it, its lines joined by "\n".
function listenText() {
  return lies(M._uxa_liste());
}
