/*
 * Maps a program file name to a suite program and switches to it. A suite name raises
 * ProgramSwitch, so that program runs next in this process; any other name goes to
 * StartOutsideProgram.
 */
#include "shared/suite_programs.h"

#include <algorithm>

#include "platform/dos_names.h"
#include "platform/picture_files.h"
#include "platform/program_switch.h"
#include "platform/text_case.h"
#include "shared/hand_off_files.h"

namespace korvel {

std::string SuiteProgramName(std::string_view name) {
  const std::string base = LowerCase(WithoutExtension(SplitDosPath(name).name));
  const auto hit = std::find(SuiteProgramNames.begin(), SuiteProgramNames.end(), base);
  return hit == SuiteProgramNames.end() ? std::string() : base;
}

void StartProgram(Platform& p, std::string_view name) {
  const std::string suiteName = SuiteProgramName(name);
  if (!suiteName.empty()) throw ProgramSwitch{suiteName, {}};
  StartOutsideProgram(p, name);
}

void ReturnToKorvel(Platform& p) {
  PaletteBlock block;
  // The palette is written before the switch, because StartProgram never returns.
  SavePaletteFile(HandOffFile::Palette, block, p.display);
  StartProgram(p, "KORVEL");
}

}  // namespace korvel
