#pragma once
// Windows 3.x in 256-colour mode keeps 20 palette entries for itself (0 to 9
// and 246 to 255); a bitmap whose palette does not hold those colours there
// is shown with wrong colours. Before writing a BMP the palette is therefore
// rearranged: 20 little-needed colours are merged into their nearest
// neighbours, the colours that sat in the reserved entries move to the freed
// entries, and the system colours take the reserved ones.
#include <array>
#include <cstdint>

#include "formats/byte_map.h"
#include "formats/palette.h"

namespace korvel {

inline constexpr int SystemColourCount = 20;

// System colour k (6-bit components): k = 0 to 9 belong in entries 0 to 9,
// k = 10 to 19 in entries 255 down to 246.
Rgb SystemColour(int k);
inline int SystemColourEntry(int k) { return k < 10 ? k : 255 - (k - 10); }

// Entries 0 to 9 already hold the first ten system colours: their 30
// components add up to 862, as those of the system colours do.
bool HasSystemColours(const Palette& palette);

struct SystemColourMatch {
  Palette palette{};                      // with the system colours in place
  ByteTable pixelMap{};                   // old pixel value -> new one
};

// The rearranged palette and the pixel values that go with it. A pixel keeps
// its colour unless its entry was given up (it takes the nearest colour
// kept) or it sat in a reserved entry (it follows its colour to its new
// entry). Components are taken as 6-bit values.
SystemColourMatch MatchSystemColours(const Palette& palette);

}  // namespace korvel
