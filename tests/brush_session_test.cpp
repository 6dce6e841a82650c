// KORVEL painting through its menus from scripts: the brush menu, strokes
// with each shape, mask mode, the eraser and the sprays, checked on the
// screen the session leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "shared/colour_tables.h"
#include "tests/korvel_session.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

using test::RunKorvel;
using test::SuiteDirectory;

// Past the title screen into the menu bar, then into the brush menu.
const std::string kBrushMenu = "key Space\nhold 10\nclick left 170 26\n";
// Back to painting: below the menus.
const std::string kLeave = "move 160 120\nhold 4\n";
// From painting into the brush menu again.
const std::string kBrushMenuAgain = "click right 160 120\nclick left 170 26\n";

enum BrushX { Size = 60, Mode = 100, Rect = 140, Circ = 180, Line = 220, Diag = 260, Mask = 300 };

std::string Items(std::initializer_list<BrushX> items) {
  std::string script;
  for (BrushX x : items) script += "click left " + std::to_string(static_cast<int>(x)) + " 26\n";
  return script;
}

// A stroke: press at the first place, drag, release, then a move that ends it.
std::string Stroke(int x1, int y1, int x2, int y2) {
  return "drag left " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
         std::to_string(y2) + "\nhold 4\nmove 5 190\nhold 4\n";
}

struct Box {
  int x1 = ScreenWidth, y1 = ScreenHeight, x2 = -1, y2 = -1;
  int count = 0;
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Box& b) {
  return o << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ") " << b.count << " pixels";
}

Box BoxOf(const Display& d, int colour) {
  Box b;
  for (int i = 0; i < ScreenBytes; ++i) {
    if (d.screen[i] != colour) continue;
    const int x = i % ScreenWidth, y = i / ScreenWidth;
    b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y), b.count + 1};
  }
  return b;
}

int Beeps(const Platform& p) { return static_cast<int>(std::count(p.toneLog.begin(), p.toneLog.end(), "beep")); }

