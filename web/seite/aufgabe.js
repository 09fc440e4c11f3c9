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
  document.documentElement.classList.add("aufgabe");
  const titel = document.querySelector("h1");
  titel.textContent = aufgabe.titel;
  titel.className = "aufgabentitel";
  document.body.prepend(titel);
  el.Aufgabenteil.hidden = false;

  gib(aufgabe.schluessel);
  const gelesen = JSON.parse(lies(M._uxa_beispiele(aufgabe.schluessel.length)));
  beispiele = gelesen.faelle;
  if (gelesen.fehler !== null) {
    zeigeFehler("Der Schlüssel dieser Aufgabe ist fehlerhaft (" + gelesen.fehler + "); die Beispiele lassen sich nicht zeigen.");
  } else if (beispiele.length === 0) {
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
  }
  el.AbgabeSpeichern.hidden = false;
  el.AbgabeSpeichern.title = "Die Liste als „" + aufgabe.datei + "“ speichern, zum Abgeben";

  setzeListe(aufgabe.vorlage === null ? "" : aufgabe.vorlage);
  ungesichert = false;
}

function werte(liste) {
  return liste.length ? liste.join(", ") : "keine";
}

function zeigeFehler(text) {
  const p = document.createElement("p");
  p.className = "fehler";
  p.textContent = text;
  el.Pruefergebnis.replaceChildren(p);
  el.Pruefergebnis.hidden = false;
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
  el.AbgabeSpeichern.addEventListener("click", speichereAbgabe);
}
