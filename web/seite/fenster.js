// SPDX-License-Identifier: GPL-3.0-or-later
// The window: it builds the controls at the desktop window's places, passes on what a person does
// to the machine and shows what each command changed; READ's dialog, the report, "Schritt
// zurück", the clock. No rule of the machine is here; the clock's timer and the dialogs are the
// window's, as on the desktop.

let zeilen = []; // the listing's lines as the text field shows them
let marke = -1;
let berichtOffen = false;
let eingabeOffen = false;

// ---- Building the window from the layout table.
function platziere(knoten, r) {
  knoten.style.left = r[0] + "px";
  knoten.style.top = r[1] + "px";
  knoten.style.width = r[2] + "px";
  knoten.style.height = r[3] + "px";
}
function neu(art, id, eltern, eigenschaften) {
  const k = document.createElement(art);
  if (id) k.id = id;
  Object.assign(k, eigenschaften || {});
  eltern.appendChild(k);
  if (id) el[id] = k;
  return k;
}

function baueMenue(fenster) {
  const leiste = neu("div", "MainMenu1", fenster);
  leiste.setAttribute("role", "menubar");
  const eintraege = [
    ["MenKonfiguration", "Datei", [["Laden1", "Laden"], ["Speichern1", "Speichern"]]],
    ["Info1", "Konfiguration",
      [["Stackpointer1", "Stackpointer: 022"], ["Speicherstelle1", "Max. Speicherstelle: 022 "]]],
    ["Hilfe1", "Hilfe", null],
  ];
  const mitTaste = (knopf, text) => {
    const u = document.createElement("u");
    u.textContent = text[0];
    knopf.append(u, text.slice(1));
  };
  const schliesseAlle = () => {
    for (const m of leiste.querySelectorAll("[role=menu]")) m.hidden = true;
    for (const b of leiste.querySelectorAll(".menue > button")) b.setAttribute("aria-expanded", "false");
  };
  // The menu bar's access keys: Alt and the first letter of an entry.
  const tasten = {};
  document.addEventListener("keydown", (e) => {
    if (!e.altKey || e.ctrlKey || e.metaKey || document.querySelector("dialog[open]")) return;
    const knopf = tasten[e.key.toLowerCase()];
    if (!knopf) return;
    e.preventDefault();
    knopf.click();
  });
  for (const [id, text, unter] of eintraege) {
    const menue = neu("div", null, leiste, { className: "menue" });
    const knopf = neu("button", id, menue, { type: "button", tabIndex: -1 });
    knopf.setAttribute("role", "menuitem");
    knopf.setAttribute("aria-keyshortcuts", "Alt+" + text[0]);
    tasten[text[0].toLowerCase()] = knopf;
    mitTaste(knopf, text);
    if (!unter) {
      knopf.addEventListener("click", schliesseAlle);
      continue;
    }
    knopf.setAttribute("aria-haspopup", "true");
    knopf.setAttribute("aria-expanded", "false");
    const liste = neu("div", null, menue, { hidden: true });
    liste.setAttribute("role", "menu");
    for (const [uid, utext] of unter) {
      const eintrag = neu("button", uid, liste, { type: "button" });
      eintrag.setAttribute("role", "menuitem");
      mitTaste(eintrag, utext);
      // No entry has an action: choosing one closes the menu.
      eintrag.addEventListener("click", schliesseAlle);
      eintrag.addEventListener("keydown", (e) => {
        const alle = [...liste.children];
        const i = alle.indexOf(eintrag);
        if (e.key === "ArrowDown") alle[(i + 1) % alle.length].focus();
        else if (e.key === "ArrowUp") alle[(i + alle.length - 1) % alle.length].focus();
        else if (e.key.toLowerCase() === utext[0].toLowerCase()) eintrag.click();
        else return;
        e.preventDefault();
      });
    }
    knopf.addEventListener("click", () => {
      const offen = liste.hidden;
      schliesseAlle();
      liste.hidden = !offen;
      knopf.setAttribute("aria-expanded", String(offen));
      if (offen) liste.firstChild.focus();
    });
  }
  document.addEventListener("pointerdown", (e) => { if (!leiste.contains(e.target)) schliesseAlle(); });
  document.addEventListener("keydown", (e) => { if (e.key === "Escape") schliesseAlle(); });

  // By keyboard as on the desktop: Left and Right move from menu to menu (an open menu opens
  // its neighbour), Down opens one, Escape closes it and gives the focus back to where it was
  // before the menu bar took it.
  let zurueckZu = null;
  leiste.addEventListener("focusin", (e) => {
    if (e.relatedTarget && !leiste.contains(e.relatedTarget)) zurueckZu = e.relatedTarget;
  });
  const menues = [...leiste.children].map((m) => ({ knopf: m.firstChild, liste: m.children[1] || null }));
  leiste.addEventListener("keydown", (e) => {
    const i = menues.findIndex((m) => m.knopf.parentNode.contains(e.target));
    if (i < 0) return;
    const offen = menues.some((m) => m.liste && !m.liste.hidden);
    if (e.key === "ArrowLeft" || e.key === "ArrowRight") {
      const j = (i + (e.key === "ArrowRight" ? 1 : menues.length - 1)) % menues.length;
      schliesseAlle();
      if (offen && menues[j].liste) menues[j].knopf.click();
      else menues[j].knopf.focus();
    } else if (e.key === "ArrowDown" && e.target === menues[i].knopf && menues[i].liste && menues[i].liste.hidden) {
      menues[i].knopf.click();
    } else if (e.key === "Escape") {
      schliesseAlle();
      const ziel = zurueckZu && document.contains(zurueckZu) ? zurueckZu : el.BtModus;
      zurueckZu = null;
      ziel.focus();
    } else {
      return;
    }
    e.preventDefault();
    e.stopPropagation();
  });
}

