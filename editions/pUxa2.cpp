// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator, edition 2.0.

#include "cycle/Edition.h"
#include "window/Programm.h"

int main(int argc, char** argv)
{
    return uxa::StarteProgramm(argc, argv, uxa::Edition::V20());
}
