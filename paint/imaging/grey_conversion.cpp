#include "paint/imaging/grey_conversion.h"

#include <algorithm>

#include "shared/colour_tables.h"

namespace korvel {

namespace {

// 30R + 59G + 11B of an entry: 0 to 6300.
int Luminance(const Display& d, int index) {
  const Rgb c = GetColour(d, index);
  return 30 * c.red + 59 * c.green + 11 * c.blue;
}

struct RampRange {
  int first, last, divisor;
};

RampRange RangeFor(int stretch) {
  if (stretch <= 128) return {16, 31, 400};
  if (stretch <= 256) return {32, 63, 200};
  return {64, 127, 100};
}

}  // namespace

void GreyConversion(Display& d, HandOverBlock& h, int stretch, ByteTable& table) {
  if (stretch < 128) {
    for (int i = 0; i < PaletteEntries; ++i) table[i] = static_cast<std::uint8_t>(4 * (Luminance(d, i) / 100));
    // Each of the n greys spans 256/n entries: for 64 levels entries 4i to
    // 4i+3 show grey i, so entry 4g shows about luminance g.
    const int levels = std::clamp(stretch, 1, 64);
    const int span = PaletteEntries / levels, step = 64 / levels;
    for (int i = 0; i < PaletteEntries; ++i) {
      const int grey = std::min(i / span * step, 63);
      SetColour(d, i, grey, grey, grey);
    }
    return;
  }
  const RampRange range = RangeFor(stretch);
  h.BarFirst1 = static_cast<std::int16_t>(range.first);
  h.BarFirst2 = static_cast<std::int16_t>(range.last);
  for (int i = 0; i < PaletteEntries; ++i)
    table[i] = static_cast<std::uint8_t>(range.first + Luminance(d, i) / range.divisor);
  SetColour(d, range.first, 0, 0, 0);
  SetColour(d, range.last, 63, 63, 63);
  ColourRamp(d, range.first, range.last);
}

}  // namespace korvel
