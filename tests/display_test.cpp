/*
 * Checks the 320 by 200 display layer: lines, boxes and text drawn into the screen array, blocks
 * copied in and out, the palette, byte copies, colour swaps, the font, the random sequence and the
 * frame captured while a cursor flashes. Blocks made by Block and by GetBlock share one layout: a
 * width word of eight times the pixel width, a height word, then pixels row by row.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/random.h"
#include "platform/text_font.h"

namespace korvel {
namespace {

int Px(const Display& d, int x, int y) { return ReadPixel(d, x, y); }

// Byte 3, the height's high byte, stays 0, so only heights under 256 are built.
std::vector<std::uint8_t> Block(int width, int height, const std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> b(4 + pixels.size());
  b[0] = static_cast<std::uint8_t>(width * 8);
  b[1] = static_cast<std::uint8_t>((width * 8) >> 8);
  b[2] = static_cast<std::uint8_t>(height);
  std::copy(pixels.begin(), pixels.end(), b.begin() + 4);
  return b;
}

TEST(NextRandom, FollowsTheCongruenceFromOne) {
  RandomState r;
  // 346 is 22695478 shifted right by 16 bits, inside the 15-bit range checked below.
  EXPECT_EQ(NextRandom(r), 346);
  EXPECT_EQ(r.seed, 22695478u);
  // Results stay within 15 bits and the sequence repeats from a fresh state.
  RandomState again;
  for (int i = 0; i < 1000; ++i) {
    const int a = NextRandom(again);
    EXPECT_GE(a, 0);
    EXPECT_LE(a, 32767);
  }
  RandomState fresh;
  EXPECT_EQ(NextRandom(fresh), 346);
}

TEST(DrawBox, CornersInAnyOrderDrawTheSameOutline) {
  Display expected;
  DrawBox(expected, 10, 20, 30, 40, 7);
  const int corners[][4] = {{30, 40, 10, 20}, {10, 40, 30, 20}, {30, 20, 10, 40}};
  for (const auto& c : corners) {
    Display d;
    DrawBox(d, c[0], c[1], c[2], c[3], 7);
    EXPECT_EQ(d.screen, expected.screen);
  }
  EXPECT_EQ(Px(expected, 10, 20), 7);
  EXPECT_EQ(Px(expected, 30, 40), 7);
  EXPECT_EQ(Px(expected, 20, 30), 0);  // the inside stays
  // The box spans 21 pixels each way, 10 to 30 and 20 to 40, and each of its four corners is
  // shared by two sides, which gives 80 pixels.
  EXPECT_EQ(std::count(expected.screen.begin(), expected.screen.end(), 7), 2 * 21 + 2 * 21 - 4);
}

TEST(DrawBox, ComplementaryDashPatternsMakeAnEvenDottedFrame) {
  Display d;
  DrawBox(d, 5, 5, 60, 30, 1, 0xAAAA);
  // 0xAAAA and 0x5555 set opposite bits, so each outline pixel is drawn by one of the two boxes.
  DrawBox(d, 5, 5, 60, 30, 2, 0x5555);
  // Every outline pixel is drawn exactly once, alternating all the way round.
  int ones = 0, twos = 0;
  for (int x = 5; x <= 60; ++x) {
    for (int y : {5, 30}) {
      ones += Px(d, x, y) == 1;
      twos += Px(d, x, y) == 2;
    }
    if (x < 60) {
      EXPECT_NE(Px(d, x, 5), Px(d, x + 1, 5));
    }
  }
  for (int y = 6; y < 30; ++y) {
    EXPECT_NE(Px(d, 5, y), 0);
    EXPECT_NE(Px(d, 60, y), 0);
    EXPECT_NE(Px(d, 60, y), Px(d, 60, y + 1));
  }
  EXPECT_EQ(ones, twos);
  EXPECT_EQ(Px(d, 5, 5), 1);  // the pattern starts with its top bit at the first corner
  EXPECT_EQ(Px(d, 6, 5), 2);
}

TEST(DrawBox, PatternBitsRunMostSignificantFirst) {
  Display d;
  DrawBox(d, 0, 0, 31, 10, 9, 0xF000);
  // 0xF000 gives four pixels on and twelve off, and the sixteen-bit pattern starts again at x =
  // 16.
  const int expected[] = {9, 9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 9, 0};
  for (int x = 0; x < 21; ++x) EXPECT_EQ(Px(d, x, 0), expected[x]) << "x " << x;
}

TEST(DrawLine, IncludesBothEndsAndClipsAtTheEdges) {
  Display d;
  DrawLine(d, 3, 4, 9, 7, 5);
  EXPECT_EQ(Px(d, 3, 4), 5);
  EXPECT_EQ(Px(d, 9, 7), 5);
  EXPECT_EQ(std::count(d.screen.begin(), d.screen.end(), 5), 7);  // one pixel per column
  Display edge;
  DrawLine(edge, -50, 100, 400, 100, 3);
  // Clipped to the screen, the 451-pixel line leaves just the 320 pixels of row 100.
  EXPECT_EQ(std::count(edge.screen.begin(), edge.screen.end(), 3), 320);
}

TEST(FillBox, CornersInAnyOrderAndClipped) {
  Display d;
  FillBox(d, 12, 8, 10, 6, 4);
  // Corners (10, 6) and (12, 8) give a 3 by 3 box.
  EXPECT_EQ(std::count(d.screen.begin(), d.screen.end(), 4), 9);
  EXPECT_EQ(Px(d, 10, 6), 4);
  EXPECT_EQ(Px(d, 12, 8), 4);
  Display big;
  FillBox(big, -10, -10, 400, 300, 1);
  EXPECT_EQ(std::count(big.screen.begin(), big.screen.end(), 1), ScreenBytes);
}

TEST(GetBlock, HeaderWordsThenPixelsRowMajor) {
  Display d;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) PutPixel(d, x, y, y * 10 + x);
  std::vector<std::uint8_t> block(4 + 36);
  GetBlock(d, 0, 0, 5, 5, block);
  EXPECT_EQ(block[0] | block[1] << 8, 48);
  EXPECT_EQ(block[2] | block[3] << 8, 6);
  EXPECT_EQ(block[4], 0);
  // Pixel (2, 1) sits after the header and one 6-pixel row, and holds 1 × 10 + 2.
  EXPECT_EQ(block[4 + 6 + 2], 12);
  EXPECT_EQ(block[4 + 35], 55);
  // A full-screen block: width word 2560, height 200.
  std::vector<std::uint8_t> full(64008);
  GetBlock(d, 0, 0, 319, 199, full);
  EXPECT_EQ(full[0] | full[1] << 8, 2560);
  EXPECT_EQ(full[2] | full[3] << 8, 200);
  // Too small a target is refused rather than overrun.
  std::vector<std::uint8_t> small(10);
  EXPECT_ANY_THROW(GetBlock(d, 0, 0, 5, 5, small));
}

TEST(PutBlock, FivePutActions) {
  struct Case {
    PutAction action;
    int expected;
  } cases[] = {
      {PutAction::PutCopy, 0x3C}, {PutAction::PutInvert, 0xC3}, {PutAction::PutAnd, 0x3C & 0x0F},
      {PutAction::PutOr, 0x3C | 0x0F}, {PutAction::PutXor, 0x3C ^ 0x0F},
  };
  const auto block = Block(2, 1, {0x3C, 0x3C});
  for (const auto& c : cases) {
    Display d;
    PutPixel(d, 100, 50, 0x0F);
    PutPixel(d, 101, 50, 0x0F);
    PutBlock(d, 100, 50, block, c.action);
    // Invert writes the block's complement, 0xC3 for 0x3C, whatever was on screen.
    EXPECT_EQ(Px(d, 100, 50), c.expected) << static_cast<int>(c.action);
    EXPECT_EQ(Px(d, 101, 50), c.expected);
    EXPECT_EQ(Px(d, 102, 50), 0);
  }
}

TEST(PutBlock, TransparentStampWithMaskBackgroundAndShape) {
  // Mask inverted, background and-ed, shape or-ed: the shape lands, the rest shows through.
  Display d;
  FillBox(d, 0, 0, 2, 0, 77);
  // Step by step, the inverted mask turns the row into 255, 0, 255. And with the saved 77s gives
  // 77, 0, 77, and Or with the shape gives 77, 9, 77.
  PutBlock(d, 0, 0, Block(3, 1, {0, 255, 0}), PutAction::PutInvert);
  const auto shape = Block(3, 1, {0, 9, 0});
  std::vector<std::uint8_t> saved(4 + 3);
  saved = Block(3, 1, {77, 77, 77});
  PutBlock(d, 0, 0, saved, PutAction::PutAnd);
  PutBlock(d, 0, 0, shape, PutAction::PutOr);
  EXPECT_EQ(Px(d, 0, 0), 77);
  EXPECT_EQ(Px(d, 1, 0), 9);
  EXPECT_EQ(Px(d, 2, 0), 77);
}

TEST(PutBlock, ClipsAtScreenEdgesAndRefusesShortBlocks) {
  Display d;
  PutBlock(d, 318, 198, Block(3, 3, std::vector<std::uint8_t>(9, 6)), PutAction::PutCopy);
  // Only the 2 by 2 corner of the 3 by 3 block at (318, 198) is on screen.
  EXPECT_EQ(std::count(d.screen.begin(), d.screen.end(), 6), 4);
  PutBlock(d, -2, -2, Block(3, 3, std::vector<std::uint8_t>(9, 8)), PutAction::PutCopy);
  // At (-2, -2) only the block's last pixel lands, at (0, 0).
  EXPECT_EQ(Px(d, 0, 0), 8);
  auto lying = Block(100, 100, {1, 2, 3});
  // The header claims 100 by 100 but only three pixels follow, so PutBlock throws.
  EXPECT_ANY_THROW(PutBlock(d, 0, 0, lying, PutAction::PutCopy));
}

TEST(Text, GlyphInTextColourOverColourZero) {
  Display d;
  FillBox(d, 0, 0, 319, 199, 50);
  TextColour(d, 200);
  TextLocate(d, 2, 3);
  TextPrint(d, "A", false);
  const Glyph& glyph = kTextFont['A'];
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Px(d, 16 + x, 8 + y), (glyph[y] & (0x80 >> x)) ? 200 : 0);
  EXPECT_EQ(Px(d, 24, 8), 50);  // the next cell is untouched
  EXPECT_EQ(d.text.row, 2);
  EXPECT_EQ(d.text.column, 4);  // without a line break the position stays behind the text
  TextPrint(d, "B", true);
  EXPECT_EQ(d.text.row, 3);
  EXPECT_EQ(d.text.column, 1);
}

TEST(Text, PrintingPastTheWindowScrollsOnlyTheWindow) {
  Display d;
  FillBox(d, 0, 0, 319, 199, 33);
  SetTextWindow(d, 3, 5);
  TextColour(d, 255);
  TextLocate(d, 5, 1);
  PutPixel(d, 100, 3 * 8 + 1, 44);  // a mark in row 4 that must move up to row 3
  TextPrint(d, "X", true);
  EXPECT_EQ(d.text.row, 5);
  // The newline scrolled rows 3 to 5 up by one, so the mark at y 25 is now at y 17, and the cursor
  // stays on the last window row.
  EXPECT_EQ(Px(d, 100, 2 * 8 + 1), 44);
  for (int x = 0; x < 320; ++x) EXPECT_EQ(Px(d, x, 4 * 8 + 3), 0) << x;  // the new last row is clear
  EXPECT_EQ(Px(d, 0, 8), 33);                                             // rows above the window stay
  EXPECT_EQ(Px(d, 0, 5 * 8), 33);                                         // and rows below it
  // The printed X moved up into row 4.
  const Glyph& x = kTextFont['X'];
  EXPECT_EQ(Px(d, 0, 3 * 8), (x[0] & 0x80) ? 255 : 0);
}

TEST(Text, LongTextWrapsAtColumnForty) {
  Display d;
  TextLocate(d, 1, 39);
  TextPrint(d, "abc", false);
  EXPECT_EQ(d.text.row, 2);
  // a fills column 39, b column 40, and c wraps to row 2 column 1, leaving the position at column
  // 2.
  EXPECT_EQ(d.text.column, 2);
}

TEST(Text, ClearTextWindowClearsOnlyItsRows) {
  Display d;
  FillBox(d, 0, 0, 319, 199, 9);
  SetTextWindow(d, 2, 3);
  ClearTextWindow(d);
  // Window rows 2 and 3 are pixel rows 8 to 23, so pixel rows 7 and 24 keep their colour.
  EXPECT_EQ(Px(d, 0, 7), 9);
  EXPECT_EQ(Px(d, 0, 8), 0);
  EXPECT_EQ(Px(d, 319, 23), 0);
  EXPECT_EQ(Px(d, 0, 24), 9);
}

TEST(Text, NumbersAndPictures) {
  // FormatNumber puts a space for the sign of a non-negative number and one space after every
  // number; NumberText keeps only the leading space.
  EXPECT_EQ(FormatNumber(42), " 42 ");
  EXPECT_EQ(FormatNumber(-7), "-7 ");
  EXPECT_EQ(FormatNumber(0), " 0 ");
  EXPECT_EQ(NumberText(300), " 300");
  EXPECT_EQ(FormatPicture("Free Memory: ######", 123456), "Free Memory: 123456");
  EXPECT_EQ(FormatPicture("Free Memory: ######", 512), "Free Memory:    512");
  // A number wider than the six # places is written whole behind a %, and 7.6 rounds to 8.
  EXPECT_EQ(FormatPicture("Free Memory: ######", 1234567), "Free Memory: %1234567");
  EXPECT_EQ(FormatPicture("## KB", 7.6), " 8 KB");
  Display d;
  TextLocate(d, 10, 18);
  TextPrintFormatted(d, "Free Memory: ######", 555);
  // The cursor moves on by the 19 characters of the formatted text.
  EXPECT_EQ(d.text.column, 18 + 19);
}

TEST(Palette, SetAndGetEntriesAndBlocks) {
  Display d;
  SetColour(d, 255, 63, 62, 61);
  EXPECT_EQ(GetColour(d, 255), (Rgb{63, 62, 61}));
  SetColour(d, 3, 64 + 5, 6, 7);  // six bits reach the display
  EXPECT_EQ(GetColour(d, 3), (Rgb{5, 6, 7}));
  std::vector<std::uint8_t> block(777, 0);
  for (int i = 0; i < 768; ++i) block[i] = i % 64;
  const auto before = d.paletteVersion;
  // Only the first 768 of the 777 bytes are read back, and setting a block changes paletteVersion.
  SetPaletteBlock(d, block);
  EXPECT_NE(d.paletteVersion, before);
  std::vector<std::uint8_t> back(768);
  GetPaletteBlock(d, back);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), block.begin()));
}

TEST(ScreenMemory, CopyBytesForwardByteByByte) {
  std::vector<std::uint8_t> area{1, 2, 3, 4, 5, 6};
  // An overlapping forward copy repeats the first bytes.
  CopyBytes(area, 0, area, 1, 4);
  EXPECT_EQ(area, (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 6}));
  std::vector<std::uint8_t> target(4, 0);
  // Two bytes are copied: area has two left from index 4, and target has two free from index 2.
  CopyBytes(area, 4, target, 2, 100);  // stops at both ends
  EXPECT_EQ(target, (std::vector<std::uint8_t>{0, 0, 1, 6}));
}

TEST(ScreenMemory, ColourReplacement) {
  Display d;
  FillBox(d, 0, 0, 9, 0, 3);
  FillBox(d, 10, 0, 19, 0, 4);
  Display same = d;
  SwapColours(same, 3, 3);
  EXPECT_EQ(same.screen, d.screen);
  SwapColours(d, 3, 4);
  EXPECT_EQ(Px(d, 0, 0), 4);
  EXPECT_EQ(Px(d, 10, 0), 3);
  ReplaceColour(d, 4, 7);
  // The ten pixels first set to 3 were swapped to 4 and are now 7.
  EXPECT_EQ(std::count(d.screen.begin(), d.screen.end(), 7), 10);
  Display one;
  FillBox(one, 0, 0, 319, 199, 5);
  ReplaceColourInBox(one, 20, 30, 20, 30, 5, 6);
  EXPECT_EQ(std::count(one.screen.begin(), one.screen.end(), 6), 1);
  EXPECT_EQ(Px(one, 20, 30), 6);
  // In the box from 19 to 21 on row 30, only (20, 30) is not colour 5, so only it becomes 8.
  ReplaceOthersInBox(one, 19, 30, 21, 30, 5, 8);
  EXPECT_EQ(Px(one, 19, 30), 5);
  EXPECT_EQ(Px(one, 20, 30), 8);
  EXPECT_EQ(Px(one, 22, 30), 5);
  EXPECT_EQ(std::count(one.screen.begin(), one.screen.end(), 8), 1);
}

TEST(Font, EveryPrintableGlyphIsDistinct) {
  EXPECT_EQ(kTextFont[' '], Glyph{});
  for (int a = 33; a < 255; ++a)
    for (int b = a + 1; b < 255; ++b) EXPECT_NE(kTextFont[a], kTextFont[b]) << a << " and " << b;
}

}  // namespace
}  // namespace korvel

namespace korvel {
namespace {

// A cursor flashed with Xor/Or and restored with Copy leaves the picture as
// it was, and the frame to present shows the cursor at its brightest.
TEST(FlashedCursor, FrameIsCapturedWhileTheCursorShows) {
  Display d;
  FillBox(d, 0, 0, 319, 199, 7);
  std::vector<std::uint8_t> saved(4 + 4);
  GetBlock(d, 10, 10, 11, 11, saved);
  // A 2 by 2 block with width word 16 and height 2, holding 255 on one diagonal and 0 on the
  // other.
  const std::vector<std::uint8_t> arrow{16, 0, 2, 0, 255, 0, 0, 255};
  const auto serial = d.flashSerial;
  PutBlock(d, 10, 10, arrow, PutAction::PutXor);
  PutBlock(d, 10, 10, arrow, PutAction::PutOr);
  PutBlock(d, 10, 10, arrow, PutAction::PutXor);
  PutBlock(d, 10, 10, saved, PutAction::PutCopy);
  // Xor, Or, Xor and the restoring Copy count as one flash. The captured frame holds the Or step,
  // 7 | 255 = 255 at (10, 10), while (11, 10) keeps 7.
  EXPECT_EQ(d.flashSerial, serial + 1);
  EXPECT_EQ(d.flashFrame[10 * 320 + 10], 255);
  EXPECT_EQ(d.flashFrame[10 * 320 + 11], 7);
  EXPECT_EQ(ReadPixel(d, 10, 10), 7);
  // Xor alone: the frame just before the restoring Copy.
  PutBlock(d, 10, 10, arrow, PutAction::PutXor);
  PutBlock(d, 10, 10, saved, PutAction::PutCopy);
  EXPECT_EQ(d.flashSerial, serial + 2);
  // With Xor alone the frame is 7 ^ 255.
  EXPECT_EQ(d.flashFrame[10 * 320 + 10], 7 ^ 255);
  // A plain Copy with no cursor out captures nothing.
  PutBlock(d, 10, 10, saved, PutAction::PutCopy);
  EXPECT_EQ(d.flashSerial, serial + 2);
}

}  // namespace
}  // namespace korvel
