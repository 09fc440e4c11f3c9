// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the desktop window's layout of an edition as JSON: the page is laid out from it, and the
// page's test measures the page against it. Every number comes from the tables the window itself
// is built from (units/Lage.h, the edition's settings).
//
//   uxa_lagetabelle VERSION     (1.0, 1.1 or 2.0)

#include "maschine/Edition.h"
#include "units/Lage.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace uxa;

std::string json(maschine::TextSicht text)
{
    std::string s = "\"";
    for (const char c : maschine::AlsUtf8(text)) {
        if (c == '"' || c == '\\')
            s += '\\';
        s += c;
    }
    return s + "\"";
}

void feld(const char* name, int x, int y, int b, int h, bool erstes = false)
{
    std::printf("%s\n    \"%s\": [%d, %d, %d, %d]", erstes ? "" : ",", name, x, y, b, h);
}

// A register field on its unit's picture; `selbst`: it takes its font's height (font, bold, the
// size in points) in place of the height asked for.
// The height such a field takes on the desktop: its font's character height (Courier New bold,
// served by Liberation Mono) and 8 pixels of border. The page's layout test measures the page
// against the desktop window itself.
int selbstHoehe(int punkte)
{
    return punkte == lage::FeldPunkte ? 17 + 8 : 15 + 8;
}

void registerfeld(const char* name, lage::Ort ort, lage::Feld f, bool selbst, int punkte,
    bool nurLesen, const char* sprechname, bool erstes = false)
{
    std::printf("%s\n    \"%s\": { \"feld\": [%d, %d, %d, %d], \"hoehe\": %d, "
                "\"punkte\": %d, \"nurLesen\": %s, \"name\": \"%s\" }",
        erstes ? "" : ",", name, ort.links + f.links, ort.oben + f.oben, f.breite, f.hoehe,
        selbst ? selbstHoehe(punkte) : f.hoehe, punkte, nurLesen ? "true" : "false", sprechname);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string version = argc == 2 ? argv[1] : "";
    const auto edition
        = maschine::Edition::ausVersion(maschine::Text(version.begin(), version.end()));
    if (!edition) {
        std::fprintf(stderr, "Aufruf: uxa_lagetabelle 1.0|1.1|2.0\n");
        return 2;
    }
    const maschine::Edition& e = *edition;
    const std::vector<maschine::Text> versionen = maschine::Edition::versionen();
    const auto index = std::find(versionen.begin(), versionen.end(), e.version) - versionen.begin();
    std::printf(
        "{\n  \"edition\": %d,\n  \"version\": %s,\n  \"titel\": %s,\n  \"programm\": %s,\n",
        int(index), json(e.version).c_str(), json(e.titel).c_str(), json(e.programm).c_str());
    std::printf("  \"client\": [%d, %d],\n  \"takt\": %s,\n  \"menue\": %s,\n", e.clientBreite,
        e.clientHoehe, e.hatTakt ? "true" : "false", e.hatMenue ? "true" : "false");
    std::printf("  \"steuerelemente\": {");
    feld("LbDekodierung", lage::LbDekodierung.links, lage::LbDekodierung.oben,
        lage::LbDekodierung.breite, lage::LbDekodierung.hoehe, true);
    feld("BtModus", lage::BtModus.links, lage::BtModus.oben, lage::BtModus.breite,
        lage::BtModus.hoehe);
    feld("BtZyklus", lage::BtZyklus.links, lage::BtZyklus.oben, lage::BtZyklus.breite,
        e.zyklusHoehe);
    feld("MemDekodierung", lage::MemDekodierung.links, lage::MemDekodierung.oben,
        lage::MemDekodierung.breite, lage::MemDekodierung.hoehe);
    if (e.hatTakt) {
        feld("SbTakt", lage::SbTakt.links, lage::SbTakt.oben, lage::SbTakt.breite,
            lage::SbTakt.hoehe);
        feld("LbTakt", lage::LbTakt.links, lage::LbTakt.oben, lage::LbTakt.breite,
            lage::LbTakt.hoehe);
    }
    const auto& g = lage::GrossesPanel;
    const auto& io = lage::IoPanel;
    feld("Rechenwerk", lage::RechenwerkOrt.links, lage::RechenwerkOrt.oben, g.breite, g.hoehe);
    feld("Steuerwerk", lage::SteuerwerkOrt.links, lage::SteuerwerkOrt.oben, g.breite, g.hoehe);
    feld(
        "Speicherwerk", lage::SpeicherwerkOrt.links, lage::SpeicherwerkOrt.oben, g.breite, g.hoehe);
    feld("IoWerk", lage::IoWerkOrt.links, lage::IoWerkOrt.oben, io.breite, io.hoehe);
    feld("MemSpeicher", lage::SpeicherwerkOrt.links + lage::Speicher.links,
        lage::SpeicherwerkOrt.oben + lage::Speicher.oben, lage::Speicher.breite,
        lage::Speicher.hoehe);
    std::printf("\n  },\n");

    // In tab order: the arithmetic unit's fields, the control unit's, the memory unit's (the
    // listing last), the input/output unit's.
    const int p = lage::FeldPunkte;
    std::printf("  \"register\": {");
    registerfeld(
        "EdOperand", lage::RechenwerkOrt, lage::Operand, true, p, true, "Operandenregister", true);
    registerfeld("EdAkku", lage::RechenwerkOrt, lage::Akku, true, p, true, "Akkumulator");
    registerfeld("EdOperation", lage::RechenwerkOrt, lage::Operation, true, lage::OperationPunkte,
        true, "Operation");
    registerfeld("EdZFlag", lage::RechenwerkOrt, lage::ZFlag, true, p, true, "Nullflag Z");
    registerfeld("EdNFlag", lage::RechenwerkOrt, lage::NFlag, true, p, true, "Negativflag N");
    registerfeld("EdBefehlsregister", lage::SteuerwerkOrt, lage::Befehlsregister, true, p, true,
        "Befehlsregister");
    registerfeld("EdBefehlszaehler", lage::SteuerwerkOrt, lage::Befehlszaehler, true, p, true,
        "Befehlszähler");
    registerfeld("EdDatenregister", lage::SpeicherwerkOrt, lage::Datenregister, true, p, false,
        "Datenregister");
    registerfeld("EdAdressregister", lage::SpeicherwerkOrt, lage::Adressregister, true, p, false,
        "Adressregister");
    registerfeld(
        "EdEingabe", lage::IoWerkOrt, lage::Eingabe, false, p, false, "Eingaberegister ER");
    registerfeld("EdAusgabe", lage::IoWerkOrt, lage::Ausgabe, false, p, true, "Ausgaberegister");
    std::printf("\n  }\n}\n");
    return 0;
}