function baueFenster() {
  const fenster = document.getElementById("FrmMain");
  if (LAGE.menue) baueMenue(fenster);
  const client = neu("div", "Client", fenster);
  client.style.width = LAGE.client[0] + "px";
  client.style.height = LAGE.client[1] + "px";
  const s = LAGE.steuerelemente;

  // The pictures first, so that every control stands in front of them.
  for (const werk of ["Rechenwerk", "Steuerwerk", "Speicherwerk", "IoWerk"]) {
    const bild = neu("img", werk, client, { className: "bild", alt: "", src: BILDER[werk] });
    platziere(bild, s[werk]);
  }

  // In the desktop's tab order.
  const modus = neu("button", "BtModus", client, { type: "button", className: "knopf", textContent: START });
  platziere(modus, s.BtModus);
  const zyklus = neu("button", "BtZyklus", client, { type: "button", className: "knopf", disabled: true });
  platziere(zyklus, s.BtZyklus);
  zyklus.textContent = phasentext(0);
  const dek = neu("textarea", "MemDekodierung", client, { spellcheck: false });
  dek.setAttribute("aria-label", "Dekodierung");
  platziere(dek, s.MemDekodierung);
  const lbDek = neu("label", "LbDekodierung", client, { className: "beschriftung", textContent: "Dekodierung:", htmlFor: "MemDekodierung" });
  platziere(lbDek, s.LbDekodierung);
  if (LAGE.takt) {
    const takt = neu("input", "SbTakt", client, { type: "range", min: 0, max: 5, step: 1, value: 0 });
    takt.setAttribute("aria-label", "Taktgeschwindigkeit");
    platziere(takt, s.SbTakt);
    const lbTakt = neu("span", "LbTakt", client, { className: "beschriftung", textContent: "Zyklen / sek." });
    lbTakt.setAttribute("aria-hidden", "true");
    platziere(lbTakt, s.LbTakt);
  }

  for (const [id, f] of Object.entries(LAGE.register)) {
    if (id === "EdEingabe") baueSpeicherliste(client, s.MemSpeicher);
    const feld = neu("input", id, client, { type: "text", className: "register", readOnly: f.nurLesen, spellcheck: false, autocomplete: "off" });
    feld.setAttribute("aria-label", f.name);
    feld.style.fontSize = f.punkte + "pt";
    platziere(feld, [f.feld[0], f.feld[1], f.feld[2], f.hoehe]);
  }
}

