// SPDX-License-Identifier: GPL-3.0-or-later
// An exercise page for the tests, made from a built plain page as modellrechner-lauf makes one:
// the task section and the exercise's data in place of <!--AUFGABE-->, the title, the page's
// name in <html data-seite>.
//
//   node aufgabenseite.mjs SEITE.html ZIEL.html     writes the sample exercise below
import { readFileSync, writeFileSync } from "node:fs";

export function aufgabenseite(seite, { name, titel, html, daten }) {
  if (seite.split("<!--AUFGABE-->").length !== 2) throw new Error("Die Seite hat nicht genau eine Marke <!--AUFGABE-->.");
  const json = JSON.stringify({ titel, ...daten }).replace(/</g, "\\u003c");
  const einsatz = `<section id="Aufgabentext" aria-label="Aufgabe">${html}</section>\n` +
    `<script type="application/json" id="Aufgabendaten">${json}</script>`;
  const text = titel.replace(/&/g, "&amp;").replace(/</g, "&lt;");
  return seite.replace("<!--AUFGABE-->", () => einsatz)
    .replace(/<title>[^<]*<\/title>/, () => `<title>${text}</title>`)
    .replace('<html lang="de">', `<html lang="de" data-seite="${name}">`);
}

// The sample: the larger of two numbers, three examples (one of them two equal numbers).
export const MAXIMUM = {
  name: "maximum",
  titel: "Maximum zweier Zahlen",
  html: "<h2>Aufgabe</h2><p>Das Programm liest zwei Zahlen mit <code>READ</code> und gibt die größere " +
    "mit <code>WRIT</code> aus. Danach hält es mit <code>STOP</code>.</p><ul><li>Benutze <code>CMP</code> " +
    "oder <code>SUB</code>.</li><li>Zwei gleiche Zahlen: gib eine davon aus.</li></ul>" +
    "<pre><code>000 READ\n001 STO_ 11</code></pre><p>Text, den die Lehrkraft schrieb, bleibt Text: &lt;/script&gt;</p>",
  daten: {
    datei: "maximum.txt",
    ausgabe: "2.0",
    vorlage: "000 READ\n001 STO_ 11\n002 READ\n003 STO_ 12\n004 STOP",
    schluessel: "Ausgabe: 2.0\n3 5 -> 5\n7 2 -> 7\n4 4 -> 4\n",
    grenze: 100000,
    beispiele: 3,
  },
};

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split("/").pop())) {
  const [quelle, ziel] = process.argv.slice(2);
  writeFileSync(ziel, aufgabenseite(readFileSync(quelle, "utf8"), MAXIMUM));
}
