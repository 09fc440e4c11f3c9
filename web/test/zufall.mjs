// SPDX-License-Identifier: GPL-3.0-or-later
// Random listings for the differential tests of the pages, the same for every run (seeded).

// A random program: instructions of the edition with every addressing letter, data, numbers in
// every notation, now and then nonsense; a few READs with inputs good and bad.
export function zufall(saat) {
  let x = saat >>> 0 || 1;
  return (n) => {
    x ^= x << 13; x >>>= 0; x ^= x >>> 17; x ^= x << 5; x >>>= 0;
    return x % n;
  };
}
export const BEFEHLE = {
  "1.0": ["LDA", "STO", "ADD", "SUB", "MUL", "DIV", "MOD", "CMP", "JMP", "BZE", "BNE", "BPL"],
  "1.1": ["LDA", "STO", "ADD", "SUB", "MUL", "DIV", "MOD", "CMP", "JMP", "BZE", "BMI", "BPL"],
  "2.0": ["LDA", "STO", "ADD", "SUB", "MUL", "DIV", "MOD", "CMP", "JMP", "BZE", "BMI", "BPL", "JSR"],
};
export const OHNE_OPERAND = { "1.0": ["READ", "WRIT", "NOOP", "STOP"], "1.1": ["READ", "WRIT", "NOOP", "STOP"],
  "2.0": ["READ", "WRIT", "NOOP", "STOP", "RTSR", "PUSH", "PULL"] };
export function zufallsProgramm(version, saat) {
  const z = zufall(saat);
  const zellen = version === "2.0" ? 23 : 21;
  const zeilen = [];
  for (let i = 0; i < zellen; i++) {
    const adresse = String(i).padStart(3, "0");
    const art = z(10);
    let inhalt;
    if (art < 6) {
      const b = BEFEHLE[version][z(BEFEHLE[version].length)];
      const letzter = "_#DRTdrt"[z(8)];
      const operand = [String(z(zellen + 3)), String(z(300) - 40), "$" + z(40).toString(16), " " + z(20)][z(4)];
      inhalt = b + letzter + " " + operand;
    } else if (art < 8) {
      inhalt = OHNE_OPERAND[version][z(OHNE_OPERAND[version].length)];
    } else if (art < 9) {
      inhalt = String(z(600) - 100);
    } else {
      inhalt = ["", "???", "LDA_", "lda_ 3", "JMP_ 999"][z(5)];
    }
    zeilen.push(adresse + " " + inhalt);
  }
  const eingaben = [];
  for (let i = z(4); i > 0; i--) eingaben.push([String(z(256)), "$1F", " 7", "-3", "abc", ""][z(6)]);
  return { text: zeilen.join("\n") + "\n", eingaben };
}
