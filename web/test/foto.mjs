// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of a page in Debian's headless Chromium at a screen width, in the middle of a run
// (READ answered with 5).
//   node foto.mjs SEITE.html BREITE ZIEL.png [SCHRITTE]
import { chromium } from "playwright-core";
import { pathToFileURL } from "node:url";
import { resolve } from "node:path";

const [seite, breite, ziel, schritte = "0"] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium" });
const page = await browser.newPage({ viewport: { width: Number(breite), height: Number(breite) < 600 ? 844 : 800 }, deviceScaleFactor: Number(breite) < 600 ? 2 : 1 });
await page.goto(pathToFileURL(resolve(seite)).href);
await page.waitForSelector("html[data-bereit]");
if (Number(schritte) > 0) {
  await page.click("#BtModus");
  for (let i = 0; i < Number(schritte); i++) {
    await page.click("#BtZyklus");
    // READ asks: the class types 5.
    if (await page.locator("#EingabeDialog").evaluate((d) => d.open)) {
      await page.fill("#EingabeWert", "5");
      await page.keyboard.press("Enter");
    }
  }
}
await page.screenshot({ path: ziel });
await browser.close();
