#pragma once
// Switching programs. A program of the suite runs in-process next: the
// running program unwinds to the dispatcher (ProgramSwitch), which starts
// the named one with the same Platform (display, palette, system settings,
// hand-over block and window kept). An outside program replaces the process;
// what the suite hands over then travels in a state file in the current
// directory, which the next suite program to start reads and deletes.
// Which names are the suite's is the program table's business
// (shared/suite_programs.h, whose StartProgram chooses between the two).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace korvel {

// Thrown to switch programs and caught by the dispatcher. Not a std::exception,
// so a program's own error handler lets it pass; open files close as the
// program unwinds.
struct ProgramSwitch {
  std::string program;      // the suite program to run next, lower case; empty for an outside one
  std::string outsidePath;  // the outside program's file, to be started with exec
};

// A program file's name without its DOS extension ("PELLIDOR.exe" is
// "PELLIDOR"); a name that only starts with a dot keeps it.
std::string WithoutExtension(std::string_view name);

// The file of an outside program, looked up from the current directory
// without regard to case, with or without its DOS extension when that is
// ".EXE" or ".COM" (any other name is that file or nothing). Missing is
// error 53, a file that may not be run error 70.
std::string FindOutsideProgram(std::string_view name);

// Ends the running program for the outside program of that name; never
// returns. Its file is found and the state file written first (their errors
// are raised here, to the caller's handler).
[[noreturn]] void StartOutsideProgram(Platform& p, std::string_view name);

inline constexpr std::string_view StateFileName = "korvel.sta";

// The state file: hand-over block, system settings, graphics or text mode,
// palette and screen, in the suite's file form with a signature of its own.
std::vector<std::uint8_t> MakeStateFile(const Platform& p);
// Checks the whole file before taking anything from it; a damaged file is
// error 54 and leaves p as it was.
void ParseStateFile(std::span<const std::uint8_t> file, Platform& p);
// At a program's start: takes the state file if there is one and deletes it
// (a damaged one too, after raising its error). Returns whether it was there.
bool RestoreStateFile(Platform& p);

}  // namespace korvel
