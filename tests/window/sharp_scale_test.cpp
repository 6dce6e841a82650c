/*
 * Checks the sharp scaler, which enlarges a picture along each axis with ScaleAxis. ScaleAxis
 * produces one ScaleStep per window pixel, naming the picture pixel it shows and a weight for
 * blending in the next one. ChangedAreas finds the parts of a picture that differ from what is
 * shown. WindowSpan turns a picture range into the window range it colours. DrawScaled then
 * redraws just that range, so redrawing only the changed areas must equal a full redraw.
 */
#include "platform/backend/sdl/sharp_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/letterbox.h"

namespace korvel {
namespace {

// Picture sizes along an axis: the graphics screen's and the text screen's.
constexpr int kPictureSizes[] = {200, 320, 640};

TEST(SharpScale, EveryPixelCentreShowsItsOwnColourUnblended) {
  // Every window size the picture can be shown at (never smaller than the picture).
  for (int picture : kPictureSizes) {
    for (int window = picture; window <= 3000; ++window) {
      const std::vector<ScaleStep> axis = ScaleAxis(picture, window);
      for (int pixel = 0; pixel < picture; ++pixel) {
        // With origin 0 and size window, PictureToWindow gives the window pixel under the picture
        // pixel's centre, and that step must be the pixel itself with weight 0.
        const ScaleStep& centre = axis[static_cast<std::size_t>(PictureToWindow(pixel, 0, window, picture))];
        ASSERT_EQ(centre, (ScaleStep{static_cast<std::uint16_t>(pixel), 0})) << picture << " over " << window;
      }
    }
  }
}

TEST(SharpScale, BlocksInOrderBlendedOnlyWhereTheyMeet) {
  for (int picture : kPictureSizes) {
    for (int window : {picture, picture + 1, 720, 960, 1000, 1080, 1200, 2160}) {
      const std::vector<ScaleStep> axis = ScaleAxis(picture, window);
      // There is exactly one step per window pixel.
      ASSERT_EQ(axis.size(), static_cast<std::size_t>(window));
      int blended = 0;
      for (std::size_t o = 0; o < axis.size(); ++o) {
        EXPECT_LT(axis[o].weight, 256);
        if (axis[o].weight != 0) {
          ++blended;
          // A blended step also reads pixel from + 1, so that pixel must still lie inside the
          // picture.
          EXPECT_LT(axis[o].from + 1, picture);
        }
        if (o > 0) {
          EXPECT_GE(axis[o].from, axis[o - 1].from);
        }
      }
      // At most one blended window pixel where two blocks meet.
      EXPECT_LT(blended, picture) << picture << " over " << window;
      // The first window pixel shows picture pixel 0 and the last shows the final one, so no edge
      // is lost.
      EXPECT_EQ(axis.front().from, 0);
      EXPECT_EQ(axis.back().from, picture - 1);
    }
  }
}

TEST(SharpScale, AWholeFactorNeedsNoBlending) {
  const std::vector<ScaleStep> axis = ScaleAxis(320, 960);
  // With an exact factor of 3, window pixels 0 to 2 show pixel 0, pixels 3 to 5 show pixel 1, and
  // so on, with no weight anywhere.
  for (std::size_t o = 0; o < axis.size(); ++o) EXPECT_EQ(axis[o], (ScaleStep{static_cast<std::uint16_t>(o / 3), 0}));
}

TEST(SharpScale, WindowSpanCoversEveryWindowPixelAPictureRangeColours) {
  const std::vector<ScaleStep> axis = ScaleAxis(200, 720);
  for (int from = 0; from < 200; from += 7) {
    const int to = std::min(200, from + 3);
    const Span span = WindowSpan(axis, from, to);
    for (int o = 0; o < 720; ++o) {
      const ScaleStep s = axis[static_cast<std::size_t>(o)];
      // A window pixel uses the range if its own pixel lies in it, or if it blends in from + 1 and
      // that pixel lies in it.
      const bool uses = (s.from >= from && s.from < to) || (s.weight != 0 && s.from + 1 >= from && s.from + 1 < to);
      EXPECT_EQ(uses, o >= span.first && o < span.end) << from << ".." << to << " window " << o;
    }
  }
}

TEST(SharpScale, ChangedAreasFindWhatDiffers) {
  constexpr int w = 40, h = 30;
  // Changed pixels are set to 2 against a shown value of 1, so each listed pixel differs from what
  // is shown.
  const std::vector<std::uint8_t> shown(w * h, 1);
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;  // x, y
    std::vector<PictureArea> want;
  } cases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{5, 3}}, {{5, 3, 6, 4}}},
      {"two pixels in one band", {{5, 3}, {30, 6}}, {{5, 3, 31, 7}}},
      {"neighbouring bands join", {{5, 7}, {9, 8}}, {{5, 7, 10, 9}}},
      {"bands apart stay apart", {{5, 1}, {9, 20}}, {{5, 1, 6, 2}, {9, 20, 10, 21}}},
      {"the corners", {{0, 0}, {w - 1, h - 1}}, {{0, 0, 1, 1}, {w - 1, h - 1, w, h}}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> next = shown;
    for (auto [x, y] : c.changed) next[static_cast<std::size_t>(y * w + x)] = 2;
    EXPECT_EQ(ChangedAreas(shown, next, w, h), c.want) << c.what;
  }
}

