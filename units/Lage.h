// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where each register field sits on its unit's picture: offsets from the panel's top-left corner,
// in pixels. The units place their fields by these numbers and the picture tool draws its labels
// and frames around the same places, so that the two always agree.

namespace uxa::lage {

struct Feld {
    int links;
    int oben;
    int breite;
    int hoehe; // the height asked for; a self-sizing field takes its font's height instead
};

struct Panel {
    int breite;
    int hoehe;
};

inline constexpr Panel GrossesPanel { 250, 350 };
inline constexpr Panel IoPanel { 250, 120 };

// Control unit
inline constexpr Feld Befehlsregister { 51, 66, 120, 23 };
inline constexpr Feld Befehlszaehler { 90, 250, 80, 23 };

// Memory unit
inline constexpr Feld Datenregister { 81, 60, 100, 23 };
inline constexpr Feld Adressregister { 20, 290, 80, 23 };
inline constexpr Feld Speicher { 56, 100, 145, 166 };

// Arithmetic unit
inline constexpr Feld Operand { 30, 66, 80, 23 };
inline constexpr Feld Akku { 130, 66, 80, 23 };
inline constexpr Feld Operation { 100, 146, 40, 23 };
inline constexpr Feld ZFlag { 25, 155, 20, 23 };
inline constexpr Feld NFlag { 50, 155, 20, 23 };

// Input/output unit
inline constexpr Feld Eingabe { 35, 50, 80, 23 };
inline constexpr Feld Ausgabe { 135, 50, 80, 23 };

// The main window's own controls, in client coordinates. A label sizes itself to its text; its
// size here is the one that text takes in the window font.
inline constexpr Feld LbDekodierung { 272, 376, 74, 15 };
inline constexpr Feld BtModus { 24, 400, 97, 25 };
inline constexpr Feld BtZyklus { 144, 400, 105, 25 }; // the height is the edition's
inline constexpr Feld MemDekodierung { 272, 400, 177, 65 };
inline constexpr Feld SbTakt { 144, 440, 105, 17 };
inline constexpr Feld LbTakt { 168, 464, 67, 15 };

// Where the window places its four units (their top-left corners, in client coordinates).
struct Ort {
    int links;
    int oben;
};
inline constexpr Ort RechenwerkOrt { 10, 10 };
inline constexpr Ort SteuerwerkOrt { 265, 10 };
inline constexpr Ort SpeicherwerkOrt { 520, 10 };
inline constexpr Ort IoWerkOrt { 520, 366 };

// The register fields' font: "Courier New" (served by Liberation Mono), bold; 11 pt, the operation
// display 10 pt. At 96 pixels per inch a self-sizing field is then 25 pixels high (17 + 8).
inline constexpr int FeldPunkte = 11;
inline constexpr int OperationPunkte = 10;

// The picture files, read from the working directory.
inline constexpr const char* SteuerwerkDatei = "Steuerwerk.250x350.1.bmp";
inline constexpr const char* SpeicherwerkDatei = "Speicherwerk.250x350.1.bmp";
inline constexpr const char* RechenwerkDatei = "Rechenwerk.250x350.1.bmp";
inline constexpr const char* IoWerkDatei = "IOWerk.250x120.1.bmp";

} // namespace uxa::lage
