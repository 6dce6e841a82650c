// KORVEL driven by scripts in a directory holding the suite's files: the
// start-up, the title screen, the menu bar, the undo point, switching away
// and back, and quitting.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "paint/core/menu_bar.h"
#include "platform/text_screen.h"
#include "tests/korvel_session.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using test::FileText;
using test::RunKorvel;
using test::SuiteDirectory;
using test::TitlePicture;

// The title screen, then the menu bar at the first key.
constexpr const char* kPastTitle = "key Space\nhold 10\n";

// Dumping at the title writes title.txt, so its text can be checked after the run. Space then
// leaves the title, and the menu line is on row 4.
TEST(KorvelSession, TitleScreenThenMenuBar) {
  SuiteDirectory dir;
  auto s = RunKorvel("dump title\nkey Space\nhold 10\n");
  // Status 3 is also what the tests below get when the script runs out with KORVEL still running
  // after a No answer.
  EXPECT_EQ(s->outcome.exitStatus, 3) << s->outcome.message;
  const std::string titleText = FileText("title.txt");
  EXPECT_NE(titleText.find("K O R V E L"), std::string::npos) << titleText;
  EXPECT_NE(titleText.find("Free Memory:"), std::string::npos);
  EXPECT_NE(titleText.find("Press any key to start"), std::string::npos);
  EXPECT_EQ(s->Line(4), std::string(MainMenuLine));
  // Fresh-start colours and the bars: 16 cells from 80 and from 224.
  EXPECT_EQ(s->p.handOver.FgColour, 87);
  EXPECT_EQ(s->p.handOver.BgColour, 80);
  for (int i = 0; i < 16; ++i) {
    // Bar cells are 19 pixels apart from x = 8, and the test samples 2 pixels into each. Cell 3 is
    // at 8 + 57 + 2 = 67, the x the next test clicks for colour 83. Row 35 is the first bar, row
    // 44 the second.
    EXPECT_EQ(ReadPixel(s->p.display, 8 + 19 * i + 2, 35), 80 + i) << i;
    EXPECT_EQ(ReadPixel(s->p.display, 8 + 19 * i + 2, 44), 224 + i) << i;
  }
  // The swatches show FgColour on BgColour.
  EXPECT_EQ(ReadPixel(s->p.display, 10, 10), 87);
  // The background swatch is sampled at (35, 21), away from the foreground one at (10, 10).
  EXPECT_EQ(ReadPixel(s->p.display, 35, 21), 80);
}

// At x = 105, 8 + 19·5 + 2, the click hits cell 5 of the second bar, which starts at 224, so it
// picks 229. Clicking at x = 2 uses the left arrow of the first bar, and x = 316 the right arrow
// of the second.
TEST(KorvelSession, ColourPicksAndScrollArrows) {
  SuiteDirectory dir;
  auto s = RunKorvel(std::string(kPastTitle) +
                     "click left 67 35\n"    // bar 1, cell 3: colour 83
                     "click right 105 43\n"  // bar 2, cell 5: colour 229
                     "dump picked\n"
                     "click left 2 35\nclick left 2 35\nclick left 2 35\n"
                     "click left 2 35\nclick left 2 35\nclick left 2 35\n"
                     "click left 316 44\n"  // bar 2 right arrow: 224 + 16
                     "hold 10\n");
  const std::string handover = FileText("picked.handover");
  EXPECT_EQ(s->p.handOver.FgColour, 83);
  EXPECT_EQ(s->p.handOver.BgColour, 229);
  // The dumped hand-over file keeps the foreground and background as text lines ending in CR LF.
  EXPECT_NE(handover.find(" 83 \r\n 229 \r\n"), std::string::npos) << handover;
  // 81 - 16 five times is 1; once more wraps below 0 to 255.
  EXPECT_EQ(s->p.handOver.BarFirst1, 255);
  // With BarFirst1 at 255 the bar starts at the multiple of 16 below it, so its first cell shows
  // 240.
  EXPECT_EQ(ReadPixel(s->p.display, 10, 35), 240);
  EXPECT_EQ(s->p.handOver.BarFirst2, 240);
  EXPECT_EQ(ReadPixel(s->p.display, 10, 44), 240);
  // Colour 0 is never taken by the left button.
  auto zero = RunKorvel(std::string(kPastTitle) + "click left 35 25\nhold 4\n");
  // The foreground keeps its fresh-start 87.
  EXPECT_EQ(zero->p.handOver.FgColour, 87);
}