function baueSpeicherliste(client, r) {
  const rahmen = neu("div", "Speicherrahmen", client);
  platziere(rahmen, r);
  neu("div", "Marke", rahmen, { hidden: true });
  neu("div", "Abstand", rahmen, { hidden: true });
  rahmen.addEventListener("scroll", () => {
    folgeBlick();
    zeigeMarke();
  });
  const liste = neu("textarea", "MemSpeicher", rahmen, { spellcheck: false, wrap: "off", autocomplete: "off" });
  liste.setAttribute("aria-label", "Speicher");
  liste.addEventListener("scroll", () => {
    folgeBlick();
    zeigeMarke();
  });
}

// ---- Showing what a command changed (as the desktop window's zeige()).
function phasentext(p) {
  return lies(M._uxa_phasentext(p));
}

// ---- Long listings. A text field lays out all of its text anew after every change: with 80,000
// lines that takes seconds, at the opening and again at every cell the machine writes. Above
// GROSS lines the field holds only the lines around those in view (RUND more above and below),
// as tall as they are and at their place in the frame around it, which scrolls instead of the
// field over the height of all lines; so the scroll bar, the mark and every line keep their
// places. Scrolling moves the window along; everything else reads the lines from `zeilen` and
// the machine.
const ZEILENHOEHE = 17;
const RAND = 4;
const GROSS = 2000;
const RUND = 200;
let von = 0; // the lines in the field: von up to bis (excluded)
let bis = 0;
let gefenstert = false;

// What scrolls: the field, or for a long listing the frame.
function rolle() {
  return gefenstert ? el.Speicherrahmen : el.MemSpeicher;
}
function sichtbareZeilen() {
  return Math.max(1, Math.floor((rolle().clientHeight - 2 * RAND) / ZEILENHOEHE));
}

// A place in the field as line and column of the listing, and back (null outside the window).
function alsStelle(versatz) {
  let zeile = von;
  while (zeile < bis - 1 && versatz > zeilen[zeile].length) {
    versatz -= zeilen[zeile].length + 1;
    zeile++;
  }
  return [zeile, versatz];
}
function alsVersatz([zeile, spalte]) {
  if (zeile < von || zeile >= bis) return null;
  let versatz = 0;
  for (let k = von; k < zeile; k++) versatz += zeilen[k].length + 1;
  return versatz + Math.min(spalte, zeilen[zeile].length);
}

// Fills the field with the lines around line `oben` (all lines for a short listing), keeping
// the scroll position and, where it is still in the field, the selection.
function fuelleFeld(oben) {
  const liste = el.MemSpeicher;
  const n = zeilen.length;
  const aktiv = document.activeElement === liste;
  const auswahl = aktiv ? [alsStelle(liste.selectionStart), alsStelle(liste.selectionEnd), liste.selectionDirection] : null;
  const rollen = rolle().scrollTop;
  gefenstert = n > GROSS;
  von = gefenstert ? Math.max(0, oben - RUND) : 0;
  bis = gefenstert ? Math.min(n, oben + sichtbareZeilen() + RUND) : n;
  el.Speicherrahmen.classList.toggle("lang", gefenstert);
  el.Abstand.hidden = !gefenstert;
  el.Abstand.style.height = gefenstert ? (n * ZEILENHOEHE + 2 * RAND) + "px" : "";
  liste.style.top = gefenstert ? (von * ZEILENHOEHE) + "px" : "";
  liste.style.height = gefenstert ? ((bis - von) * ZEILENHOEHE + 2 * RAND) + "px" : "";
  liste.value = zeilen.slice(von, bis).join("\n");
  rolle().scrollTop = rollen;
  if (auswahl) {
    const a = alsVersatz(auswahl[0]);
    const e = alsVersatz(auswahl[1]);
    if (a !== null && e !== null) liste.setSelectionRange(a, e, auswahl[2]);
  }
}

