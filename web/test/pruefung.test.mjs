// SPDX-License-Identifier: GPL-3.0-or-later
// The check of an exercise page (uxa_pruefe, pruefung/ compiled to WebAssembly) against the
// runner's: every example key of beispiele/ with its solution, the hand-ins of beispiele/abgaben/
// and a few wrong listings, then random listings against random keys in each edition; each case's
// verdict, detail, outputs, steps and points, and the hints, as
// `modellrechner-lauf --pruefe KEY --json FILES` gives them. The module runs in Debian's headless
// Chromium, in the built page of edition 2.0, as a machine of its own beside the page's.
//
//   node --test pruefung.test.mjs   with UXA_SEITEN and UXA_LAUF set (see seite.test.mjs)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { zufall, zufallsProgramm, BEFEHLE, OHNE_OPERAND } from "./zufall.mjs";

const SEITEN = resolve(process.env.UXA_SEITEN || "../../build-web");
const LAUF = process.env.UXA_LAUF || resolve("../../build/bin/modellrechner-lauf");
const BEISPIELE = resolve("../../beispiele");
// Below the 49,000 steps in which the counting loop of lang.txt wraps round to a state it had.
const GRENZE = 5000;
const ordner = mkdtempSync(join(tmpdir(), "uxa-pruefung-"));

let browser;
let page;
before(async () => {
  browser = await chromium.launch({ executablePath: process.env.UXA_CHROMIUM || "/usr/bin/chromium" });
  page = await browser.newPage();
  await page.goto(pathToFileURL(join(SEITEN, "modellrechner-2.0.html")).href);
  await page.waitForSelector("html[data-bereit]");
});
after(async () => {
  await browser?.close();
});

// The page's way across the border: the key and the listing into the buffer, one after the
// other, the answer read back as UTF-16 code units.
function pruefeImBrowser(schluessel, liste, grenze = GRENZE, ausgabe = "2.0") {
  return page.evaluate(async ([schluessel, liste, grenze, edition]) => {
    const M = await UxaModul();
    M._uxa_neu(edition);
    const text = schluessel + liste;
    const zeiger = M._uxa_puffer(text.length) >> 1;
    for (let i = 0; i < text.length; i++) M.HEAPU16[zeiger + i] = text.charCodeAt(i);
    const antwort = M._uxa_pruefe(schluessel.length, liste.length, grenze) >> 1;
    const n = M._uxa_textlaenge();
    let s = "";
    for (let i = 0; i < n; i++) s += String.fromCharCode(M.HEAPU16[antwort + i]);
    return JSON.parse(s);
  }, [schluessel, liste, grenze, ["1.0", "1.1", "2.0"].indexOf(ausgabe)]);
}

