// Leaving the file screen: its buttons, GIF loading and saving through
// TARVELO and BRISEL, "VSCRN" and "EXT", quitting, and the clipboard's file
// screen.
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "paint/files/file_screen.h"
#include "paint/state/korvel_state.h"
#include "platform/picture_files.h"
#include "shared/menu_sprites.h"
#include "shared/screen_buffers.h"
#include "tests/file_screen_session.h"

namespace korvel {
namespace {

using namespace test;

// Builds a GIF file start. It holds "GIF", the version text, then width and height as two bytes
// each with the low byte first, so 640 gives 0x80 then 0x02. After that come the packed byte as
// given and 40 zero bytes, so a reader finds enough bytes after the screen descriptor.
std::vector<std::uint8_t> GifStart(std::string_view version, int width, int height, int packed) {
  std::vector<std::uint8_t> bytes{'G', 'I', 'F'};
  for (char c : version) bytes.push_back(static_cast<std::uint8_t>(c));
  for (int v : {width, height}) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  bytes.push_back(static_cast<std::uint8_t>(packed));
  bytes.resize(bytes.size() + 40, 0);
  return bytes;
}

// Builds a DOS-style directory name that tests compare against and hand to `handOver.Pathname`:
// "C:" plus the path plus a slash, upper-cased byte by byte, with every '/' turned to '\'. For
// example "/tmp/ab" becomes "C:\TMP\AB\". The cast to unsigned char keeps `toupper` defined for
// bytes above 127.
std::string UpperPathname(const ScratchDirectory& dir) {
  std::string path = "C:" + dir.path() + "/";
  for (char& c : path) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Switches the list to ".GIF", chooses Load, presses the first name on the page and confirms with
// the OK button. The GIF tests below use this as their common route.
const std::string kLoadFirstGif = kGif + kLoad + ListCell(1) + kOk;

// `Heard` checks that both tones, 2500 and 2000, were played when the held pair of buttons left
// the file screen.
TEST(FileScreenSwitch, BothButtonsLeaveWithTwoTones) {
  SuiteDirectory dir;
  auto s = RunKorvel(kTitlePictureOnFileScreen + "press both\nhold 2\nrelease both\nhold 10\n");
  EXPECT_TRUE(s->Heard("2500 1"));
  EXPECT_TRUE(s->Heard("2000 1"));
  // The picture is back; the buttons, still held, count as the right one
  // in the paint loop and open the menu bar over its top.
  const ScreenBuffer title = TitlePicture();
  // 48 * 320 is the offset of row 48 in the 320-byte-wide screen, so only rows 48 to 199 are
  // compared.
  EXPECT_TRUE(std::equal(s->p.display.screen.begin() + 48 * 320, s->p.display.screen.end(),
                         BufferPixels(title).begin() + 48 * 320));
}

TEST(FileScreenSwitch, ExitShowsThePictureAgain) {
  SuiteDirectory dir;
  auto s = RunKorvel(kTitlePictureOnFileScreen + kExit);
  EXPECT_TRUE(ScreenShows(s->p, TitlePicture()));
}

// After Wipe, the same right and left presses that set up the picture are made again. An all-zero
// screen shows that neither the picture nor its undo copy survived.
TEST(FileScreenSwitch, WipeEmptiesThePictureAndTheUndoPoint) {
  SuiteDirectory dir;
  auto s = RunKorvel(kTitlePictureOnFileScreen + kWipe + "click right 160 100\nhold 4\n" +
                                "click left 10 26\nhold 10\n");
  EXPECT_TRUE(std::all_of(s->p.display.screen.begin(), s->p.display.screen.end(), [](std::uint8_t v) { return v == 0; }));
}

// The dump is taken while the refusal is shown. After a key press, row 4 holds the file screen's
// menu again and the message is gone.
TEST(FileScreenSwitch, AGif89aIsRefusedAndTheFileScreenComesBack) {
  SuiteDirectory dir;
  WriteBytes("new.gif", GifStart("89a", 320, 200, 0xF7));
  auto s = RunKorvel(kTitlePictureOnFileScreen + kLoadFirstGif + Dump("refused") + "key x\nhold 10\n");
  EXPECT_NE(DumpText("refused").find(" GIF signature NOT '87a' !"), std::string::npos) << DumpText("refused");
  EXPECT_EQ(s->Line(4), ".BLD .PLT .GIF Meld Save Load VSCRN EXIT");
  EXPECT_FALSE(s->Shows("GIF signature"));
}

// A 3000x2000 picture first draws the question on row 11. "Y" leads to the too-large notice, and a
// further key returns to the file screen. No temp.nam is written, so nothing is handed over, and
// EXIT shows the untouched picture.
TEST(FileScreenSwitch, AHugeGifAsksThenSaysTooLargeAndLeavesThePicture) {
  SuiteDirectory dir;
  WriteBytes("huge.gif", GifStart("87a", 3000, 2000, 0xF7));
  auto s = RunKorvel(kTitlePictureOnFileScreen + kLoadFirstGif + Dump("question") + "key Y\nhold 4\n" +
                                Dump("large") + "key x\nhold 4\n" + Dump("back") + kExit);
  EXPECT_EQ(DumpLine("question", 11), "  FOSKEL recommended.  Continue? [Y/n]");
  EXPECT_EQ(DumpLine("large", 11), "       GIF TOO LARGE.  USE VSCRN.");
  EXPECT_NE(DumpText("back").find("Meld Save Load"), std::string::npos);
  EXPECT_FALSE(PathExists("temp.nam"));
  EXPECT_TRUE(ScreenShows(s->p, TitlePicture()));
}

// 640x480 also raises the question. Any answer but Y ends the load without writing temp.nam.
TEST(FileScreenSwitch, AnswersOtherThanYStopTheGifLoad) {
  SuiteDirectory dir;
  WriteBytes("vga.gif", GifStart("87a", 640, 480, 0xF7));
  auto s = RunKorvel(kTitlePictureOnFileScreen + kLoadFirstGif + "key n\nhold 4\n");
  EXPECT_EQ(s->Line(4), ".BLD .PLT .GIF Meld Save Load VSCRN EXIT");
  EXPECT_FALSE(PathExists("temp.nam"));
}

// Here "y" continues the load. The handover's name file holds the directory in upper case, the
// name in the case the directory lists it, and a CR LF ending.
TEST(FileScreenSwitch, AGifLoadHandsTheNameToTarvelo) {
  SuiteDirectory dir;
  WriteBytes("vga.gif", GifStart("87a", 640, 480, 0xF7));
  auto s = RunKorvel(kTitlePictureOnFileScreen + kLoadFirstGif + "key y\nhold 4\n");
  EXPECT_EQ(s->Line(1).substr(0, 7), "TARVELO");
  // While TARVELO only stands in, it shows the picture KORVEL left it
  // instead of the cleared "Loading VGA.GIF" screen, so nothing is lost.
  for (int y = 8; y < 200; y += 5)
    for (int x = 0; x < 320; x += 7) ASSERT_EQ(ReadPixel(s->p.display, x, y), BufferPixels(TitlePicture())[y * 320 + x]);
  // The picked name as the directory spells it: a twin VGA.GIF is another file.
  EXPECT_EQ(FileText("temp.nam"), UpperPathname(dir) + "vga.gif\r\n");
  // `Resumed` counts returns from the handed-over program.
  EXPECT_EQ(s->p.handOver.Resumed, 1);
  EXPECT_EQ(s->p.handOver.BarCountOut, 16);
}

// At exactly 320x200 no question is asked, so the script needs no key before TARVELO starts.
TEST(FileScreenSwitch, A320x200GifGoesStraightToTarvelo) {
  SuiteDirectory dir;
  WriteBytes("full.gif", GifStart("87a", 320, 200, 0xF7));
  auto s = RunKorvel(kTitlePictureOnFileScreen + kLoadFirstGif + "hold 4\n");
  EXPECT_EQ(s->Line(1).substr(0, 7), "TARVELO");
}

TEST(FileScreenSwitch, AGifSaveMeasuresTheFreeSpaceWhereTheFileGoes) {
  // /proc never has room; the directory KORVEL runs in has.
  struct statvfs vfs;
  // The test runs only where /proc reports zero available blocks; elsewhere it is skipped.
  if (::statvfs("/proc", &vfs) != 0 || vfs.f_bavail != 0) GTEST_SKIP() << "no /proc without free space here";
  SuiteDirectory dir;
  // The press at (100, 165) and the typed "C:\PROC\" set the directory the save goes to before
  // ".GIF" and Save are chosen.
  auto s = RunKorvel(kTitlePictureOnFileScreen + "click left 100 165\nhold 4\ntype C:\\PROC\\\nkey Enter\nhold 4\n" + kGif +
                     kSave + TypedName("out") + kOk + "hold 4\n");
  EXPECT_TRUE(s->Shows(" Insufficient Free Disk Space ! ")) << s->Line(12);
  EXPECT_FALSE(PathExists("temp.nam"));
}

// A GIF save writes three handover files. temp.nam holds "-B", the upper-cased directory and the
// name with ".GIF" added. temp.bld holds the picture in the suite format, and temp.plt is 784
// bytes long.
TEST(FileScreenSwitch, AGifSaveHandsThePictureToBrisel) {
  SuiteDirectory dir;
  auto s = RunKorvel(kTitlePictureOnFileScreen + kGif + kSave + TypedName("out") + kOk + "hold 4\n");
  EXPECT_EQ(s->Line(1).substr(0, 6), "BRISEL");
  EXPECT_EQ(FileText("temp.nam"), "-B " + UpperPathname(dir) + "OUT.GIF\r\n");
  EXPECT_EQ(ReadBytes("temp.bld"), MakeSuiteFile(BufferPixels(TitlePicture()), 0xA000, 0));
  EXPECT_EQ(ReadBytes("temp.plt").size(), 784u);
  for (int y = 8; y < 200; y += 5)
    for (int x = 0; x < 320; x += 7) ASSERT_EQ(ReadPixel(s->p.display, x, y), BufferPixels(TitlePicture())[y * 320 + x]);
}

// Saving over an existing file asks first. A right-button answer leaves the file's three bytes as
// they were and writes no temp.nam.
TEST(FileScreenSwitch, AnExistingGifKeptWithTheRightButtonStaysAndNothingIsHandedOver) {
  SuiteDirectory dir;
  WriteBytes("out.gif", {1, 2, 3});
  auto s = RunKorvel(kTitlePictureOnFileScreen + kGif + kSave + TypedName("out") + kOk +
                                "click right 100 100\nhold 4\n");
  EXPECT_EQ(ReadBytes("out.gif"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_FALSE(PathExists("temp.nam"));
  EXPECT_EQ(s->Line(4), ".BLD .PLT .GIF Meld Save Load VSCRN EXIT");
}

// VSCRN names MOSAR on the first row and counts one resume, while the screen keeps the picture.
TEST(FileScreenSwitch, VscrnHandsThePictureToMosar) {
  SuiteDirectory dir;
  auto s = RunKorvel(kTitlePictureOnFileScreen + kVscrn + "hold 4\n");
  EXPECT_EQ(s->Line(1).substr(0, 5), "MOSAR");
  EXPECT_EQ(s->p.handOver.Resumed, 1);
  for (int y = 8; y < 200; y += 5)
    for (int x = 0; x < 320; x += 7) ASSERT_EQ(ReadPixel(s->p.display, x, y), BufferPixels(TitlePicture())[y * 320 + x]);
}

// A program not written yet says so and hands the picture straight back.
TEST(FileScreenSwitch, AProgramNotWrittenYetGivesThePictureBack) {
  SuiteDirectory dir;
  auto s = RunKorvel(kTitlePictureOnFileScreen + kVscrn + "hold 4\nkey x\nhold 10\nmove 160 120\nhold 10\n");
  EXPECT_EQ(s->p.handOver.Resumed, 1);
  EXPECT_TRUE(ScreenShows(s->p, TitlePicture()));
  // The 784-byte palette file is still written when the picture comes straight back.
  EXPECT_EQ(ReadBytes("temp.plt").size(), 784u);
}

// The two runs use separate directories. The first is destroyed at the closing brace before the
// second, built with "pellidor", is made.
TEST(FileScreenSwitch, ExtHandsOverToPellidorOrSaysItIsMissing) {
  {
    SuiteDirectory dir;
    auto s = RunKorvel(kTitlePictureOnFileScreen + kExt + "hold 4\n");
    EXPECT_EQ(s->Line(1).substr(0, 8), "PELLIDOR");
  }
  SuiteDirectory dir({"pellidor"});
  auto s = RunKorvel(kTitlePictureOnFileScreen + kExt + Dump("missing") + "key x\nhold 4\n");
  EXPECT_NE(DumpText("missing").find(" PELLIDOR not found."), std::string::npos);
  EXPECT_EQ(s->Line(4), ".BLD .PLT .GIF Meld Save Load VSCRN EXIT");
  // A missing program never starts, so nothing resumes and the count stays 0.
  EXPECT_EQ(s->p.handOver.Resumed, 0);
}

TEST(FileScreenSwitch, EndAsksToQuitAndNoComesBack) {
  SuiteDirectory dir;
  // Answering "n" returns to the file screen, and this run ends with exit status 3.
  auto no = RunKorvel(kTitlePictureOnFileScreen + kEnd + Dump("quit") + "key n\nhold 6\n");
  EXPECT_NE(DumpText("quit").find("QUIT ? [Y/N]"), std::string::npos);
  EXPECT_EQ(no->Line(4), ".BLD .PLT .GIF Meld Save Load VSCRN EXIT");
  EXPECT_EQ(no->outcome.exitStatus, 3);

  // Answering "y" ends with status 0 and text mode restored.
  auto yes = RunKorvel(kTitlePictureOnFileScreen + kEnd + "key y\nkey n\n");
  EXPECT_EQ(yes->outcome.exitStatus, 0);
  EXPECT_FALSE(yes->p.display.graphicsMode);
}

// Closing the window raises the same quit question, and "n" returns to the file screen.
TEST(FileScreenSwitch, ClosingTheWindowOnTheFileScreenAsksToQuitAndComesBack) {
  SuiteDirectory dir;
  auto s = RunKorvel(kTitlePictureOnFileScreen + "close\nhold 4\nkey n\nhold 6\n");
  EXPECT_EQ(s->Line(4), ".BLD .PLT .GIF Meld Save Load VSCRN EXIT");
}

// The clipboard's file screen: ".CLP" in third place, and a loaded clip is held.
TEST(FileScreenSwitch, TheClipboardModeListsAndLoadsClips) {
  // This test calls `FileScreen` directly with `true` instead of running the whole program.
  // Buffers and sprites must be made before the call, and the pathname must be set so the list
  // reads this directory.
  ScratchDirectory dir;
  std::filesystem::create_directory("dumps");
  std::vector<std::uint8_t> clip = {16, 0, 3, 0};  // a 2x3 block
  for (int i = 0; i < 6; ++i) clip.push_back(static_cast<std::uint8_t>(40 + i));
  WriteBytes("small.clp", MakeSuiteFile(clip));
  Platform p;
  UseScript(p, kGif + Dump("clips") + kLoad + ListCell(1) + kOk + kExit);
  p.handOver.Pathname = UpperPathname(dir);
  KorvelState k;
  CreateScreenBuffers(k.buffers, p.display, false);
  MakeMenuSprites(k.sprites);
  FileScreen(p, k, true);
  // The clip is 2 wide and 3 high. `ClipDX` and `ClipDY` are the size less one (1 and 2), and the
  // limits are 319 - 1 = 318 and 199 - 2 = 197.
  EXPECT_TRUE(k.clip.ClipHeld);
  EXPECT_EQ(k.clip.ClipDX, 1);
  EXPECT_EQ(k.clip.ClipDY, 2);
  EXPECT_EQ(k.clip.ClipMaxX, 318);
  EXPECT_EQ(k.clip.ClipMaxY, 197);
  // The clipboard buffer must start with the whole file, its size header included.
  EXPECT_TRUE(std::equal(clip.begin(), clip.end(), ClipBuffer(k.buffers).begin()));
  const std::string clips = DumpText("clips");
  EXPECT_NE(clips.find(".BLD .PLT .CLP Meld"), std::string::npos) << clips;
  EXPECT_NE(clips.find("   small"), std::string::npos);
}

}  // namespace
}  // namespace korvel
