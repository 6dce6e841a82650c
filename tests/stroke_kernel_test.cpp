// The line kernel and the segment table: the exact pixels a brush move
// leaves, checked on an empty screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "paint/tools/brush_shape.h"
#include "paint/tools/line_kernel.h"
#include "paint/tools/stroke.h"

namespace korvel {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of the screen with this colour, as (x, y).
Pixels PixelsOf(const Display& d, int colour) {
  Pixels found;
  for (int i = 0; i < ScreenBytes; ++i)
    if (d.screen[i] == colour) found.emplace(i % ScreenWidth, i / ScreenWidth);
  return found;
}

TEST(LineKernel, TracesFromTheLeftEndAndTheTop) {
  struct Case {
    int x1, y1, x2, y2;
    Pixels expected;
  } cases[] = {
      // Traced from the right these would be (1,0) and (3,1), not (1,1) and (3,2).
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {0, 2, 4, 0, {{0, 2}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},
      {4, 0, 0, 2, {{0, 2}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},
      {0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
      {2, 4, 0, 0, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
      // Equal lengths count as x being longer: a clean diagonal.
      {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
      {5, 9, 5, 6, {{5, 6}, {5, 7}, {5, 8}, {5, 9}}},
      {7, 7, 7, 7, {{7, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    Display d;
    DrawLineReplace(ScreenView(d), c.x1, c.y1, c.x2, c.y2, 0, 9, 0);
    EXPECT_EQ(PixelsOf(d, 9), c.expected);
  }
}

TEST(LineKernel, ReplaceChangesOnlyTheOldColour) {
  Display d;
  PutPixel(d, 2, 0, 5);
  PutPixel(d, 3, 0, 6);
  DrawLineReplace(ScreenView(d), 0, 0, 5, 0, 0, 9, 1);
  EXPECT_EQ(ReadPixel(d, 2, 0), 5);
  EXPECT_EQ(ReadPixel(d, 3, 0), 6);
  EXPECT_EQ(PixelsOf(d, 9), (Pixels{{0, 0}, {1, 0}, {4, 0}, {5, 0}}));
  DrawLineReplace(ScreenView(d), 0, 0, 5, 0, 0, 9, 0);
  EXPECT_EQ(PixelsOf(d, 9).size(), 6u);
}

TEST(LineKernel, BandMovesRightThenDown) {
  Display d;
  DrawLineBand(ScreenView(d), 2, 1, 10, 10, 10, 10, 0, 9, 0);
  EXPECT_EQ(PixelsOf(d, 9), (Pixels{{10, 10}, {11, 10}, {12, 10}, {12, 11}}));
}

// Nothing is clipped: the screen array runs on into the next row, and past
// its end nothing is written.
TEST(LineKernel, RunsOnIntoTheNextRowButNeverPastTheScreen) {
  Display d;
  DrawLineReplace(ScreenView(d), 318, 0, 321, 0, 0, 9, 0);
  EXPECT_EQ(PixelsOf(d, 9), (Pixels{{318, 0}, {319, 0}, {0, 1}, {1, 1}}));
  Display end;
  DrawLineReplace(ScreenView(end), 318, 199, 330, 199, 0, 9, 0);
  DrawLineReplace(ScreenView(end), 0, -3, 0, 0, 0, 9, 0);
  EXPECT_EQ(PixelsOf(end, 9), (Pixels{{318, 199}, {319, 199}, {0, 0}}));
}

// The brush table's segments, painted on an empty screen.
Pixels Segment(int shape, int size, int x0, int y0, int x, int y) {
  Display d;
  PaintSegment(ScreenView(d), SegmentLines(shape, size), x0, y0, x, y, PixelWriter{0, 9, false});
  return PixelsOf(d, 9);
}

// Rectangle 6 dragged ten pixels right: the top row and the row at 18
// sweep the whole width, the left column and the inner right column at 18
// sweep their own ten pixels; column 19 is left to the stamps.
TEST(SegmentTable, RectangleSixDraggedRight) {
  Pixels expected;
  for (int x = 100; x <= 129; ++x) {
    expected.emplace(x, 50);
    expected.emplace(x, 68);
  }
  for (int y = 51; y <= 69; ++y)
    for (int x : {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110}) {
      expected.emplace(x, y);
      expected.emplace(x + 18, y);
    }
  EXPECT_EQ(Segment(RectangleBrush, 6, 100, 50, 110, 50), expected);
}

TEST(SegmentTable, DiagonalAtTheRightEdgeReaches319) {
  // Size 1 at its limit x 315, moved down: each diagonal pixel with the one
  // to its right, the last at 315 + 3 + 1.
  const Pixels painted = Segment(DiagonalBrush, 1, 315, 100, 315, 110);
  int right = 0, left = ScreenWidth;
  for (const auto& [x, y] : painted) {
    right = std::max(right, x);
    left = std::min(left, x);
  }
  EXPECT_EQ(right, 319);
  EXPECT_EQ(left, 315);
  EXPECT_EQ(painted.count({319, 113}), 1u);
  EXPECT_EQ(painted.count({319, 102}), 0u);
  EXPECT_EQ(painted.count({319, 114}), 0u);
  // Columns 315 and 319 sweep 11 rows, the three between 12.
  EXPECT_EQ(painted.size(), 58u);
}

TEST(SegmentTable, RisingDiagonalRunsFromItsTopRight) {
  EXPECT_EQ(Segment(DiagonalBrush, 4, 10, 10, 10, 10),
            (Pixels{{13, 10}, {14, 10}, {12, 11}, {13, 11}, {11, 12}, {12, 12}, {10, 13}, {11, 13}}));
}

TEST(SegmentTable, DiscThreeAtTheBottomRightCorner) {
  // At its limits (314, 194), moved up from y 180: no pixel wraps, and the
  // top and bottom rows are painted one column left of the disc's own.
  const Pixels painted = Segment(DiscBrush, 3, 314, 180, 314, 194);
  for (const auto& [x, y] : painted) {
    EXPECT_GE(x, 314);
    EXPECT_LE(y, 199);
  }
  EXPECT_EQ(painted.size(), 108u);
  EXPECT_EQ(painted.count({315, 199}), 1u);
  EXPECT_EQ(painted.count({317, 199}), 0u);
  EXPECT_EQ(painted.count({319, 196}), 1u);
}

// What one move of the brush paints: the segment between the two places,
// with the brush stamped at both (as a stroke stamps where it starts and
// where it rests).
Pixels Move(int shape, int size, int x0, int y0, int x, int y) {
  Display d;
  const BrushShape brush = ShapeFor(shape, size);
  auto stamp = [&](int left, int top) {
    for (const auto& [col, row] : brush.pixels) PutPixel(d, left + col, top + row, 9);
  };
  stamp(x0, y0);
  PaintSegment(ScreenView(d), SegmentLines(shape, size), x0, y0, x, y, PixelWriter{0, 9, false});
  stamp(x, y);
  return PixelsOf(d, 9);
}

// Every pixel the brush covers at some point of the line between the two places.
Pixels Swept(int shape, int size, int x0, int y0, int x, int y) {
  Display path;
  DrawLineReplace(ScreenView(path), x0, y0, x, y, 0, 9, 0);
  Pixels swept;
  for (const auto& [px, py] : PixelsOf(path, 9))
    for (const auto& [col, row] : ShapeFor(shape, size).pixels) swept.emplace(px + col, py + row);
  return swept;
}

struct Brush {
  int shape, size;
};
struct Step {
  int dx, dy;
};
// Moves from (100, 100) in every direction, long and short.
constexpr Step kMoves[] = {{10, 0}, {-10, 0}, {0, 10}, {0, -10}, {7, 7},   {-7, -7}, {7, -7}, {-7, 7}, {10, 3},
                           {3, 10}, {-10, 4}, {4, -10}, {1, 0},  {0, 1},   {1, 1},   {-1, 1}, {2, 5},  {-5, 2}};

TEST(SegmentTable, SmallBrushesAndLinesPaintExactlyTheirSweep) {
  const Brush brushes[] = {{RectangleBrush, 1}, {RectangleBrush, 2}, {DiscBrush, 1}, {DiscBrush, 2},
                           {LineBrush, 1},      {LineBrush, 2},      {LineBrush, 3},  {LineBrush, 4},
                           {LineBrush, 5},      {LineBrush, 6}};
  for (const Brush& b : brushes)
    for (const Step& m : kMoves)
      EXPECT_EQ(Move(b.shape, b.size, 100, 100, 100 + m.dx, 100 + m.dy),
                Swept(b.shape, b.size, 100, 100, 100 + m.dx, 100 + m.dy))
          << "shape " << b.shape << " size " << b.size << " move " << m.dx << "," << m.dy;
}

TEST(SegmentTable, DiagonalsPaintTheirSweepTwoPixelsWide) {
  for (int size = 1; size <= 6; ++size)
    for (const Step& m : kMoves) {
      Pixels wide = Swept(DiagonalBrush, size, 100, 100, 100 + m.dx, 100 + m.dy);
      for (const auto& [x, y] : Pixels(wide)) wide.emplace(x + 1, y);
      EXPECT_EQ(Move(DiagonalBrush, size, 100, 100, 100 + m.dx, 100 + m.dy), wide)
          << "size " << size << " move " << m.dx << "," << m.dy;
    }
}

// The larger rectangles sweep their outline: along an axis or the falling
// diagonal that is all of the sweep; other moves leave some of it to the
// stamps that follow, but never paint outside it.
TEST(SegmentTable, LargerRectanglesNeverPaintOutsideTheirSweep) {
  for (int size = 3; size <= 6; ++size)
    for (const Step& m : kMoves) {
      SCOPED_TRACE(testing::Message() << "size " << size << " move " << m.dx << "," << m.dy);
      const Pixels painted = Move(RectangleBrush, size, 100, 100, 100 + m.dx, 100 + m.dy);
      const Pixels swept = Swept(RectangleBrush, size, 100, 100, 100 + m.dx, 100 + m.dy);
      EXPECT_TRUE(std::includes(swept.begin(), swept.end(), painted.begin(), painted.end()));
      if (m.dx == 0 || m.dy == 0 || m.dx == m.dy) {
        EXPECT_EQ(painted, swept);
      }
    }
}

TEST(Stamp, BrushPixelsTakeTheColourAndTheRestStays) {
  Platform p;
  KorvelState k;
  k.brush.settings.BrushShape = DiscBrush;
  k.brush.settings.BrushSize = 1;
  p.handOver.FgColour = 9;
  BuildBrush(p, k);
  Display d;
  FillBox(d, 50, 50, 52, 52, 4);
  StampBrush(d, k.brush, 50, 50);
  EXPECT_EQ(PixelsOf(d, 9), (Pixels{{51, 50}, {50, 51}, {51, 51}, {52, 51}, {51, 52}}));
  EXPECT_EQ(PixelsOf(d, 4), (Pixels{{50, 50}, {52, 50}, {50, 52}, {52, 52}}));
}

}  // namespace
}  // namespace korvel
