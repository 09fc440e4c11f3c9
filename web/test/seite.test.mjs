// SPDX-License-Identifier: GPL-3.0-or-later
// The three pages in Debian's headless Chromium: the same machine as the runner, step by step; the
// dialogs; the clock on the browser's controlled clock (no waiting on wall time); the layout
// against the desktop window's table; files and links; the phone-width picture.
//
//   node --test seite.test.mjs      with UXA_SEITEN (the folder of the pages and the layout
//                                   tables) and UXA_LAUF (modellrechner-lauf) set
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { parse } from "csv-parse/sync";
import { chromium } from "playwright-core";
import { aufgabenseite, MAXIMUM } from "./aufgabenseite.mjs";
import { zufallsProgramm } from "./zufall.mjs";

const SEITEN = resolve(process.env.UXA_SEITEN || "../../build-web");
const LAUF = process.env.UXA_LAUF || resolve("../../build/bin/modellrechner-lauf");
const EDITIONEN = ["1.0", "1.1", "2.0"];
const REGISTER = ["EdBefehlszaehler", "EdBefehlsregister", "EdAdressregister", "EdDatenregister",
  "EdOperand", "EdAkku", "EdOperation", "EdZFlag", "EdNFlag", "EdEingabe", "EdAusgabe"];
const ordner = mkdtempSync(join(tmpdir(), "uxa-seite-"));

let browser;
before(async () => {
  browser = await chromium.launch({ executablePath: process.env.UXA_CHROMIUM || "/usr/bin/chromium" });
});
after(async () => {
  await browser?.close();
});

const seitenUrl = (version) => pathToFileURL(join(SEITEN, `modellrechner-${version}.html`)).href;
const lage = (version) => JSON.parse(readFileSync(join(SEITEN, `lage-${version}.json`), "utf8"));

async function oeffne(version, { breite = 1000, hash = "", uhr = false } = {}) {
  const page = await browser.newPage({ viewport: { width: breite, height: 800 } });
  if (uhr) await page.clock.install({ time: 0 });
  await page.goto(seitenUrl(version) + hash);
  await page.waitForSelector("html[data-bereit]");
  // From here on the page's time moves only when the test moves it.
  if (uhr) await page.clock.pauseAt(60000);
  return page;
}

// Steps the page as the runner steps its window: Start, then the step button once for every row
// of the runner's trace; READ gets the inputs in turn and "Abbrechen" once they are used up; each
// report is read and closed with OK. After each step: every register field's text and the report.
function laufeSeite(page, schritte, eingaben) {
  return page.evaluate(([schritte, eingaben, register]) => {
    const $ = (id) => document.getElementById(id);
    const zeilen = [];
    let naechste = 0;
    $("BtModus").click();
    for (let s = 0; s < schritte; s++) {
      $("BtZyklus").click();
      let meldung = "";
      for (;;) {
        if ($("EingabeDialog").open) {
          if (naechste < eingaben.length) {
            $("EingabeWert").value = eingaben[naechste++];
            $("EingabeOK").click();
          } else {
            $("EingabeAbbrechen").click();
          }
        } else if ($("Fehlerbericht").open) {
          meldung = $("FehlerberichtText").textContent;
          $("FehlerberichtOK").click();
        } else {
          break;
        }
      }
      zeilen.push({ register: register.map((id) => $(id).value), meldung });
    }
    return zeilen;
  }, [schritte, eingaben, REGISTER]);
}

