#pragma once
// What a fresh start of KORVEL checks before the title screen: the
// command-line switches, the suite's files, the pointer to use.
#include <string>

#include "paint/state/korvel_state.h"

namespace korvel {

// The files that must stand in the current directory.
inline constexpr std::array<std::string_view, 10> RequiredFiles{
    "KORVEL.OVL", "DRELON.EXE", "PLIX.EXE",    "MOSAR.EXE",   "TARVELO.EXE",
    "BRISEL.EXE", "PIMBAL.OVL", "ORVINAL.FNT", "ORVINAL.PLT", "QEL.HLP"};

// Whether a file stands there; a program file counts with or without its
// DOS extension ("DRELON.EXE" is the program "drelon" here), a data file
// ("KORVEL.OVL") only as itself.
bool RequiredFilePresent(const std::string& path);

// Reads the options and runs the checks; false when the program must end
// (the user has already been told why and pressed a key).
bool ReadStartOptions(Platform& p, KorvelState& k);

// The usage screen on the text display, then a key.
void ShowUsageScreen(Platform& p);
// The keyboard pointer's help page from "qel.hlp", then a key.
void ShowKeyboardHelp(Platform& p);

}  // namespace korvel
