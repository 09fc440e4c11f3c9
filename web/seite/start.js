// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start: the machine, then the window, the bar, the kept work and an exercise.

const ohneMaschine = () => {
  melde("Dieser Browser kann den Modellrechner nicht ausführen: ihm fehlt WebAssembly. " +
    "Ein aktueller Browser (Chrome, Edge, Firefox, Safari) kann es.", true);
};
if (typeof WebAssembly !== "object") {
  el.Meldung = document.getElementById("Meldung");
  ohneMaschine();
  return;
}
UxaModul().then((modul) => {
  M = modul;
  M._uxa_neu(LAGE.edition);
  // The report's caption is the application's title: the program's name, every letter after
  // the first in lower case.
  const programm = lies(M._uxa_editionstext(1));
  document.getElementById("FehlerberichtTitel").textContent = programm.slice(0, 1) + programm.slice(1).toLowerCase();
  baueFenster();
  verbindeFenster();
  verbindeAblage();
  verbindeLeiste();
  zeigeListe();
  verbindeAufgabe();
  startListe = listenText();
  ladeVerweis();
  // The browser's storage answers its first question only after the browser is done with the
  // page's address: with a long listing in a link that takes a second or more. Such a page is
  // usable first and asks the storage right after.
  const langerLink = location.hash.length > 100000;
  if (!langerLink) ausAblage();
  passeAn();
  // An exercise page opens at its task, above the window.
  el.BtModus.focus({ preventScroll: aufgabe !== null });
  // For scripts and tests: the page is ready, and the machine's texts can be read.
  window.modellrechner = {
    bereitNach: performance.now(),
    skriptBeginn,
    belegt: () => M._uxa_belegt(),
    liste: listenText,
    zurueck: () => M._uxa_zustand(6),
    register: () => REGISTER.map((_, r) => lies(M._uxa_register(r))),
  };
  document.documentElement.dataset.bereit = "ja";
  if (langerLink) {
    setTimeout(() => {
      const a = performance.now();
      ausAblage();
      window.modellrechner.ablageDauer = performance.now() - a;
    }, 0);
  }
});
