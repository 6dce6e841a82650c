// HAZE, LITE and DARK: colours from the colour tables, the nearest entry
// written back.
#include <gtest/gtest.h>

#include "paint/imaging/colour_process.h"
#include "tests/filter_picture.h"

namespace korvel {
namespace {

using test::FilterPicture;

// The 3x3 square around (100, 100), where the single-pixel cases stand.
constexpr Rect kAroundCentre{99, 99, 101, 101};

struct Entry {
  int index, red, green, blue;
};

// Entries 0 to 63 the greys (i, i, i); every other entry a colour of its
// own far from grey, unless listed.
ColourTables Tables(std::initializer_list<Entry> entries = {}) {
  PaletteBlock block;
  auto put = [&block](int i, int r, int g, int b) {
    block.bytes[3 * i] = static_cast<std::uint8_t>(r);
    block.bytes[3 * i + 1] = static_cast<std::uint8_t>(g);
    block.bytes[3 * i + 2] = static_cast<std::uint8_t>(b);
  };
  for (int i = 0; i < 64; ++i) put(i, i, i, i);
  for (int i = 64; i < 128; ++i) put(i, 63, 0, i - 64);
  for (int i = 128; i < 192; ++i) put(i, 0, 63, i - 128);
  for (int i = 192; i < 256; ++i) put(i, i - 192, 0, 63);
  for (const Entry& e : entries) put(e.index, e.red, e.green, e.blue);
  ColourTables t;
  BuildColourTables(t, block.bytes);
  return t;
}

constexpr int White = 63;

TEST(HazePass, CentreWeightedMeanOfTheBlock) {
  struct Case {
    int level;
    int expected;  // the grey (g, g, g) is entry g
  };
  // Eight black around one white: 63 * (1 + level) div (9 + level).
  const Case cases[] = {{0, 7}, {1, 12}, {9, 35}};
  for (const Case& c : cases) {
    ColourTables t = Tables();
    FilterPicture f;
    f.at(100, 100) = White;
    f.ShowSource();
    HazePass(t, c.level, f.in(kAroundCentre), f.out(kAroundCentre));
    EXPECT_EQ(f.shown(100, 100), c.expected) << "level " << c.level;
    EXPECT_EQ(f.shown(99, 99), 0) << "the border is not written";
  }
}

TEST(HazePass, NeighboursComeFromThePicture) {
  ColourTables t = Tables();
  FilterPicture f;
  f.at(100, 100) = White;
  f.ShowSource();
  HazePass(t, 0, f.in({90, 90, 110, 110}), f.out({90, 90, 110, 110}));
  // Every block holding the white pixel gets the same mean, also those
  // whose centre was written before.
  for (int y = 99; y <= 101; ++y)
    for (int x = 99; x <= 101; ++x) EXPECT_EQ(f.shown(x, y), 7) << x << "," << y;
  EXPECT_EQ(f.shown(102, 100), 0);
}

TEST(HazePass, TiesGoToTheHighestIndex) {
  ColourTables t = Tables({{200, 7, 7, 7}});
  FilterPicture f;
  f.at(100, 100) = White;
  f.ShowSource();
  HazePass(t, 0, f.in(kAroundCentre), f.out(kAroundCentre));
  EXPECT_EQ(f.shown(100, 100), 200);
}

TEST(HazePass, RegionTwoPixelsHighChangesNothing) {
  ColourTables t = Tables();
  FilterPicture f;
  f.at(100, 100) = White;
  f.ShowSource();
  for (const Rect r : {Rect{0, 99, 319, 100}, Rect{99, 0, 100, 199}, Rect{0, 0, 319, 1}}) {
    f.target.fill(5);
    HazePass(t, 4, f.in(r), f.out(r));
    for (int i = 0; i < ScreenBytes; ++i) ASSERT_EQ(f.target[i], 5);
  }
}

TEST(LiteAndDark, ComponentsMoveByThePercentage) {
  struct Case {
    const char* what;
    bool lite;
    int parameter;
    Entry from, to;  // the source colour and the exact colour it becomes
  };
  const Case cases[] = {
      {"LITE 24 on black", true, 24, {0, 0, 0, 0}, {15, 15, 15, 15}},
      {"LITE 24 on (63,0,32)", true, 24, {100, 63, 0, 32}, {101, 63, 15, 39}},
      {"LITE 100 makes white", true, 100, {100, 63, 0, 32}, {63, 63, 63, 63}},
      {"DARK 24 on (63,10,1)", false, 100 - 24, {100, 63, 10, 1}, {101, 47, 7, 0}},
      {"DARK 4 on white", false, 100 - 4, {63, 63, 63, 63}, {60, 60, 60, 60}},
  };
  for (const Case& c : cases) {
    // Near misses around the expected colour, so an off-by-one shows.
    ColourTables t = Tables({c.from,
                             c.to,
                             {102, c.to.red, c.to.green + 1, c.to.blue},
                             {103, c.to.red, c.to.green - 1, c.to.blue},
                             {104, c.to.red, c.to.green, c.to.blue + 1}});
    FilterPicture f;
    f.at(50, 50) = static_cast<std::uint8_t>(c.from.index);
    f.ShowSource();
    const Rect r{50, 50, 50, 50};
    if (c.lite)
      LitePass(t, c.parameter, f.in(r), f.out(r));
    else
      DarkPass(t, c.parameter, f.in(r), f.out(r));
    EXPECT_EQ(f.shown(50, 50), c.to.index) << c.what;
  }
}

TEST(LiteAndDark, DarkHundredWritesTheHighestBlack) {
  ColourTables t = Tables({{0, 0, 0, 0}, {16, 0, 0, 0}, {1, 1, 2, 3}, {2, 3, 2, 1}});
  FilterPicture f;
  for (int i = 0; i < ScreenBytes; ++i) f.source[i] = static_cast<std::uint8_t>(i);
  f.ShowSource();
  DarkPass(t, 0, f.in(), f.out());
  for (int i = 0; i < ScreenBytes; ++i) ASSERT_EQ(f.target[i], 16) << i;
}

TEST(LiteAndDark, TheWholeRegionBorderIncludedAndNothingElse) {
  ColourTables t = Tables();
  FilterPicture f(0);
  const Rect column{30, 10, 30, 20};
  LitePass(t, 24, f.in(column), f.out(column));
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      ASSERT_EQ(f.shown(x, y), x == 30 && y >= 10 && y <= 20 ? 15 : 0) << x << "," << y;
}

}  // namespace
}  // namespace korvel
