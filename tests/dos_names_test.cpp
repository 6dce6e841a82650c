/*
 * Checks the DOS-name helpers: which names fit the eight-plus-three form, how wildcard patterns
 * match the name and extension fields separately, how DOS paths resolve against the real,
 * case-sensitive directory tree, and where a path splits into directory and name. The path test
 * makes its files with relative paths, so it relies on the scratch directory being the working
 * directory.
 */
#include "platform/dos_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "formats/suite_error.h"
#include "tests/test_support.h"

namespace korvel {
namespace {

// A name fits with one to eight characters, then optionally a dot and one to three more; hyphen
// and underscore pass, while a space, a plus sign, a leading dot, a trailing dot or a second dot
// each fail.
TEST(DosNames, WhichNamesFitEightPlusThree) {
  struct Case {
    const char* name;
    bool fits;
  } cases[] = {
      {"PIC.BLD", true},     {"a", true},         {"12345678.123", true}, {"my-pic_1.gif", true},
      {"123456789.BLD", false}, {"PIC.BLDX", false}, {"a.b.c", false},     {".hidden", false},
      {"with space.bld", false}, {"pic.", false},  {"plus+.bld", false},   {"..", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FitsDosName(c.name), c.fits) << c.name;
}

// Matching ignores case, and name and extension are matched as separate fields. A '?' matches one
// character or the end of its field (PIC?.BLD matches PIC.BLD), a pattern with no dot matches only
// names with no extension, and "*." matches only names without one.
TEST(DosNames, WildcardsFollowTheFieldRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "PIC.BLD", true},     {"*.*", "README", true},     {"*.BLD", "pic.bld", true},
      {"*.BLD", "pic.plt", false},  {"*", "README", true},       {"*", "PIC.BLD", false},
      {"P?C.*", "PAC.GIF", true},   {"P?C.*", "PC.GIF", false},  {"PIC?.BLD", "PIC.BLD", true},
      {"A*Z.BLD", "ABC.BLD", true},  // everything after '*' in a field is ignored
      {"*.B*", "X.BMP", true},      {"*.", "NOEXT", true},       {"*.", "X.GIF", false},
      {"????????.???", "LONGNAME.EXT", true}, {"PIC.BLD", "PIC.BLD", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

// Each component is matched without regard to case and comes back in its on-disk spelling;
// backslash and slash both separate, a leading C: before an absolute path is dropped, and a
// trailing separator is kept.
TEST(DosNames, PathsResolveWithoutRegardToCase) {
  test::ScratchDirectory dir;
  ASSERT_EQ(::mkdir("Pics", 0755), 0);
  test::WriteBytes("Pics/Sunset.Bld", {1});
  EXPECT_EQ(ResolveDosPath("PICS\\SUNSET.BLD"), "Pics/Sunset.Bld");
  EXPECT_EQ(ResolveDosPath("pics/sunset.bld"), "Pics/Sunset.Bld");
  EXPECT_EQ(ResolveDosPath("C:" + dir.path() + "\\PICS\\sunset.BLD"), dir.path() + "/Pics/Sunset.Bld");
  // Puts the scratch path into backslash form, so a wholly DOS-style absolute path is tried too.
  std::string dosForm = dir.path();
  for (char& c : dosForm)
    if (c == '/') c = '\\';
  EXPECT_EQ(ResolveDosPath("c:" + dosForm + "\\pics\\"), dir.path() + "/Pics/");
  // New names: as given, in lower case when given all in capitals.
  EXPECT_EQ(ResolveDosPath("PICS\\NEW.BLD"), "Pics/new.bld");
  // A mixed-case new name keeps its spelling; only an all-capitals one is lowered, and digits do
  // not stop that (NEW1.BLD).
  EXPECT_EQ(ResolveDosPath("PICS\\New.Bld"), "Pics/New.Bld");
  EXPECT_EQ(ResolveDosPath("PICS\\NEW1.BLD"), "Pics/new1.bld");
  // Drive A: and an empty path both raise SuiteError.
  EXPECT_THROW(ResolveDosPath("A:\\X.BLD"), SuiteError);
  EXPECT_THROW(ResolveDosPath(""), SuiteError);
}

// The directory part keeps its trailing backslash or bare drive colon, so directory plus name
// rebuilds the path; with no directory part it is empty.
TEST(DosNames, SplitKeepsTheDirectoryWithItsSeparator) {
  EXPECT_EQ(SplitDosPath("C:\\PICS\\*.BLD").directory, "C:\\PICS\\");
  EXPECT_EQ(SplitDosPath("C:\\PICS\\*.BLD").name, "*.BLD");
  EXPECT_EQ(SplitDosPath("C:*.GIF").directory, "C:");
  EXPECT_EQ(SplitDosPath("*.GIF").directory, "");
}

}  // namespace
}  // namespace korvel
