// SPDX-License-Identifier: GPL-3.0-or-later
// Puts one edition's page together: the template, its styles and script, the machine compiled to
// WebAssembly (inlined in uxa.js), the four unit pictures as the build drew them, and the
// window's layout table. The page loads nothing from elsewhere.
//
//   node baue_seite.mjs LAGE.json UXA.js BILDERORDNER ZIEL.html
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const [lagePfad, uxaPfad, bilderOrdner, ziel] = process.argv.slice(2);
if (!ziel) {
  console.error("Aufruf: node baue_seite.mjs LAGE.json UXA.js BILDERORDNER ZIEL.html");
  process.exit(2);
}
const hier = dirname(fileURLToPath(import.meta.url));
const lage = JSON.parse(readFileSync(lagePfad, "utf8"));

const bild = (datei) => "data:image/bmp;base64," + readFileSync(join(bilderOrdner, datei)).toString("base64");
const bilder = {
  Rechenwerk: bild("Rechenwerk.250x350.1.bmp"),
  Steuerwerk: bild("Steuerwerk.250x350.1.bmp"),
  Speicherwerk: bild("Speicherwerk.250x350.1.bmp"),
  IoWerk: bild("IOWerk.250x120.1.bmp"),
};

// The page's script: its rooms in this order in one function, so that they share one scope
// and leave nothing behind in the page's global one. Each room only declares; start.js, the
// last, runs them.
const RAEUME = ["grund.js", "fenster.js", "ablage.js", "leiste.js", "aufgabe.js", "start.js"];
function skript() {
  const teile = RAEUME.map((raum) => `// ==== ${raum}\n` + readFileSync(join(hier, "seite", raum), "utf8"));
  return `"use strict";\n(function () {\n${teile.join("\n")}})();\n`;
}

// Inside a <script> element nothing may close it early.
const alsSkript = (text) => text.replace(/<\/(script)/gi, "<\\/$1").replace(/<!--/g, "<\\!--");
const alsJson = (wert) => alsSkript(JSON.stringify(wert));
const html = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/"/g, "&quot;");

const teile = {
  TITEL: html(lage.titel),
  CSS: readFileSync(join(hier, "seite.css"), "utf8"),
  LAGE: alsJson(lage),
  BILDER: alsJson(bilder),
  UXA: alsSkript(readFileSync(uxaPfad, "utf8")),
  SEITE: alsSkript(skript()),
};
const seite = readFileSync(join(hier, "seite.html"), "utf8").replace(/@([A-Z]+)@/g, (ganz, name) =>
  name in teile ? teile[name] : ganz);
writeFileSync(ziel, seite);