function laufeRunner(version, datei, schritte, eingaben) {
  const argumente = ["--ausgabe", version, "--spur", "csv", "--schritte", String(schritte)];
  for (const e of eingaben) argumente.push("--eingabe=" + e);
  let aus;
  try {
    aus = execFileSync(LAUF, [...argumente, datei], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"],
      env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
  } catch (e) {
    aus = e.stdout; // a run that did not halt ends with its own exit code
  }
  return parse(aus, { columns: true });
}

test("random programs: every register after every step as in modellrechner-lauf", async () => {
  for (const version of EDITIONEN) {
    const page = await oeffne(version);
    for (let n = 1; n <= 12; n++) {
      const saat = 1000 * EDITIONEN.indexOf(version) + n;
      const { text, eingaben } = zufallsProgramm(version, saat);
      const datei = join(ordner, `zufall-${version}-${n}.txt`);
      writeFileSync(datei, text);
      const spur = laufeRunner(version, datei, 120, eingaben);
      assert.ok(spur.length > 0, `Programm ${saat}: keine Spur`);
      await page.reload();
      await page.waitForSelector("html[data-bereit]");
      await page.setInputFiles("#Datei", datei);
      await page.waitForFunction(() => document.getElementById("Meldung").textContent !== "");
      const seite = await laufeSeite(page, spur.length, eingaben);
      spur.forEach((zeile, i) => {
        const erwartet = REGISTER.map((_, r) => Object.values(zeile)[3 + r]);
        assert.deepEqual(seite[i].register, erwartet, `Ausgabe ${version}, Programm ${saat}, Schritt ${i + 1}`);
        assert.equal(seite[i].meldung, zeile.Meldung, `Meldung: Ausgabe ${version}, Programm ${saat}, Schritt ${i + 1}`);
      });
    }
    await page.close();
  }
});

test("READ: the dialog as on the desktop, answered and cancelled; a report", async () => {
  const page = await oeffne("2.0");
  await page.click("#BtModus");
  for (let i = 0; i < 3; i++) await page.click("#BtZyklus");
  const dialog = page.locator("#EingabeDialog");
  assert.ok(await dialog.evaluate((d) => d.open && d.matches(":modal")));
  assert.equal(await page.locator("#EingabeTitel").textContent(), "Ein-Ausgabewerk");
  assert.equal(await page.locator("label[for=EingabeWert]").textContent(), "Eingabewert (0..255) für ER eingeben");
  assert.equal(await page.locator("#EingabeOK").textContent(), "OK");
  assert.equal(await page.locator("#EingabeAbbrechen").textContent(), "Abbrechen");
  assert.equal(await page.locator("#EingabeWert").getAttribute("maxlength"), "255");
  // Modal: the window takes no click meanwhile.
  await assert.rejects(page.click("#BtZyklus", { timeout: 300 }));
  await page.fill("#EingabeWert", "41");
  await page.keyboard.press("Enter");
  assert.equal(await dialog.evaluate((d) => d.open), false);
  assert.equal(await page.inputValue("#EdEingabe"), "41");
  assert.equal(await page.inputValue("#EdAkku"), "41");
  assert.equal(await page.textContent("#BtZyklus"), "Befehl holen");

  // Once more from the start: cancelled, which is the conversion error of the empty text.
  await page.click("#BtModus");
  await page.click("#BtModus");
  for (let i = 0; i < 3; i++) await page.click("#BtZyklus");
  await page.click("#EingabeAbbrechen");
  const bericht = page.locator("#Fehlerbericht");
  assert.ok(await bericht.evaluate((d) => d.open && d.matches(":modal")));
  assert.equal(await page.textContent("#FehlerberichtTitel"), "puxa2");
  assert.equal(await page.textContent("#FehlerberichtText"), "'' ist kein gültiger Integerwert.");
  await page.keyboard.press("Escape");
  assert.equal(await bericht.evaluate((d) => d.open), false);
  assert.equal(await page.inputValue("#EdAkku"), "???");

  // A report of the execute step: division by zero, in 1.0 under its own program name.
  const seite10 = await oeffne("1.0");
  await seite10.fill("#MemSpeicher", "000 LDA# 5\n001 DIV_ 3\n002 STOP\n003 0");
  await seite10.click("#BtModus");
  for (let i = 0; i < 6; i++) await seite10.click("#BtZyklus");
  assert.equal(await seite10.textContent("#FehlerberichtTitel"), "puxa1");
  assert.equal(await seite10.textContent("#FehlerberichtText"), "Division durch Null.");
  await seite10.click("#FehlerberichtOK");
  assert.equal(await seite10.textContent("#BtZyklus"), "Befehl holen");
  await seite10.close();
  await page.close();
});

async function setzeTakt(page, wert) {
  await page.evaluate((wert) => {
    const leiste = document.getElementById("SbTakt");
    leiste.value = wert;
    leiste.dispatchEvent(new Event("input", { bubbles: true }));
  }, wert);
}

test("clock: 1000 div p ms a step, paused by READ, off at Stop and STOP", async () => {
  const page = await oeffne("1.1", { uhr: true });
  const adresse = () => page.inputValue("#EdAdressregister");
  await page.fill("#MemSpeicher", "000 NOOP\n001 NOOP\n002 READ\n003 STOP");
  await page.click("#BtModus");
  await setzeTakt(page, 3);
  await page.clock.runFor(332);
  assert.equal(await page.textContent("#BtZyklus"), "Befehl holen");
  await page.clock.runFor(1);
  assert.equal(await page.textContent("#BtZyklus"), "Befehl dekodieren");
  assert.equal(await adresse(), "000");
  // From 3 to 5: the count starts afresh, a step every 200 ms.
  await page.clock.runFor(100);
  await setzeTakt(page, 5);
  await page.clock.runFor(199);
  assert.equal(await page.textContent("#BtZyklus"), "Befehl dekodieren");
  await page.clock.runFor(1);
  assert.equal(await page.textContent("#BtZyklus"), "Befehl ausführen");
  // On to READ's execute step (cell 002): fetch, decode, execute of 001, fetch and decode of 002.
  await page.clock.runFor(200 * 7);
  assert.ok(await page.locator("#EingabeDialog").evaluate((d) => d.open));
  const zaehler = await page.inputValue("#EdBefehlszaehler");
  await page.clock.runFor(10000);
  assert.equal(await page.inputValue("#EdBefehlszaehler"), zaehler, "no step while the dialog is open");
  await page.fill("#EingabeWert", "9");
  await page.click("#EingabeOK");
  await page.clock.runFor(199);
  assert.equal(await page.textContent("#BtZyklus"), "Befehl holen");
  await page.clock.runFor(1);
  assert.equal(await page.textContent("#BtZyklus"), "Befehl dekodieren");
  // STOP under the clock: the bar goes to 0 and the clock stops.
  await page.clock.runFor(400);
  assert.equal(await page.inputValue("#SbTakt"), "0");
  assert.equal(await page.textContent("#BtModus"), "Rechner Start");
  const stand = await page.inputValue("#EdBefehlszaehler");
  await page.clock.runFor(5000);
  assert.equal(await page.inputValue("#EdBefehlszaehler"), stand);
  // Stop while the clock runs: the bar jumps to 0, no further step.
  await page.click("#BtModus");
  await setzeTakt(page, 2);
  await page.clock.runFor(500);
  assert.equal(await page.textContent("#BtZyklus"), "Befehl dekodieren");
  await page.click("#BtModus");
  assert.equal(await page.inputValue("#SbTakt"), "0");
  await page.clock.runFor(5000);
  assert.equal(await page.textContent("#BtZyklus"), "Befehl dekodieren");
  await page.close();

  // A report under the clock: no step while it is open, and none stacks up behind it; after OK
  // the clock counts afresh.
  const bericht = await oeffne("2.0", { uhr: true });
  await bericht.fill("#MemSpeicher", "000 LDA_ 30\n001 JMP_ 0");
  await bericht.click("#BtModus");
  await setzeTakt(bericht, 5);
  await bericht.clock.runFor(600);
  assert.equal(await bericht.textContent("#FehlerberichtText"), "'' ist kein gültiger Integerwert.");
  await bericht.clock.runFor(5000);
  assert.equal(await bericht.textContent("#BtZyklus"), "Befehl holen");
  assert.equal(await bericht.locator("dialog[open]").count(), 1);
  await bericht.clock.runFor(50);
  await bericht.click("#FehlerberichtOK");
  await bericht.clock.runFor(199);
  assert.equal(await bericht.textContent("#BtZyklus"), "Befehl holen");
  await bericht.clock.runFor(1);
  assert.equal(await bericht.textContent("#BtZyklus"), "Befehl dekodieren");
  assert.equal(await bericht.inputValue("#SbTakt"), "5");
  await bericht.close();
  const seite10 = await oeffne("1.0");
  assert.equal(await seite10.locator("#SbTakt").count(), 0, "1.0 has no clock");
  await seite10.close();
});

test("layout: every control at the desktop window's place and size", async () => {
  for (const version of EDITIONEN) {
    const page = await oeffne(version, { breite: 1000 });
    const tabelle = lage(version);
    // In CSS pixels of the page's layout, before the window is scaled to the screen.
    const rechtecke = await page.evaluate(() => {
      const client = document.getElementById("Client");
      const r = {};
      for (const k of document.querySelectorAll("#Client > *, #Speicherrahmen"))
        r[k.id] = [k.offsetLeft, k.offsetTop, k.offsetWidth, k.offsetHeight];
      return { r, client: [client.offsetWidth, client.offsetHeight], titel: document.title, lang: document.documentElement.lang };
    });
    assert.equal(rechtecke.titel, tabelle.titel);
    assert.equal(rechtecke.lang, "de");
    assert.deepEqual(rechtecke.client, tabelle.client);
    for (const [id, soll] of Object.entries(tabelle.steuerelemente)) {
      const ist = rechtecke.r[id === "MemSpeicher" ? "Speicherrahmen" : id];
      if (id.startsWith("Lb")) {
        // A label sizes itself to its text: its place is fixed, its size is the font's.
        assert.deepEqual(ist.slice(0, 2), soll.slice(0, 2), `${version} ${id}`);
        continue;
      }
      assert.deepEqual(ist, soll, `${version} ${id}`);
    }
    for (const [id, f] of Object.entries(tabelle.register))
      assert.deepEqual(rechtecke.r[id], [f.feld[0], f.feld[1], f.feld[2], f.hoehe], `${version} ${id}`);
    // And against the desktop window itself: the runner's film holds every register field's
    // place in the window as Qt laid it out (in window coordinates, below the 2.0 menu bar).
    const film = join(ordner, `film-${version}.html`);
    execFileSync(LAUF, ["--ausgabe", version, "--schritte", "3", "--film", film, "-"], { input: "000 STOP\n",
      stdio: ["pipe", "ignore", "ignore"], env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
    const daten = JSON.parse(/<script type="application\/json" id="daten">(.*?)<\/script>/s.exec(readFileSync(film, "utf8"))[1]);
    const imFenster = await page.evaluate((ids) => {
      const client = document.getElementById("Client");
      return ids.map((id) => {
        const k = document.getElementById(id);
        return [k.offsetLeft, client.offsetTop + k.offsetTop, k.offsetWidth, k.offsetHeight];
      });
    }, REGISTER);
    assert.deepEqual(imFenster, daten.f, `${version}: Registerfelder wie im Fenster des Desktops`);
    // Tab order as on the desktop, starting at the Start/Stop button.
    const reihe = ["BtModus", "MemDekodierung", ...(tabelle.takt ? ["SbTakt"] : []), ...Object.keys(tabelle.register)];
    reihe.splice(reihe.indexOf("EdEingabe"), 0, "MemSpeicher");
    assert.equal(await page.evaluate(() => document.activeElement.id), "BtModus");
    const gesehen = ["BtModus"];
    for (let i = 1; i < reihe.length; i++) {
      await page.keyboard.press("Tab");
      gesehen.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(gesehen, reihe, `${version}: Tab-Reihenfolge (der Schrittknopf ist gesperrt)`);
    // The accessible names of the desktop.
    for (const [id, f] of Object.entries(tabelle.register))
      assert.equal(await page.getAttribute("#" + id, "aria-label"), f.name);
    assert.equal(await page.locator("#MainMenu1").count(), tabelle.menue ? 1 : 0);
    await page.close();
  }
});

test("editing: the listing between two steps, a register typed, a paste with line separators", async () => {
  const page = await oeffne("1.1");
  await page.fill("#MemSpeicher", "000 LDA# 4\n001 WRIT\n002 STOP");
  await page.click("#BtModus");
  for (let i = 0; i < 3; i++) await page.click("#BtZyklus");
  // Cell 001 typed anew between two steps: the next fetch reads the listing as it then stands.
  await page.focus("#MemSpeicher");
  await page.evaluate(() => {
    const liste = document.getElementById("MemSpeicher");
    liste.setSelectionRange(15, 19);
  });
  await page.keyboard.type("STO_ 2");
  assert.equal(await page.inputValue("#MemSpeicher"), "000 LDA# 4\n001 STO_ 2\n002 STOP");
  for (let i = 0; i < 3; i++) await page.click("#BtZyklus");
  assert.equal(await page.inputValue("#MemSpeicher"), "000 LDA# 4\n001 STO_ 2\n002 4");
  assert.equal(await page.evaluate(() => window.modellrechner.liste()), "000 LDA# 4\n001 STO_ 2\n002 4");
  // The marked cell is the one written last.
  assert.equal(await page.evaluate(() => document.getElementById("Marke").offsetTop), 4 + 2 * 17);
  // The address register takes typing, and the machine has it.
  await page.fill("#EdAdressregister", "077");
  assert.equal((await page.evaluate(() => window.modellrechner.register()))[2], "077");
  // A paste with a line separator (U+2028) and a paragraph separator (U+2029) makes three lines.
  await page.fill("#MemSpeicher", "");
  await page.evaluate(() => {
    const daten = new DataTransfer();
    daten.setData("text/plain", "000 LDA# 9\u2028001 WRIT\u2029002 STOP");
    document.getElementById("MemSpeicher").dispatchEvent(new ClipboardEvent("paste", { clipboardData: daten, bubbles: true, cancelable: true }));
  });
  assert.equal(await page.evaluate(() => window.modellrechner.liste()), "000 LDA# 9\n001 WRIT\n002 STOP");
  await page.close();
});

test("2.0 menu bar: entries with access keys that change nothing", async () => {
  const page = await oeffne("2.0");
  const vorher = await page.inputValue("#MemSpeicher");
  await page.keyboard.press("Alt+D");
  assert.ok(await page.locator("#Laden1").isVisible());
  await page.click("#Laden1");
  assert.equal(await page.locator("#Laden1").isVisible(), false);
  await page.click("#Info1");
  assert.equal(await page.textContent("#Speicherstelle1"), "Max. Speicherstelle: 022 ");
  await page.click("#Stackpointer1");
  await page.click("#Hilfe1");
  assert.equal(await page.inputValue("#MemSpeicher"), vorher);
  assert.equal(await page.textContent("#Meldung"), "");
  await page.close();
});

test("link round trip; broken and foreign links change nothing", async () => {
  const page = await oeffne("1.1");
  const liste = "000 LDA# 7\n001 WRIT\n002 STOP\n003 Ä ü ß – 😀";
  await page.fill("#MemSpeicher", liste);
  await page.click("#Verweis");
  const link = await page.inputValue("#LinkFeld");
  assert.ok(link.includes("#liste="));
  const zweite = await browser.newPage();
  await zweite.goto(link);
  await zweite.waitForSelector("html[data-bereit]");
  assert.equal(await zweite.inputValue("#MemSpeicher"), liste);
  await zweite.click("#BtModus");
  for (let i = 0; i < 6; i++) await zweite.click("#BtZyklus");
  assert.equal(await zweite.inputValue("#EdAusgabe"), "7");
  await zweite.close();

  const start = await (await oeffne("1.1")).inputValue("#MemSpeicher");
  for (const [hash, wort] of [["#liste=000%20LDA%E0%A4%A", "beschädigt"], ["#kapitel-3", "keine Liste"], ["#liste=%20%0A", "leere Liste"]]) {
    const p = await oeffne("1.1", { hash });
    assert.equal(await p.inputValue("#MemSpeicher"), start, hash);
    assert.match(await p.textContent("#Meldung"), new RegExp(wort));
    assert.match(await p.textContent("#Meldung"), /Die Liste bleibt, wie sie war\./);
    await p.close();
  }
  await page.close();
});

test("files: UTF-16 and Windows-1252 read as the runner reads them, saved as its hand-in; no listing, too large", async () => {
  const page = await oeffne("2.0");
  const liste = "000 LDA# 1\r\n001 STOP\r\n002 Größe\r\n";
  const utf16 = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(liste, "utf16le")]);
  await page.setInputFiles("#Datei", { name: "abgabe.txt", mimeType: "text/plain", buffer: utf16 });
  await page.waitForFunction(() => document.getElementById("Meldung").textContent.includes("abgabe.txt"));
  assert.equal(await page.inputValue("#MemSpeicher"), "000 LDA# 1\n001 STOP\n002 Größe\n");
  const ansi = Buffer.from([...Buffer.from("000 STOP\n001 Gr"), 0xf6, 0xdf, 0x65, 0x80]);
  await page.setInputFiles("#Datei", { name: "ansi.txt", mimeType: "text/plain", buffer: ansi });
  await page.waitForFunction(() => document.getElementById("Meldung").textContent.includes("ansi.txt"));
  assert.equal(await page.inputValue("#MemSpeicher"), "000 STOP\n001 Größe€");

  // Saved as the hand-in the runner checks: the listing's text, which the runner reads back.
  await page.fill("#MemSpeicher", "000 LDA# 12\n001 WRIT\n002 STOP\n003 Größe");
  const [laden] = await Promise.all([page.waitForEvent("download"), page.click("#Speichern")]);
  assert.equal(laden.suggestedFilename(), "Speicherprogramm.txt");
  const gespeichert = join(ordner, "Speicherprogramm.txt");
  await laden.saveAs(gespeichert);
  assert.equal(readFileSync(gespeichert, "utf8"), "000 LDA# 12\n001 WRIT\n002 STOP\n003 Größe");
  const spur = laufeRunner("2.0", gespeichert, 20, []);
  assert.equal(spur.at(-1).Ausgabe, "12");

  const stand = await page.inputValue("#MemSpeicher");
  const falsche = [
    ["arbeit.pdf", Buffer.from("%PDF-1.7\n..."), /ist keine Liste, sondern ein PDF-Dokument\./],
    ["leer.txt", Buffer.from(" \r\n\t\n"), /nur Leerzeichen/],
    ["gross.txt", Buffer.alloc(16 * 1024 * 1024 + 1, 0x41), /größer als 16 MiB/],
  ];
  for (const [name, buffer, meldung] of falsche) {
    await page.setInputFiles("#Datei", { name, mimeType: "text/plain", buffer });
    await page.waitForFunction((n) => document.getElementById("Meldung").textContent.includes(n), name);
    assert.match(await page.textContent("#Meldung"), meldung);
    assert.equal(await page.inputValue("#MemSpeicher"), stand, name);
  }
  await page.close();
});

test("self-contained: from a web server as from a file, nothing loaded from elsewhere", async () => {
  const server = createServer((anfrage, antwort) => {
    const name = decodeURIComponent(new URL(anfrage.url, "http://x").pathname).slice(1);
    if (!/^modellrechner-\d\.\d\.html$/.test(name)) {
      antwort.writeHead(404).end();
      return;
    }
    antwort.writeHead(200, { "Content-Type": "text/html; charset=utf-8" }).end(readFileSync(join(SEITEN, name)));
  });
  await new Promise((fertig) => server.listen(0, "127.0.0.1", fertig));
  try {
    for (const version of EDITIONEN) {
      for (const url of [seitenUrl(version), `http://127.0.0.1:${server.address().port}/modellrechner-${version}.html`]) {
        const page = await browser.newPage();
        const fremd = [];
        page.on("request", (r) => {
          if (!/^(data|blob):/.test(r.url()) && r.url() !== url) fremd.push(r.url());
        });
        await page.goto(url);
        await page.waitForSelector("html[data-bereit]");
        await page.click("#BtModus");
        await page.click("#BtZyklus");
        assert.equal(await page.inputValue("#EdBefehlszaehler"), "001", url);
        assert.deepEqual(fremd, [], url);
        await page.close();
      }
    }
  } finally {
    server.close();
  }
});

test("phone width: the whole window in view", async () => {
  const page = await oeffne("2.0", { breite: 390 });
  const b = await page.locator("#FrmMain").boundingBox();
  assert.ok(b.x >= 0 && b.x + b.width <= 390, `Fenster ${JSON.stringify(b)}`);
  const client = await page.locator("#Client").boundingBox();
  assert.ok(client.width > 300 && client.width < 390);
  await page.screenshot({ path: join(SEITEN, "test-telefon-2.0.png"), fullPage: true });
  // Touch: a tap on the Start button starts the machine.
  await page.close();
  const ctx = await browser.newContext({ viewport: { width: 390, height: 800 }, hasTouch: true, isMobile: true });
  const tel = await ctx.newPage();
  await tel.goto(seitenUrl("2.0"));
  await tel.waitForSelector("html[data-bereit]");
  await tel.tap("#BtModus");
  assert.equal(await tel.textContent("#BtModus"), "Rechner Stop");
  await ctx.close();
});

// ---- The student's listing kept in the browser's storage.
const ZEIT = new Date("2026-12-18T10:14:00+01:00");
const bereit = (page) => page.waitForSelector("html[data-bereit]");
const ablage = (page) => page.textContent("#AblageText");

test("kept listing: a reload, a closed and reopened page, editions apart, back to the start", async () => {
  const ctx = await browser.newContext({ timezoneId: "Europe/Berlin" });
  const page = await ctx.newPage();
  await page.clock.install({ time: ZEIT });
  await page.goto(seitenUrl("2.0"));
  await bereit(page);
  const start = await page.inputValue("#MemSpeicher");
  assert.equal(await ablage(page), "");
  // Typed, then a second later it is kept: the reload shows it again, with the note.
  await page.fill("#MemSpeicher", "000 LDA# 3\n001 WRIT\n002 STOP");
  await page.clock.runFor(1000);
  await page.reload();
  await bereit(page);
  assert.equal(await page.inputValue("#MemSpeicher"), "000 LDA# 3\n001 WRIT\n002 STOP");
  assert.equal(await ablage(page), "Deine Liste vom 18.12., 10:14 ist wieder da");
  // Typed and the page left at once: kept when the page is hidden.
  await page.fill("#MemSpeicher", "000 LDA# 4\n001 WRIT\n002 STOP");
  await page.close();
  const wieder = await ctx.newPage();
  await wieder.goto(seitenUrl("2.0"));
  await bereit(wieder);
  assert.equal(await wieder.inputValue("#MemSpeicher"), "000 LDA# 4\n001 WRIT\n002 STOP");
  // The machine runs the kept listing.
  await wieder.click("#BtModus");
  for (let i = 0; i < 6; i++) await wieder.click("#BtZyklus");
  assert.equal(await wieder.inputValue("#EdAusgabe"), "4");
  // Another edition has its own.
  const andere = await ctx.newPage();
  await andere.goto(seitenUrl("1.1"));
  await bereit(andere);
  assert.equal(await andere.inputValue("#MemSpeicher"), await (async () => {
    const frisch = await oeffne("1.1");
    const t = await frisch.inputValue("#MemSpeicher");
    await frisch.close();
    return t;
  })());
  assert.equal(await ablage(andere), "");
  await andere.close();
  // Back to the start listing: asked first; "Abbrechen" keeps the listing.
  await wieder.click("#Startliste");
  assert.ok(await wieder.locator("#Rueckfrage").evaluate((d) => d.open && d.matches(":modal")));
  await wieder.click("#RueckfrageAbbrechen");
  assert.equal(await wieder.inputValue("#MemSpeicher"), "000 LDA# 4\n001 WRIT\n002 STOP");
  await wieder.click("#Startliste");
  await wieder.click("#RueckfrageOK");
  assert.equal(await wieder.inputValue("#MemSpeicher"), start);
  await wieder.reload();
  await bereit(wieder);
  assert.equal(await wieder.inputValue("#MemSpeicher"), start);
  assert.equal(await ablage(wieder), "");
  assert.deepEqual(await wieder.evaluate(() => Object.keys(localStorage).sort()), ["modellrechner/2.0/frei"]);
  await ctx.close();
});

test("kept listing: a link's listing against the kept one; damaged records; storage blocked", async () => {
  const ctx = await browser.newContext({ timezoneId: "Europe/Berlin" });
  const page = await ctx.newPage();
  await page.goto(seitenUrl("1.0"));
  await bereit(page);
  await page.fill("#MemSpeicher", "000 NOOP\n001 STOP");
  await page.reload();
  await bereit(page);
  const link = "#liste=" + encodeURIComponent("000 LDA# 9\n001 WRIT\n002 STOP");
  // The link's listing is shown; work on it is kept for the link, apart from the page's own.
  await page.goto(seitenUrl("1.0") + link);
  await bereit(page);
  assert.equal(await page.inputValue("#MemSpeicher"), "000 LDA# 9\n001 WRIT\n002 STOP");
  assert.equal(await ablage(page), "");
  await page.fill("#MemSpeicher", "000 LDA# 9\n001 WRIT\n002 WRIT\n003 STOP");
  await page.reload();
  await bereit(page);
  assert.equal(await page.inputValue("#MemSpeicher"), "000 LDA# 9\n001 WRIT\n002 STOP");
  assert.match(await ablage(page), /^Deine Liste zu diesem Link vom \d\d\.\d\d\., \d\d:\d\d ist aufbewahrt\.$/);
  // Typing on the link's listing does not lose the offered one: "Meine Liste laden" asks, then
  // brings it back.
  await page.fill("#MemSpeicher", "000 LDA# 9\n001 STOP");
  await page.reload();
  await bereit(page);
  await page.fill("#MemSpeicher", "000 LDA# 9\n001 NOOP\n002 STOP");
  await page.click("#AblageLaden");
  await page.click("#RueckfrageOK");
  assert.equal(await page.inputValue("#MemSpeicher"), "000 LDA# 9\n001 STOP");
  // The page without a link still has its own.
  await page.goto(seitenUrl("1.0"));
  await page.reload();
  await bereit(page);
  assert.equal(await page.inputValue("#MemSpeicher"), "000 NOOP\n001 STOP");

  // Damaged, or from another version of the page: ignored with a note, the page works.
  const start = await (async () => {
    const frisch = await oeffne("1.0");
    const t = await frisch.inputValue("#MemSpeicher");
    await frisch.close();
    return t;
  })();
  for (const wert of ["{\"fassung\":1,\"liste\":", JSON.stringify({ fassung: 0, liste: "000 STOP", zeit: 5 }),
    JSON.stringify({ fassung: 1, liste: 17, zeit: 5 })]) {
    await page.evaluate((wert) => {
      window.addEventListener("pagehide", (e) => e.stopImmediatePropagation(), { capture: true });
      localStorage.setItem("modellrechner/1.0/frei", wert);
    }, wert);
    await page.goto(seitenUrl("1.0") + "#");
    await page.reload();
    await bereit(page);
    assert.equal(await page.inputValue("#MemSpeicher"), start, wert);
    assert.match(await ablage(page), /ließ sich nicht lesen/, wert);
    await page.click("#BtModus");
    await page.click("#BtZyklus");
    assert.equal(await page.inputValue("#EdBefehlszaehler"), "001");
  }
  await ctx.close();

  // Storage refused (a private window, files in some browsers): a note, and the page works.
  const gesperrt = await browser.newContext();
  await gesperrt.addInitScript(() => {
    Object.defineProperty(window, "localStorage", { get() { throw new DOMException("gesperrt", "SecurityError"); } });
  });
  const ohne = await gesperrt.newPage();
  await ohne.goto(seitenUrl("2.0"));
  await bereit(ohne);
  assert.match(await ablage(ohne), /^Dieser Browser bewahrt hier nichts auf/);
  await ohne.fill("#MemSpeicher", "000 LDA# 2\n001 WRIT\n002 STOP");
  await ohne.click("#BtModus");
  for (let i = 0; i < 6; i++) await ohne.click("#BtZyklus");
  assert.equal(await ohne.inputValue("#EdAusgabe"), "2");
  await gesperrt.close();
});

// ---- "Schritt zurück".
// Everything the window shows of the machine, and the buttons' states.
function bild(page) {
  return page.evaluate((register) => {
    const $ = (id) => document.getElementById(id);
    return {
      register: register.map((id) => $(id).value),
      liste: $("MemSpeicher").value,
      dekodierung: $("MemDekodierung").value,
      marke: $("Marke").hidden ? -1 : $("Marke").offsetTop + $("MemSpeicher").scrollTop,
      phase: $("BtZyklus").textContent,
      schritt: $("BtZyklus").disabled,
      modus: $("BtModus").textContent,
    };
  }, REGISTER);
}

// One phase step with READ answered from the inputs and each report read and closed.
async function schritt(page, eingaben) {
  await page.click("#BtZyklus");
  const dialoge = [];
  for (;;) {
    if (await page.locator("#EingabeDialog").evaluate((d) => d.open)) {
      dialoge.push("READ");
      const e = eingaben.shift();
      if (e === undefined) await page.click("#EingabeAbbrechen");
      else {
        await page.fill("#EingabeWert", e);
        await page.click("#EingabeOK");
      }
    } else if (await page.locator("#Fehlerbericht").evaluate((d) => d.open)) {
      dialoge.push(await page.textContent("#FehlerberichtText"));
      await page.click("#FehlerberichtOK");
    } else {
      return dialoge;
    }
  }
}

test("step back: random programs against the forward pass, over READ and reports, to the start and on", async () => {
  for (const version of EDITIONEN) {
    const page = await oeffne(version);
    for (let n = 1; n <= 3; n++) {
      const { text, eingaben } = zufallsProgramm(version, 7000 + 100 * EDITIONEN.indexOf(version) + n);
      await page.fill("#MemSpeicher", text);
      await page.click("#BtModus");
      assert.ok(await page.locator("#BtZurueck").isDisabled(), "nothing to undo after Start");
      const vorher = [];
      const dialoge = [];
      let rest = [...eingaben];
      for (let s = 0; s < 40 && !(await page.locator("#BtZyklus").isDisabled()); s++) {
        vorher.push(await bild(page));
        dialoge.push(await schritt(page, rest));
      }
      const ende = await bild(page);
      for (let s = vorher.length - 1; s >= 0; s--) {
        await page.click("#BtZurueck");
        assert.deepEqual(await bild(page), vorher[s], `Ausgabe ${version}, Programm ${n}, zurück vor Schritt ${s + 1}`);
      }
      assert.ok(await page.locator("#BtZurueck").isDisabled(), "nothing to undo at the start");
      // Forward again: the same states, READ asks again and every report comes again.
      rest = [...eingaben];
      for (let s = 0; s < vorher.length; s++) {
        assert.deepEqual(await bild(page), vorher[s], `Ausgabe ${version}, Programm ${n}, wieder vor Schritt ${s + 1}`);
        assert.deepEqual(await schritt(page, rest), dialoge[s]);
      }
      assert.deepEqual(await bild(page), ende);
      await page.click("#BtModus");
    }
    await page.close();
  }

  // Alt+Z goes back; in a dialog it does nothing; typing ends what can be undone; Stop too.
  const page = await oeffne("2.0");
  await page.fill("#MemSpeicher", "000 NOOP\n001 READ\n002 STO_ 5\n003 STOP\n004 0\n005 0");
  await page.click("#BtModus");
  assert.equal(await page.getAttribute("#BtZurueck", "title"), "Schritt zurück (Alt+Z)");
  for (let i = 0; i < 5; i++) await page.click("#BtZyklus");
  const vorLesen = await bild(page);
  await page.click("#BtZyklus");
  assert.ok(await page.locator("#EingabeDialog").evaluate((d) => d.open));
  await page.keyboard.press("Alt+Z");
  assert.ok(await page.locator("#EingabeDialog").evaluate((d) => d.open), "the dialog stays");
  await page.fill("#EingabeWert", "8");
  await page.click("#EingabeOK");
  for (let i = 0; i < 3; i++) await page.click("#BtZyklus");
  assert.equal(await page.inputValue("#MemSpeicher"), "000 NOOP\n001 READ\n002 STO_ 5\n003 STOP\n004 0\n005 8");
  await page.locator("body").press("Alt+Z");
  await page.locator("body").press("Alt+Z");
  await page.locator("body").press("Alt+Z");
  await page.locator("body").press("Alt+Z");
  assert.deepEqual(await bild(page), vorLesen);
  await page.fill("#EdDatenregister", "17");
  assert.ok(await page.locator("#BtZurueck").isDisabled(), "typing ends the history");
  // READ asks again.
  await page.click("#BtZyklus");
  await page.fill("#EingabeWert", "3");
  await page.click("#EingabeOK");
  assert.equal(await page.inputValue("#EdAkku"), "3");
  assert.equal(await page.locator("#BtZurueck").isDisabled(), false);
  await page.click("#BtModus");
  assert.ok(await page.locator("#BtZurueck").isDisabled(), "Stop ends the history");
  await page.close();
});

// ---- Every screen.
async function lesen(page) {
  await page.click("#BtModus");
  for (let i = 0; i < 3; i++) await page.click("#BtZyklus");
  assert.ok(await page.locator("#EingabeDialog").evaluate((d) => d.open));
}

test("screens: a phone's readable view, remembered; dialogs and bar grow on a projector, finger-sized on a tablet", async () => {
  const telefon = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  let page = await telefon.newPage();
  await page.goto(seitenUrl("2.0"));
  await bereit(page);
  assert.equal(await page.textContent("#Ansicht"), "Lesbare Größe");
  const klein = await page.locator("#BtModus").boundingBox();
  assert.ok(klein.height < 15, `Rechner Start im ganzen Fenster ${klein.height} px hoch`);
  await page.tap("#Ansicht");
  const lesbar = await page.locator("#BtModus").boundingBox();
  assert.ok(lesbar.height >= 30, `Rechner Start lesbar ${lesbar.height} px hoch`);
  // The window scrolls sideways in its frame; the page keeps the phone's width.
  assert.ok(await page.evaluate(() => {
    const r = document.getElementById("rahmen");
    return r.scrollWidth > r.clientWidth + 500 && document.documentElement.scrollWidth <= 390;
  }));
  await page.close();
  page = await telefon.newPage();
  await page.goto(seitenUrl("1.0"));
  await bereit(page);
  assert.equal(await page.textContent("#Ansicht"), "Ganzes Fenster", "remembered");
  assert.equal(await page.getAttribute("#Ansicht", "aria-pressed"), "true");
  // READ's dialog stays on the phone's screen.
  await page.fill("#MemSpeicher", "000 READ\n001 STOP");
  await lesen(page);
  const dialog = await page.locator("#EingabeDialog").boundingBox();
  assert.ok(dialog.x >= 0 && dialog.x + dialog.width <= 390, JSON.stringify(dialog));
  await telefon.close();

  const beamer = await browser.newPage({ viewport: { width: 1920, height: 1080 } });
  await beamer.goto(seitenUrl("2.0"));
  await bereit(beamer);
  assert.equal(await beamer.locator("#Ansicht").isVisible(), false);
  await lesen(beamer);
  // The dialog's text as tall as the window's own 12 px labels on the screen.
  const text = await beamer.locator("label[for=EingabeWert]").boundingBox();
  const beschriftung = await beamer.locator("#LbDekodierung").boundingBox();
  assert.ok(beschriftung.height > 20, `Dekodierung: ${beschriftung.height} px`);
  assert.ok(Math.abs(text.height / beschriftung.height - 1) < 0.2, `${text.height} gegen ${beschriftung.height}`);
  const knopf = await beamer.locator("#Oeffnen").boundingBox();
  assert.ok(knopf.height > 35, `Liste öffnen … ${knopf.height} px hoch`);
  await beamer.close();

  const tablet = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true });
  const tab = await tablet.newPage();
  await tab.goto(seitenUrl("1.1"));
  await bereit(tab);
  await tab.fill("#MemSpeicher", "000 READ\n001 STOP");
  await lesen(tab);
  for (const id of ["#EingabeOK", "#EingabeAbbrechen", "#EingabeWert"]) {
    const b = await tab.locator(id).boundingBox();
    assert.ok(b.height >= 44, `${id}: ${b.height} px hoch`);
  }
  await tab.click("#EingabeAbbrechen");
  assert.ok((await tab.locator("#FehlerberichtOK").boundingBox()).height >= 44);
  await tablet.close();
});

