#pragma once
#include <array>
#include <cstdint>
namespace korvel {
// One 8x8 glyph per character code: 8 rows top to bottom, bit 7 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;
extern const std::array<Glyph, 256> kTextFont;
}