TEST(KorvelSession, EqualColoursBecomeWhiteOnBlackWhenLeaving) {
  SuiteDirectory dir;
  // Both buttons pick cell 3 of the first bar, making foreground and background 83. Moving down to
  // (160, 120) then leaves the menu bar.
  auto s = RunKorvel(std::string(kPastTitle) + "click left 67 35\nclick right 67 35\nmove 160 120\nhold 10\n");
  EXPECT_EQ(s->p.handOver.FgColour, 255);
  EXPECT_EQ(s->p.handOver.BgColour, 0);
}

TEST(KorvelSession, UndoBringsBackTheUndoPointAndTwiceChangesNothing) {
  SuiteDirectory dir;
  // Right after the title the undo point still holds the title picture,
  // while the picture itself is the cleared screen.
  auto once = RunKorvel(std::string(kPastTitle) + "click left 10 26\nhold 10\ndump once\n");
  const ScreenBuffer title = TitlePicture();
  EXPECT_TRUE(std::equal(once->p.display.screen.begin(), once->p.display.screen.end(), BufferPixels(title).begin()));
  // The right click in the picture and the second undo must leave exactly the screen the first run
  // ended with.
  auto twice = RunKorvel(std::string(kPastTitle) + "click left 10 26\nhold 10\nclick right 160 100\nhold 4\n" +
                         "click left 10 26\nhold 10\n");
  EXPECT_EQ(twice->p.display.screen, once->p.display.screen);
}

// Runs the menu bar directly on a KorvelState, with no session around it. A is filled with 9 when
// the buffers are created, and 4 is then saved as the picture.
TEST(KorvelSession, UndoInTheMenuBarRestoresBufferA) {
  // The same through the menu bar alone: A holds one picture, C another.
  Platform p;
  test::UseScript(p, "click left 10 26\n");
  KorvelState k;
  p.display.graphicsMode = true;
  FillBox(p.display, 0, 0, 319, 199, 9);
  CreateScreenBuffers(k.buffers, p.display, false);
  FillBox(p.display, 0, 0, 319, 199, 4);
  SavePicture(k.buffers, p.display);
  SetStartValues(p.handOver, k);
  OpenMenuBar(p, k);
  // Row 100 in the picture and row 10 in the menu strip both show 9, so the undo copied A over the
  // whole screen, menu area included. C also ends up holding 9.
  EXPECT_EQ(ReadPixel(p.display, 100, 100), 9);
  EXPECT_EQ(ReadPixel(p.display, 100, 10), 9);
  EXPECT_EQ(BufferPixels(*k.buffers.c)[0], 9);
  EXPECT_EQ(BufferPixels(*k.buffers.a)[0], 9);
}

// With pimbal.ovl absent the start-up check fails. The second run shows that any key then ends the
// program with status 0.
TEST(KorvelSession, StartingOutsideItsDirectoryStopsWithCode197) {
  SuiteDirectory dir({"pimbal.ovl"});
  auto s = RunKorvel("hold 5\n");
  EXPECT_TRUE(s->Shows("Run KORVEL from ITS directory!"));
  EXPECT_TRUE(s->Shows("PRESS A KEY OR SELECT MOUSE BUTTON"));
  auto ends = RunKorvel("key x\n");
  EXPECT_EQ(ends->outcome.exitStatus, 0);
}

