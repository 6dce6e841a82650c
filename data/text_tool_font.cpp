// orvinal.fnt: the text tool's font, one 8x8 block image for each of the
// characters 32..127, taken from the display's own text glyphs.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/data_files.h"
#include "platform/picture_files.h"

namespace korvel {

namespace {

constexpr int FontTableBytes = 14002;
constexpr int GlyphStride = 128;
constexpr int FirstGlyphOffset = 8;
constexpr std::uint8_t InkColour = 255;

}  // namespace

void WriteTextToolFont() {
  std::array<std::uint8_t, FontTableBytes> table{};
  Display display;
  TextColour(display, InkColour);
  for (int code = 32; code <= 127; ++code) {
    TextLocate(display, 1, 1);
    const char character = static_cast<char>(code);
    TextPrint(display, std::string_view(&character, 1), false);
    const auto glyph = std::span(table).subspan(GlyphStride * (code - 32) + FirstGlyphOffset, GlyphStride);
    GetBlock(display, 0, 0, 7, 7, glyph);
  }
  SaveMemoryBlock("orvinal.fnt", table);
}

}  // namespace korvel
