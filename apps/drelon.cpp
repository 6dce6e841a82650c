// DRELON, the shape program KORVEL starts, reduced to what KORVEL relies
// on: the palette handed back in "temp.plt" and KORVEL started again, with
// the picture left on the screen.
#include "apps/programs.h"
#include "platform/program_switch.h"
#include "platform/suite_files.h"

namespace korvel {

int DrelonMain(Platform& p) {
  PaletteBlock block;
  SavePaletteFile("temp.plt", block, p.display);
  StartProgram(p, "KORVEL");
}

}  // namespace korvel