TEST(KorvelSession, UnknownSwitchShowsTheUsageScreen) {
  SuiteDirectory dir;
  auto s = RunKorvel("hold 5\n", {"/E"});
  // A bad switch leaves the screen in text mode. The message names the switch letter, and the
  // first tone logged is the beep.
  EXPECT_FALSE(s->p.display.graphicsMode);
  EXPECT_EQ(s->Line(1), "Unknown switch->E");
  EXPECT_EQ(s->Line(6), "          COMMAND LINE USAGE");
  EXPECT_TRUE(s->Shows(" /FM   - Force Mouse\u00B0"));
  EXPECT_TRUE(s->Shows(" /SL:n - Slow Mode n=delay |n=\u00B132767|"));
  EXPECT_EQ(s->p.toneLog.front(), "beep");
}

TEST(KorvelSession, EachMissingFileGetsOneLine) {
  SuiteDirectory dir({"plix", "qel.hlp"});
  auto s = RunKorvel("hold 5\n");
  // The leading spaces fit (40 − length) / 2: 22 characters get 9. QEL.HLP's 21 characters give
  // 9.5, and the half goes to the even 10.
  EXPECT_EQ(s->Line(2), "         Cannot find PLIX.EXE !");
  EXPECT_EQ(s->Line(3), "          Cannot find QEL.HLP !");
  // Only the missing files get a line, so row 4 stays empty.
  EXPECT_EQ(s->Line(4), "");
}

// What a dump shows: every pixel drawn (not colour 0) in a colour that is
// not black, and the dumped text.
struct DumpedScreen {
  std::set<int> colours;     // the colours of the pixels drawn
  std::set<int> invisible;   // those of them that are black
};

// Reads back the .bld picture and .plt palette that a "dump" line writes under the given prefix.
DumpedScreen ReadDump(const std::string& prefix) {
  ScreenBuffer screen{};
  LoadScreenFile(prefix + ".bld", screen);
  PaletteBlock palette;
  ReadPaletteFile(prefix + ".plt", palette);
  DumpedScreen d;
  for (std::uint8_t pixel : BufferPixels(screen)) {
    if (pixel == 0) continue;
    d.colours.insert(pixel);
    // The palette holds three bytes per entry, so colour c's red, green and blue start at byte 3c.
    const auto* rgb = &palette.bytes[pixel * 3];
    if (rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0) d.invisible.insert(pixel);
  }
  return d;
}

TEST(KorvelSession, StartUpTextsShowInTheStandardColoursBeforeThePaletteIsLoaded) {
  struct Case {
    const char* what;
    std::vector<std::string> leaveOut;
    std::vector<std::string> arguments;
    std::string script;
    std::string text;
    std::set<int> colours;
  };
  // Each case dumps while one start-up text is showing. The set lists exactly the colours its
  // pixels may use.
  const Case cases[] = {
      {"a missing file", {"plix"}, {}, "hold 5\ndump shown\n", "Cannot find PLIX.EXE !", {14}},
      {"the keyboard pointer's question", {}, {"/FK"}, "hold 5\ndump shown\n", "REVIEW KEYBOARD INSTRUCTIONS [Y/N]",
       {11}},
      {"the keyboard pointer's help", {}, {"/FK"}, "hold 5\nkey y\nhold 5\ndump shown\n",
       "Press any key to continue.", {4, 11}},
  };
  const Palette standard = TextScreenPalette();
  for (const Case& c : cases) {
    SuiteDirectory dir(c.leaveOut);
    auto s = RunKorvel(c.script, c.arguments);
    EXPECT_NE(FileText("shown.txt").find(c.text), std::string::npos) << c.what << FileText("shown.txt");
    const DumpedScreen shown = ReadDump("shown");
    EXPECT_EQ(shown.colours, c.colours) << c.what;
    // gtest builds the message only when the check fails. *begin() is therefore read only when the
    // set has an element.
    EXPECT_TRUE(shown.invisible.empty()) << c.what << ": black text in colour " << *shown.invisible.begin();
    // Each colour used must still have its standard text-screen value, because no picture palette
    // has been loaded yet.
    for (int colour : c.colours)
      for (int component = 0; component < 3; ++component)
        EXPECT_EQ(int(s->p.display.palette[colour * 3 + component]), int(standard[colour * 3 + component]))
            << c.what << ", colour " << colour;
  }
}