test("2.0 menu bar by keyboard: arrows from menu to menu, Escape gives the focus back", async () => {
  const page = await oeffne("2.0");
  const fokus = () => page.evaluate(() => document.activeElement.id);
  const offen = () => page.evaluate(() => [...document.querySelectorAll("#MainMenu1 [role=menu]")].map((m) => !m.hidden));
  await page.focus("#MemSpeicher");
  await page.keyboard.press("Alt+D");
  assert.equal(await fokus(), "Laden1");
  await page.keyboard.press("ArrowRight");
  assert.equal(await fokus(), "Stackpointer1");
  assert.deepEqual(await offen(), [false, true]);
  await page.keyboard.press("ArrowRight");
  assert.equal(await fokus(), "Hilfe1");
  assert.deepEqual(await offen(), [false, false]);
  await page.keyboard.press("ArrowRight");
  assert.equal(await fokus(), "MenKonfiguration");
  await page.keyboard.press("ArrowLeft");
  assert.equal(await fokus(), "Hilfe1");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("ArrowDown");
  assert.equal(await fokus(), "Laden1");
  await page.keyboard.press("ArrowLeft");
  assert.equal(await fokus(), "Hilfe1");
  await page.keyboard.press("ArrowLeft");
  assert.equal(await fokus(), "Info1");
  await page.keyboard.press("ArrowDown");
  assert.equal(await fokus(), "Stackpointer1");
  await page.keyboard.press("Escape");
  assert.deepEqual(await offen(), [false, false]);
  assert.equal(await fokus(), "MemSpeicher");
  await page.close();
});

