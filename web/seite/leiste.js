// SPDX-License-Identifier: GPL-3.0-or-later
// The bar above the window: a listing from a file or a link, saved as a file, back to the start
// listing; the window's scale on the screen.

// Asks before something replaces the listing in memory.
let rueckfrageWeiter = null;
function frage(titel, text, ok, weiter) {
  el.RueckfrageTitel.textContent = titel;
  el.RueckfrageText.textContent = text;
  el.RueckfrageOK.textContent = ok;
  rueckfrageWeiter = weiter;
  el.Rueckfrage.showModal();
  el.RueckfrageAbbrechen.focus();
}
function beantworteRueckfrage(ja) {
  const weiter = rueckfrageWeiter;
  rueckfrageWeiter = null;
  el.Rueckfrage.close();
  if (ja && weiter) weiter();
}

function zurStartliste() {
  const fertig = () => {
    setzeListe(startListe);
    sichere();
    angebot = null;
    zeigeAblage("", false, false);
    melde("Die Startliste steht im Speicher.", false);
  };
  if (listenText() === startListe) fertig();
  else frage("Startliste", "Die Startliste ersetzt die Liste im Speicher; die Liste jetzt geht dabei verloren.", "Startliste laden", fertig);
}

function oeffneDatei(datei) {
  const name = "„" + datei.name + "“";
  if (datei.size > 16 * 1024 * 1024) {
    melde("Die Datei " + name + " ist größer als 16 MiB; ein Speicherprogramm ist nur wenige Kilobyte groß." + UNVERAENDERT, true);
    return;
  }
  datei.arrayBuffer().then((puffer) => {
    const bytes = new Uint8Array(puffer);
    M.HEAPU8.set(bytes, M._uxa_bytepuffer(bytes.length));
    const inhalt = M._uxa_lies_datei(bytes.length);
    const text = lies(M._uxa_dateitext());
    if (inhalt === 0) {
      setzeListe(text);
      melde("Die Liste aus " + name + " steht im Speicher.", false);
    } else if (inhalt === 1) {
      melde("Die Datei " + name + " enthält nur Leerzeichen und Zeilenenden, keine Liste." + UNVERAENDERT, true);
    } else if (inhalt === 2) {
      melde("Die Datei " + name + " ist keine Liste, sondern " + text + "." + UNVERAENDERT, true);
    } else {
      melde("Die Datei " + name + " ist größer als 16 MiB; ein Speicherprogramm ist nur wenige Kilobyte groß." + UNVERAENDERT, true);
    }
  }, () => {
    melde("Die Datei " + name + " lässt sich nicht lesen." + UNVERAENDERT, true);
  });
}

// Saved as the hand-in the runner reads back: the listing's text in UTF-8.
function speichere(name) {
  const blob = new Blob([listenText()], { type: "text/plain;charset=utf-8" });
  const a = document.createElement("a");
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 0);
  melde("Die Liste ist als „" + name + "“ gespeichert.", false);
}

// A lone half of a surrogate pair has no UTF-8 form: it goes into the link as U+FFFD.
function wohlgeformt(text) {
  return text.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, "\uFFFD");
}

