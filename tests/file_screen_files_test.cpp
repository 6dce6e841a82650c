// The file screen's loading and saving, driven by scripts: typed names, the
// list, the overwrite question, failed saves, and meld.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include "paint/files/file_screen.h"
#include "platform/disk_services.h"
#include "platform/picture_files.h"
#include "shared/colour_tables.h"
#include "tests/file_screen_session.h"

namespace korvel {
namespace {

using namespace test;

// Builds the expected bytes of a saved screen file: the picture's pixels wrapped by MakeSuiteFile
// with 0xA000 and 0, for byte-for-byte comparison with what a save wrote.
std::vector<std::uint8_t> ScreenFileOf(const ScreenBuffer& picture) {
  return MakeSuiteFile(BufferPixels(picture), 0xA000, 0);
}

// The suite's default palette with entries 1 to 254 turned round: 0 stays
// black and 255 white, so the menus stay readable.
PaletteBlock TurnedPalette() {
  Display d;
  PaletteBlock block;
  LoadPaletteFile(std::string(KORVEL_SUITE_DIR) + "/orvinal.plt", block, d);
  PaletteBlock turned = block;
  // Entry i takes the three bytes of entry 255 - i, so 1 swaps with 254, 2 with 253, and so on.
  for (int i = 1; i <= 254; ++i)
    for (int c = 0; c < 3; ++c) turned.bytes[i * 3 + c] = block.bytes[(255 - i) * 3 + c];
  // Entries 0 and 255 are then set to 0,0,0 and 63,63,63, whatever the suite palette held there.
  for (int c = 0; c < 3; ++c) {
    turned.bytes[c] = 0;
    turned.bytes[255 * 3 + c] = 63;
  }
  return turned;
}

// Writes the whole block as a suite file, the form LoadPaletteFile reads back.
void WritePaletteFile(const std::string& name, const PaletteBlock& block) {
  WriteBytes(name, MakeSuiteFile(block.bytes));
}

// Only the first PaletteBytes bytes of a block are compared with the display palette; the rest is
// left out.
Palette DisplayPart(const PaletteBlock& block) {
  Palette p{};
  std::copy_n(block.bytes.begin(), PaletteBytes, p.begin());
  return p;
}

// Checks the first draw: the button line, the Filetype heading, an empty Filename, a Pathname on
// drive C:, and the bottom buttons. Pressing OK with no operation chosen sounds exactly one beep.
TEST(FileScreenFiles, OpensWithItsLayoutAndOkAloneBeeps) {
  SuiteDirectory dir;
  auto s = RunKorvel(kTitlePictureOnFileScreen + kOk);
  EXPECT_EQ(s->Line(4), ".BLD .PLT .GIF Meld Save Load VSCRN EXIT");
  EXPECT_EQ(s->Line(5), std::string(26, ' ') + "---Filetype---");
  EXPECT_EQ(s->Line(20), "Filename=");
  EXPECT_EQ(s->Line(21).substr(0, 12), "Pathname=C:\\");
  EXPECT_NE(s->Line(24).find("EXT"), std::string::npos);
  EXPECT_NE(s->Line(24).find("Wipe"), std::string::npos);
  EXPECT_NE(s->Line(24).find("END"), std::string::npos);
  EXPECT_EQ(std::count(s->p.toneLog.begin(), s->p.toneLog.end(), "beep"), 1);
  // The line under row 5 and the dotted ".BLD" mark.
  EXPECT_EQ(ReadPixel(s->p.display, 100, 40), 255);
  EXPECT_EQ(ReadPixel(s->p.display, 3, 3), 255);
  EXPECT_EQ(ReadPixel(s->p.display, 4, 3), 0);
}

// A round trip: save the title picture as pic, wipe the screen, come back, list, and load the
// second cell. The save must be 64007 bytes and match ScreenFileOf. Loading pic.bld also brings in
// pic.plt, as the Filename line shows, so the turned palette must end up on the display.
TEST(FileScreenFiles, SavesATypedNameListsItAndLoadsItBackWithItsPalette) {
  SuiteDirectory dir;
  const PaletteBlock turned = TurnedPalette();
  WritePaletteFile("pic.plt", turned);
  auto s = RunKorvel(kTitlePictureOnFileScreen + kBld + kSave + TypedName("pic") + kOk +
                                Dump("saved") + kWipe + "click right 160 100\nhold 4\nclick left 300 26\nhold 6\n" +
                                kBld + Dump("listed") + kLoad + ListCell(2) + kOk + Dump("loaded") + kExit);
  const ScreenBuffer title = TitlePicture();
  const auto saved = ReadBytes("pic.bld");
  EXPECT_EQ(saved.size(), 64007u);
  EXPECT_EQ(saved, ScreenFileOf(title));
  EXPECT_EQ(DumpLine("saved", 20), "Filename=PIC.BLD");
  // Sorted without regard to case.
  EXPECT_EQ(DumpLine("listed", 7), " Pattern      pic");
  EXPECT_EQ(DumpLine("loaded", 20), "Filename=PIC.PLT");
  EXPECT_TRUE(ScreenShows(s->p, title));
  EXPECT_EQ(s->p.display.palette, DisplayPart(turned));
}

// Saving over an existing pic.bld asks the overwrite question. A right press keeps the old bytes
// and returns to a freshly drawn file screen, and a left press writes the new picture.
TEST(FileScreenFiles, AnExistingNameAsksAndTheRightButtonKeepsTheOldFile) {
  SuiteDirectory dir;
  const std::vector<std::uint8_t> old = ScreenFileOf(ScreenBuffer{});
  WriteBytes("pic.bld", old);
  auto kept = RunKorvel(kTitlePictureOnFileScreen + kBld + kSave + TypedName("pic") + kOk +
                                   Dump("question") + "click right 100 100\nhold 6\n");
  EXPECT_NE(DumpText("question").find(" Overwrite file? [LF]=yes [RT]=no "), std::string::npos);
  EXPECT_EQ(ReadBytes("pic.bld"), old);
  // Back on the file screen, drawn anew.
  EXPECT_FALSE(kept->Shows("Overwrite"));
  EXPECT_EQ(kept->Line(4), ".BLD .PLT .GIF Meld Save Load VSCRN EXIT");

  auto replaced = RunKorvel(kTitlePictureOnFileScreen + kBld + kSave + TypedName("pic") + kOk +
                                       "click left 100 100\nhold 6\n");
  EXPECT_EQ(ReadBytes("pic.bld"), ScreenFileOf(TitlePicture()));
  EXPECT_FALSE(replaced->Shows("Overwrite"));
}

// The written .plt must be 784 bytes and must load back to the palette the display had.
TEST(FileScreenFiles, APaletteSavesTheDisplayPalette) {
  SuiteDirectory dir;
  auto s = RunKorvel(kTitlePictureOnFileScreen + kPlt + kSave + TypedName("colours") + kOk);
  PaletteBlock block;
  Display shown;
  LoadPaletteFile("colours.plt", block, shown);
  EXPECT_EQ(shown.palette, s->p.display.palette);
  EXPECT_EQ(ReadBytes("colours.plt").size(), 784u);
}

// The file system takes at most 1000 bytes a file while the session runs.
class TightFileSize {
 public:
  // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of ending the
  // test process; the old handler and limit are saved for the destructor.
  TightFileSize() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous_);
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit tight = saved_;
    // Only the soft limit is lowered, so the destructor can raise it back without privileges.
    tight.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  // Undoes the constructor's steps in reverse order: the limit, then the signal handler.
  ~TightFileSize() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    sigaction(SIGXFSZ, &previous_, nullptr);
  }

