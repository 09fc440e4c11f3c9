// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise page: a copy of the page into which the runner put the task (<section
// id="Aufgabentext">, its own HTML) and the exercise's data (<script id="Aufgabendaten">: title,
// the hand-in's file name, the template listing, a key holding only the examples, the step
// limit). The page shows the task and the examples, checks the listing against them with the
// runner's own check (uxa_pruefe, the same C++ as modellrechner-lauf: verdicts, detail texts and
// hints are never made here), opens a failing example in the window, and saves the hand-in
// under the name the teacher's runner reads back. Nothing of this runs on the plain page.

let aufgabe = null; // the exercise's data, null on the plain page
let beispiele = []; // the key's examples: { zeile, eingaben, erwartet }
// The example whose inputs READ's dialog offers in turn, and the step counts ("Schritt zurück"'s)
// at which it took one: a step back over a READ offers its input again.
let imRechner = null;
let genommen = [];

function liesAufgabe() {
  const block = document.getElementById("Aufgabendaten");
  if (!block) return null;
  try {
    const daten = JSON.parse(block.textContent);
    if (daten && typeof daten.schluessel === "string") return daten;
  } catch (e) {
    // as below
  }
  melde("Die Daten dieser Aufgabe sind beschädigt; die Seite arbeitet ohne sie weiter.", true);
  return null;
}

// Shows the task, its heading and its examples; the window starts with the template listing (or
// an empty one). The work kept for this page comes back after this, as on the plain page.
function richteAufgabeEin() {
  for (const id of ["Aufgabenteil", "Beispiele", "KeineBeispiele", "Pruefergebnis", "BtPruefen", "AbgabeSpeichern"])
    el[id] = document.getElementById(id);
  const titel = document.querySelector("h1");
  titel.textContent = aufgabe.titel;
  titel.className = "aufgabentitel";
  document.body.prepend(titel);
  // A task text that begins with the exercise's title would say it twice, one under the other.
  const erste = document.getElementById("Aufgabentext")?.firstElementChild;
  if (erste && /^H[2-4]$/.test(erste.tagName) && erste.textContent.trim() === aufgabe.titel.trim())
    erste.remove();
  el.Aufgabenteil.hidden = false;

  gib(aufgabe.schluessel);
  const gelesen = JSON.parse(lies(M._uxa_beispiele(aufgabe.schluessel.length)));
  beispiele = gelesen.faelle;
  if (gelesen.fehler !== null) {
    zeigeFehler("Der Schlüssel dieser Aufgabe ist fehlerhaft (" + gelesen.fehler + "); die Beispiele lassen sich nicht zeigen.");
  } else if (aufgabe.beispiele === 0 || beispiele.length === 0) {
    el.KeineBeispiele.hidden = false;
  } else {
    const zeilen = el.Beispiele.tBodies[0];
    beispiele.forEach((fall, i) => {
      const tr = zeilen.insertRow();
      tr.insertCell().textContent = String(i + 1);
      tr.insertCell().textContent = werte(fall.eingaben);
      tr.insertCell().textContent = werte(fall.erwartet);
    });
    el.Beispiele.hidden = false;
    el.BtPruefen.hidden = false;
  }
  el.AbgabeSpeichern.hidden = false;
  el.AbgabeSpeichern.title = "Die Liste als „" + aufgabe.datei + "“ speichern, zum Abgeben";

  setzeListe(aufgabe.vorlage === null ? "" : aufgabe.vorlage);
  ungesichert = false;
}

// Values as a list for reading; an empty answer to READ is shown as „“.
function werte(liste) {
  return liste.length ? liste.map((w) => (w === "" ? "„“" : w)).join(", ") : "keine";
}

function zeigeFehler(text) {
  const p = document.createElement("p");
  p.className = "fehler";
  p.textContent = text;
  el.Pruefergebnis.replaceChildren(p);
  el.Pruefergebnis.hidden = false;
}

// ---- "Prüfen": the listing as it stands, through every example, on a machine of its own.
function pruefe() {
  if (!aufgabe || el.BtPruefen.hidden || document.querySelector("dialog[open]")) return;
  const liste = listenText();
  gib(aufgabe.schluessel + liste);
  const ergebnis = JSON.parse(lies(M._uxa_pruefe(aufgabe.schluessel.length, liste.length, aufgabe.grenze)));
  zeigeErgebnis(ergebnis);
  window.modellrechner.pruefung = ergebnis; // for scripts: the last check's answer
  el.Pruefergebnis.scrollIntoView({ block: "nearest" });
}

