#pragma once
// The palette block and the colour tables built from it.
#include "paint/state/korvel_state.h"

namespace korvel {

// The colour tables from the palette block as it stands.
void RebuildColourTables(KorvelState& k);
// When the palette has changed (PaletteChanged 1): the block read from the
// display palette, the tables rebuilt and the mark cleared. True when it did.
bool UpdatePaletteBlock(Platform& p, KorvelState& k);

}  // namespace korvel
