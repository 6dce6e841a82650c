#pragma once
// The programs of the suite: their names, and starting one of them. The one
// binary runs each program by the name it is called by; the build links
// every name of this table to it.
#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace korvel {

enum class SuiteProgram { Korvel, Mosar, Brisel, Tarvelo, Pellidor, Drelon, Plix };

struct SuiteProgramInfo {
  SuiteProgram program;
  std::string_view name;  // lower case: the command name and the name StartProgram knows
};

// One entry a line: apps/CMakeLists.txt reads the names from here.
inline constexpr std::array<SuiteProgramInfo, 7> SuiteProgramTable{{
    {SuiteProgram::Korvel, "korvel"},
    {SuiteProgram::Mosar, "mosar"},
    {SuiteProgram::Brisel, "brisel"},
    {SuiteProgram::Tarvelo, "tarvelo"},
    {SuiteProgram::Pellidor, "pellidor"},
    {SuiteProgram::Drelon, "drelon"},
    {SuiteProgram::Plix, "plix"},
}};

inline constexpr std::array<std::string_view, SuiteProgramTable.size()> SuiteProgramNames = [] {
  std::array<std::string_view, SuiteProgramTable.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = SuiteProgramTable[i].name;
  return names;
}();

// The suite program a program file name means, matched without regard to
// case and with or without a DOS extension ("PELLIDOR.exe" is "pellidor");
// empty when it is none of them.
std::string SuiteProgramName(std::string_view name);

// Ends the running program and starts the named one; never returns. A
// program of the suite runs next in this process (ProgramSwitch); any other
// is an outside program, started once the state file is written (its
// errors are raised here, to the caller's handler).
[[noreturn]] void StartProgram(Platform& p, std::string_view name);

// How every other program goes back: the palette the display shows handed
// over in "temp.plt", then KORVEL started again (which finds the picture on
// the screen).
[[noreturn]] void ReturnToKorvel(Platform& p);

}  // namespace korvel