 private:
  struct sigaction previous_ {};
  rlimit saved_{};
};

// A 64007-byte save cannot fit under the 1000-byte limit. The box must report a full disk,
// keep.bld must keep its old bytes, and the directory listing must be the same as before.
TEST(FileScreenFiles, AFullDiskShowsItsMessageAndKeepsTheOldFile) {
  SuiteDirectory dir;
  const std::vector<std::uint8_t> old = ScreenFileOf(ScreenBuffer{});
  WriteBytes("keep.bld", old);
  const auto before = ListDirectory();
  std::unique_ptr<KorvelSession> s;
  {
    // The limit lasts only for this block, so the checks below read files without it.
    TightFileSize tight;
    s = RunKorvel(kTitlePictureOnFileScreen + kBld + kSave + TypedName("keep") + kOk +
                             "click left 100 100\nhold 6\n");
  }
  EXPECT_TRUE(s->Shows(" Drive/Directory FULL ! ")) << s->Line(12);
  EXPECT_EQ(ReadBytes("keep.bld"), old);
  EXPECT_EQ(ListDirectory(), before);
}

// The Pathname is typed as an existing plain file. Saving under it must bring the not-found box
// and leave the file untouched, and a key then brings back the file screen with the typed path,
// upper-cased and ending in a backslash.
TEST(FileScreenFiles, ADirectoryThatIsAFileFailsAndTheHandlerComesBackToTheFileScreen) {
  SuiteDirectory dir;
  WriteBytes("afile", {1, 2, 3});
  const std::string path = dir.path() + "/afile";
  auto s = RunKorvel(kTitlePictureOnFileScreen + "click left 100 165\nhold 4\ntype " + path +
                                "\nkey Enter\nhold 4\n" + kBld + kSave + TypedName("pic") + kOk + Dump("failed") +
                                "key x\nhold 10\n");
  EXPECT_NE(DumpText("failed").find(" File not found. "), std::string::npos);
  EXPECT_EQ(ReadBytes("afile"), (std::vector<std::uint8_t>{1, 2, 3}));
  // After the key: the file screen, drawn anew, with the typed Pathname.
  EXPECT_FALSE(s->Shows("File not found"));
  EXPECT_EQ(s->Line(4), ".BLD .PLT .GIF Meld Save Load VSCRN EXIT");
  EXPECT_NE(s->Line(21).find("AFILE\\"), std::string::npos) << s->Line(21);
}

