/*
 * Covers the shared menu helpers: where a colour bar starts, the column at which error messages
 * are centred, the check, fix and repair of palette entry 255 against black, and where the undo
 * point is parked. The palette tests drive a bare Platform and read colours back with GetColour
 * and ReadPixel. Repair is also seen to rewrite pixels and write temp.plt into a scratch
 * directory. The undo test runs once with the fourth buffer and once without it.
 */
#include "shared/menu_kit.h"

#include <gtest/gtest.h>

#include "shared/error_box.h"
#include "shared/menu_colours.h"
#include "shared/screen_buffers.h"
#include "tests/test_support.h"

namespace korvel {
namespace {

// The start is rounded down to a multiple of the bar length: 255 with 32 gives 224.
TEST(MenuKit, ColourBarsStartAtAMultipleOfTheirLength) {
  EXPECT_EQ(FirstColourShown(81, 16), 80);
  EXPECT_EQ(FirstColourShown(81, 64), 64);
  EXPECT_EQ(FirstColourShown(224, 16), 224);
  EXPECT_EQ(FirstColourShown(255, 32), 224);
}

TEST(MenuKit, ErrorMessagesAreCentredWithHalvesToEven) {
  // Results fit (40 − length) / 2 + 1, with halves going to the even column: 17 characters give
  // 12.5, so 12. Fifty characters would give −4 and are kept at 1.
  EXPECT_EQ(ErrorMessageColumn(" File not found. "), 12);         // 12.5
  EXPECT_EQ(ErrorMessageColumn(" Drive/Directory FULL ! "), 9);   // 9
  EXPECT_EQ(ErrorMessageColumn(std::string(40, 'x')), 1);
  EXPECT_EQ(ErrorMessageColumn(std::string(50, 'x')), 1);
  EXPECT_EQ(ErrorMessageColumn("Run KORVEL from ITS directory!"), 6);  // 6
}

TEST(MenuColours, CheckFixAndRepair) {
  Platform p;
  SetColour(p.display, 255, 12, 12, 11);  // 35 from black: too close
  // A failed check returns 1 and sounds a tone logged as "500 0.1".
  EXPECT_EQ(MenuColourCheck(p), 1);
  EXPECT_EQ(p.toneLog.back(), "500 0.1");
  MenuColourFix(p);
  // The fix makes entry 255 full white.
  EXPECT_EQ(GetColour(p.display, 255), (Rgb{63, 63, 63}));
  SetColour(p.display, 255, 12, 12, 12);  // 36: far enough
  EXPECT_EQ(MenuColourCheck(p), 0);
}

TEST(MenuColours, RepairTradesEntry255WithTheStrongestContrast) {
  test::ScratchDirectory dir;
  Platform p;
  // All other entries are the same grey, so only 7 and 9, both white, contrast strongly with
  // black. Entry 7 is the one traded.
  for (int i = 1; i < 255; ++i) SetColour(p.display, i, 20, 20, 20);
  SetColour(p.display, 255, 1, 1, 1);
  SetColour(p.display, 7, 63, 63, 63);
  SetColour(p.display, 9, 63, 63, 63);
  PutPixel(p.display, 0, 0, 7);
  PutPixel(p.display, 1, 0, 255);
  PutPixel(p.display, 2, 0, 9);
  PaletteBlock block;
  GetPaletteBlock(p.display, block);
  PaletteRepair(p, block);
  EXPECT_EQ(GetColour(p.display, 255), (Rgb{63, 63, 63}));
  EXPECT_EQ(GetColour(p.display, 7), (Rgb{1, 1, 1}));
  // Pixels follow their colours: the pixel of colour 7 becomes 255 and the one of 255 becomes 7,
  // while 9 stays 9.
  EXPECT_EQ(ReadPixel(p.display, 0, 0), 255);
  EXPECT_EQ(ReadPixel(p.display, 1, 0), 7);
  EXPECT_EQ(ReadPixel(p.display, 2, 0), 9);
  EXPECT_EQ(test::ReadBytes("temp.plt").size(), 784u);
}

TEST(ScreenBuffers, TheUndoPointIsParkedInDOrInUndoTmp) {
  for (bool extra : {false, true}) {
    SCOPED_TRACE(extra ? "with the fourth buffer" : "without it");
    test::ScratchDirectory dir;
    Display d;
    FillBox(d, 0, 0, 319, 199, 5);
    ScreenBuffers buffers;
    CreateScreenBuffers(buffers, d, extra);
    EXPECT_EQ(buffers.d != nullptr, extra);
    ParkUndo(buffers);
    // Without buffer D the undo point goes to a file, under either spelling of its name.
    EXPECT_EQ(test::PathExists("undo.tmp") || test::PathExists("UNDO.tmp"), !extra);
    BufferPixels(*buffers.a)[0] = 99;
    UnparkUndo(buffers);
    // A is overwritten after parking, so getting 5 back proves that unparking restored it.
    EXPECT_EQ(BufferPixels(*buffers.a)[0], 5);
  }
}

}  // namespace
}  // namespace korvel
