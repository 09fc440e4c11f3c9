// SPDX-License-Identifier: GPL-3.0-or-later
// ---- The student's listing kept in the browser's own storage, under a key of the edition and
// the page (an exercise page names itself in <html data-seite="…">; a page opened with a link
// keeps its work apart, under the link's listing). It is written a moment after the last
// keystroke and when the page is hidden (a tab the browser discards is hidden first), and
// shown again when the page opens. Nothing leaves the browser.
const FASSUNG = 1;
let ablage = null; // localStorage, or null where the browser keeps nothing
let schluessel = "";
let startListe = "";
let ablageUhr = null;
let ungesichert = false;
let angebot = null; // a kept listing the note offers: { liste, zeit }
let linkListe = null; // the listing the page's link brought

function oeffneAblage() {
  try {
    const speicher = window.localStorage;
    const probe = "modellrechner/probe";
    speicher.setItem(probe, "1");
    speicher.removeItem(probe);
    return speicher;
  } catch (e) {
    return null;
  }
}

// A short fingerprint of a link's listing (FNV-1a), for its key.
function kurzAbdruck(text) {
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) h = Math.imul(h ^ text.charCodeAt(i), 0x01000193) >>> 0;
  return h.toString(16).padStart(8, "0");
}
function schluesselFuer(link) {
  const seite = document.documentElement.dataset.seite || "frei";
  const version = lies(M._uxa_editionstext(2));
  return "modellrechner/" + version + "/" + seite + (link === null ? "" : "/link-" + kurzAbdruck(link));
}

// The kept record, null when there is none, "kaputt" when it cannot be read (damaged, or
// written by another version of the page).
function liesAblage(k) {
  let roh;
  try {
    roh = ablage.getItem(k);
  } catch (e) {
    return null;
  }
  if (roh === null) return null;
  try {
    const w = JSON.parse(roh);
    if (w && w.fassung === FASSUNG && typeof w.liste === "string" && Number.isFinite(w.zeit)) return w;
  } catch (e) {
    // damaged: as below
  }
  return "kaputt";
}

function zeigeAblage(text, fehler, laden) {
  el.AblageText.textContent = text;
  el.Ablage.className = fehler ? "fehler" : "";
  el.AblageLaden.hidden = !laden;
}

function zeitText(zeit) {
  const d = new Date(zeit);
  const zwei = (n) => String(n).padStart(2, "0");
  return zwei(d.getDate()) + "." + zwei(d.getMonth() + 1) + "., " + zwei(d.getHours()) + ":" + zwei(d.getMinutes());
}

const NICHTS_AUFBEWAHRT = "Dieser Browser bewahrt hier nichts auf (privates Fenster oder gesperrter Speicher): " +
  "Nach dem Neuladen steht wieder die Startliste da. Sichere deine Liste mit „Als .txt speichern“.";

function sichere() {
  clearTimeout(ablageUhr);
  ablageUhr = null;
  if (!ablage || !ungesichert) return;
  ungesichert = false;
  try {
    // A kept listing the note still offers is not overwritten: it moves aside first.
    if (angebot && !angebot.beiseite) {
      ablage.setItem(schluessel + "/vorher", JSON.stringify({ fassung: FASSUNG, zeit: angebot.zeit, liste: angebot.liste }));
      angebot.beiseite = true;
    }
    ablage.setItem(schluessel, JSON.stringify({ fassung: FASSUNG, zeit: Date.now(), liste: listenText() }));
    if (el.Ablage.dataset.voll) {
      delete el.Ablage.dataset.voll;
      zeigeAblage("", false, false);
    }
  } catch (e) {
    el.Ablage.dataset.voll = "ja";
    zeigeAblage("Der Speicher des Browsers ist voll: diese Liste wird nicht aufbewahrt. " +
      "Sichere sie mit „Als .txt speichern“.", true, false);
  }
}

// The listing changed: by a person (kept about a second after the last keystroke) or by the
// machine (kept when the page is hidden).
function listeGeaendert(person) {
  ungesichert = true;
  if (!ablage || !person) return;
  clearTimeout(ablageUhr);
  ablageUhr = setTimeout(sichere, 800);
}

// At the page's opening, after a link's listing (if any) was set.
function holeAblage() {
  schluessel = schluesselFuer(linkListe);
  angebot = null;
  ablage = oeffneAblage();
  if (!ablage) {
    zeigeAblage(NICHTS_AUFBEWAHRT, true, false);
    return;
  }
  let w = liesAblage(schluessel);
  const beiseite = liesAblage(schluessel + "/vorher");
  if (linkListe !== null && (w === null || (w !== "kaputt" && w.liste === linkListe)) && beiseite && beiseite !== "kaputt")
    w = beiseite;
  if (w === "kaputt") {
    zeigeAblage("Eine aufbewahrte Liste ließ sich nicht lesen (beschädigt oder von einer anderen Fassung " +
      "der Seite); sie bleibt unbeachtet.", true, false);
    return;
  }
  if (w === null || w.liste === listenText()) {
    zeigeAblage("", false, false);
    return;
  }
  if (linkListe === null) {
    setzeListe(w.liste);
    ungesichert = false;
    zeigeAblage("Deine Liste vom " + zeitText(w.zeit) + " ist wieder da", false, false);
    return;
  }
  // The link's listing is shown; the work kept for this link is offered, never lost.
  angebot = { liste: w.liste, zeit: w.zeit, beiseite: false };
  zeigeAblage("Deine Liste zu diesem Link vom " + zeitText(w.zeit) + " ist aufbewahrt.", false, true);
}

function ladeAngebot() {
  if (!angebot) return;
  const fertig = () => {
    const { liste, zeit } = angebot;
    angebot = null;
    setzeListe(liste);
    sichere();
    zeigeAblage("Deine Liste vom " + zeitText(zeit) + " ist wieder da", false, false);
  };
  if (listenText() === linkListe) fertig();
  else frage("Meine Liste laden", "Deine aufbewahrte Liste ersetzt die Liste im Speicher; die Liste jetzt geht dabei verloren.", "Meine Liste laden", fertig);
}

// What the browser keeps for the page: the view and the listing.
function ausAblage() {
  try {
    lesbar = window.localStorage.getItem(ANSICHT) === "lesbar";
  } catch (e) {
    lesbar = false;
  }
  holeAblage();
  passeAn();
  document.documentElement.dataset.ablage = "ja";
}

function verbindeAblage() {
  for (const id of ["Ablage", "AblageText", "AblageLaden"]) el[id] = document.getElementById(id);
  el.AblageLaden.addEventListener("click", ladeAngebot);
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") sichere(); });
  window.addEventListener("pagehide", sichere);
}