// a.b with .BLD added would hold two dots, which a DOS name cannot, so the save is refused and no
// file is made.
TEST(FileScreenFiles, ANameDosCannotHoldIsABadFileName) {
  SuiteDirectory dir;
  auto s = RunKorvel(kTitlePictureOnFileScreen + kBld + kSave + TypedName("a.b") + kOk);
  EXPECT_TRUE(s->Shows(" Bad Pathname or Filename ! "));
  EXPECT_FALSE(PathExists("a.b.bld"));
}

// Pattern.bld sorts after f148 without regard to case, so page 1 holds f148 and Pattern, and the
// third press shows page 0 again.
TEST(FileScreenFiles, TheListPagesAs48ThenTheRestThenFromTheStart) {
  SuiteDirectory dir;  // its Pattern.bld is the 50th screen file
  for (int i = 0; i < 49; ++i) WriteBytes("f" + std::to_string(100 + i) + ".bld", {0});
  auto s = RunKorvel(kTitlePictureOnFileScreen + kBld + Dump("one") + kBld + Dump("two") + kBld);
  const std::string one = DumpText("one"), two = DumpText("two");
  EXPECT_NE(one.find("    f100     f101     f102     f103\n"), std::string::npos) << one;
  EXPECT_NE(one.find("    f144     f145     f146     f147\n"), std::string::npos) << one;
  EXPECT_EQ(one.find("f148"), std::string::npos);
  EXPECT_NE(two.find("    f148  Pattern\n"), std::string::npos) << two;
  EXPECT_EQ(two.find("f100"), std::string::npos);
  EXPECT_EQ(s->Line(7), "    f100     f101     f102     f103");
}

TEST(FileScreenFiles, PathnameEditingListsAnotherDirectory) {
  SuiteDirectory dir;
  std::filesystem::create_directory("Pics");
  WriteBytes("Pics/sea.bld", {0});
  // The path is typed with lower-case pics for the directory Pics, so sea is listed only if the
  // path resolves without regard to case.
  auto s = RunKorvel(kTitlePictureOnFileScreen + "click left 100 165\nhold 4\ntype " + dir.path() +
                                "/pics\nkey Enter\nhold 4\n" + kBld + "click left 100 165\nhold 4\nkey Enter\nhold 4\n");
  EXPECT_EQ(s->Line(7), "     sea");
  // An empty line keeps the Pathname; a closing backslash was added.
  std::string expected = dir.path() + "/pics\\";
  // The handed-over Pathname is all capitals, including the part that came from dir.path().
  for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(s->p.handOver.Pathname, expected);
}

// Meld with m.plt: each pixel's colour under the palette before meld must become the turned
// palette's nearest entry as DominanceNearestColour picks it. A left press keeps the result and
// writes the palette to temp.plt, and a right press restores the picture and the old palette.
TEST(FileScreenFiles, MeldRecoloursThePictureForTheChosenPalette) {
  SuiteDirectory dir;
  const PaletteBlock turned = TurnedPalette();
  WritePaletteFile("m.plt", turned);
  // The list holds m.plt and orvinal.plt (and later temp.plt).
  const std::string toMeld = kTitlePictureOnFileScreen + Dump("before") + kMeld + ListCell(1) + kOk;
  auto kept = RunKorvel(toMeld + "click left 100 100\nhold 4\n" + kExit);

  Display before;
  PaletteBlock beforeBlock;
  // The palette in force before meld is read from the dump taken at that moment.
  LoadPaletteFile("dumps/before.plt", beforeBlock, before);
  ColourTables tables;
  BuildColourTables(tables, turned.colours());
  const ScreenBuffer title = TitlePicture();
  // Samples every 97th byte of the screen instead of every pixel.
  for (int i = 0; i < ScreenBytes; i += 97) {
    const int old = BufferPixels(title)[i];
    const Rgb c = GetColour(before, old);
    ASSERT_EQ(kept->p.display.screen[i], DominanceNearestColour(tables, c.red, c.green, c.blue)) << i;
  }
  EXPECT_EQ(kept->p.display.palette, DisplayPart(turned));
  PaletteBlock handOff;
  Display shown;
  LoadPaletteFile("temp.plt", handOff, shown);
  EXPECT_EQ(shown.palette, DisplayPart(turned));

  auto dropped = RunKorvel(toMeld + "click right 100 100\nhold 4\n" + kExit);
  EXPECT_TRUE(ScreenShows(dropped->p, title));
  EXPECT_EQ(dropped->p.display.palette, before.palette);
}