TEST(BrushSession, EachShapePaintsItsSweptPathAndStaysOnTheScreen) {
  SuiteDirectory dir;
  const std::string rect6 = Items({Rect, Size, Size, Size, Size});
  struct Case {
    const char* what;
    std::string menu, strokes;
    Box painted;
  } cases[] = {
      // The stamp, the outline sweep and the stamps at rest fill the path.
      {"rectangle 6 dragged right", rect6, Stroke(100, 100, 140, 100), {100, 100, 159, 119, 60 * 20}},
      // The pointer stops at (300, 180): the box ends at the screen's edge.
      // Each diagonal step adds a row and a column of the box.
      {"rectangle 6 into the corner", rect6, Stroke(290, 170, 319, 199), {290, 170, 319, 199, 400 + 10 * 39}},
      {"rectangle 1 down", Items({Rect, Size, Size, Size, Size, Size}), Stroke(10, 60, 10, 90), {10, 60, 10, 90, 31}},
      // Size 1 stops at 315 and its bands reach 319, no further: columns 315
      // and 319 sweep 21 rows, the three between 22.
      {"diagonal at the right edge", Items({Diag}), Stroke(315, 60, 319, 80), {315, 60, 319, 83, 2 * 21 + 3 * 22}},
      {"disc 3 at the bottom right", Items({Circ, Size}), Stroke(314, 150, 319, 199), {314, 150, 319, 199, 0}},
      {"line 6 across", Items({Line, Size, Size, Size, Size, Size}), Stroke(20, 150, 60, 150), {20, 150, 70, 150, 51}},
      {"line 3 across", Items({Line, Size, Size}), Stroke(20, 150, 60, 150), {20, 150, 60, 160, 41 * 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = RunKorvel(kBrushMenu + c.menu + kLeave + c.strokes);
    EXPECT_EQ(s->outcome.exitStatus, 3) << s->outcome.message;
    Box box = BoxOf(s->p.display, 87);
    if (c.painted.count == 0) box.count = 0;  // only the box matters here
    EXPECT_EQ(box, c.painted);
  }
}

TEST(BrushSession, TheDiscSweepsItsOwnShape) {
  SuiteDirectory dir;
  // Disc 2 (the brush at start) moved right: every row of the disc sweeps.
  auto s = RunKorvel(kBrushMenu + kLeave + Stroke(50, 50, 70, 50));
  EXPECT_EQ(BoxOf(s->p.display, 87), (Box{50, 50, 73, 53, 22 + 24 + 24 + 22}));
  EXPECT_EQ(ReadPixel(s->p.display, 50, 50), 0);
  EXPECT_EQ(ReadPixel(s->p.display, 73, 53), 0);
}

TEST(BrushSession, MaskModePaintsOnlyOverTheSecondColour) {
  SuiteDirectory dir;
  const std::string script = kBrushMenu + Items({Rect, Size, Size, Size, Size}) + kLeave +
                             Stroke(100, 100, 140, 100) +
                             // Second colour 87 (bar 1, cell 7), drawing colour 90 (cell 10).
                             "click right 160 120\nclick right 143 36\nclick left 200 36\n" + "click left 170 26\n" +
                             Items({Mask}) + kLeave + Stroke(80, 110, 200, 110);
  auto s = RunKorvel(script);
  EXPECT_EQ(s->p.handOver.MaskMode, 1);
  EXPECT_EQ(BoxOf(s->p.display, 90), (Box{100, 110, 159, 119, 600}));
  EXPECT_EQ(BoxOf(s->p.display, 87), (Box{100, 100, 159, 109, 600}));
}

TEST(BrushSession, EraserClearsToZeroAndKeepsTheDrawingColour) {
  SuiteDirectory dir;
  auto s = RunKorvel(kBrushMenu + Items({Rect, Size, Size, Size, Size}) + kLeave + Stroke(100, 100, 140, 100) +
                 kBrushMenuAgain + Items({Mode}) + kLeave + Stroke(80, 110, 200, 110));
  EXPECT_EQ(BoxOf(s->p.display, 87), (Box{100, 100, 159, 109, 600}));
  EXPECT_EQ(s->p.handOver.FgColour, 87);
}

TEST(BrushSession, RefusedChoicesBeepAndChangeNothing) {
  SuiteDirectory dir;
  // Eraser turns the disc into rectangle 3; the circle and the diagonal are
  // refused. Spray keeps it; the line and the diagonal are refused.
  auto s = RunKorvel(kBrushMenu + Items({Mode, Circ, Diag}) + "dump eraser\n" + Items({Mode, Line, Diag}) +
                 "dump spray\n" + kLeave);
  EXPECT_EQ(Beeps(s->p), 4);
  EXPECT_EQ(s->p.handOver.BrushShape, 1);
  EXPECT_EQ(s->p.handOver.BrushSize, 3);
  const auto line4 = [](const std::string& prefix) {
    const auto bytes = test::ReadBytes(prefix + ".txt");
    std::string text(bytes.begin(), bytes.end());
    for (int i = 0; i < 3; ++i) text.erase(0, text.find('\n') + 1);
    return text.substr(0, text.find('\n'));
  };
  EXPECT_EQ(line4("eraser"), "eraser <>  MODE Rect Circ Line Diag MASK");
  EXPECT_EQ(line4("spray"), "spray  <>  MODE Rect Circ Line Diag MASK");
}

TEST(BrushSession, ColourPicksTakeThePixelAboveThePointer) {
  SuiteDirectory dir;
  // At y 31 the pixel above is the blank menu line, colour 0: the left
  // button ignores it, the right one takes it. At y 36, bar 1's cell 3.
  auto zero = RunKorvel(kBrushMenu + "click left 20 31\nclick right 20 31\n" + kLeave);
  EXPECT_EQ(zero->p.handOver.FgColour, 87);
  EXPECT_EQ(zero->p.handOver.BgColour, 0);
  auto bar = RunKorvel(kBrushMenu + "click left 67 36\n" + kLeave);
  EXPECT_EQ(bar->p.handOver.FgColour, 83);
  EXPECT_EQ(bar->p.handOver.BgColour, 80);
}

TEST(BrushSession, SprayDotsStayInTheBoxAndBuildUp) {
  SuiteDirectory dir;
  // Spray with rectangle 3: a 4x4 box, the dots one pixel further at most.
  const std::string spray = kBrushMenu + Items({Mode, Mode}) + kLeave + "move 100 100\npress left\n";
  auto brief = RunKorvel(spray + "hold 2\nrelease left\nmove 150 150\nhold 4\n");
  auto longer = RunKorvel(spray + "hold 400\nrelease left\nmove 150 150\nhold 4\n");
  const Box few = BoxOf(brief->p.display, 87), many = BoxOf(longer->p.display, 87);
  EXPECT_GE(many.x1, 100);
  EXPECT_GE(many.y1, 100);
  EXPECT_LE(many.x2, 104);
  EXPECT_LE(many.y2, 104);
  EXPECT_GT(few.count, 0);
  EXPECT_LT(few.count, many.count);
  EXPECT_GE(many.count, 16);
}

TEST(BrushSession, AirSprayMixesTheColourIntoThePicture) {
  SuiteDirectory dir;
  auto s = RunKorvel(kBrushMenu + Items({Mode, Mode, Mode}) + "dump air\n" + kLeave +
                 "move 100 100\npress left\nhold 200\nrelease left\nmove 150 150\nhold 4\n");
  // Over black, "air#1" averages colour 87 with the pixel again and again.
  ColourTables t;
  BuildColourTables(t, s->p.display.palette);
  std::set<int> reachable;
  for (int v = 0; reachable.insert(v).second;)
    v = NearestColour(t, (t.red[87] + t.red[v]) / 2, (t.green[87] + t.green[v]) / 2, (t.blue[87] + t.blue[v]) / 2);
  std::map<int, int> seen;
  for (int y = 100; y <= 104; ++y)
    for (int x = 100; x <= 104; ++x) ++seen[ReadPixel(s->p.display, x, y)];
  EXPECT_GT(seen.size(), 1u);
  for (const auto& [colour, count] : seen) EXPECT_TRUE(reachable.count(colour)) << colour;
  EXPECT_EQ(BoxOf(s->p.display, 0).count, ScreenBytes - 25 + seen[0]);
}

// Spray at (x, y) while the button is held for this many polls.
std::string Spray(int x, int y, int polls) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\npress left\nhold " + std::to_string(polls) +
         "\nrelease left\nmove 5 190\nhold 4\n";
}

// A picture of the brushes for a person to look at: brushes.png, copied to
// $KORVEL_KEEP_PICTURES when that is set.
TEST(BrushSession, APictureOfStrokesAndSprays) {
  SuiteDirectory dir;
  const std::string colour227 = "click left 67 44\n";  // bar 2, cell 3
  std::string script = kBrushMenu + kLeave + Stroke(20, 60, 120, 90);
  script += kBrushMenuAgain + Items({Diag, Size, Size}) + kLeave + Stroke(140, 60, 200, 100);
  script += kBrushMenuAgain + Items({Line, Size, Size, Size, Size}) + kLeave + Stroke(140, 120, 180, 190);
  script += kBrushMenuAgain + Items({Rect, Size, Size}) + kLeave + Stroke(20, 110, 60, 180);
  script += kBrushMenuAgain + Items({Size, Size}) + kLeave + Stroke(220, 60, 280, 60);
  script += kBrushMenuAgain + colour227 + Items({Mode, Mode}) + kLeave + Spray(230, 120, 600);
  script += kBrushMenuAgain + Items({Mode}) + kLeave + Spray(250, 60, 600) + "dump brushes\n";
  auto s = RunKorvel(script);
  ASSERT_TRUE(test::PathExists("brushes.png"));
  if (const char* keep = std::getenv("KORVEL_KEEP_PICTURES"))
    fs::copy_file("brushes.png", fs::path(keep) / "brushes.png", fs::copy_options::overwrite_existing);
  // The plain spray left colour 227, the air spray mixtures of 227 and 87.
  EXPECT_GT(BoxOf(s->p.display, 227).count, 100);
  std::set<int> mixed;
  for (int y = 60; y < 80; ++y)
    for (int x = 250; x < 270; ++x) mixed.insert(ReadPixel(s->p.display, x, y));
  EXPECT_GT(mixed.size(), 2u);
}

}  // namespace
}  // namespace korvel
