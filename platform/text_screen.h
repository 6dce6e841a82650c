#pragma once
// The 80x25, 16-colour text screen: BRISEL's screens and KORVEL's closing notice.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace korvel {

inline constexpr int TextScreenColumns = 80;
inline constexpr int TextScreenRows = 25;
// Rendered, the text screen is 640x200 pixels: one 8x8 glyph per cell.
inline constexpr int TextScreenPixelWidth = TextScreenColumns * 8;
inline constexpr int TextScreenPixelHeight = TextScreenRows * 8;

struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;  // background << 4 | foreground
};

struct TextScreen {
  std::array<TextCell, TextScreenColumns * TextScreenRows> cells{};
  int row = 1, column = 1;  // counted from 1
  std::uint8_t attribute = 0x07;
  std::uint32_t version = 0;  // bumped on every change
  // The text as printed, in code page 437 with '\n' where the output moved to
  // another line, for a terminal that shows plain lines. Whoever shows it
  // takes it; only the most recent part is kept when nobody does.
  std::string transcript;
};

void ClearTextScreen(TextScreen& t);
void TextScreenLocate(TextScreen& t, int row, int column);
// Foreground 0..15 (16..31 blink, shown steady), background 0..7.
void TextScreenColour(TextScreen& t, int foreground, int background = 0);
// Writes from the cursor on, wrapping at column 80 and scrolling at row 25.
void TextScreenPrint(TextScreen& t, std::string_view text, bool lineBreak);
const TextCell& TextScreenCell(const TextScreen& t, int row, int column);

// The 16 text colours as a display palette (6-bit components, entries 16 to
// 255 black), so the rendered text screen shows like the graphics display.
Palette TextScreenPalette();
// Renders the cells into 640x200 palette indexes 0..15 (pixels is resized)
// and fills palette with TextScreenPalette().
void RenderTextScreen(const TextScreen& t, std::vector<std::uint8_t>& pixels, Palette& palette);

}  // namespace korvel