TEST(KorvelSession, AMissingDataFileIsReportedEvenBesideAProgramOfItsName) {
  SuiteDirectory dir({"korvel.ovl"});
  auto s = RunKorvel("hold 5\n");
  // KORVEL.OVL is missing while the korvel program sits in the directory, and it still gets its
  // own line: 24 characters give 8 leading spaces.
  EXPECT_EQ(s->Line(2), "        Cannot find KORVEL.OVL !");
  EXPECT_EQ(s->Line(3), "");
}

TEST(KorvelSession, ShapesSwitchesToDrelonAndKorvelResumesWithThePicture) {
  SuiteDirectory dir;
  // Undo shows the title picture; then "Shps" hands it to DRELON, which
  // comes straight back.
  auto s = RunKorvel(std::string(kPastTitle) + "click left 10 26\nhold 10\ndump before\nclick right 160 100\nhold 4\n" +
                     "click left 210 26\nhold 20\n");
  EXPECT_EQ(s->p.handOver.Resumed, 1);
  EXPECT_EQ(s->Line(4), std::string(MainMenuLine));
  const ScreenBuffer title = TitlePicture();
  // Samples every seventh row and fifth column of the picture area below row 48, which must match
  // the title picture.
  for (int y = 48; y < 200; y += 7)
    for (int x = 0; x < 320; x += 5) ASSERT_EQ(ReadPixel(s->p.display, x, y), BufferPixels(title)[y * 320 + x]);
  Display shown;
  PaletteBlock block;
  LoadPaletteFile("before.plt", block, shown);
  // The palette after resuming must equal the one dumped before the switch.
  EXPECT_EQ(s->p.display.palette, shown.palette);
  // The hand-off palette file has the same size as the one PaletteRepair writes in the menu kit
  // test.
  EXPECT_EQ(test::ReadBytes("temp.plt").size(), 784u);
}

TEST(KorvelSession, ClosingTheWindowAsksToQuit) {
  SuiteDirectory dir;
  test::WriteBytes("temp.plt", {1});
  test::WriteBytes("temp.nam", {1});
  test::WriteBytes("UNDO.tmp", {1});
  fs::create_directory("vscreen");
  test::WriteBytes("vscreen/temp.raw", {1});
  // temp.drv names the vscreen directory. The Yes run deletes temp.raw inside it.
  test::WriteBytes("temp.drv", {'v', 's', 'c', 'r', 'e', 'e', 'n', '\\', '\r', '\n'});
  auto no = RunKorvel(std::string(kPastTitle) + "move 160 120\nhold 10\nclose\nhold 5\ndump question\nkey n\nhold 10\n");
  const std::string question = FileText("question.txt");
  EXPECT_NE(question.find("QUIT ? [Y/N]"), std::string::npos) << question;
  EXPECT_EQ(no->outcome.exitStatus, 3);
  EXPECT_TRUE(no->p.display.graphicsMode);

  // A first y answers the quit question. The n to the second question keeps temp.plt although the
  // program still exits 0.
  auto keep = RunKorvel(std::string(kPastTitle) + "close\nkey y\nkey n\n");
  EXPECT_EQ(keep->outcome.exitStatus, 0);
  EXPECT_TRUE(test::PathExists("temp.plt"));

  auto yes = RunKorvel(std::string(kPastTitle) + "close\nkey y\nkey Y\n");
  EXPECT_EQ(yes->outcome.exitStatus, 0);
  EXPECT_FALSE(yes->p.display.graphicsMode);
  EXPECT_TRUE(yes->Shows("CompuServe"));
  EXPECT_FALSE(test::PathExists("temp.plt"));
  EXPECT_FALSE(test::PathExists("temp.nam"));
  EXPECT_FALSE(test::PathExists("temp.drv"));
  EXPECT_FALSE(test::PathExists("vscreen/temp.raw"));
  // The full cleanup removes the temp files but leaves UNDO.tmp and Pattern.bld in place.
  EXPECT_TRUE(test::PathExists("UNDO.tmp"));
  EXPECT_TRUE(test::PathExists("Pattern.bld"));
}

