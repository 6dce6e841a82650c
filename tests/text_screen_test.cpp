/*
 * Tests the text-mode screen model: where the cursor goes, how printed text wraps and scrolls, how
 * colours become attributes, clearing, rendering to a 640×200 indexed image with its palette, and
 * the transcript of printed text. It also checks that PrintText writes to the graphics or the text
 * screen according to the display mode, and that tones are logged as text. Rows and columns count
 * from 1.
 */
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/sound.h"

namespace korvel {
namespace {

// Trailing blanks are dropped. A blank row gives "" because find_last_not_of returns npos, and
// npos+1 wraps round to 0.
std::string Row(const TextScreen& t, int row) {
  std::string s;
  for (int column = 1; column <= TextScreenColumns; ++column) s += static_cast<char>(TextScreenCell(t, row, column).character);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Placed at 24,79, "ab" fills columns 79 and 80 and "cd" wraps onto row 25. The line break then
// scrolls the screen up one row, so the text ends up on rows 23 and 24.
TEST(TextScreen, PrintWrapsAtColumnEightyAndScrollsAtRowTwentyFive) {
  TextScreen t;
  TextScreenLocate(t, 24, 79);
  TextScreenPrint(t, "abcd", true);
  // "cd" wrapped onto row 25, and the line break after it scrolled.
  EXPECT_EQ(Row(t, 23).substr(78), "ab");
  EXPECT_EQ(Row(t, 24), "cd");
  EXPECT_EQ(Row(t, 25), "");
  EXPECT_EQ(t.row, 25);
  EXPECT_EQ(t.column, 1);
  // Without a line break the cursor stays just after the text, at column 5.
  TextScreenPrint(t, "next", false);
  EXPECT_EQ(Row(t, 25), "next");
  EXPECT_EQ(t.row, 25);
  EXPECT_EQ(t.column, 5);
}

// The attribute is background×16 plus foreground. A foreground above 15 sets the top bit over its
// low four bits, so 20 gives 0x80|0x04. Background 9 counts as 1, so 15 on 9 gives 0x1F.
TEST(TextScreen, ColoursMakeTheAttribute) {
  struct {
    int foreground, background;
    std::uint8_t attribute;
  } const cases[] = {{7, 0, 0x07}, {15, 1, 0x1F}, {4, 7, 0x74}, {20, 0, 0x84}, {15, 9, 0x1F}};
  for (const auto& c : cases) {
    TextScreen t;
    TextScreenColour(t, c.foreground, c.background);
    TextScreenPrint(t, "x", false);
    EXPECT_EQ(TextScreenCell(t, 1, 1).attribute, c.attribute) << c.foreground << "/" << c.background;
  }
}

// Every cell takes the current colour, 14 on 2, which is 0x2E. The version changes so that
// anything drawn from the screen can tell it must redraw.
TEST(TextScreen, ClearFillsWithTheColourAndHomesTheCursor) {
  TextScreen t;
  TextScreenPrint(t, "hello", false);
  TextScreenColour(t, 14, 2);
  const auto version = t.version;
  ClearTextScreen(t);
  EXPECT_EQ(Row(t, 1), "");
  EXPECT_EQ(TextScreenCell(t, 25, 80).attribute, 0x2E);
  EXPECT_EQ(t.row, 1);
  EXPECT_EQ(t.column, 1);
  EXPECT_NE(t.version, version);
}

// Cells are 8×8 pixels, since 640/80 and 200/25 are both 8. Row 2, column 3 begins at x 16, y 8,
// and its last pixel row is y 15.
TEST(TextScreen, RenderingDrawsGlyphsInTheCellColours) {
  TextScreen t;
  TextScreenColour(t, 14, 1);
  TextScreenLocate(t, 2, 3);
  TextScreenPrint(t, "\xDB_", false);  // a solid block, then a low line
  std::vector<std::uint8_t> pixels;
  Palette palette{};
  RenderTextScreen(t, pixels, palette);
  ASSERT_EQ(pixels.size(), 640u * 200u);
  auto at = [&](int x, int y) { return pixels[y * TextScreenPixelWidth + x]; };
  EXPECT_EQ(at(16, 8), 14);   // the block's corner
  EXPECT_EQ(at(24, 8), 1);    // above the low line: background
  EXPECT_EQ(at(24, 15), 14);  // the low line on the cell's last row
  EXPECT_EQ(at(0, 0), 0);     // an untouched cell: grey on black, blank
  // Palette channels run 0 to 63. Colour 15 has full red, brown has green 21, and entry 16 is
  // black.
  EXPECT_EQ(palette[15 * 3], 63);
  EXPECT_EQ(palette[6 * 3 + 1], 21);  // brown
  EXPECT_EQ(palette[16 * 3], 0);
}

// Moving the cursor ends the transcript line, so "third" comes after a line break even though
// "second" had none.
TEST(TextScreen, TranscriptKeepsThePrintedLines) {
  TextScreen t;
  TextScreenPrint(t, "first", true);
  TextScreenPrint(t, "second", false);
  TextScreenLocate(t, 10, 5);
  TextScreenPrint(t, "third", false);
  EXPECT_EQ(t.transcript, "first\nsecond\nthird");
  for (int i = 0; i < 10000; ++i) TextScreenPrint(t, "a long run of output", true);
  EXPECT_LT(t.transcript.size(), 40000u);  // bounded when nobody takes it
}

TEST(PrintText, GoesWhereTheUserLooks) {
  Platform p;
  p.display.graphicsMode = true;
  // In graphics mode the text is drawn into the display's pixels and the text cells are left
  // alone.
  PrintText(p, "G", false);
  EXPECT_NE(ReadPixel(p.display, 1, 1), 0);
  EXPECT_EQ(TextScreenCell(p.textScreen, 1, 1).character, ' ');
  SetTextMode(p);
  PrintText(p, "T", false);
  EXPECT_EQ(TextScreenCell(p.textScreen, 1, 1).character, 'T');
  EXPECT_FALSE(SetGraphicsMode(p));  // no backend: no display to show
}

// Each tone is logged as frequency and duration in their shortest decimal form, and a beep as the
// word "beep".
TEST(ToneLog, KeepsEveryToneAndBeep) {
  Platform p;
  Tone(p, 440, 2);
  Tone(p, 1000, 0.5);
  Tone(p, 0, 1.25);
  Beep(p);
  Tone(p, 37.5, 18.2);
  EXPECT_EQ(p.toneLog, (std::vector<std::string>{"440 2", "1000 0.5", "0 1.25", "beep", "37.5 18.2"}));
}

}  // namespace
}  // namespace korvel
