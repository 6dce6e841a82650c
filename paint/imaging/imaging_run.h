#pragma once
// Applying the chosen operation: passes over dragged rectangles, or CNVT's
// one pass over the whole screen, each kept with the left button or dropped
// with the right.
#include "paint/imaging/imaging_menu.h"

namespace korvel {

// The palette block and colour tables brought up to date with the display
// palette when it may have changed, then the menu colours kept apart.
void RefreshPaletteBlock(Platform& p, KorvelState& k);

// The chosen operation over m.region of two pictures: the source (buffer
// C's) in, the target (the screen) out.
void ApplyOperation(KorvelState& k, const ImagingMenuState& m, ConstImageView source, ImageView target);

// Passes until a right press at the first corner or a one-pixel region.
void RunRegions(Platform& p, KorvelState& k, ImagingMenuState& m);
// CNVT: one pass, then the menu closes.
void RunCnvt(Platform& p, KorvelState& k, ImagingMenuState& m);

}  // namespace korvel
