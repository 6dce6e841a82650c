/*
 * Tests how one suite program hands over to another. Suite program names are recognised whatever
 * their case, extension or directory, and starting one unwinds with a ProgramSwitch that names it.
 * Outside programs are looked up as files in the current directory, and the platform's picture,
 * palette, settings and hand-over values are first written to a state file. That file is read back
 * once and deleted, and any damaged form is refused without touching the platform. The later tests
 * run whole sessions through RunSession, with programs of the test's own, to check that the state
 * survives each switch.
 */
#include "platform/program_switch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <string>
#include <vector>

#include "apps/dispatcher.h"
#include "apps/programs.h"
#include "platform/random.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "formats/suite_error.h"
#include "platform/picture_files.h"
#include "shared/suite_programs.h"
#include "tests/scripted_platform.h"
#include "tests/test_support.h"

namespace korvel {
namespace {

using test::ScratchDirectory;
using test::UseScript;

// Writes a tiny shell script; only the mode bits decide whether FindOutsideProgram treats it as a
// program (0755) or as a plain file (0644).
void MakeFile(const std::string& name, bool executable) {
  test::WriteBytes(name, {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'});
  ::chmod(name.c_str(), executable ? 0755 : 0644);
}

// Returns the SuiteError code FindOutsideProgram throws for name, or 0 when the file is found, so
// each refusal can be checked in one expression.
int ErrorOf(const std::string& name) {
  try {
    FindOutsideProgram(name);
  } catch (const SuiteError& e) {
    return e.code();
  }
  return 0;
}

// A platform with a picture, a palette, settings and hand-over values.
void Furnish(Platform& p) {
  p.display.graphicsMode = true;
  for (int i = 0; i < ScreenBytes; ++i) p.display.screen[i] = static_cast<std::uint8_t>(i * 7 / 3);
  // Values stay within 0 to 63, the range the state file accepts for palette entries.
  for (int i = 0; i < PaletteBytes; ++i) p.display.palette[i] = static_cast<std::uint8_t>((i * 5) % 64);
  p.system.FastPalette = 123;
  p.system.PointerRouting = 123;
  std::array<std::int16_t, 31> numbers{};
  // Runs from -15000 at i = 0 up to 15000 at i = 30, so both signs of the 16-bit hand-over numbers
  // are carried.
  for (int i = 0; i < 31; ++i) numbers[i] = static_cast<std::int16_t>(i * 1000 - 15000);
  SetHandOverNumbers(p.handOver, numbers);
  p.handOver.Pathname = "C:\\PICS\\";
}


// What a program found of the platform when it started.
struct Snapshot {
  Screen screen{};
  Palette palette{};
  bool graphicsMode = false;
  std::uint8_t fastPalette = 0, pointerRouting = 0;
  std::array<std::int16_t, 31> numbers{};
  std::string pathname;
  bool operator==(const Snapshot&) const = default;
};

// Gathers every value Furnish sets, so two snapshots compare equal only when all of that state
// matches.
Snapshot Take(const Platform& p) {
  return {p.display.screen,      p.display.palette,        p.display.graphicsMode, p.system.FastPalette,
          p.system.PointerRouting, HandOverNumbers(p.handOver), p.handOver.Pathname};
}

void ExpectSameState(const Platform& a, const Platform& b) { EXPECT_TRUE(Take(a) == Take(b)); }

TEST(ProgramSwitch, SuiteProgramsAreKnownByAnySpelling) {
  struct {
    const char* name;
    const char* program;
  } const cases[] = {
      {"KORVEL", "korvel"},     {"PELLIDOR.exe", "pellidor"}, {"DRELON.EXE", "drelon"}, {"plix", "plix"},
      {"Mosar.com", "mosar"},   {"C:\\KORVEL\\BRISEL.EXE", "brisel"},                  {"tarvelo.", "tarvelo"},
      {"RANDEL.exe", ""},       {"grimsa.com", ""},           {"korvelx", ""},          {"", ""},
  };
  // The extensions .exe and .com are dropped in any case, as are a directory and a trailing dot;
  // any other name, even one with a suite name as its prefix, gives an empty string.
  for (const auto& c : cases) EXPECT_EQ(SuiteProgramName(c.name), c.program) << c.name;
}

TEST(ProgramSwitch, StartingASuiteProgramUnwindsWithItsName) {
  Platform p;
  try {
    StartProgram(p, "PELLIDOR.exe");
  } catch (const ProgramSwitch& s) {
    EXPECT_EQ(s.program, "pellidor");
    EXPECT_TRUE(s.outsidePath.empty());
  }
}

TEST(ProgramSwitch, OutsideProgramsAreFoundWithOrWithoutExtension) {
  ScratchDirectory dir;
  MakeFile("grimsa.com", true);
  MakeFile("randel", true);
  MakeFile("Viewer.EXE", true);
  MakeFile("notes.txt", false);
  // Names match the file on disk case-insensitively, and the result uses the file's own spelling
  // with ./ in front.
  EXPECT_EQ(FindOutsideProgram("GRIMSA.COM"), "./grimsa.com");
  EXPECT_EQ(FindOutsideProgram("RANDEL.exe"), "./randel");
  EXPECT_EQ(FindOutsideProgram("viewer.exe"), "./Viewer.EXE");
  EXPECT_EQ(ErrorOf("missing.exe"), ErrorCode::FileNotFound);
  // The file exists but is not executable, and this is told apart from a missing file.
  EXPECT_EQ(ErrorOf("notes.txt"), ErrorCode::PermissionDenied);
  EXPECT_EQ(ErrorOf("grimsa"), ErrorCode::FileNotFound);  // the extension is not guessed
}

TEST(ProgramSwitch, OnlyProgramFilesAreFoundWithoutTheirExtension) {
  ScratchDirectory dir;
  MakeFile("korvel", true);
  MakeFile("drelon", true);
  MakeFile("tool", true);
  EXPECT_EQ(FindOutsideProgram("DRELON.EXE"), "./drelon");
  EXPECT_EQ(FindOutsideProgram("tool.com"), "./tool");
  // A data file is that file or nothing, whatever program has its name.
  EXPECT_EQ(ErrorOf("KORVEL.OVL"), ErrorCode::FileNotFound);
  // .hlp is not a program extension, so the file tool is not tried even though it exists and is
  // executable.
  EXPECT_EQ(ErrorOf("tool.hlp"), ErrorCode::FileNotFound);
}

TEST(ProgramSwitch, StartingAnOutsideProgramWritesTheStateFirst) {
  ScratchDirectory dir;
  Platform p;
  Furnish(p);
  // A program that cannot be found throws before anything is written, so no state file is left
  // behind.
  EXPECT_THROW(StartProgram(p, "missing.exe"), SuiteError);
  EXPECT_FALSE(test::PathExists(std::string(StateFileName)));
  MakeFile("grimsa.com", true);
  try {
    StartProgram(p, "GRIMSA.COM");
  } catch (const ProgramSwitch& s) {
    EXPECT_EQ(s.outsidePath, "./grimsa.com");
  }
  Platform next;
  // A fresh platform takes the state from the file and the file is removed, so a second restore
  // finds nothing and returns false.
  EXPECT_TRUE(RestoreStateFile(next));
  ExpectSameState(next, p);
  EXPECT_FALSE(test::PathExists(std::string(StateFileName)));  // taken once
  EXPECT_FALSE(RestoreStateFile(next));
}

TEST(StateFile, DamagedFilesAreRefusedAndChangeNothing) {
  Platform original;
  Furnish(original);
  const std::vector<std::uint8_t> good = MakeStateFile(original);
  ASSERT_LT(good.size(), 66000u);
  auto changed = [&](std::size_t at, std::uint8_t value) {
    auto file = good;
    file[at] = value;
    return file;
  };
  // The path length follows the 7-byte header, three single bytes starting with the mode at byte
  // 7, and 62 bytes for the 31 16-bit numbers; it takes 2 bytes, and the palette starts right
  // after the path's characters.
  const std::size_t pathLengthAt = 7 + 3 + 62;
  const std::size_t paletteAt = pathLengthAt + 2 + original.handOver.Pathname.size();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
  } const cases[] = {
      {"empty", {}},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 7)},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"half", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"no marker", changed(0, 0)},
      {"other signature", changed(1, 0)},
      {"other version", changed(3, 9)},
      {"bad mode", changed(7, 2)},
      {"path longer than the file", changed(pathLengthAt, 200)},
      {"path shorter than the file", changed(pathLengthAt, 1)},
      {"palette above 63", changed(paletteAt + 10, 64)},
      {"a screen file", MakeSuiteFile(original.display.screen, 0xA000, 0)},
  };
  for (const Case& c : cases) {
    Platform p;
    try {
      // Each damaged form must be refused with BadFileMode, and the platform it was parsed into
      // must still equal a default one, so nothing is applied before the whole file checks out.
      ParseStateFile(c.file, p);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const SuiteError& e) {
      EXPECT_EQ(e.code(), ErrorCode::BadFileMode) << c.name;
    }
    ExpectSameState(p, Platform{});
  }
}