// A screen file whose every pixel is the colour.
std::vector<std::uint8_t> PlainScreenFile(std::uint8_t colour) {
  ScreenBuffer picture{};
  auto pixels = BufferPixels(picture);
  std::fill(pixels.begin(), pixels.end(), colour);
  return ScreenFileOf(picture);
}

TEST(FileScreenFiles, TwinNamesAreToldApartAPickedNameOpensThatFile) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // AB.BLD holds colour 10, ab.bld colour 20
    std::string pick;
    int colour;
  };
  // Listed without regard to case, then capitals first: AB, ab, Pattern.
  const Case cases[] = {
      {"the first twin picked", {"AB.BLD", "ab.bld"}, ListCell(1), 10},
      {"the second twin picked", {"AB.BLD", "ab.bld"}, ListCell(2), 20},
      {"a typed name, its exact spelling there", {"AB.BLD", "ab.bld"}, TypedName("ab"), 10},
      {"a typed name, only another spelling there", {"ab.bld"}, TypedName("ab"), 20},
  };
  // Capitals sort first, so cell 1 is AB.BLD and cell 2 is ab.bld. A typed ab is upper-cased to
  // AB.BLD, which opens that exact spelling when it exists and ab.bld otherwise.
  for (const Case& c : cases) {
    SuiteDirectory dir;
    for (const std::string& name : c.files) WriteBytes(name, PlainScreenFile(name == "AB.BLD" ? 10 : 20));
    auto s = RunKorvel(kTitlePictureOnFileScreen + kBld + kLoad + c.pick + kOk + kExit);
    EXPECT_EQ(ReadPixel(s->p.display, 160, 100), c.colour) << c.what;
  }
}

// Picking ab.bld in cell 2 must load ab.plt rather than AB.PLT, even though the Filename line
// shows the name in capitals.
TEST(FileScreenFiles, APickedTwinScreenFileBringsItsOwnTwinPalette) {
  SuiteDirectory dir;
  WriteBytes("AB.BLD", PlainScreenFile(10));
  WriteBytes("ab.bld", PlainScreenFile(20));
  PaletteBlock plain;
  plain.bytes.fill(0);
  // All black but entry 255, so this palette is easy to tell apart from the turned one.
  plain.bytes[255 * 3] = plain.bytes[255 * 3 + 1] = plain.bytes[255 * 3 + 2] = 63;
  WritePaletteFile("AB.PLT", plain);
  const PaletteBlock turned = TurnedPalette();
  WritePaletteFile("ab.plt", turned);
  auto s = RunKorvel(kTitlePictureOnFileScreen + kBld + kLoad + ListCell(2) + kOk + Dump("loaded") + kExit);
  EXPECT_EQ(DumpLine("loaded", 20), "Filename=AB.PLT");
  EXPECT_EQ(ReadPixel(s->p.display, 160, 100), 20);
  EXPECT_EQ(s->p.display.palette, DisplayPart(turned));
}

// Saving onto cell 2 must overwrite only ab.bld; AB.BLD keeps its colour-10 pixels.
TEST(FileScreenFiles, SavingOverAPickedTwinReplacesThatFileOnly) {
  SuiteDirectory dir;
  WriteBytes("AB.BLD", PlainScreenFile(10));
  WriteBytes("ab.bld", PlainScreenFile(20));
  auto s = RunKorvel(kTitlePictureOnFileScreen + kBld + kSave + ListCell(2) + kOk + "click left 100 100\nhold 6\n");
  EXPECT_TRUE(ReadBytes("AB.BLD") == PlainScreenFile(10));
  EXPECT_TRUE(ReadBytes("ab.bld") == ScreenFileOf(TitlePicture()));
}

