// The file list, the picker, the name line and the name codes.
#include "shared/file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "paint/files/file_codes.h"
#include "platform/session_dump.h"
#include "shared/file_picker.h"
#include "tests/scripted_platform.h"
#include "tests/test_support.h"

namespace korvel {
namespace {

using test::ScratchDirectory;

// Files "n00.bld" onwards, and some the list must not show.
void MakeScreenFiles(int count) {
  // Numbers under ten get a leading zero, so the sorted names n00, n01, ... run in numeric order;
  // toolongname.bld breaks the eight-character rule, and dir.bld is a directory.
  for (int i = 0; i < count; ++i) test::WriteBytes((i < 10 ? "n0" : "n") + std::to_string(i) + ".bld", {0});
  test::WriteBytes("toolongname.bld", {0});
  test::WriteBytes("other.plt", {0});
  std::filesystem::create_directory("dir.bld");
}

// Rows count from 1, as on the text screen, while VisibleText is indexed from 0.
std::string Row(const Platform& p, int row) { return VisibleText(p).at(row - 1); }

// Each call of ListPage: the page it shows, the listed count it leaves,
// and the first row of names.
struct PageShown {
  int page, listedCount;
  std::string firstRow;
};

// A page holds 48 names, and the call after a short last page starts again at page 0. With 50
// files, page 0 shows n00 to n47 and leaves the count at 48, page 1 shows n48 and n49 and resets
// the count to 0, and the third call shows page 0 again. With exactly 48 files every call shows
// page 0 with a count of 0.
TEST(FileList, PagesOf48ThenTheRestThenFromTheStart) {
  const std::string first = "     n00      n01      n02      n03";
  const struct {
    int files;
    std::vector<PageShown> calls;
  } cases[] = {
      {50, {{0, 48, first}, {1, 0, "     n48      n49"}, {0, 48, first}}},
      {49, {{0, 48, first}, {1, 0, "     n48"}, {0, 48, first}}},
      {48, {{0, 0, first}, {0, 0, first}}},  // a full last page ends the list
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    MakeScreenFiles(c.files);
    Platform p;
    FileListState list;
    for (const PageShown& want : c.calls) {
      ListPage(p.display, list, "", "*.BLD");
      EXPECT_EQ(list.page, want.page) << c.files;
      EXPECT_EQ(list.listedCount, want.listedCount) << c.files;
      EXPECT_EQ(Row(p, 7), want.firstRow) << c.files;
    }
  }
}

// Twelve rows of four names: row 18 ends page 0 at n44 to n47 (12 x 4 = 48). On the short page 1,
// rows 8 to 19 left over from page 0 are blanked.
TEST(FileList, FourNamesARowOnRows7To18AndTheRestCleared) {
  ScratchDirectory dir;
  MakeScreenFiles(50);
  Platform p;
  FileListState list;
  ListPage(p.display, list, "", "*.BLD");
  EXPECT_EQ(Row(p, 18), "     n44      n45      n46      n47");
  ListPage(p.display, list, "", "*.BLD");
  for (int row = 8; row <= 19; ++row) EXPECT_EQ(Row(p, row), "") << row;
}

// A missing directory and a pattern with no matches both leave the count at 0 and wipe text
// already on the list rows, even with a page number left from before.
TEST(FileList, NothingMatchingShowsAnEmptyList) {
  ScratchDirectory dir;
  Platform p;
  FileListState list;
  list.page = 3;
  TextLocate(p.display, 9, 1);
  TextPrint(p.display, "old", false);
  ListPage(p.display, list, "C:\\NOWHERE\\", "*.GIF");
  ListPage(p.display, list, "", "*.GIF");
  EXPECT_EQ(list.listedCount, 0);
  EXPECT_EQ(Row(p, 9), "");
}

// Each field is the base name right-aligned in eight columns plus one space, so the list rows
// above are four such fields side by side.
TEST(FileList, FieldsAreRightAlignedWithoutExtension) {
  EXPECT_EQ(FileListField("AB.PLT"), "      AB ");
  EXPECT_EQ(FileListField("ABCDEFGH.BLD"), "ABCDEFGH ");
  EXPECT_EQ(FileListField("X.GIF"), "       X ");
}

// The index counts from 1 and each page adds 48. The press (100, 60) gives 6 on page 0 and 102 on
// page 2, and the top-left cell gives 1 on page 0 and 49 on page 1. Moving x from 47 to 48 steps
// to the next index, and (208, 150), below the last row, still gives 48.
TEST(FilePicker, PressesMapToNames) {
  struct Case {
    int x, y, page, index;
  };
  const Case cases[] = {
      {100, 60, 0, 6}, {200, 60, 0, 8}, {0, 48, 0, 1}, {47, 48, 0, 1}, {48, 48, 0, 2},
      {208, 150, 0, 48}, {0, 48, 1, 49}, {100, 60, 2, 102},
  };
  for (const Case& c : cases) EXPECT_EQ(PickedIndex(c.x, c.y, c.page), c.index) << c.x << "," << c.y;
}

// Runs the picker on a script; returns the name it chose.
std::string Pick(Platform& p, const std::string& script, std::string name = "OLD.BLD", int page = 0,
                 const std::string& pattern = "*.BLD") {
  test::UseScript(p, script);
  // A solid block of colour 255, 72 x 8 bytes after a four-byte header, passed to PickFile as its
  // bar.
  std::vector<std::uint8_t> bar(4 + 72 * 8, 255);
  bar[0] = (72 * 8) & 0xFF;  // width x 8, then the height
  bar[1] = (72 * 8) >> 8;
  bar[2] = 8;
  bar[3] = 0;
  // An empty pathname lists the working directory, which here is the scratch directory.
  std::string pathname = "";
  PickFile(p, bar, pathname, pattern, name, page);
  return name;
}

TEST(FilePicker, TakesTheNameUnderThePress) {
  ScratchDirectory dir;
  MakeScreenFiles(60);
  Platform p;
  // Picked names come back in capitals with the pattern's extension; index 6 on page 0 is the
  // sixth file, n05.
  EXPECT_EQ(Pick(p, "click left 100 60\n"), "N05.BLD");
  EXPECT_EQ(Row(p, 20), "Filename=N05.BLD");
  EXPECT_EQ(Pick(p, "click left 200 60\n"), "N07.BLD");
  // On page 1 the same press gives index 48 + 6 = 54, which is n53.
  EXPECT_EQ(Pick(p, "click left 100 60\n", "", 1), "N53.BLD");
  // Beyond the last name: the directory's last name.
  EXPECT_EQ(Pick(p, "click left 200 140\n", "", 1), "N59.BLD");
  // The bar is gone again.
  EXPECT_EQ(ReadPixel(p.display, 100, 60), 0);
}

// The directory is empty, so nothing lies under the press and the name passed in is returned
// unchanged.
TEST(FilePicker, WithNoNameThePickedNameStays) {
  ScratchDirectory dir;
  Platform p;
  EXPECT_EQ(Pick(p, "click left 10 50\n", "KEEP.BLD"), "KEEP.BLD");
}

// The press at y = 152 is on row 20, the Filename line, which asks for a typed name; the text is
// upper-cased, gets the extension of *.PLT, and no tone sounds.
TEST(FilePicker, ATypedNameGetsThePatternsExtension) {
  ScratchDirectory dir;
  Platform p;
  EXPECT_EQ(Pick(p, "click left 10 152\ntype sunset\nkey Enter\n", "", 0, "*.PLT"), "SUNSET.PLT");
  EXPECT_EQ(Row(p, 20), "Filename=SUNSET.PLT");
  EXPECT_TRUE(p.toneLog.empty());
}

// A nine-character base name breaks the eight-character limit. One tone is logged, the name is
// asked for again, and the second, shorter entry is taken.
TEST(FilePicker, ATooLongNameIsRefusedWithATone) {
  ScratchDirectory dir;
  Platform p;
  EXPECT_EQ(Pick(p, "click left 10 152\ntype ninechars\nkey Enter\ntype nine\nkey Enter\n"), "NINE.BLD");
  EXPECT_EQ(p.toneLog, std::vector<std::string>{"100 6"});
}

// Backspace drops the x, Esc clears everything typed so far, and Up changes nothing; the finished
// line stays shown after its prompt.
TEST(FilePicker, TypedLinesTakeBackspaceAndEscape) {
  Platform p;
  test::UseScript(p, "type abx\nkey Backspace\ntype c\nkey Esc\ntype de\nkey Up\nkey Enter\n");
  EXPECT_EQ(ReadTypedLine(p, 21, "Pathname=", 70), "de");
  EXPECT_EQ(Row(p, 21), "Pathname=de");
}

// ShowNameLine upper-cases the caller's strings in place as well as printing them on rows 20 and
// 21.
TEST(NameLine, UpperCasesBothStrings) {
  Platform p;
  std::string name = "pic.bld", path = "c:\\pics\\";
  ShowNameLine(p.display, name, path);
  EXPECT_EQ(name, "PIC.BLD");
  EXPECT_EQ(path, "C:\\PICS\\");
  EXPECT_EQ(Row(p, 20), "Filename=PIC.BLD");
  EXPECT_EQ(Row(p, 21), "Pathname=C:\\PICS\\");
}

// A path too long for row 21 goes on to row 22. Row 21 begins with "..." after the prompt, row 22
// ends with the closing backslash, and row 23 stays empty.
TEST(NameLine, ALongPathnameStaysAboveTheButtons) {
  Platform p;
  std::string name = "A.BLD", path = "C:\\" + std::string(100, 'D') + "\\";
  ShowNameLine(p.display, name, path);
  EXPECT_EQ(Row(p, 21).substr(0, 12), "Pathname=...");
  EXPECT_EQ(Row(p, 22).back(), '\\');
  EXPECT_EQ(Row(p, 23), "");
}

// Only upper-case .GIF, .BLD, .PLT and .CLP names give codes, 10 to 13 for loading and 20 to 23
// for saving, and trailing spaces are allowed. Lower-case, other or empty names return the default
// passed in, 7 here.
TEST(FileCodes, ExtensionsGiveLoadAndSaveCodes) {
  struct Case {
    std::string name;
    int load, save;
  };
  const Case cases[] = {
      {"PICTURE.GIF", 13, 23}, {"A.BLD", 10, 20},   {"A.PLT", 11, 21}, {"A.CLP", 12, 22},
      {"A.BLD   ", 10, 20},    {"readme.txt", 7, 7}, {"a.bld", 7, 7},   {"", 7, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadCodeFromName(c.name, 7), c.load) << c.name;
    EXPECT_EQ(SaveCodeFromName(c.name, 7), c.save) << c.name;
  }
}

}  // namespace
}  // namespace korvel