function pruefeNativ(schluesselDatei, dateien, grenze = GRENZE, ausgabe = "2.0") {
  let aus;
  try {
    aus = execFileSync(LAUF, ["--ausgabe", ausgabe, "--schritte", String(grenze), "--pruefe",
      schluesselDatei, "--json", ...dateien], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"],
      env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
  } catch (e) {
    aus = e.stdout; // a hand-in that fails ends the runner with status 1
  }
  return JSON.parse(aus);
}

// One hand-in's results in the page against the runner's document; the number of cases compared.
function vergleiche(browser, nativ, d, wo, urteile) {
  const n = nativ.dateien[d];
  assert.equal(browser.fehler, null, wo);
  assert.equal(browser.faelle.length, nativ.faelle.length, wo);
  assert.deepEqual(browser.hinweise, n.hinweise, `${wo}: Hinweise`);
  for (const [i, fall] of nativ.faelle.entries()) {
    const b = browser.faelle[i];
    const e = n.faelle[i];
    assert.deepEqual(
      [b.zeile, b.eingaben, b.erwartet, b.urteil, b.einzelheit, b.ausgaben, b.ausgabenGesamt, b.schritte, b.punkte],
      // A file that did not run has no run to show in the runner's document.
      [fall.zeile, fall.eingaben, fall.erwartet, e.urteil, e.einzelheit ?? "", e.ausgaben ?? [],
        e.ausgabenGesamt ?? 0, e.schritte ?? 0, e.urteil === "ok" ? fall.punkte : 0],
      `${wo}, Fall ${i + 1}`);
    urteile.add(b.urteil);
  }
  return nativ.faelle.length;
}

// Wrong listings every key gets: one that loops for ever, one that runs past the limit, one with a
// report, one that prints one value too many, one whose lines the hints find fault with, one of
// nothing but blanks (which the runner does not run).
const FALSCHE = {
  "endlos.txt": "000 JMP_ 0\n",
  "lang.txt": "000 LDA_ 5\n001 ADD_ 6\n002 STO_ 5\n003 JMP_ 0\n004 STOP\n005 0\n006 1\n",
  "meldung.txt": "000 READ\n001 WRIT\n002 DIV# 0\n003 READ\n004 WRIT\n005 STOP\n",
  "zuviel.txt": "000 READ\n001 WRIT\n002 WRIT\n003 STOP\n",
  "leer.txt": " \r\n\t\n\n",
  "hinweise.txt": "000 read\n1: WRIT\n002  STOP\n003 BNE_ 0\n004 STO_ 40 ; Ziel\n005 SUB# 1 \n",
};

test("every example key: the page's check gives the runner's verdicts, details, outputs and points", async () => {
  const schluessel = readdirSync(BEISPIELE).filter((n) => n.endsWith(".faelle")).sort();
  assert.ok(schluessel.length >= 2, "keine Schlüssel in beispiele/");
  const falsche = Object.entries(FALSCHE).map(([name, text]) => {
    const datei = join(ordner, name);
    writeFileSync(datei, text);
    return datei;
  });
  const abgaben = readdirSync(join(BEISPIELE, "abgaben")).map((n) => join(BEISPIELE, "abgaben", n));
  let verglichen = 0;
  const urteile = new Set();
  for (const name of schluessel) {
    const schluesselDatei = join(BEISPIELE, name);
    const loesung = schluesselDatei.replace(/\.faelle$/, ".txt");
    // The hand-ins of beispiele/abgaben/ are for the subroutine exercise.
    const dateien = [loesung, ...falsche, ...(name === "unterprogramm.faelle" ? abgaben : [])];
    const nativ = pruefeNativ(schluesselDatei, dateien);
    const text = readFileSync(schluesselDatei, "utf8");
    for (const [d, datei] of dateien.entries()) {
      const browser = await pruefeImBrowser(text, readFileSync(datei, "utf8"));
      verglichen += vergleiche(browser, nativ, d, `${name}, ${datei}`, urteile);
    }
  }
  // The comparison saw more than passing cases.
  for (const u of ["ok", "falsch", "Endlosschleife", "hält nicht", "Meldung", "leer"])
    assert.ok(urteile.has(u), `kein Fall mit dem Urteil „${u}“`);
  assert.ok(verglichen >= 40, `nur ${verglichen} Fälle verglichen`);
});

test("a key with an error, or for another edition, runs nothing and says why", async () => {
  const fehlerhaft = await pruefeImBrowser("1 -> 1\n3 4\n", "000 STOP\n");
  assert.deepEqual(fehlerhaft, {
    fehler: "Zeile 2: „->“ fehlt zwischen den Eingaben und den erwarteten Ausgaben",
    faelle: [], hinweise: [],
  });
  const andere = await pruefeImBrowser("Ausgabe: 1.0\n-> 1\n", "000 STOP\n");
  assert.equal(andere.fehler, "der Schlüssel gilt für Ausgabe 1.0, diese Seite ist Ausgabe 2.0");
  assert.deepEqual(andere.faelle, []);
});

// A random key for an edition: cases with inputs good and bad, expected outputs near what such
// programs print, points, and now and then forbidden and required mnemonics.
function zufallsSchluessel(version, saat) {
  const z = zufall(saat);
  const zeilen = [`Ausgabe: ${version}`];
  const mnemonik = () => {
    const b = [...BEFEHLE[version], ...OHNE_OPERAND[version]];
    const m = b[z(b.length)];
    return m.length === 4 ? m : m + "_";
  };
  const a = mnemonik();
  const b = mnemonik();
  if (z(3) === 0) zeilen.push(`Verboten: ${a}`);
  if (z(3) === 0 && b !== a) zeilen.push(`Verlangt: ${b}`);
  for (let f = 1 + z(4); f > 0; f--) {
    const eingaben = [];
    for (let i = z(4); i > 0; i--) eingaben.push(["3", "0", "-7", "$1F", "255", '"abc"', '""'][z(7)]);
    const erwartet = [];
    for (let i = z(3); i > 0; i--) erwartet.push(["0", "3", "-7", "31", "1"][z(5)]);
    zeilen.push(`${eingaben.join(" ")} -> ${erwartet.join(" ")}${z(4) === 0 ? " (2 Punkte)" : ""}`);
  }
  return zeilen.join("\n") + "\n";
}

test("random programs against random keys: the page's check gives the runner's results", async () => {
  const urteile = new Set();
  let verglichen = 0;
  for (const [e, version] of ["1.0", "1.1", "2.0"].entries()) {
    for (let k = 0; k < 3; k++) {
      const saat = 9100 + 100 * e + 10 * k;
      const text = zufallsSchluessel(version, saat);
      const schluesselDatei = join(ordner, `zufall-${version}-${k}.faelle`);
      writeFileSync(schluesselDatei, text);
      const dateien = [];
      for (let n = 0; n < 8; n++) {
        const datei = join(ordner, `zufall-${version}-${k}-${n}.txt`);
        writeFileSync(datei, zufallsProgramm(version, saat + n + 1).text);
        dateien.push(datei);
      }
      const nativ = pruefeNativ(schluesselDatei, dateien, 2000, version);
      for (const [d, datei] of dateien.entries()) {
        const browser = await pruefeImBrowser(text, readFileSync(datei, "utf8"), 2000, version);
        verglichen += vergleiche(browser, nativ, d, `${schluesselDatei}, ${datei}`, urteile);
      }
    }
  }
  assert.ok(urteile.size >= 4, `nur die Urteile ${[...urteile].join(", ")}`);
  assert.ok(verglichen >= 100, `nur ${verglichen} Fälle verglichen`);
});