function verweis() {
  const ort = location.href.replace(/#.*$/, "");
  return ort + LISTE + encodeURIComponent(wohlgeformt(listenText()));
}

function kopiereVerweis() {
  const link = verweis();
  el.LinkFeld.value = link;
  el.LinkFeld.hidden = false;
  el.LinkFeld.select();
  const fertig = () => melde("Der Link mit der Liste ist kopiert.", false);
  const selbst = () => melde("Der Link steht im Feld daneben: markiert, zum Kopieren mit Strg+C.", false);
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(link).then(fertig, selbst);
  else selbst();
}

// A page opened with a link that carries a listing starts with it.
function ladeVerweis() {
  const teil = location.hash;
  if (!teil || teil === "#") return;
  if (!teil.startsWith(LISTE)) {
    melde("Der Link trägt keine Liste für den Modellrechner (er muss nach „#“ mit „liste=“ weitergehen)." + UNVERAENDERT, true);
    return;
  }
  let text;
  try {
    text = decodeURIComponent(teil.slice(LISTE.length));
  } catch (e) {
    melde("Der Link ist beschädigt: die Liste darin lässt sich nicht lesen (vielleicht fehlt beim Kopieren ein Stück)." + UNVERAENDERT, true);
    return;
  }
  if (!/[^\s\uFEFF]/.test(text)) {
    melde("Der Link trägt eine leere Liste." + UNVERAENDERT, true);
    return;
  }
  setzeListe(text);
  linkListe = listenText();
  ungesichert = false;
  melde("Die Liste aus dem Link steht im Speicher.", false);
}

// ---- The window scales to the screen: down to the width of a phone held upright (the page
// scrolls down then), up to what a projector shows whole. The bar and the dialogs grow with it,
// so that they stay the size of the window's own texts. On a phone the whole window is tiny
// (its texts about 5 px): there the bar offers the window at its own size, a finger's size,
// with the page scrolling sideways; the choice is remembered.
const ANSICHT = "modellrechner/ansicht";
const KLEIN = 0.75; // below this scale the window's texts are too small to read and tap
const LESBAR = 1.25; // the readable view: the listing's lines 21 px apart, a button 30 px high
let lesbar = false;

function passeAn() {
  const fenster = el.FrmMain;
  const rahmen = document.getElementById("rahmen");
  const breite = fenster.offsetWidth;
  const hoehe = fenster.offsetHeight;
  const rand = 16;
  let mass = 1;
  let eng = false;
  // Twice: the bar's growth moves the window down.
  for (let runde = 0; runde < 2; runde++) {
    const inBreite = (document.documentElement.clientWidth - rand) / breite;
    // The bar and the window fill the screen's height together (on an exercise page the task
    // stands above them, scrolled away while the student works).
    const inHoehe = (window.innerHeight - el.leiste.getBoundingClientRect().height - rand) / hoehe;
    mass = inBreite < 1 ? inBreite : Math.max(1, Math.min(inBreite, inHoehe));
    eng = inBreite < KLEIN;
    if (eng && lesbar) mass = LESBAR;
    // On a phone the bar and the dialogs keep the screen's own size.
    document.documentElement.style.setProperty("--mass", String(eng ? 1 : Math.max(1, mass)));
  }
  el.Ansicht.hidden = !eng;
  el.Ansicht.textContent = lesbar ? "Ganzes Fenster" : "Lesbare Größe";
  el.Ansicht.setAttribute("aria-pressed", String(lesbar));
  rahmen.classList.toggle("lesbar", eng && lesbar);
  fenster.style.transform = mass !== 1 ? "scale(" + mass + ")" : "";
  // A scaled window keeps its layout size: the frame takes the height it shows (and in the
  // readable view the height of its sideways scroll bar).
  rahmen.style.height = (hoehe * mass + rand + (rahmen.offsetHeight - rahmen.clientHeight)) + "px";
}

function schalteAnsicht() {
  lesbar = !lesbar;
  try {
    window.localStorage.setItem(ANSICHT, lesbar ? "lesbar" : "ganz");
  } catch (e) {
    // Not kept where the browser keeps nothing: the page works on.
  }
  passeAn();
}

function verbindeLeiste() {
  for (const id of ["Meldung", "LinkFeld", "Datei", "leiste", "Ansicht", "Rueckfrage", "RueckfrageTitel",
    "RueckfrageText", "RueckfrageOK", "RueckfrageAbbrechen"])
    el[id] = document.getElementById(id);
  document.getElementById("Startliste").addEventListener("click", zurStartliste);
  el.RueckfrageOK.addEventListener("click", () => beantworteRueckfrage(true));
  el.RueckfrageAbbrechen.addEventListener("click", () => beantworteRueckfrage(false));
  el.Rueckfrage.addEventListener("cancel", (e) => { e.preventDefault(); beantworteRueckfrage(false); });

  document.getElementById("Oeffnen").addEventListener("click", () => el.Datei.click());
  el.Datei.addEventListener("change", () => {
    if (el.Datei.files.length) oeffneDatei(el.Datei.files[0]);
    el.Datei.value = "";
  });
  document.getElementById("Speichern").addEventListener("click", () => speichere("Speicherprogramm.txt"));
  document.getElementById("Verweis").addEventListener("click", kopiereVerweis);
  // A new link with a listing: its listing, and the work kept for it. Anything else after "#"
  // changes nothing, the key included.
  window.addEventListener("hashchange", () => {
    sichere();
    const vorher = linkListe;
    linkListe = null;
    ladeVerweis();
    if (linkListe === null) linkListe = vorher;
    else holeAblage();
  });
  window.addEventListener("resize", passeAn);
  el.Ansicht.addEventListener("click", schalteAnsicht);
}
