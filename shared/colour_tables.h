#pragma once
// Colour tables of the current palette and the searches every colour
// operation uses to turn a computed colour back into a palette index.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/display.h"

namespace korvel {

struct ColourTables {
  std::array<std::uint8_t, 256> red{}, green{}, blue{};
  std::array<std::uint8_t, 256> weightedGreen{};  // 2G + G div 2
  std::array<std::uint16_t, 256> squares{};       // i * i
  // Components are 6-bit, so every answer of a search can be remembered
  // until the palette changes: one slot per (red, green, blue), NotKnown
  // until first asked. Allocated on first use.
  static constexpr std::uint16_t NotKnown = 0xFFFF;
  std::vector<std::uint16_t> nearestKnown, dominanceKnown;
  bool built = false;
};

// Fills the tables from the first 768 bytes of a palette block. The
// remembered answers are dropped only when a colour actually changed.
void BuildColourTables(ColourTables& t, std::span<const std::uint8_t> palette);

// The searches for an answer not remembered yet (or a target outside 6 bits).
int NearestColourFirstTime(ColourTables& t, int red, int green, int blue);
int DominanceNearestColourFirstTime(ColourTables& t, int red, int green, int blue);

// A remembered answer, when there is one; every colour filter asks per pixel.
inline int RememberedAnswer(const std::vector<std::uint16_t>& known, int red, int green, int blue) {
  if (((red | green | blue) & ~63) != 0 || known.empty()) return ColourTables::NotKnown;
  return known[static_cast<std::size_t>((red << 12) | (green << 6) | blue)];
}

// Smallest sum of squared differences; ties go to the highest index.
inline int NearestColour(ColourTables& t, int red, int green, int blue) {
  const int known = RememberedAnswer(t.nearestKnown, red, green, blue);
  return known != ColourTables::NotKnown ? known : NearestColourFirstTime(t, red, green, blue);
}
// The search used when a picture is mapped onto another palette.
inline int DominanceNearestColour(ColourTables& t, int red, int green, int blue) {
  const int known = RememberedAnswer(t.dominanceKnown, red, green, blue);
  return known != ColourTables::NotKnown ? known : DominanceNearestColourFirstTime(t, red, green, blue);
}

// The same searches without the remembered answers (what fills them).
int SearchNearestColour(const ColourTables& t, int red, int green, int blue);
int SearchDominanceNearestColour(const ColourTables& t, int red, int green, int blue);

// Rewrites the pixel at (x, y): mode 0 a quarter of the way towards colour,
// otherwise the average of the two.
void MixPixel(Display& d, ColourTables& t, int mode, int colour, int x, int y);

// Entries strictly between first and last become a ramp between the two.
void ColourRamp(Display& d, int first, int last);

}  // namespace korvel