// After scrolling: the window moves along before its edge comes into view.
function folgeBlick() {
  if (!gefenstert) return;
  const erste = Math.floor(rolle().scrollTop / ZEILENHOEHE);
  const letzte = erste + sichtbareZeilen();
  if ((von > 0 && erste < von + RUND / 4) || (bis < zeilen.length && letzte > bis - RUND / 4)) fuelleFeld(erste);
}

function zeigeListe() {
  zeilen = lies(M._uxa_liste()).split("\n");
  fuelleFeld(Math.floor(rolle().scrollTop / ZEILENHOEHE));
}

function setzeZeile(i, text) {
  const versatz = alsVersatz([i, 0]);
  if (versatz !== null) el.MemSpeicher.setRangeText(text, versatz, versatz + zeilen[i].length, "preserve");
  zeilen[i] = text;
}

function zeigeMarke() {
  const m = el.Marke;
  if (marke < 0) { m.hidden = true; return; }
  m.hidden = false;
  // In the frame that scrolls a long listing the mark scrolls along.
  m.style.top = (RAND + marke * ZEILENHOEHE - (gefenstert ? 0 : el.MemSpeicher.scrollTop)) + "px";
}

function markiere(i) {
  marke = i;
  const liste = rolle();
  // The line into view, the caret left alone.
  const sichtbar = Math.max(1, Math.floor((liste.clientHeight - 2 * RAND) / ZEILENHOEHE));
  const erste = Math.ceil(liste.scrollTop / ZEILENHOEHE);
  if (i < erste) liste.scrollTop = i * ZEILENHOEHE;
  else if (i >= erste + sichtbar) liste.scrollTop = (i - sichtbar + 1) * ZEILENHOEHE;
  folgeBlick();
  zeigeMarke();
}

function zeige() {
  const reg = M._uxa_aenderung(0);
  for (let r = 0; r < REGISTER.length; r++)
    if (reg & (1 << r)) el[REGISTER[r]].value = lies(M._uxa_register(r));
  if (M._uxa_aenderung(3)) {
    zeigeListe();
    marke = M._uxa_zustand(3);
    zeigeMarke();
  } else {
    const bis = M._uxa_aenderung(2);
    for (let i = M._uxa_aenderung(1); i < bis; i++) setzeZeile(i, lies(M._uxa_zelle(i)));
  }
  if (M._uxa_aenderung(4)) {
    // A step back may take the mark away again.
    const i = M._uxa_zustand(3);
    if (i < 0) {
      marke = -1;
      zeigeMarke();
    } else {
      markiere(i);
    }
  }
  if (M._uxa_aenderung(3) || M._uxa_aenderung(1) !== M._uxa_aenderung(2)) listeGeaendert(false);
  switch (M._uxa_aenderung(5)) {
    case 1: el.MemDekodierung.value = ""; break;
    case 2: case 3: el.MemDekodierung.value = lies(M._uxa_dekodierung()); break;
  }
  if (M._uxa_aenderung(6)) el.BtZyklus.textContent = phasentext(M._uxa_zustand(0));
  if (M._uxa_aenderung(7)) {
    el.BtZyklus.disabled = !M._uxa_zustand(1);
    el.BtModus.textContent = M._uxa_zustand(2) ? STOP : START;
  }
}

// After a command: what it asked of the clock, then READ's dialog or the report.
function nachBefehl() {
  zeige();
  zeigeZurueck();
  if (M._uxa_aenderung(8)) halt();
  if (M._uxa_aenderung(9)) schalteTakt(false);
  if (M._uxa_aenderung(10)) starteTaktNachPosition();
  if (M._uxa_aenderung(11)) berichte(lies(M._uxa_bericht()));
  else if (M._uxa_zustand(4)) frageEingabe();
}