TEST(StateFile, ADamagedFileIsDeletedToo) {
  ScratchDirectory dir;
  test::WriteBytes(std::string(StateFileName), {0xFD, 1, 2});
  Platform p;
  // Three bytes cannot be a state file, so the restore throws, yet the file is deleted just as a
  // readable one is.
  EXPECT_THROW(RestoreStateFile(p), SuiteError);
  EXPECT_FALSE(test::PathExists(std::string(StateFileName)));
}

// In-process switching through the dispatcher: a KORVEL of the test's own
// prepares the platform and starts DRELON, which must find everything as
// left, write "temp.plt" and start KORVEL again.
TEST(ProgramSwitch, DrelonFindsTheDisplayAndComesBackToKorvel) {
  ScratchDirectory dir;
  int korvelRuns = 0, firstRandom = 0;
  Snapshot left, found, drelonFound;
  PointerPosition keyboardPointer;
  // On the first run this lambda furnishes the platform, draws one random number, moves the
  // keyboard pointer and switches to DRELON, which throws out of the lambda. The second run skips
  // this block and records what it finds.
  auto korvel = [&](Platform& p) {
    if (++korvelRuns == 1) {
      Furnish(p);
      p.keyboardPointer.x = 5;
      NextRandom(p.random);
      left = Take(p);
      StartProgram(p, "DRELON.EXE");
    }
    found = Take(p);
    firstRandom = NextRandom(p.random);
    keyboardPointer = {p.keyboardPointer.x, p.keyboardPointer.y};
    return WaitKey(p) == 'q' ? 0 : 5;
  };
  auto drelon = [&](Platform& p) {
    drelonFound = Take(p);
    return DrelonMain(p);
  };
  const ProgramEntry programs[] = {{"korvel", korvel}, {"drelon", drelon}};
  Platform p;
  UseScript(p, "key q\n");
  p.programName = "korvel";
  // Both KORVEL runs and the DRELON run between them take place within this one call.
  const SessionOutcome outcome = RunSession(p, programs, SessionConfig{});
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.message;
  EXPECT_EQ(korvelRuns, 2);
  EXPECT_TRUE(drelonFound == left);
  EXPECT_TRUE(found == left);
  EXPECT_EQ(p.programName, "korvel");
  // Random and keyboard-pointer state start afresh in every program.
  EXPECT_EQ(firstRandom, 346);
  // The keyboard pointer is back at its starting place, not at the x of 5 set in the first run.
  EXPECT_EQ(keyboardPointer, (PointerPosition{160, 100}));
  // DRELON handed the palette back in "temp.plt".
  const auto plt = test::ReadBytes("temp.plt");
  ASSERT_EQ(plt.size(), 784u);
  EXPECT_TRUE(std::equal(plt.begin() + 7, plt.begin() + 7 + PaletteBytes, left.palette.begin()));
}

