#pragma once
// The brush menu opened by "Brsh": size, painting mode, shape and mask, with
// the rules that keep shape, size and mode compatible.
#include "paint/state/korvel_state.h"

namespace korvel {

enum class BrushItem { None, Size, Mode, Rect, Circ, Line, Diag, Mask };

// The item under x on the menu line (and the swatches above it).
BrushItem BrushItemAt(int x);

// Applies an item to the settings; false (and the settings unchanged) when
// the item is refused in the current painting mode.
bool ApplyBrushItem(BrushSettings& settings, BrushItem item);

// "normal ", "eraser ", "spray  ", "air#1  " or "air#2  ".
const char* PaintModeName(int paintMode);

// Runs the menu until the pointer leaves the top rows, then rebuilds the
// brush.
void BrushMenu(Platform& p, KorvelState& k);

}  // namespace korvel