// The window a picture is shown in, drawn whole.
std::vector<std::uint32_t> DrawWhole(const std::vector<std::uint8_t>& picture, int w, int h, int windowW, int windowH,
                                     const std::uint32_t* colours) {
  std::vector<std::uint32_t> window(static_cast<std::size_t>(windowW * windowH));
  const std::vector<ScaleStep> columns = ScaleAxis(w, windowW), rows = ScaleAxis(h, windowH);
  // Both spans cover the whole window, and the target row stride is windowW.
  DrawScaled(picture, w, colours, columns, rows, {0, windowW}, {0, windowH}, {window.data(), windowW});
  return window;
}

TEST(SharpScale, DrawingTheChangedAreasGivesTheWholeNewPicture) {
  constexpr int w = 320, h = 200, windowW = 1000, windowH = 750;
  std::vector<std::uint32_t> colours(256);
  // Every colour is opaque and the colours differ by index, so a wrong index or a wrong blend
  // changes the result.
  for (std::uint32_t i = 0; i < 256; ++i) colours[i] = 0xFF000000u | i * 0x010307u;
  std::vector<std::uint8_t> before(w * h);
  // Neighbouring pixels differ, so any blend drawn from the wrong neighbour shows up.
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<std::uint8_t>(i * 7 % 251);
  std::vector<std::uint8_t> after = before;
  for (int y = 50; y < 66; ++y)
    for (int x = 100; x < 116; ++x) after[static_cast<std::size_t>(y * w + x)] ^= 0xFF;  // a cursor moved
  // The two corner pixels test areas that touch the picture's edges.
  after[0] = 3;
  after[w * h - 1] = 4;

  std::vector<std::uint32_t> window = DrawWhole(before, w, h, windowW, windowH, colours.data());
  const std::vector<ScaleStep> columns = ScaleAxis(w, windowW), rows = ScaleAxis(h, windowH);
  // Only the changed areas are redrawn over the old window.
  for (const PictureArea& a : ChangedAreas(before, after, w, h))
    DrawScaled(after, w, colours.data(), columns, rows, WindowSpan(columns, a.x0, a.x1), WindowSpan(rows, a.y0, a.y1),
               {window.data(), windowW});
  EXPECT_EQ(window, DrawWhole(after, w, h, windowW, windowH, colours.data()));
}

TEST(SharpScale, EdgesAreBlendedChannelByChannel) {
  // Two pixels over five window pixels: the middle one is half of each.
  const std::vector<std::uint8_t> picture = {0, 1};
  const std::uint32_t colours[2] = {0x00000000u, 0xFF804020u};
  const std::vector<std::uint32_t> window = DrawWhole(picture, 2, 1, 5, 1, colours);
  // Each channel is halved with the remainder dropped, so 0xFF804020 blended with 0 gives
  // 0x7F402010.
  EXPECT_EQ(window, (std::vector<std::uint32_t>{colours[0], colours[0], 0x7F402010u, colours[1], colours[1]}));
}

TEST(SharpScale, SmallBlocksShowTheNearestPixelUnmixed) {
  // 200 rows over 300: blocks of one and two window rows, none mixed.
  const std::vector<ScaleStep> axis = ScaleAxis(200, 300);
  for (std::size_t o = 0; o < axis.size(); ++o)
    EXPECT_EQ(axis[o], (ScaleStep{static_cast<std::uint16_t>((2 * o + 1) / 3), 0}));
}

}  // namespace
}  // namespace korvel