function zeigeErgebnis(ergebnis) {
  if (ergebnis.fehler !== null) {
    zeigeFehler("Der Schlüssel dieser Aufgabe ist fehlerhaft: " + ergebnis.fehler);
    return;
  }
  const faelle = ergebnis.faelle;
  const bestanden = faelle.filter((f) => f.urteil === "ok").length;
  const summe = document.createElement("p");
  summe.id = "Pruefsumme";
  summe.setAttribute("role", "status");
  summe.textContent = bestanden + " von " + faelle.length + (faelle.length === 1 ? " Beispiel" : " Beispielen") + " bestanden";
  summe.className = bestanden === faelle.length ? "gut" : "fehler";

  const liste = document.createElement("ol");
  faelle.forEach((fall, i) => {
    const li = document.createElement("li");
    li.dataset.urteil = fall.urteil;
    const kopf = document.createElement("p");
    kopf.className = "urteil";
    kopf.textContent = "Beispiel " + (i + 1) + ": " + (fall.urteil === "ok" ? "bestanden" : fall.urteil);
    li.append(kopf);
    if (fall.einzelheit) {
      const e = document.createElement("p");
      e.className = "einzelheit";
      e.textContent = fall.einzelheit;
      li.append(e);
    }
    const tabelle = document.createElement("dl");
    const ausgaben = werte(fall.ausgaben) +
      (fall.ausgabenGesamt > fall.ausgaben.length ? " … (" + fall.ausgabenGesamt + " Ausgaben)" : "");
    for (const [name, wert] of [["Eingaben", werte(fall.eingaben)], ["Erwartet", werte(fall.erwartet)], ["Ausgegeben", ausgaben]]) {
      const dt = document.createElement("dt");
      dt.textContent = name;
      const dd = document.createElement("dd");
      dd.textContent = wert;
      tabelle.append(dt, dd);
    }
    li.append(tabelle);
    if (fall.urteil !== "ok") {
      const knopf = document.createElement("button");
      knopf.type = "button";
      knopf.className = "imRechner";
      knopf.textContent = "Im Rechner zeigen";
      knopf.setAttribute("aria-label", "Beispiel " + (i + 1) + " im Rechner zeigen");
      knopf.addEventListener("click", () => zeigeImRechner(fall, i + 1));
      li.append(knopf);
    }
    liste.append(li);
  });
  const teile = [summe, liste];
  if (ergebnis.hinweise.length) {
    const titel = document.createElement("h3");
    titel.textContent = "Hinweise";
    const hinweise = document.createElement("ul");
    hinweise.className = "hinweise";
    for (const h of ergebnis.hinweise) {
      const li = document.createElement("li");
      li.textContent = h;
      hinweise.append(li);
    }
    teile.push(titel, hinweise);
  }
  el.Pruefergebnis.replaceChildren(...teile);
  el.Pruefergebnis.hidden = false;
}

// ---- An example in the window: the listing as it stands, Start pressed as the Start button
// does, and READ's dialog offering the example's inputs in turn, as the runner answers READ. The
// student steps on to the fault.
function zeigeImRechner(fall, nummer) {
  if (document.querySelector("dialog[open]")) return;
  if (M._uxa_zustand(2)) BtModusClick(); // a running machine is stopped first
  imRechner = { eingaben: fall.eingaben, nummer };
  BtModusClick();
  melde("Beispiel " + nummer + " läuft im Rechner: READ bekommt " +
    (fall.eingaben.length ? fall.eingaben.join(", ") : "keine Eingabe") + ", erwartet ist " + werte(fall.erwartet) + ".", false);
  el.leiste.scrollIntoView({ block: "start" });
  el.BtZyklus.focus();
}

// Start begins a new run: the example's inputs from the first on.
function maschineGestartet() {
  genommen = [];
}

// What READ's dialog offers: the example's next input (empty on the plain page and once the
// inputs are used up, where the runner cancels READ).
function eingabeVorschlag() {
  if (!imRechner) return "";
  const schritt = M._uxa_zustand(6);
  while (genommen.length && genommen[genommen.length - 1] >= schritt) genommen.pop();
  if (genommen.length < imRechner.eingaben.length) return imRechner.eingaben[genommen.length];
  melde("Die Eingaben von Beispiel " + imRechner.nummer + " sind aufgebraucht: die Prüfung bricht READ hier ab.", true);
  return "";
}
function eingabeGenommen() {
  if (imRechner) genommen.push(M._uxa_zustand(6));
}

// "Abgabe speichern": the listing as "Als .txt speichern" writes it, under the exercise's name.
function speichereAbgabe() {
  speichere(aufgabe.datei);
}

function verbindeAufgabe() {
  aufgabe = liesAufgabe();
  if (!aufgabe) return;
  richteAufgabeEin();
  el.BtPruefen.addEventListener("click", pruefe);
  el.AbgabeSpeichern.addEventListener("click", speichereAbgabe);
  document.addEventListener("keydown", (e) => {
    if (!e.altKey || e.ctrlKey || e.metaKey || (e.key.toLowerCase() !== "p" && e.key !== "π")) return;
    e.preventDefault();
    pruefe();
  });
}
