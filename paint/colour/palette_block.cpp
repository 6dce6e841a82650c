/*
 * Keeps the saved palette block and the colour tables in step with the display's palette.
 */
#include "paint/colour/palette_block.h"

#include <span>

namespace korvel {

void RebuildColourTables(KorvelState& k) {
  BuildColourTables(k.colourTables, std::span(k.paletteBlock.bytes).first(PaletteBytes));
}

bool UpdatePaletteBlock(Platform& p, KorvelState& k) {
  // Only a flag of exactly 1 rereads; false tells the caller nothing changed.
  if (k.PaletteChanged != 1) return false;
  GetPaletteBlock(p.display, std::span(k.paletteBlock.bytes).first(PaletteBytes));
  RebuildColourTables(k);
  k.PaletteChanged = 0;
  return true;
}

}  // namespace korvel
