/*
 * Checks that screen cells read back as characters. MatchCell looks at one 8 by 8 cell and returns
 * the character whose glyph the cell shows in any two colours, a blank for a one-colour cell, and
 * UnmatchedCell otherwise. CellTextLines turns a whole picture into one UTF-8 line per cell row.
 */
#include "platform/cell_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display.h"
#include "platform/text_font.h"
#include "platform/text_screen.h"

namespace korvel {
namespace {

// One character drawn into cell (row 1, column 1) of a fresh display.
Display WithCharacter(std::uint8_t code, int colour, int background) {
  Display d;
  d.screen.fill(static_cast<std::uint8_t>(background));
  const Glyph& glyph = kTextFont[code];
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (glyph[y] & (0x80 >> x)) d.screen[y * ScreenWidth + x] = static_cast<std::uint8_t>(colour);
  return d;
}

int Match(const Display& d) { return MatchCell(d.screen, ScreenWidth, 0, 0); }

TEST(CellText, TwoColourCellsMatchTheirCharacter) {
  struct Case {
    const char* name;
    std::uint8_t code;
    int colour, background;
  } const cases[] = {
      {"text colour on black", 'A', 15, 0},
      {"inverse: black on a colour", 'A', 0, 15},
      {"two colours, neither black", 'g', 7, 200},
      {"menu arrow", 16, 255, 0},
      {"box corner", 0xC9, 3, 4},
      {"half block", 0xDF, 9, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Match(WithCharacter(c.code, c.colour, c.background)), c.code) << c.name;
}

TEST(CellText, EveryPrintedCharacterReadsBack) {
  // The way programs write text: TextPrint, in any colour over black.
  for (int code = 1; code < 256; ++code) {
    Display d;
    // 1 + code % 255 keeps the colour between 1 and 255, so the glyph never shares the black
    // background's colour.
    TextColour(d, 1 + code % 255);
    TextPrint(d, std::string(1, static_cast<char>(code)), false);
    const int got = Match(d);
    if (code == ' ' || code == 255 || code == 0xDB)
      EXPECT_EQ(got, ' ') << code;  // blank or solid: one colour
    else
      EXPECT_EQ(got, code) << code;
  }
}

TEST(CellText, OneColourCellsAreBlankAndOthersUnmatched) {
  EXPECT_EQ(Match(Display{}), ' ');
  EXPECT_EQ(Match(WithCharacter(0xDB, 5, 0)), ' ');  // a solid block is one colour
  Display three = WithCharacter('A', 15, 0);
  // A third colour in the cell's bottom-right pixel leaves no two-colour reading.
  three.screen[7 * ScreenWidth + 7] = 9;
  EXPECT_EQ(Match(three), UnmatchedCell);
  Display noGlyph;
  noGlyph.screen[0] = 4;  // a single dot is no character
  EXPECT_EQ(Match(noGlyph), UnmatchedCell);
}

TEST(CellText, LinesAreUtf8WithoutTrailingBlanks) {
  Display d;
  TextLocate(d, 1, 3);
  TextColour(d, 14);
  TextPrint(d, "Hi \x10\x11 \xE1", false);
  d.screen[2 * 8 * ScreenWidth + 39 * 8] = 1;  // row 3, last column: unmatched
  const auto lines = CellTextLines(d.screen, ScreenWidth, ScreenHeight);
  ASSERT_EQ(lines.size(), 25u);
  // TextLocate put the text at column 3, so two blanks lead; trailing blanks are dropped, which
  // leaves row 2 empty.
  EXPECT_EQ(lines[0], "  Hi \u25BA\u25C4 \u00DF");
  EXPECT_EQ(lines[1], "");
  // The unmatched cell at column 40 reads as '~'.
  EXPECT_EQ(lines[2], std::string(39, ' ') + "~");
}

TEST(CellText, ReadsTheRenderedTextScreenAtEightyColumns) {
  TextScreen t;
  TextScreenColour(t, 0, 7);  // black on grey
  TextScreenLocate(t, 25, 76);
  TextScreenPrint(t, "end", false);
  std::vector<std::uint8_t> pixels;
  Palette palette{};
  RenderTextScreen(t, pixels, palette);
  const auto lines = CellTextLines(pixels, TextScreenPixelWidth, TextScreenPixelHeight);
  ASSERT_EQ(lines.size(), 25u);
  // At row 25, column 76 of 80 columns, 75 blanks come before the text.
  EXPECT_EQ(lines[24], std::string(75, ' ') + "end");
}

TEST(CellText, RefusesPicturesSmallerThanTheirSize) {
  std::vector<std::uint8_t> small(100);
  // 100 bytes cannot hold a 320 by 200 picture, so no lines are returned.
  EXPECT_TRUE(CellTextLines(small, 320, 200).empty());
}

}  // namespace
}  // namespace korvel
