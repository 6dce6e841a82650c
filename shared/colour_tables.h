#pragma once
// Colour tables of the current palette and the searches every colour
// operation uses to turn a computed colour back into a palette index.
#include <array>
#include <cstdint>
#include <span>

#include "platform/display.h"

namespace korvel {

struct ColourTables {
  std::array<std::uint8_t, 256> red{}, green{}, blue{};
  std::array<std::uint8_t, 256> weightedGreen{};  // 2G + G div 2
  std::array<std::uint16_t, 256> squares{};       // i * i
  // Implementation may add caches here (answers remembered per palette).
};

// Fills the tables from the first 768 bytes of a palette block.
void BuildColourTables(ColourTables& t, std::span<const std::uint8_t> palette);

// Smallest sum of squared differences; ties go to the highest index.
int NearestColour(ColourTables& t, int red, int green, int blue);
// The search used when a picture is mapped onto another palette.
int DominanceNearestColour(ColourTables& t, int red, int green, int blue);

// Rewrites the pixel at (x, y): mode 0 a quarter of the way towards colour,
// otherwise the average of the two.
void MixPixel(Display& d, ColourTables& t, int mode, int colour, int x, int y);

// Entries strictly between first and last become a ramp between the two.
void ColourRamp(Display& d, int first, int last);

}  // namespace korvel