test("long listing: the field holds the lines in view; edits, machine writes and the mark as with the whole text", async () => {
  const page = await oeffne("2.0");
  const zeilen = ["000 LDA# 7", "001 STO_ 2999", "002 STOP"];
  for (let i = 3; i < 3000; i++) zeilen.push(String(i).padStart(3, "0") + " NOOP");
  await page.setInputFiles("#Datei", { name: "lang.txt", mimeType: "text/plain", buffer: Buffer.from(zeilen.join("\n")) });
  await page.waitForFunction(() => document.getElementById("Meldung").textContent.includes("lang.txt"));
  const feld = () => page.evaluate(() => {
    const liste = document.getElementById("MemSpeicher");
    const rahmen = document.getElementById("Speicherrahmen");
    // Which line of the listing stands at the top of the view, by the field's own place.
    const oben = Math.round((rahmen.scrollTop - liste.offsetTop) / 17);
    return { zeilen: liste.value.split("\n").length, oben: liste.value.split("\n")[oben], rollen: rahmen.scrollTop };
  });
  const anfang = await feld();
  assert.ok(anfang.zeilen < 1000, `${anfang.zeilen} Zeilen im Feld`);
  // Scrolled to line 1500 and typed there: the machine has the edit at its place.
  await page.evaluate(() => { document.getElementById("Speicherrahmen").scrollTop = 1500 * 17; });
  await page.waitForFunction(() => document.getElementById("MemSpeicher").value.includes("1500 NOOP"));
  assert.equal((await feld()).oben, "1500 NOOP");
  const box = await page.locator("#Speicherrahmen").boundingBox();
  await page.mouse.click(box.x + 30, box.y + 4 + 17 / 2);
  await page.keyboard.press("End");
  await page.keyboard.type(" X");
  await page.keyboard.press("Enter");
  await page.keyboard.type("1500b STOP");
  const liste = (await page.evaluate(() => window.modellrechner.liste())).split("\n");
  assert.equal(liste.length, 3001);
  assert.deepEqual(liste.slice(1499, 1503), ["1499 NOOP", "1500 NOOP X", "1500b STOP", "1501 NOOP"]);
  // The program writes the last cell: the field shows it where it is, marked, in view.
  await page.click("#BtModus");
  for (let i = 0; i < 6; i++) await page.click("#BtZyklus");
  const geschrieben = (await page.evaluate(() => window.modellrechner.liste())).split("\n")[2999];
  assert.notEqual(geschrieben, "2999 NOOP");
  const ende = await page.evaluate(() => {
    const liste = document.getElementById("MemSpeicher");
    const rahmen = document.getElementById("Speicherrahmen");
    const marke = document.getElementById("Marke");
    const zeile = Math.round((marke.offsetTop - 4) / 17);
    const imFeld = liste.value.split("\n")[zeile - Math.round(liste.offsetTop / 17)];
    return { zeile, imFeld, sichtbar: marke.offsetTop >= rahmen.scrollTop && marke.offsetTop + 17 <= rahmen.scrollTop + rahmen.clientHeight };
  });
  assert.deepEqual(ende, { zeile: 2999, imFeld: geschrieben, sichtbar: true });
  // Back to a short listing: the field holds all of it again.
  await page.fill("#MemSpeicher", "");
  await page.evaluate(() => { document.getElementById("Speicherrahmen").scrollTop = 0; });
  await page.click("#Startliste");
  await page.click("#RueckfrageOK");
  assert.equal(await page.inputValue("#MemSpeicher"), await page.evaluate(() => window.modellrechner.liste()));
  await page.close();
});