// Each operation given a FIFO's name must show the not-found box within a second. FifoWatch must
// see no reader, and the FIFO must still be a FIFO afterwards.
TEST(FileScreenFiles, AFifoTypedAsANameGivesTheFileErrorAtOnce) {
  struct Case {
    const char* what;
    std::string steps;  // the file type, the operation and its name
    std::string fifo;
  };
  const Case cases[] = {
      {"screen load", kBld + kLoad + TypedName("pipe"), "pipe.bld"},
      {"screen save", kBld + kSave + TypedName("pipe"), "pipe.bld"},
      {"GIF load", kGif + kLoad + TypedName("pipe"), "pipe.gif"},
      {"meld", kMeld + TypedName("pipe"), "pipe.plt"},
  };
  for (const Case& c : cases) {
    SuiteDirectory dir;
    FifoWatch fifo(c.fifo);
    const auto start = std::chrono::steady_clock::now();
    auto s = RunKorvel(kTitlePictureOnFileScreen + c.steps + kOk);
    // Opening a FIFO for reading blocks until a writer comes, so this time bound would catch such
    // an open.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.what;
    EXPECT_TRUE(s->Shows(" File not found. ")) << c.what << ": " << s->Line(12);
    EXPECT_FALSE(fifo.ReaderCame()) << c.what;
    struct stat st;
    EXPECT_TRUE(::stat(c.fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << c.what << ": the FIFO was replaced";
  }
}

// Text rows first to last of a dump.
std::string DumpRows(const std::string& name, int first, int last) {
  // Each row ends in a newline, so 13 empty rows make 13 newlines.
  std::string rows;
  for (int row = first; row <= last; ++row) rows += DumpLine(name, row) + "\n";
  return rows;
}

TEST(FileScreenFiles, AfterAnErrorBoxOrTheOverwriteQuestionTheListIsShownAgain) {
  struct Case {
    const char* what;
    std::string listing;  // the file type pressed once or twice: page 0 or 1
    std::string box;      // what brings the box, and its answer
  };
  // Loading a missing name brings an error box, which a key closes.
  const std::string missing = kLoad + TypedName("missing") + kOk + "key x\nhold 10\n";
  // Saving onto the existing f100 asks the overwrite question, and the right press answers no.
  const std::string refused = kSave + TypedName("f100") + kOk + "click right 100 100\nhold 6\n";
  const Case cases[] = {
      {"an error box, page 0", kBld, missing},
      {"an error box, page 1", kBld + kBld, missing},
      {"the overwrite question answered no, page 1", kBld + kBld, refused},
  };
  for (const Case& c : cases) {
    SuiteDirectory dir;  // with Pattern.bld, 50 screen files: two pages
    for (int i = 0; i < 49; ++i) WriteBytes("f" + std::to_string(100 + i) + ".bld", {0});
    RunKorvel(kTitlePictureOnFileScreen + c.listing + Dump("before") + c.box + Dump("after"));
    // Rows 7 to 19 must match those shown before the box, on page 0 and page 1, so the list is
    // redrawn on the page it had.
    EXPECT_EQ(DumpRows("after", 7, 19), DumpRows("before", 7, 19)) << c.what;
    // Row 7 must not be blank, so the match above cannot come from two empty lists.
    EXPECT_NE(DumpLine("after", 7), "") << c.what;
  }
}

// The OK box, x 288 to 317 and y 176 to 195, and the bottom text row must look the same before and
// after a save.
TEST(FileScreenFiles, AfterASaveTheOkBoxIsAsBefore) {
  SuiteDirectory dir;
  RunKorvel(kTitlePictureOnFileScreen + kBld + kSave + TypedName("pic") + Dump("before") + kOk + Dump("after"));
  ASSERT_TRUE(PathExists("pic.bld"));
  ScreenBuffer before{}, after{};
  LoadScreenFile("dumps/before.bld", before);
  LoadScreenFile("dumps/after.bld", after);
  // Pixels are read from the dumped buffers at 320 bytes a row.
  for (int y = 176; y <= 195; ++y)
    for (int x = 288; x <= 317; ++x)
      ASSERT_EQ(BufferPixels(after)[y * 320 + x], BufferPixels(before)[y * 320 + x]) << x << "," << y;
  EXPECT_EQ(DumpLine("after", 24), DumpLine("before", 24));
  // The list is cleared by a save: it no longer shows the directory.
  EXPECT_EQ(DumpRows("after", 7, 19), std::string(13, '\n'));
}

}  // namespace
}  // namespace korvel
