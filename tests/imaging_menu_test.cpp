// The image-processing menu driven by scripts through the menu bar: the
// parameter presses and what the box shows, starting a run, passes kept and
// dropped, and CNVT with its palette.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "paint/core/menu_bar.h"
#include "shared/menu_sprites.h"
#include "platform/picture_files.h"
#include "tests/scripted_platform.h"
#include "tests/test_support.h"

namespace korvel {
namespace {

// Entries 0 to 63 the greys (i, i, i), the rest colours of their own.
void SetTestPalette(Display& d) {
  for (int i = 0; i < 64; ++i) SetColour(d, i, i, i, i);
  for (int i = 64; i < 128; ++i) SetColour(d, i, 63, 0, i - 64);
  for (int i = 128; i < 192; ++i) SetColour(d, i, 0, 63, i - 128);
  for (int i = 192; i < 256; ++i) SetColour(d, i, i - 192, 0, 63);
}

struct MenuSession {
  Platform p;
  KorvelState k;
  bool scriptUsedUp = false;
};

// The menu bar over a picture, "ImgP" clicked, then the script. `prepare`
// changes the state just before the menu bar opens.
std::unique_ptr<MenuSession> RunImaging(const std::string& script,
                                        const std::function<void(Display&)>& paint = {},
                                        const std::function<void(MenuSession&)>& prepare = {}) {
  auto s = std::make_unique<MenuSession>();
  test::UseScript(s->p, "click left 50 26\n" + script);
  Display& d = s->p.display;
  d.graphicsMode = true;
  SetTestPalette(d);
  MakeMenuSprites(s->k.sprites);
  FillBox(d, 0, 0, 319, 199, 0);
  if (paint) paint(d);
  GetPaletteBlock(d, s->k.paletteBlock.bytes);
  CreateScreenBuffers(s->k.buffers, d, false);
  // The values of a fresh start.
  SetStartValues(s->p.handOver, s->k);
  if (prepare) prepare(*s);
  try {
    OpenMenuBar(s->p, s->k);
  } catch (const SessionEnd&) {
    s->scriptUsedUp = true;
  }
  return s;
}

std::string Click(int x, int y, const char* button = "left") {
  return "click " + std::string(button) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
std::string Drag(int x1, int y1, int x2, int y2) {
  return "drag left " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
         std::to_string(y2) + "\nhold 4\n";
}

// The buttons' centres.
const std::string Haze = Click(14, 10), Lite = Click(54, 10), Dark = Click(94, 10), Cnvt = Click(134, 10),
                  Cont = Click(174, 10), Blur = Click(214, 10), Kernl = Click(258, 10), Go = Click(302, 10);

std::vector<std::string> DumpedLines(const std::string& prefix) {
  std::ifstream in(prefix + ".txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  lines.resize(25);
  return lines;
}

// The 14 cells from column 13 of a row, trailing blanks removed.
std::string BoxText(const std::string& prefix, int row) {
  const std::string line = DumpedLines(prefix).at(row - 1);
  std::string text = line.size() > 12 ? line.substr(12, 14) : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// `presses` times the same button, the screen dumped as P1, P2, ... after each.
std::string PressAndDump(const std::string& button, int presses, const std::string& prefix) {
  std::string script;
  for (int i = 1; i <= presses; ++i) script += button + "dump " + prefix + std::to_string(i) + "\n";
  return script;
}

TEST(ImagingMenu, StripAndCaptions) {
  test::ScratchDirectory dir;
  auto s = RunImaging("dump strip\n");
  const auto lines = DumpedLines("strip");
  EXPECT_EQ(lines[3], "HAZE LITE DARK CNVT CONT BLUR KERNL *GO*");
  EXPECT_EQ(lines[4], "|Color Process |Grey Image Process  ****");
  // Moving below the strip closes the menu and the menu bar is left.
  auto below = RunImaging("move 150 60\nhold 4\n");
  EXPECT_FALSE(below->scriptUsedUp);
  EXPECT_EQ(ReadPixel(below->p.display, 150, 10), 0);
}

TEST(ImagingMenu, HazeLevelChosenFirstThenStepsAndWraps) {
  test::ScratchDirectory dir;
  auto s = RunImaging(PressAndDump(Haze, 10, "h") + Lite + "dump lite\n" + Haze + "dump back\n");
  EXPECT_EQ(BoxText("h1", 8), "Color Process");
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(BoxText("h" + std::to_string(i), 10), "HAZE Level:  " + std::to_string(i));
  EXPECT_EQ(BoxText("h10", 10), "HAZE Level:  0");
  // Switching between the colours changes no level.
  EXPECT_EQ(BoxText("lite", 12), "LITE Level: 24");
  EXPECT_EQ(BoxText("back", 10), "HAZE Level:  0");
  EXPECT_EQ(s->k.imaging.level[0], 0);
  EXPECT_EQ(s->k.imaging.level[1], 24);
  // The chosen colour's button is pressed, the others are not.
  EXPECT_EQ(ReadPixel(s->p.display, 3, 3), 255);
  EXPECT_EQ(ReadPixel(s->p.display, 43, 3), 87);
}

TEST(ImagingMenu, LiteAndDarkGoUpInFoursFromTwentyFourThenBackToFour) {
  test::ScratchDirectory dir;
  auto s = RunImaging(PressAndDump(Lite, 21, "l") + PressAndDump(Dark, 2, "d"));
  const std::pair<int, std::string> lite[] = {{1, "LITE Level: 24"}, {2, "LITE Level: 28"}, {19, "LITE Level: 96"},
                                              {20, "LITE Level:100"}, {21, "LITE Level:  4"}};
  for (const auto& [press, text] : lite) EXPECT_EQ(BoxText("l" + std::to_string(press), 12), text) << press;
  EXPECT_EQ(BoxText("d1", 14), "DARK Level: 24");
  EXPECT_EQ(BoxText("d2", 14), "DARK Level: 28");
  EXPECT_EQ(s->k.imaging.level[1], 4);
  EXPECT_EQ(s->k.imaging.level[2], 28);
}

TEST(ImagingMenu, KernelNineOnwardsThenBackToFour) {
  test::ScratchDirectory dir;
  auto s = RunImaging(Cnvt + PressAndDump(Kernl, 5, "k"));
  EXPECT_EQ(BoxText("k1", 8), "Hi-Freq Filter");
  EXPECT_EQ(BoxText("k1", 10), " -1   -1   -1");
  EXPECT_EQ(BoxText("k1", 12), " -1    9   -1");
  EXPECT_EQ(BoxText("k1", 14), " -1   -1   -1");
  EXPECT_EQ(BoxText("k4", 12), " -1   12   -1");
  EXPECT_EQ(BoxText("k5", 8), "Edge Detection");
  EXPECT_EQ(BoxText("k5", 10), " -1   -1   -1");
  EXPECT_EQ(BoxText("k5", 12), "  0    0    0");
  EXPECT_EQ(BoxText("k5", 14), "  1    1    1");
  // CNVT's button is up again, KERNL's down.
  EXPECT_EQ(ReadPixel(s->p.display, 130, 10), 87);
  EXPECT_EQ(ReadPixel(s->p.display, 247, 3), 255);
}

TEST(ImagingMenu, BlurAveragingMedianAveraging) {
  test::ScratchDirectory dir;
  RunImaging(PressAndDump(Blur, 3, "b"));
  const std::pair<std::string, std::string> shown[] = {
      {"3x3 Averaging", " Mininum =255"}, {"3x3 Median", " Mininum =256"}, {"3x3 Averaging", " Mininum =  1"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(BoxText("b" + std::to_string(i + 1), 8), shown[i].first) << i;
    EXPECT_EQ(BoxText("b" + std::to_string(i + 1), 12), shown[i].second) << i;
  }
}

TEST(ImagingMenu, ContMinimumAndKernelOrCnvtPutItBack) {
  test::ScratchDirectory dir;
  RunImaging(Cont + "dump c1\n" + Cont + "dump c2\n" + Kernl + Cont + "dump c3\n");
  EXPECT_EQ(BoxText("c1", 8), "Contrast Boost");
  EXPECT_EQ(BoxText("c1", 12), " Mininum =255");
  EXPECT_EQ(BoxText("c2", 12), " Mininum =256");
  EXPECT_EQ(BoxText("c3", 12), " Mininum =255");
}

TEST(ImagingMenu, CnvtStretchLabels) {
  test::ScratchDirectory dir;
  RunImaging(PressAndDump(Cnvt, 7, "s"));
  EXPECT_EQ(BoxText("s1", 8), "Scale Convert");
  const char* labels[] = {" Stretched 16", " Stretched 32", " Stretched 64", " Colors 16-31",
                          " Colors 32-63", " Colors 64-127", " Stretched 16"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(BoxText("s" + std::to_string(i + 1), 12), labels[i]) << i;
}

// Levels for a CONT run in the region (0,100)-(39,139): 255 pixels of 100,
// 255 of 150, 254 of 170, the rest 0.
void ContrastLevels(Display& d) {
  for (int n = 0; n < 40 * 40; ++n) {
    const int level = n < 255 ? 100 : n < 510 ? 150 : n < 764 ? 170 : 0;
    PutPixel(d, n % 40, 100 + n / 40, level);
  }
}

TEST(ImagingMenu, GoFirstThenContStartsARunAtOnceWithMinimum255) {
  test::ScratchDirectory dir;
  auto s = RunImaging(Go + Cont + "dump started\n" + Drag(0, 100, 39, 139) + Click(200, 150) + Click(200, 150, "right"),
                      ContrastLevels);
  EXPECT_FALSE(s->scriptUsedUp);
  // The strip went at once: the run shows the picture.
  EXPECT_EQ(DumpedLines("started")[3], "");
  // Minimum 255: 170 (254 pixels) is not the high end, 150 is.
  const auto c = BufferPixels(*s->k.buffers.c);
  auto at = [&c](int x, int y) { return static_cast<int>(c[y * ScreenWidth + x]); };
  EXPECT_EQ(at(0, 100), 256 / 50);  // the region's corner: its border is stretched too
  EXPECT_EQ(at(15, 106), 255);      // level 150
  EXPECT_EQ(at(10, 113), 255);      // level 170
  EXPECT_EQ(at(39, 139), 0);
}

// Level 50 with three specks of level 200.
void Specks(Display& d) {
  FillBox(d, 0, 0, 319, 199, 50);
  for (int v : {20, 60, 100}) PutPixel(d, v, v, 200);
}

TEST(ImagingMenu, PassKeptThenPassDroppedLeavesThePictureAsBefore) {
  test::ScratchDirectory dir;
  // Median: BLUR twice. Pass one kept, pass two dropped, then the run ends.
  auto s = RunImaging(Blur + Blur + Go + Drag(10, 10, 30, 30) + "dump first\n" + Click(200, 150) +
                          Drag(50, 50, 70, 70) + "dump second\n" + Click(200, 150, "right") + "move 150 150\nhold 4\n" +
                          "dump third\n" + Click(150, 150, "right"),
                      Specks);
  EXPECT_FALSE(s->scriptUsedUp);
  ScreenBuffer first{}, second{}, third{};
  LoadScreenFile("first.bld", first);
  LoadScreenFile("second.bld", second);
  LoadScreenFile("third.bld", third);
  auto pixel = [](const ScreenBuffer& b, int x, int y) { return static_cast<int>(BufferPixels(b)[y * 320 + x]); };
  // While a pass waits for its answer the result shows, its outline black.
  EXPECT_EQ(pixel(first, 20, 20), 50);
  EXPECT_EQ(pixel(first, 10, 20), 0);
  EXPECT_EQ(pixel(second, 60, 60), 50);
  EXPECT_EQ(pixel(second, 20, 20), 50);
  // The dropped pass is gone when the next one starts; the kept one stays.
  EXPECT_EQ(pixel(third, 60, 60), 200);
  EXPECT_EQ(pixel(third, 20, 20), 50);
  const auto c = BufferPixels(*s->k.buffers.c);
  EXPECT_EQ(c[20 * 320 + 20], 50);
  EXPECT_EQ(c[60 * 320 + 60], 200);
  EXPECT_EQ(c[100 * 320 + 100], 200);
  EXPECT_EQ(c[10 * 320 + 20], 50);
  EXPECT_EQ(ReadPixel(s->p.display, 60, 60), 200);
}

// The pixels of the outline of (x1, y1)-(x2, y2).
std::vector<std::pair<int, int>> Outline(int x1, int y1, int x2, int y2) {
  std::vector<std::pair<int, int>> points;
  for (int x = x1; x <= x2; ++x) points.insert(points.end(), {{x, y1}, {x, y2}});
  for (int y = y1 + 1; y < y2; ++y) points.insert(points.end(), {{x1, y}, {x2, y}});
  return points;
}

TEST(ImagingMenu, WhileAPassWaitsForKeepOrDropItsOutlineIsPresentedBright) {
  struct Case {
    const char* what;
    std::string run;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"a BLUR pass", Blur + Go + Drag(10, 10, 30, 30), 10, 10, 30, 30},
      {"CNVT", Cnvt + Go, 0, 0, 319, 199},
  };
  for (const Case& c : cases) {
    test::ScratchDirectory dir;
    auto s = RunImaging(c.run + "hold 20\n", Specks);
    ASSERT_TRUE(s->scriptUsedUp) << c.what;
    const Display& d = s->p.display;
    // The screen itself ends each blink black; the frame a window shows
    // meanwhile is the bright phase: every other outline pixel white.
    ASSERT_FALSE(d.cursorOut) << c.what;
    int white = 0, black = 0;
    for (const auto& [x, y] : Outline(c.x1, c.y1, c.x2, c.y2)) {
      EXPECT_EQ(d.screen[y * ScreenWidth + x], 0) << c.what;
      const int shown = d.flashFrame[y * ScreenWidth + x];
      white += shown == 255;
      black += shown == 0;
    }
    const int perimeter = static_cast<int>(Outline(c.x1, c.y1, c.x2, c.y2).size());
    EXPECT_EQ(white + black, perimeter) << c.what;
    EXPECT_GT(white, perimeter / 3) << c.what;
    EXPECT_GT(black, perimeter / 3) << c.what;
    // Inside and outside the outline it shows the result, as the screen does.
    for (const auto& [x, y] : {std::pair{c.x1 + 1, c.y1 + 1}, std::pair{c.x2 - 1, c.y2 - 1}, std::pair{160, 100}})
      EXPECT_EQ(d.flashFrame[y * ScreenWidth + x], d.screen[y * ScreenWidth + x]) << c.what << " at " << x << "," << y;
  }
}

TEST(ImagingMenu, OnePixelRegionEndsTheRun) {
  test::ScratchDirectory dir;
  auto s = RunImaging(Blur + Go + Click(40, 40), Specks);
  EXPECT_FALSE(s->scriptUsedUp);
  // Clicks: the menu bar opening, ImgP, BLUR, *GO*, and the end of the run.
  EXPECT_EQ(s->p.toneLog.size(), 5u);
  EXPECT_EQ(ReadPixel(s->p.display, 20, 20), 200);
}

TEST(ImagingMenu, HazeRebuildsTheColourTablesFromTheDisplayPalette) {
  test::ScratchDirectory dir;
  // A white speck on black; the colour tables have never been built.
  auto s = RunImaging(Haze + Go + Drag(40, 40, 60, 60) + Click(200, 150) + Click(200, 150, "right"),
                      [](Display& d) { PutPixel(d, 50, 50, 63); });
  EXPECT_EQ(s->k.PaletteChanged, 0);
  const auto c = BufferPixels(*s->k.buffers.c);
  // Level 1: the centre weighs 2 of 10, a neighbour 1 of 10.
  EXPECT_EQ(c[50 * 320 + 50], 12);
  EXPECT_EQ(c[49 * 320 + 51], 6);
  EXPECT_EQ(c[52 * 320 + 52], 0);
}

// Indices 0 to 255 along the rows: every palette entry is on the screen.
void AllIndices(Display& d) {
  for (int i = 0; i < ScreenBytes; ++i) d.screen[i] = static_cast<std::uint8_t>(i);
}

TEST(ImagingMenu, CnvtKeptLeavesGreysAndTheBlockUpToDate) {
  test::ScratchDirectory dir;
  auto s = RunImaging(Cnvt + Cnvt + Cnvt + Go + Click(200, 150), AllIndices);
  EXPECT_FALSE(s->scriptUsedUp);
  // Stretch 64: grey g is at entries 4g to 4g+3 and pixel of grey g shows 4g.
  EXPECT_EQ(GetColour(s->p.display, 252), (Rgb{63, 63, 63}));
  EXPECT_EQ(GetColour(s->p.display, 41), (Rgb{10, 10, 10}));
  EXPECT_EQ(ReadPixel(s->p.display, 63, 0), 252);  // grey 63
  EXPECT_EQ(ReadPixel(s->p.display, 10, 0), 40);   // grey 10
  EXPECT_EQ(s->k.PaletteChanged, 0);
  EXPECT_TRUE(std::equal(s->p.display.palette.begin(), s->p.display.palette.end(), s->k.paletteBlock.bytes.begin()));
}

TEST(ImagingMenu, CnvtDroppedPutsThePaletteAndPictureBack) {
  struct Case {
    const char* what;
    bool staleBlock;
  };
  // A palette block older than the display (the palette editor changed the
  // display since) must not be what comes back.
  for (const Case c : {Case{"block up to date", false}, Case{"block older than the display", true}}) {
    test::ScratchDirectory dir;
    Palette before{};
    auto s = RunImaging(
        Cnvt + Go + "dump grey\n" + Click(200, 150, "right"),
        [&before](Display& d) {
          AllIndices(d);
          before = d.palette;
        },
        [&c](MenuSession& m) {
          if (!c.staleBlock) return;
          m.k.paletteBlock.bytes.fill(9);
          m.k.PaletteChanged = 1;
        });
    EXPECT_FALSE(s->scriptUsedUp) << c.what;
    EXPECT_EQ(s->p.display.palette, before) << c.what;
    EXPECT_EQ(ReadPixel(s->p.display, 63, 100), 63) << c.what;
    EXPECT_EQ(BufferPixels(*s->k.buffers.c)[5], 5) << c.what;
    EXPECT_EQ(s->k.PaletteChanged, 0) << c.what;
    ScreenBuffer grey{};
    LoadScreenFile("grey.bld", grey);
    // White shows as entry 252 while the pass waits (row 0 is under the outline).
    EXPECT_EQ(BufferPixels(grey)[100 * 320 + 63], 4 * 63) << c.what;
  }
}

}  // namespace
}  // namespace korvel
