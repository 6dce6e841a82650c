#pragma once
// CNVT: every palette index becomes a grey level by its luminance, and the
// palette (or a range of it) becomes the grey ramp those levels show.
#include "platform/display.h"
#include "platform/hand_over.h"

namespace korvel {

// Stretch 16, 32 or 64: the whole palette becomes a ramp of that many greys
// and table[i] = 4 * luminance (0..63). Stretch 128, 256 or 512: only the
// range 16-31, 32-63 or 64-127 becomes a ramp from black to white, the
// colour bars are turned to its ends, and table[i] falls inside the range.
// The picture is then remapped through the table (MapPixels).
void GreyConversion(Display& d, HandOverBlock& h, int stretch, ByteTable& table);

}  // namespace korvel
