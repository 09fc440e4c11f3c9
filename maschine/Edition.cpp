// SPDX-License-Identifier: GPL-3.0-or-later
#include "maschine/Edition.h"

#include "maschine/Zahltext.h"

namespace uxa::maschine {

// Builds the settings of the three simulator editions as plain values and picks one by its version
// text. Each edition joins its window settings and register letters with an instruction table from
// Befehlssatz.cpp and one of two start listings. The Kern constructor later copies that listing
// into the machine's cells, where a line's position, not its printed number, is its address.
// Nothing is shared between calls: each one builds a new value.
std::optional<Edition> Edition::ausVersion(TextSicht version)
{
    if (version == u"1.0")
        return V10();
    if (version == u"1.1")
        return V11();
    if (version == u"2.0")
        return V20();
    return std::nullopt;
}

std::vector<Text> Edition::versionen()
{
    // These texts must stay the ones that ausVersion compares, or a listed version would yield no
    // edition.
    return { u"1.0", u"1.1", u"2.0" };
}

Edition Edition::V10()
{
    return Edition {
        .version = u"1.0",
        .programm = u"pUXA1",
        .titel = u"Modellrechner (UXA 1.0)",
        .clientBreite = 779,
        .clientHoehe = 495,
        .zyklusHoehe = 65,
        .hatTakt = false,
        .hatMenue = false,
        .alphaBlend = false,
        .dateifehlerMitPfad = false,
        .registerBuchstaben = u"DTdt",
        .befehlssatz = BefehlssatzV10(),
        .startProgramm = ProgrammA(),
    };
}

Edition Edition::V11()
{
    return Edition {
        .version = u"1.1",
        .programm = u"pUxa11",
        .titel = u"Modellrechner (UXA 1.1)",
        .clientBreite = 779,
        .clientHoehe = 517,
        .zyklusHoehe = 25,
        .hatTakt = true,
        .hatMenue = false,
        .alphaBlend = true,
        .dateifehlerMitPfad = true,
        .registerBuchstaben = u"DRTdrt",
        .befehlssatz = BefehlssatzV11(),
        .startProgramm = ProgrammA(),
    };
}

Edition Edition::V20()
{
    return Edition {
        .version = u"2.0",
        .programm = u"pUxa2",
        .titel = u"Modellrechner (UXA 2.0)",
        .clientBreite = 779,
        .clientHoehe = 497,
        .zyklusHoehe = 25,
        .hatTakt = true,
        .hatMenue = true,
        .alphaBlend = true,
        .dateifehlerMitPfad = true,
        .registerBuchstaben = u"DRTdrt",
        .befehlssatz = BefehlssatzV20(),
        .startProgramm = ProgrammB(),
    };
}

std::vector<Text> Edition::ProgrammA()
{
    // With input 5 the program writes 5, keeps it in cell 9, adds it to 2 and writes 7, which also
    // goes to cells 10 and 11.
    std::vector<Text> p { u"000 READ", u"001 WRIT", u"002 STO_ 9", u"003 LDA# 2", u"004 ADD_ 9",
        u"005 STO_ 10", u"006 WRIT", u"007 STO_ 11", u"008 STOP" };
    for (int i = 9; i <= 20; ++i)
        p.push_back(Dreistellig(i));
    return p;
}

std::vector<Text> Edition::ProgrammB()
{
    // The routine at 15 adds 1 to cell 10 and is called three times, so input 5 gives output 8.
    std::vector<Text> p { u"000 READ", u"001 STO_ 10", u"002 JSR_ 15", u"003 JSR_ 15",
        u"004 JSR_ 15", u"005 NOOP", u"006 NOOP", u"007 LDA_ 10", u"008 WRIT", u"009 STOP" };
    // These lines keep the routine below at positions 15 to 18, where the JSR_ lines jump.
    for (int i = 10; i <= 14; ++i)
        p.push_back(Dreistellig(i));
    for (const char16_t* zeile : { u"015 LDA# 1", u"016 ADD_ 10", u"017 STO_ 10", u"018 RTSR" })
        p.push_back(zeile);
    for (int i = 19; i <= 22; ++i)
        p.push_back(Dreistellig(i));
    return p;
}

} // namespace uxa::maschine