// ---- The handlers of the window.
function BtModusClick() {
  M._uxa_modus();
  if (M._uxa_zustand(2)) maschineGestartet();
  nachBefehl();
}
function BtZyklusClick() {
  M._uxa_schritt();
  nachBefehl();
}

// ---- "Schritt zurück": the machine as before its last phase step since Start. A person's
// typing, a new listing, Start and Stop end the steps it can undo (it never undoes a person's
// work); while a dialog is open it does nothing. The clock stops, or it would step on at once.
function zeigeZurueck() {
  el.BtZurueck.disabled = M._uxa_zustand(6) === 0;
}
function BtZurueckClick() {
  if (document.querySelector("dialog[open]") || M._uxa_zustand(6) === 0) return;
  if (taktUhr !== null) halt();
  M._uxa_zurueck();
  zeige();
  zeigeZurueck();
}

function frageEingabe() {
  eingabeOffen = true;
  // On an exercise page a running example offers its next input (aufgabe.js).
  el.EingabeWert.value = eingabeVorschlag();
  el.EingabeDialog.showModal();
  el.EingabeWert.focus();
  el.EingabeWert.select();
}
function beantworte(ok) {
  if (!eingabeOffen) return;
  eingabeOffen = false;
  const text = el.EingabeWert.value;
  el.EingabeDialog.close();
  if (ok) eingabeGenommen();
  M._uxa_eingabe(ok ? 1 : 0, gib(ok ? text : ""));
  nachBefehl();
}

function berichte(text) {
  // One report at a time; no tick runs a step while it is open (see TiTaktTimer).
  if (berichtOffen) return;
  berichtOffen = true;
  el.FehlerberichtText.textContent = text;
  el.Fehlerbericht.showModal();
  el.FehlerberichtOK.focus();
}
function schliesseBericht() {
  if (!berichtOffen) return;
  el.Fehlerbericht.close();
  berichtOffen = false;
  // A clock that ran on starts counting afresh: its next step comes one full interval later.
  if (taktUhr !== null) starteUhr();
}

// ---- The clock (editions 1.1 and 2.0): the speed bar's position is the speed.
let taktUhr = null;
let intervall = 1000;
let position = 0;

function starteUhr() {
  if (taktUhr !== null) clearInterval(taktUhr);
  taktUhr = setInterval(TiTaktTimer, intervall);
}
function schalteTakt(an) {
  if (!LAGE.takt || an === (taktUhr !== null)) return;
  if (an) {
    starteUhr();
  } else {
    clearInterval(taktUhr);
    taktUhr = null;
  }
}
function setzeTaktIntervall(ms) {
  if (ms === intervall) return;
  intervall = ms;
  if (taktUhr !== null) starteUhr();
}
function starteTaktNachPosition() {
  if (!LAGE.takt || position <= 0) return;
  schalteTakt(true);
  setzeTaktIntervall(Math.floor(1000 / position));
}
function SbTaktChange() {
  if (position === 0) schalteTakt(false);
  else starteTaktNachPosition();
}
// The bar moved (by drag, key, click or the program): the change event fires only when the
// position really changed.
function taktBewegt() {
  const neu = Number(el.SbTakt.value);
  if (neu === position) return;
  position = neu;
  SbTaktChange();
}
// Stop and STOP: the speed goes to 0.
function halt() {
  if (!LAGE.takt) return;
  el.SbTakt.value = 0;
  taktBewegt();
}
function TiTaktTimer() {
  if (berichtOffen || eingabeOffen) return;
  BtZyklusClick();
}

