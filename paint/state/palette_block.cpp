/*
 * Rereads the display palette only when PaletteChanged is 1, rebuilds the colour tables from it,
 * then clears the mark.
 */
#include "paint/state/palette_block.h"

#include <span>

namespace korvel {

void RebuildColourTables(KorvelState& k) {
  BuildColourTables(k.colourTables, k.paletteBlock.colours());
}

bool UpdatePaletteBlock(Platform& p, KorvelState& k) {
  if (k.PaletteChanged != 1) return false;
  GetPaletteBlock(p.display, k.paletteBlock);
  RebuildColourTables(k);
  k.PaletteChanged = 0;
  return true;
}

}  // namespace korvel
