// Strokes and sprays driven in-process from short scripts: the eraser's
// colour, a stroke held open at rest, mask mode, and where spray dots land.
#include <gtest/gtest.h>

#include <string>

#include "paint/tools/brush_shape.h"
#include "paint/tools/spray.h"
#include "paint/tools/stroke.h"
#include "tests/scripted_platform.h"

namespace korvel {
namespace {

// A brush ready to paint at (x, y) on an empty screen.
struct Painter {
  Platform p;
  KorvelState k;
  Painter(int shape, int size, int paintMode, int x, int y, const std::string& script) {
    k.brush.settings = {shape, size, paintMode, 0};
    p.handOver.FgColour = 87;
    p.handOver.BgColour = 80;
    BuildBrush(p, k);
    ClearScreen(p.display);
    test::UseScript(p, script);
    PointerSetPosition(p, x, y);
    p.handOver.PointerX = static_cast<std::int16_t>(x);
    p.handOver.PointerY = static_cast<std::int16_t>(y);
  }
  // The stroke, which must end before the script does.
  PointerButtons Stroke() {
    try {
      return PaintStroke(p, k);
    } catch (const SessionEnd&) {
      ADD_FAILURE() << "the stroke did not end";
      return {};
    }
  }
  int Count(int colour) const {
    return static_cast<int>(std::count(p.display.screen.begin(), p.display.screen.end(), colour));
  }
};

constexpr int Normal = 0, Eraser = 1;

TEST(StrokeDrag, EraserPaintsZeroAndGivesTheColourBack) {
  struct Case {
    int fgBefore, fgAfter;
  } cases[] = {{87, 87}, {0, 255}};
  for (const Case& c : cases) {
    Painter e(RectangleBrush, 3, Eraser, 50, 50, "press left\nmove 60 50\nrelease left\nmove 70 70\n");
    FillBox(e.p.display, 40, 40, 100, 100, 9);
    e.p.handOver.FgColour = static_cast<std::int16_t>(c.fgBefore);
    e.Stroke();
    EXPECT_EQ(e.p.handOver.FgColour, c.fgAfter);
    EXPECT_EQ(e.Count(0), ScreenBytes - 61 * 61 + 14 * 4);  // the 4x4 box swept ten pixels right
  }
}

TEST(StrokeDrag, AtRestTheStrokeStaysOpenUntilThePointerMoves) {
  Painter s(DiscBrush, 2, Normal, 50, 50, "press left\nhold 40\nrelease left\nhold 40\nmove 51 50\nhold 40\n");
  const PointerButtons last = s.Stroke();
  EXPECT_FALSE(last.left);
  // Ended by the move, not by the release: the move is the last point read.
  EXPECT_EQ(s.p.handOver.StrokePoints[0], 51);
  EXPECT_EQ(s.p.handOver.StrokePoints[2], 50);
  // Stamping again and again at rest left one disc.
  EXPECT_EQ(s.Count(87), 12);
}

// Rectangle 4 in mask mode dragged across a picture of colour 7 with a
// stripe of the second colour (80) at x 70 to 79.
Painter MaskedOverAStripe(int paintMode) {
  Painter s(RectangleBrush, 4, paintMode, 50, 50, "press left\nmove 90 50\nrelease left\nmove 10 10\n");
  s.k.brush.settings.MaskMode = 1;
  FillBox(s.p.display, 0, 0, 319, 199, 7);
  FillBox(s.p.display, 70, 0, 79, 199, 80);
  s.Stroke();
  return s;
}

TEST(StrokeDrag, MaskModeChangesOnlyTheSecondColour) {
  Painter none(RectangleBrush, 4, Normal, 50, 50, "press left\nmove 90 60\nrelease left\nmove 10 10\n");
  none.k.brush.settings.MaskMode = 1;
  FillBox(none.p.display, 0, 0, 319, 199, 7);
  none.Stroke();
  EXPECT_EQ(none.Count(7), ScreenBytes);

  Painter some = MaskedOverAStripe(Normal);
  EXPECT_EQ(some.Count(87), 10 * 8);
  EXPECT_EQ(some.Count(80), 10 * 192);
}

TEST(StrokeDrag, EraserInMaskModeErasesOnlyTheSecondColour) {
  Painter e = MaskedOverAStripe(Eraser);
  EXPECT_EQ(e.Count(0), 10 * 8);
  EXPECT_EQ(e.Count(7), ScreenBytes - 10 * 200);
  EXPECT_EQ(e.p.handOver.FgColour, 87);
}

// The random state whose next number is r1.
RandomState GivingNext(int r1) {
  constexpr std::uint32_t multiplier = 22695477u;
  std::uint32_t inverse = multiplier;  // Newton's iteration doubles the good bits
  for (int i = 0; i < 5; ++i) inverse *= 2u - multiplier * inverse;
  const std::uint32_t next = static_cast<std::uint32_t>(r1) << 16;
  return {(next - 1u) * inverse};
}

TEST(Spray, DotsLandInTheBoxOrOnePixelBeyond) {
  EXPECT_EQ(SprayOffset(100, 50, 3, 3, 0, 0), 50 * 320 + 100);
  EXPECT_EQ(SprayOffset(100, 50, 3, 3, 32766, 32766), 53 * 320 + 103);
  EXPECT_EQ(SprayOffset(100, 50, 3, 3, 32767, 32767), 54 * 320 + 104);
  EXPECT_EQ(SprayOffset(319, 100, 0, 0, 32767, 0), 101 * 320);
}

TEST(Spray, ADotAt320WrapsToTheNextRowAndPastTheEndIsDropped) {
  struct Case {
    int y, wrappedTo;  // -1: dropped
  } cases[] = {{100, 101}, {199, -1}};
  for (const Case& c : cases) {
    Painter s(RectangleBrush, 1, 2, 319, c.y, "");
    s.p.random = GivingNext(32767);
    try {
      SprayBurst(s.p, s.k);
    } catch (const SessionEnd&) {
      // the first dot is down before the pointer is read
    }
    if (c.wrappedTo < 0) {
      EXPECT_EQ(s.Count(0), ScreenBytes);
    } else {
      EXPECT_EQ(ReadPixel(s.p.display, 0, c.wrappedTo), 87);
      EXPECT_EQ(s.Count(87), 1);
    }
  }
}

TEST(Spray, ASlowerSettingWaitsLongerForEachDot) {
  EXPECT_LT(SprayDotMilliseconds(-5), SprayDotMilliseconds(1));
  EXPECT_LT(SprayDotMilliseconds(1), SprayDotMilliseconds(10));
  EXPECT_GT(SprayDotMilliseconds(1), 0.0);
  EXPECT_LE(SprayDotMilliseconds(32767), 100.0);
}

}  // namespace
}  // namespace korvel