// ---- The exercise page: a plain page as modellrechner-lauf turns it into one.
function schreibeAufgabe(name, aufgabe) {
  const datei = join(ordner, name);
  writeFileSync(datei, aufgabenseite(readFileSync(join(SEITEN, `modellrechner-${aufgabe.daten.ausgabe}.html`), "utf8"), aufgabe));
  return pathToFileURL(datei).href;
}
// Maximum of two numbers: right, and wrong where the first number is smaller (it writes the first).
const RICHTIG = "000 READ\n001 STO_ 11\n002 READ\n003 STO_ 12\n004 SUB_ 11\n005 BMI_ 8\n006 LDA_ 12\n" +
  "007 JMP_ 9\n008 LDA_ 11\n009 WRIT\n010 STOP\n011 0\n012 0";
const FALSCH = "000 READ\n001 WRIT\n002 READ\n003 STOP";

test("exercise page: the task, its examples, the template or the kept work, the hand-in saved", async () => {
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  const url = schreibeAufgabe("maximum.html", MAXIMUM);
  await page.goto(url);
  await bereit(page);
  assert.equal(await page.title(), "Maximum zweier Zahlen");
  assert.equal(await page.locator("h1").textContent(), "Maximum zweier Zahlen");
  assert.ok(await page.locator("h1").isVisible());
  assert.ok(await page.locator("#Aufgabentext code").first().isVisible());
  assert.match(await page.textContent("#Aufgabentext"), /bleibt Text: <\/script>/);
  // The examples as the key's reader reads them; the window starts with the template.
  const zeilen = await page.locator("#Beispiele tbody tr").evaluateAll((trs) =>
    trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
  assert.deepEqual(zeilen, [["1", "3, 5", "5"], ["2", "7, 2", "7"], ["3", "4, 4", "4"]]);
  assert.ok(await page.locator("#BtPruefen").isVisible());
  assert.equal(await page.inputValue("#MemSpeicher"), MAXIMUM.daten.vorlage);
  assert.equal(await ablage(page), "");

  // The hand-in under the exercise's name, as "Als .txt speichern" writes it; the runner runs it.
  await page.fill("#MemSpeicher", RICHTIG);
  const [laden] = await Promise.all([page.waitForEvent("download"), page.click("#AbgabeSpeichern")]);
  assert.equal(laden.suggestedFilename(), "maximum.txt");
  const abgabe = join(ordner, "maximum.txt");
  await laden.saveAs(abgabe);
  assert.equal(readFileSync(abgabe, "utf8"), RICHTIG);
  assert.equal(laufeRunner("2.0", abgabe, 200, ["3", "5"]).at(-1).Ausgabe, "5");
  assert.equal(await page.textContent("#Meldung"), "Die Liste ist als „maximum.txt“ gespeichert.");

  // The work is kept under the exercise's name and comes back in place of the template; the
  // start listing is the template.
  await page.reload();
  await bereit(page);
  assert.equal(await page.inputValue("#MemSpeicher"), RICHTIG);
  assert.match(await ablage(page), /^Deine Liste vom .* ist wieder da$/);
  assert.deepEqual(await page.evaluate(() => Object.keys(localStorage)), ["modellrechner/2.0/maximum"]);
  await page.click("#Startliste");
  await page.click("#RueckfrageOK");
  assert.equal(await page.inputValue("#MemSpeicher"), MAXIMUM.daten.vorlage);
  await page.close();

  // No template: an empty listing; no examples: no "Prüfen", a note instead. Edition 1.0.
  const ohne = await browser.newPage();
  await ohne.goto(schreibeAufgabe("frei.html", { ...MAXIMUM, name: "frei-aufgabe", titel: "Freie Aufgabe",
    daten: { ...MAXIMUM.daten, ausgabe: "1.0", vorlage: null, schluessel: "Ausgabe: 1.0\n", beispiele: 0 } }));
  await bereit(ohne);
  assert.equal(await ohne.locator("h1").textContent(), "Freie Aufgabe");
  assert.equal(await ohne.evaluate(() => window.modellrechner.liste().trim()), "");
  assert.ok(await ohne.locator("#KeineBeispiele").isVisible());
  assert.equal(await ohne.locator("#BtPruefen").isVisible(), false);
  assert.equal(await ohne.locator("#Beispiele").isVisible(), false);
  assert.ok(await ohne.locator("#AbgabeSpeichern").isVisible());
  await ohne.close();

  // The plain page shows nothing of an exercise.
  const frei = await oeffne("2.0");
  for (const id of ["#Aufgabenteil", "#BtPruefen", "#AbgabeSpeichern"])
    assert.equal(await frei.locator(id).isVisible(), false, id);
  await frei.close();
});

test("exercise page: \"Prüfen\" with the runner's verdicts; a failing example stepped in the window", async () => {
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  await page.goto(schreibeAufgabe("maximum.html", MAXIMUM));
  await bereit(page);
  const urteile = () => page.locator("#Pruefergebnis li[data-urteil]").evaluateAll((lis) => lis.map((li) => li.dataset.urteil));
  await page.fill("#MemSpeicher", RICHTIG);
  await page.click("#BtPruefen");
  assert.deepEqual(await urteile(), ["ok", "ok", "ok"]);
  assert.equal(await page.textContent("#Pruefsumme"), "3 von 3 Beispielen bestanden");
  assert.equal(await page.locator("#Pruefergebnis button").count(), 0);

  // By the access key, after an edit: the wrong listing writes the first number.
  await page.fill("#MemSpeicher", FALSCH);
  await page.keyboard.press("Alt+p");
  assert.deepEqual(await urteile(), ["falsch", "ok", "ok"]);
  assert.equal(await page.textContent("#Pruefsumme"), "2 von 3 Beispielen bestanden");
  const erstes = page.locator("#Pruefergebnis li").first();
  assert.match(await erstes.textContent(), /Eingaben3, 5Erwartet5Ausgegeben3/);
  assert.notEqual(await erstes.locator(".einzelheit").textContent(), "");

  // In the window: started, READ offers 3 then 5; the wrong WRIT shows 3. A step back over the
  // first READ offers its input again.
  await erstes.getByRole("button", { name: "Beispiel 1 im Rechner zeigen" }).click();
  assert.equal(await page.textContent("#BtModus"), "Rechner Stop");
  const bisRead = async () => {
    for (let i = 0; i < 20; i++) {
      await page.click("#BtZyklus");
      if (await page.locator("#EingabeDialog").evaluate((d) => d.open)) return page.inputValue("#EingabeWert");
    }
    throw new Error("READ fragte nicht");
  };
  assert.equal(await bisRead(), "3");
  await page.keyboard.press("Enter");
  const vorWrit = await page.inputValue("#EdAusgabe");
  for (let i = 0; i < 20 && (await page.inputValue("#EdAusgabe")) === vorWrit; i++) await page.click("#BtZyklus");
  assert.equal(await page.inputValue("#EdAusgabe"), "3");
  while (await page.evaluate(() => window.modellrechner.zurueck()) > 0) await page.click("#BtZurueck");
  assert.equal(await bisRead(), "3");
  await page.keyboard.press("Enter");
  assert.equal(await bisRead(), "5");
  await page.keyboard.press("Enter");
  await page.close();
});

// The runner's own exercise page from the built page: the hidden cases are nowhere in it, the task
// text's first heading is not said twice, and the solution passes the examples in the page.
test("exercise page as modellrechner-lauf writes it: only the examples, checked in the page", async () => {
  const beispiele = resolve("../../beispiele");
  const datei = join(ordner, "maximum-lauf.html");
  execFileSync(LAUF, ["--pruefe", join(beispiele, "maximum.faelle"), "--loesung", join(beispiele, "maximum.txt"),
    "--seiten", SEITEN, "--aufgabentext", join(beispiele, "maximum.md"), "--aufgabenseite", datei],
  { stdio: ["ignore", "ignore", "pipe"] });
  const html = readFileSync(datei, "utf8");
  // The key's other cases: "5 5 -> 5", "-5 -9 -> -5", "0 200 -> 200 (2 Punkte)".
  for (const verborgen of ["5 5 -> 5", "-5 -9", "0 200", "2 Punkte", "negative Eingaben"])
    assert.ok(!html.includes(verborgen), `${verborgen} steht in der Seite`);

  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  await page.goto(pathToFileURL(datei).href);
  await bereit(page);
  assert.equal(await page.locator("h1, #Aufgabentext h2").filter({ hasText: /^Maximum zweier Zahlen$/ }).count(), 1);
  await page.fill("#MemSpeicher", readFileSync(join(beispiele, "maximum.txt"), "utf8"));
  await page.click("#BtPruefen");
  assert.deepEqual(await page.locator("#Pruefergebnis li[data-urteil]").evaluateAll((lis) =>
    lis.map((li) => li.dataset.urteil)), ["ok", "ok"]);
  await page.close();
});
