// DRELON (shapes) and PLIX (zoom) are outside programs KORVEL starts. The
// suite carries stand-ins reduced to what KORVEL relies on: the palette
// handed back in "temp.plt" and KORVEL started again, with the picture left
// on the screen.
#include "apps/programs.h"
#include "platform/program_switch.h"
#include "platform/suite_files.h"

namespace korvel {

namespace {

[[noreturn]] void ReturnToKorvel(Platform& p) {
  PaletteBlock block;
  SavePaletteFile("temp.plt", block, p.display);
  StartProgram(p, "KORVEL");
}

}  // namespace

int DrelonMain(Platform& p) { ReturnToKorvel(p); }
int PlixMain(Platform& p) { ReturnToKorvel(p); }

}  // namespace korvel