int StartsOutside(Platform& p) {
  Furnish(p);
  // Viewer.exe resolves to the file viewer that the test makes, so the session ends by asking to
  // exec ./viewer.
  StartProgram(p, "Viewer.exe");
}
int ShowsNothing(Platform&) { return 0; }

TEST(ProgramSwitch, AnOutsideProgramEndsTheSessionAndTheNextSessionTakesTheState) {
  ScratchDirectory dir;
  MakeFile("viewer", true);
  const ProgramEntry programs[] = {{"mosar", StartsOutside}, {"korvel", ShowsNothing}};
  Platform p;
  UseScript(p, "");
  p.programName = "mosar";
  const SessionOutcome outcome = RunSession(p, programs, SessionConfig{});
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_EQ(outcome.execPath, "./viewer");
  // The outside program starts a suite program again: it finds the state.
  Platform next;
  UseScript(next, "");
  next.programName = "korvel";
  // This session picks up the state file that the first session wrote, then deletes it.
  RunSession(next, programs, SessionConfig{});
  ExpectSameState(next, p);
  EXPECT_FALSE(test::PathExists(std::string(StateFileName)));
}

TEST(ProgramSwitch, ADamagedStateFileIsReportedAndTheProgramStillRuns) {
  ScratchDirectory dir;
  // 500 bytes of 0xFD cannot parse as a state file; the program still runs, and the failure shows
  // in the session message.
  test::WriteBytes(std::string(StateFileName), std::vector<std::uint8_t>(500, 0xFD));
  const ProgramEntry programs[] = {{"korvel", ShowsNothing}};
  Platform p;
  UseScript(p, "");
  p.programName = "korvel";
  const SessionOutcome outcome = RunSession(p, programs, SessionConfig{});
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_NE(outcome.message.find("state file"), std::string::npos) << outcome.message;
}

TEST(Dispatcher, ProgramNamesComeFromTheCommandName) {
  struct {
    const char* path;
    const char* name;
  } const cases[] = {{"korvel", "korvel"},           {"/usr/bin/MOSAR", "mosar"}, {"./build/suite/plix", "plix"},
                     {"C/PELLIDOR.exe", "pellidor"}, {"drelon.EXE", "drelon"},   {".hidden", ".hidden"}};
  // The command name is the last path part, lower-cased and with .exe dropped; a leading dot stays
  // part of the name.
  for (const auto& c : cases) EXPECT_EQ(ProgramNameFromPath(c.path), c.name) << c.path;
  // Every entry of SuitePrograms is named in its canonical form, and there is one entry for each
  // name in SuiteProgramNames.
  for (const ProgramEntry& e : SuitePrograms()) EXPECT_EQ(SuiteProgramName(e.name), e.name);
  EXPECT_EQ(SuitePrograms().size(), SuiteProgramNames.size());
}

}  // namespace
}  // namespace korvel
