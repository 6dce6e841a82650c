/*
 * Tests the mapping between the window and the 4:3 picture: the largest centred 4:3 rectangle in a
 * window, window positions converted to picture pixels and back, and the default window size for a
 * desktop.
 */
#include "platform/backend/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Whichever side limits the fit, width or height, is used in full. 1280×1024 gives a 960-high
// picture with 32-row bars above and below; 1920×1080 gives 1440 wide with 240 on each side. A
// zero width gives an empty rectangle.
TEST(Letterbox, FitsFourByThreeCentred) {
  struct Case {
    int w, h;
    PictureRect want;
  } cases[] = {
      {1280, 960, {0, 0, 1280, 960}},   {1280, 1024, {0, 32, 1280, 960}}, {1920, 1080, {240, 0, 1440, 1080}},
      {640, 480, {0, 0, 640, 480}},     {700, 480, {30, 0, 640, 480}},     {0, 480, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PictureRect r = FitFourByThree(c.w, c.h);
    EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.want.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.want.h) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, WindowPositionsMapToPicturePixels) {
  // 320 wide over 1280: 4 window pixels each; 200 high over 960: 4.8 each.
  EXPECT_EQ(WindowToPicture(0, 0, 1280, 320), 0);
  EXPECT_EQ(WindowToPicture(3, 0, 1280, 320), 0);
  EXPECT_EQ(WindowToPicture(4, 0, 1280, 320), 1);
  EXPECT_EQ(WindowToPicture(1279, 0, 1280, 320), 319);
  EXPECT_EQ(WindowToPicture(4, 0, 960, 200), 0);
  EXPECT_EQ(WindowToPicture(5, 0, 960, 200), 1);
  // On the bars the nearest edge pixel.
  EXPECT_EQ(WindowToPicture(10, 240, 1440, 320), 0);
  EXPECT_EQ(WindowToPicture(1900, 240, 1440, 320), 319);
}

// Whether or not the size divides evenly (1000/200 is 5, 960/200 is 4.8), each pixel's window
// position converts back to the same pixel, here with offset 7.
TEST(Letterbox, PixelCentresMapBack) {
  for (int size : {640, 960, 1000, 1280, 1440}) {
    for (int pixel = 0; pixel < 200; ++pixel) {
      const int window = PictureToWindow(pixel, 7, size, 200);
      EXPECT_EQ(WindowToPicture(window, 7, size, 200), pixel) << size;
    }
  }
}

// The result is 4:3 and fits the desktop both ways. 1920×1040 gives 1280×960 because 1600×1200 is
// too high, and 1366×728 gives 960×720.
TEST(Letterbox, DefaultWindowSizeFitsTheDesktop) {
  int w = 0, h = 0;
  DefaultWindowSize(2560, 1400, w, h);
  EXPECT_EQ(w, 1600);
  EXPECT_EQ(h, 1200);
  DefaultWindowSize(1920, 1040, w, h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 960);
  DefaultWindowSize(1366, 728, w, h);
  EXPECT_EQ(w, 960);
  EXPECT_EQ(h, 720);
  DefaultWindowSize(800, 560, w, h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
}

}  // namespace
}  // namespace korvel