// ---- A person's edits go into the machine as they happen.
function listeBearbeitet() {
  // The field's lines against what it held: in a long listing only the window.
  const neue = el.MemSpeicher.value.split("\n");
  const alte = zeilen.slice(von, bis);
  let vorn = 0;
  while (vorn < alte.length && vorn < neue.length && alte[vorn] === neue[vorn]) vorn++;
  let hinten = 0;
  while (hinten < alte.length - vorn && hinten < neue.length - vorn
    && alte[alte.length - 1 - hinten] === neue[neue.length - 1 - hinten]) hinten++;
  const anzahl = alte.length - vorn - hinten;
  const mitte = neue.slice(vorn, neue.length - hinten);
  if (anzahl === 0 && mitte.length === 0) return;
  zeilen = zeilen.slice(0, von + vorn).concat(mitte, zeilen.slice(von + vorn + anzahl));
  bis = von + neue.length;
  M._uxa_ersetze_zellen(von + vorn, anzahl, mitte.length, gib(mitte.join("\n")));
  // A listing that became long (a paste) or short again changes how the field holds it.
  if (gefenstert !== (zeilen.length > GROSS)) fuelleFeld(Math.floor(rolle().scrollTop / ZEILENHOEHE));
  marke = M._uxa_zustand(3);
  zeigeMarke();
  zeigeZurueck();
  listeGeaendert(true);
}

// A new listing from a file or a link, as a paste over the whole listing.
function setzeListe(text) {
  M._uxa_setze_liste(gib(text));
  nachBefehl();
  listeGeaendert(true);
}

// What a person does in the window, and its dialogs.
function verbindeFenster() {
  el.FrmMain = document.getElementById("FrmMain");
  for (const id of ["EingabeDialog", "EingabeWert", "EingabeOK", "EingabeAbbrechen", "Fehlerbericht",
    "FehlerberichtText", "FehlerberichtOK", "BtZurueck"])
    el[id] = document.getElementById(id);

  el.BtModus.addEventListener("click", BtModusClick);
  el.BtZyklus.addEventListener("click", BtZyklusClick);
  if (LAGE.takt) el.SbTakt.addEventListener("input", taktBewegt);
  for (const r of [2, 3, 9]) {
    el[REGISTER[r]].addEventListener("input", (e) => {
      M._uxa_tippe_register(r, gib(e.target.value));
      zeigeZurueck();
    });
  }
  el.MemSpeicher.addEventListener("input", listeBearbeitet);
  // As in the program's listing: a pasted line or paragraph separator ends a line.
  el.MemSpeicher.addEventListener("paste", (e) => {
    const text = e.clipboardData && e.clipboardData.getData("text/plain");
    if (!text || !/[\u2028\u2029]/.test(text)) return;
    e.preventDefault();
    const liste = el.MemSpeicher;
    liste.setRangeText(text.replace(/\r\n?|[\u2028\u2029]/g, "\n"), liste.selectionStart, liste.selectionEnd, "end");
    listeBearbeitet();
  });
  el.MemDekodierung.addEventListener("input", () => {
    M._uxa_tippe_dekodierung(gib(el.MemDekodierung.value));
    zeigeZurueck();
  });
  el.BtZurueck.addEventListener("click", BtZurueckClick);
  // Alt+Z: no browser takes it for itself (on a Mac, Option+Z types "Ω").
  document.addEventListener("keydown", (e) => {
    if (!e.altKey || e.ctrlKey || e.metaKey || (e.key.toLowerCase() !== "z" && e.key !== "Ω")) return;
    e.preventDefault();
    BtZurueckClick();
  });

  el.EingabeOK.addEventListener("click", () => beantworte(true));
  el.EingabeAbbrechen.addEventListener("click", () => beantworte(false));
  el.EingabeDialog.addEventListener("cancel", (e) => { e.preventDefault(); beantworte(false); });
  el.EingabeDialog.addEventListener("submit", (e) => { e.preventDefault(); beantworte(true); });
  el.FehlerberichtOK.addEventListener("click", schliesseBericht);
  el.Fehlerbericht.addEventListener("cancel", (e) => { e.preventDefault(); schliesseBericht(); });
}