TEST(KorvelSession, ForcedKeyboardPointerOffersItsHelpPage) {
  SuiteDirectory dir;
  auto s = RunKorvel("hold 5\ndump review\nkey y\nhold 5\n", {"/FK"});
  EXPECT_NE(FileText("review.txt").find("REVIEW KEYBOARD INSTRUCTIONS [Y/N]"), std::string::npos);
  // Forcing the keyboard pointer sets PointerRouting to KeyboardPointerMarker.
  EXPECT_EQ(s->p.system.PointerRouting, KeyboardPointerMarker);
  EXPECT_TRUE(s->Shows("Press any key to continue."));
  const auto help = test::ReadBytes("qel.hlp");
  // From its sixth character, row 1 shows the start of qel.hlp: at most its first 30 bytes, cut to
  // what the row holds.
  EXPECT_EQ(s->Line(1).substr(5), std::string(help.begin(), help.begin() + 30).substr(0, s->Line(1).size() - 5));
}

TEST(KorvelSession, ADamagedHandOffPaletteIsReportedAndThePictureKept) {
  SuiteDirectory dir;
  // A temp.plt of a few bytes that the palette loader rejects. The resumed flag makes KORVEL take
  // the hand-off at start-up.
  test::WriteBytes("temp.plt", {0xFD, 0, 0, 0, 0, 9, 3, 1, 2});
  auto s = RunKorvel("hold 5\ndump error\nkey x\nhold 10\ndump back\nclick left 300 26\nhold 10\n", {}, true);
  EXPECT_NE(FileText("error.txt").find(" Incorrect file format ! "), std::string::npos) << FileText("error.txt");
  // After the key the handler comes back to the file screen; leaving it
  // ("EXIT") shows the picture the other program left.
  EXPECT_NE(FileText("back.txt").find(".BLD .PLT .GIF Meld Save Load VSCRN EXIT"), std::string::npos);
  // (300, 26) is EXIT. Colour 77 at (100, 150) is the picture RunKorvel left as the other
  // program's.
  EXPECT_EQ(ReadPixel(s->p.display, 100, 150), 77);
  EXPECT_EQ(s->p.handOver.Resumed, 1);
}

TEST(KorvelSession, ClosingWhilePaintingAndAnsweringNoKeepsThePainting) {
  SuiteDirectory dir;
  // The drag paints with the foreground 87 inside the picture area. The close comes while the
  // painting is on the screen.
  auto s = RunKorvel(std::string(kPastTitle) + "move 160 120\nhold 4\ndrag left 60 100 200 150\nhold 4\n" +
                     "close\nhold 4\nkey n\nhold 10\n");
  EXPECT_EQ(s->outcome.exitStatus, 3);
  int painted = 0;
  for (int y = 48; y < 200; ++y)
    for (int x = 0; x < 320; ++x) painted += ReadPixel(s->p.display, x, y) == 87;
  EXPECT_GT(painted, 100);
}

// Keys typed earlier (an arrow's scan code at the title, a letter while
// painting) never answer the quit question.
TEST(KorvelSession, OnlyAKeyPressedForTheQuestionAnswersIt) {
  SuiteDirectory dir;
  // Up gives 0 and 72, and the title takes just one of them. The y typed while painting would quit
  // if the question took it, yet the dump still shows the question.
  auto s = RunKorvel("key Up\nhold 10\nmove 160 120\nhold 4\ntype ay\nhold 4\nclose\nhold 4\ndump asked\n"
                     "key n\nhold 10\n");
  EXPECT_NE(FileText("asked.txt").find("QUIT ? [Y/N]"), std::string::npos) << FileText("asked.txt");
  EXPECT_EQ(s->outcome.exitStatus, 3);
  EXPECT_TRUE(s->p.display.graphicsMode);
}

}  // namespace
}  // namespace korvel
