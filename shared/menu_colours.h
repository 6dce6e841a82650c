#pragma once
// Keeping the menus readable after a palette change: menus draw with colours
// 0 and 255, which must stay far enough apart.
#include "platform/display.h"
#include "platform/platform.h"

namespace korvel {

// 0 when entries 0 and 255 differ by at least 36 (summed over red, green and
// blue); otherwise 1, with a short 500 Hz tone.
int MenuColourCheck(Platform& p);
// When the check fails: entry 0 black and entry 255 white.
void MenuColourFix(Platform& p);
// When the check fails after a picture was loaded: entry 255 trades places
// with the entry that contrasts most with entry 0, in the picture and in the
// palette, so the picture keeps its look; the palette is saved as "temp.plt".
void PaletteRepair(Platform& p, PaletteBlock& block);

}  // namespace korvel
