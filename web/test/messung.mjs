// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' figures in headless Chromium (bash scripts/web.sh --messung):
//   - ready: from the start of loading until the window can be used (median and slowest of 10
//     loads of each edition);
//   - a phase step with the page's update: a click on the step button, the changed fields written
//     and the page laid out again (mean and the 99th percentile of 10,000 steps);
//   - memory: 10,000 steps by the clock's own path (the speed bar at 5, the browser's clock run
//     forward), three times, the machine's heap and the page's JavaScript heap before and after;
//     then the same with clicks on the step button;
//   - "Schritt zurück": 100,000 clock steps, then the whole way back, with the memory the kept
//     steps take and the time of a step back;
//   - a listing of 80,000 lines from a link: ready after, and a phase step with the page's update;
//   - the exercise page: ready after, and "Prüfen" of 8 examples of up to 10,000 phase steps each,
//     the results shown.
import { chromium } from "playwright-core";
import { readFileSync, writeFileSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { aufgabenseite, MAXIMUM } from "./aufgabenseite.mjs";
import { pathToFileURL } from "node:url";

const SEITEN = resolve(process.env.UXA_SEITEN || "../../build-web");
const url = (v) => pathToFileURL(join(SEITEN, `modellrechner-${v}.html`)).href;
const browser = await chromium.launch({ executablePath: process.env.UXA_CHROMIUM || "/usr/bin/chromium" });
const ms = (x) => x.toFixed(3) + " ms";

// A program that runs for ever without READ or a report: it counts in cell 006 and shows the
// count.
const ZAEHLER = "000 LDA_ 6\n001 ADD_ 5\n002 STO_ 6\n003 WRIT\n004 JMP_ 0\n005 1\n006 0";
const ohneBericht = async (page) => {
  if (await page.evaluate(() => document.getElementById("Fehlerbericht").open))
    throw new Error("Die Messung zeigte einen Fehlerbericht.");
};

for (const version of ["1.0", "1.1", "2.0"]) {
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  const bereit = [];
  for (let i = 0; i < 10; i++) {
    await page.goto(url(version));
    await page.waitForSelector("html[data-bereit]");
    bereit.push(await page.evaluate(() => window.modellrechner.bereitNach));
  }
  bereit.sort((a, b) => a - b);
  console.log(`${version}: bereit nach ${ms(bereit[5])} (Median), höchstens ${ms(bereit[9])}`);

  await page.fill("#MemSpeicher", ZAEHLER);
  const zeiten = await page.evaluate(() => {
    const modus = document.getElementById("BtModus");
    const zyklus = document.getElementById("BtZyklus");
    modus.click();
    const t = [];
    for (let i = 0; i < 10000; i++) {
      const a = performance.now();
      zyklus.click();
      void document.body.offsetHeight; // the page laid out anew
      t.push(performance.now() - a);
    }
    return t;
  });
  await ohneBericht(page);
  // Where the slow steps (over 2 ms) fall among the loop's 15 phases: all in a few phases would
  // mean a costly path of the page, spread over all of them interruptions from outside.
  const lang = new Array(15).fill(0);
  zeiten.forEach((t, i) => { if (t > 2) lang[i % 15]++; });
  console.log(`${version}: Schritte über 2 ms je Phase der Zählschleife: ${lang.join(" ")}`);
  zeiten.sort((a, b) => a - b);
  const mittel = zeiten.reduce((s, x) => s + x, 0) / zeiten.length;
  console.log(`${version}: Phasenschritt mit Seitenaktualisierung im Mittel ${ms(mittel)}, ` +
    `Median ${ms(zeiten[5000])}, 99 % unter ${ms(zeiten[9899])}`);
  await page.close();
}

// Memory over 10,000 clock steps.
{
  const page = await browser.newPage();
  await page.clock.install({ time: 0 });
  await page.goto(url("2.0"));
  await page.waitForSelector("html[data-bereit]");
  await page.clock.pauseAt(60000);
  const cdp = await page.context().newCDPSession(page);
  const stand = async () => {
    await cdp.send("HeapProfiler.collectGarbage");
    await cdp.send("HeapProfiler.collectGarbage");
    const js = (await cdp.send("Runtime.getHeapUsage")).usedSize;
    const wasm = await page.evaluate(() => window.modellrechner.belegt());
    const zaehler = await page.inputValue("#EdAusgabe");
    return { js, wasm, zaehler };
  };
  await page.fill("#MemSpeicher", ZAEHLER);
  await page.click("#BtModus");
  await page.evaluate(() => {
    const leiste = document.getElementById("SbTakt");
    leiste.value = 5;
    leiste.dispatchEvent(new Event("input", { bubbles: true }));
  });
  await page.clock.runFor(200 * 1500); // 1,500 steps to warm up
  const staende = [await stand()];
  for (let runde = 0; runde < 3; runde++) {
    for (let i = 0; i < 10; i++) await page.clock.runFor(200 * 1000);
    staende.push(await stand());
  }
  await ohneBericht(page);
  // Five instructions of three phases each show one count more.
  for (let i = 1; i < staende.length; i++) {
    if (Math.abs((Number(staende[i].zaehler) - Number(staende[i - 1].zaehler)) * 15 - 10000) > 15) {
      console.error("Der Takt lief nicht 10.000 Schritte.");
      process.exitCode = 1;
    }
  }
  console.log("Je 10.000 Taktschritte (Ausgabe " + staende.map((s) => s.zaehler).join(" → ") + "): Maschine " +
    staende.map((s) => s.wasm).join(" → ") + " Bytes, JavaScript " + staende.map((s) => s.js).join(" → ") + " Bytes");
  // For comparison the same without the controlled clock: 10,000 clicks on the step button at a
  // time.
  const klicks = [await stand()];
  for (let runde = 0; runde < 3; runde++) {
    await page.evaluate(() => {
      const zyklus = document.getElementById("BtZyklus");
      for (let i = 0; i < 10000; i++) zyklus.click();
    });
    klicks.push(await stand());
  }
  await ohneBericht(page);
  console.log("Je 10.000 Klicks auf den Schrittknopf: Maschine " + klicks.map((s) => s.wasm).join(" → ") +
    " Bytes, JavaScript " + klicks.map((s) => s.js).join(" → ") + " Bytes");
  await page.close();
}
// "Schritt zurück" after 100,000 clock steps: what the kept steps cost, and the whole way back.
{
  const page = await browser.newPage();
  await page.clock.install({ time: 0 });
  await page.goto(url("2.0"));
  await page.waitForSelector("html[data-bereit]");
  await page.clock.pauseAt(60000);
  const cdp = await page.context().newCDPSession(page);
  const belegt = async () => {
    await cdp.send("HeapProfiler.collectGarbage");
    return page.evaluate(() => window.modellrechner.belegt());
  };
  await page.fill("#MemSpeicher", ZAEHLER);
  await page.click("#BtModus");
  const nachStart = await page.evaluate(() => window.modellrechner.register());
  const vorher = await belegt();
  await page.evaluate(() => {
    const leiste = document.getElementById("SbTakt");
    leiste.value = 5;
    leiste.dispatchEvent(new Event("input", { bubbles: true }));
  });
  for (let i = 0; i < 100; i++) await page.clock.runFor(200 * 1000);
  await ohneBericht(page);
  const nachher = await belegt();
  const gemerkt = await page.evaluate(() => window.modellrechner.zurueck());
  // The page's own clock is Playwright's here: the way back is timed from outside.
  const beginn = performance.now();
  const n = await page.evaluate(() => {
    const knopf = document.getElementById("BtZurueck");
    let n = 0;
    while (!knopf.disabled) {
      knopf.click();
      n++;
    }
    return n;
  });
  const zurueck = { n, ms: performance.now() - beginn };
  const amStart = await page.evaluate(() => window.modellrechner.register());
  const leer = await belegt();
  if (gemerkt !== 100000 || zurueck.n !== 100000 ||
    JSON.stringify(amStart) !== JSON.stringify(nachStart) || await page.inputValue("#MemSpeicher") !== ZAEHLER) {
    console.error(`Schritt zurück: ${gemerkt} Schritte gemerkt, ${zurueck.n} zurück; am Ende nicht der Stand nach dem Start.`);
    process.exitCode = 1;
  }
  console.log(`Schritt zurück: 100.000 Taktschritte belegen ${((nachher - vorher) / 1e6).toFixed(1)} MB ` +
    `(${Math.round((nachher - vorher) / 100000)} Bytes je Schritt); ${zurueck.n} Schritte zurück bis zum Stand ` +
    `nach dem Start in ${(zurueck.ms / 1000).toFixed(2)} s (${ms(zurueck.ms / zurueck.n)} je Schritt), danach ` +
    `${((leer - vorher) / 1e6).toFixed(1)} MB über dem Stand nach dem Start`);
  await page.close();
}

// A listing of 80,000 lines (about 1 MB) from a link: ready after, and a phase step with the
// page's update (the program at its top counts and writes a cell every 15 steps).
{
  const zeilen = ZAEHLER.split("\n");
  for (let i = zeilen.length; i < 80000; i++) zeilen.push(String(i).padStart(3, "0") + " NOOP  ");
  const text = zeilen.join("\n");
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  // Ready after, and of that the time before the page's script began (the browser with the long
  // address and the page's parsing); then the page asks the browser's storage (web/seite/ablage.js).
  const bereit = [];
  for (let i = 0; i < 3; i++) {
    await page.goto(url("2.0") + "#liste=" + encodeURIComponent(text));
    await page.waitForSelector("html[data-bereit][data-ablage]", { timeout: 120000 });
    bereit.push(await page.evaluate(() => [window.modellrechner.bereitNach, window.modellrechner.skriptBeginn,
      window.modellrechner.ablageDauer]));
    await page.goto("about:blank");
  }
  await page.goto(url("2.0") + "#liste=" + encodeURIComponent(text));
  await page.waitForSelector("html[data-bereit]", { timeout: 120000 });
  if (await page.evaluate(() => window.modellrechner.liste().split("\n").length) !== 80000) {
    console.error("Die lange Liste kam nicht ganz an.");
    process.exitCode = 1;
  }
  const zeiten = await page.evaluate(() => {
    const modus = document.getElementById("BtModus");
    const zyklus = document.getElementById("BtZyklus");
    // From the middle of the listing: the first step brings the program's lines into view.
    document.getElementById("Speicherrahmen").scrollTop = 17 * 40000;
    modus.click();
    const t = [];
    for (let i = 0; i < 1500; i++) {
      const a = performance.now();
      zyklus.click();
      void document.body.offsetHeight;
      t.push(performance.now() - a);
    }
    return t;
  });
  await ohneBericht(page);
  const erster = zeiten[0];
  zeiten.sort((a, b) => a - b);
  const mittel = zeiten.reduce((s, x) => s + x, 0) / zeiten.length;
  bereit.sort((a, b) => a[0] - b[0]);
  console.log(`80.000 Zeilen (${(text.length / 1e6).toFixed(2)} MB) aus einem Link: bereit nach ${ms(bereit[1][0])} ` +
    `(Median von 3; das Skript der Seite begann nach ${ms(bereit[1][1])}; danach fragte die Seite den Speicher ` +
    `des Browsers, was ${ms(bereit[1][2])} dauerte), ` +
    `Phasenschritt im Mittel ${ms(mittel)}, 99 % unter ${ms(zeiten[Math.floor(zeiten.length * 0.99)])}, ` +
    `der längste ${ms(zeiten.at(-1))}, der erste (mit dem Sprung an den Anfang der Liste) ${ms(erster)}`);
  await page.close();
}

// The exercise page: ready after (as the plain page, 10 loads), and "Prüfen" of 8 examples, each
// a count down from its input times four (9,495 to 9,915 phase steps), the listing through all of
// them on the check's own machine and the results written into the page.
{
  const SCHLEIFE = "000 READ\n001 MUL_ 13\n002 STO_ 12\n003 LDA_ 12\n004 SUB_ 14\n005 STO_ 12\n006 BZE_ 8\n" +
    "007 JMP_ 3\n008 LDA_ 12\n009 WRIT\n010 STOP\n011 NOOP\n012 0\n013 4\n014 1";
  const faelle = [];
  for (let n = 165; n > 157; n--) faelle.push(`${n} -> 0`);
  const datei = join(mkdtempSync(join(tmpdir(), "uxa-messung-")), "schleife.html");
  writeFileSync(datei, aufgabenseite(readFileSync(join(SEITEN, "modellrechner-2.0.html"), "utf8"), {
    ...MAXIMUM, name: "schleife", titel: "Zählschleife",
    daten: { ...MAXIMUM.daten, vorlage: SCHLEIFE, schluessel: "Ausgabe: 2.0\n" + faelle.join("\n") + "\n", beispiele: 8 },
  }));
  const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
  const seite = pathToFileURL(datei).href;
  const bereit = [];
  for (let i = 0; i < 10; i++) {
    await page.goto(seite);
    await page.waitForSelector("html[data-bereit]");
    bereit.push(await page.evaluate(() => window.modellrechner.bereitNach));
  }
  bereit.sort((a, b) => a - b);
  console.log(`Aufgabenseite (2.0, 8 Beispiele): bereit nach ${ms(bereit[5])} (Median), höchstens ${ms(bereit[9])}`);
  const laeufe = await page.evaluate(() => {
    const knopf = document.getElementById("BtPruefen");
    const t = [];
    for (let i = 0; i < 10; i++) {
      const a = performance.now();
      knopf.click();
      void document.body.offsetHeight; // the results laid out
      t.push(performance.now() - a);
    }
    const urteile = [...document.querySelectorAll("#Pruefergebnis li")].map((li) => li.dataset.urteil);
    return { t, urteile, schritte: window.modellrechner.pruefung.faelle.map((f) => f.schritte) };
  });
  if (laeufe.urteile.length !== 8 || laeufe.urteile.some((u) => u !== "ok") || Math.max(...laeufe.schritte) > 10000) {
    console.error(`Prüfen: ${laeufe.urteile.join(", ")}; Schritte ${laeufe.schritte.join(", ")}`);
    process.exitCode = 1;
  }
  laeufe.t.sort((a, b) => a - b);
  console.log(`Prüfen von 8 Beispielen (${Math.min(...laeufe.schritte)} bis ${Math.max(...laeufe.schritte)} ` +
    `Phasenschritte, zusammen ${laeufe.schritte.reduce((s, x) => s + x, 0)}): Median ${ms(laeufe.t[5])}, ` +
    `höchstens ${ms(laeufe.t[9])} (10 Läufe)`);
  await page.close();
}
await browser.close();
