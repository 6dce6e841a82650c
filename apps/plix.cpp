// PLIX, the zoom program KORVEL starts, reduced to what KORVEL relies on:
// the palette handed back in "temp.plt" and KORVEL started again, with the
// picture left on the screen.
#include "apps/programs.h"
#include "platform/program_switch.h"
#include "platform/suite_files.h"

namespace korvel {

int PlixMain(Platform& p) {
  PaletteBlock block;
  SavePaletteFile("temp.plt", block, p.display);
  StartProgram(p, "KORVEL");
}

}  // namespace korvel
