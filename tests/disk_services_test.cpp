/*
 * Checks the DOS-style file layer against a real directory. Names are given in DOS form and found
 * without regard to case. Errors come back either as DOS codes or as SuiteError exceptions. Each
 * test works in its own ScratchDirectory. ListMatches drives the FindFirst and FindNext pair,
 * which share the search state kept in a Disk. SuiteErrorOf turns a raised SuiteError into its
 * code.
 */
#include "platform/disk_services.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <climits>

#include "formats/suite_error.h"

#include "tests/test_support.h"

namespace korvel {
namespace {

using test::ScratchDirectory;
using test::WriteBytes;

// The suite error a call raises, 0 when it raises none.
template <typename Call>
int SuiteErrorOf(Call call) {
  // Only SuiteError is caught; any other exception leaves the test.
  try {
    call();
  } catch (const SuiteError& e) {
    return e.code();
  }
  return 0;
}

std::vector<std::string> ListMatches(Disk& disk, const std::string& pattern) {
  std::vector<std::string> names;
  // FindFirst and FindNext return 0 while a match is found, and FoundName reads the current match
  // from the Disk.
  for (int r = FindFirst(disk, pattern); r == 0; r = FindNext(disk)) names.push_back(FoundName(disk));
  return names;
}

TEST(FileExists, TrueOnlyForReadableFiles) {
  ScratchDirectory dir;
  WriteBytes("There.Bld", {1});
  ASSERT_EQ(::mkdir("adir", 0755), 0);
  // The file was written as There.Bld, so the lookup ignores case; a missing directory, a
  // directory and another drive all give 0.
  EXPECT_EQ(FileExists("THERE.BLD"), DosTrue);
  EXPECT_EQ(FileExists("missing.bld"), 0);
  EXPECT_EQ(FileExists("nodir\\there.bld"), 0);
  EXPECT_EQ(FileExists("adir"), 0);
  EXPECT_EQ(FileExists("B:\\there.bld"), 0);
}

TEST(FileCreate, CreatesOrEmptiesAndReportsDosCodes) {
  ScratchDirectory dir;
  WriteBytes("old.raw", {1, 2, 3});
  // An existing file, matched without regard to case, is emptied rather than refused.
  auto created = FileCreate("OLD.RAW");
  ASSERT_EQ(created.error, 0);
  ASSERT_GT(created.handle, 0);
  FileClose(created.handle);
  EXPECT_TRUE(test::ReadBytes("old.raw").empty());
  auto missing = FileCreate("nodir\\x.raw");
  EXPECT_EQ(missing.handle, 0);
  EXPECT_EQ(missing.error, DosError::NoSuchDirectory);
}

TEST(BlockTransfers, SeekRecordsAndStayInsideTheBuffer) {
  ScratchDirectory dir;
  auto f = FileCreate("big.raw");
  ASSERT_EQ(f.error, 0);
  std::vector<std::uint8_t> picture(64000);
  // Each byte holds its row number, so any byte read shows which 320-byte record it came from.
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i / 320);
  BlockWrite(f.handle, 64000, picture, 0);
  // Record 201 of 320 bytes starts at 64000: the end of the picture.
  FileSeekRecord(f.handle, 320, 201);
  EXPECT_EQ(::lseek(f.handle, 0, SEEK_CUR), 64000);
  // Records count from 1, so record 2 starts at byte 320, the row whose bytes are 1. BlockRead
  // puts 320 of them at offset 5 of the buffer, leaving bytes 4 and 325 as they were.
  FileSeekRecord(f.handle, 320, 2);
  std::vector<std::uint8_t> row(330, 0xAA);
  BlockRead(f.handle, 320, row, 5);
  EXPECT_EQ(row[4], 0xAA);
  EXPECT_EQ(row[5], 1);
  EXPECT_EQ(row[324], 1);
  EXPECT_EQ(row[325], 0xAA);
  // A read past the end of the buffer stops at its end; past the file's end
  // the memory keeps what it held.
  FileSeekRecord(f.handle, 320, 200);
  std::vector<std::uint8_t> small(16, 0xAA);
  BlockRead(f.handle, 65535, small, 8);
  EXPECT_EQ(small[7], 0xAA);
  EXPECT_EQ(small[8], 199);
  EXPECT_EQ(::lseek(f.handle, 0, SEEK_CUR), 199 * 320 + 8);
  FileSeekRecord(f.handle, 320, 201);
  std::vector<std::uint8_t> tail(8, 0x55);
  BlockRead(f.handle, 8, tail, 0);
  EXPECT_EQ(tail, std::vector<std::uint8_t>(8, 0x55));
  // The product is unsigned 32-bit: 65535-byte records, record 3.
  FileSeekRecord(f.handle, 65535, 3);
  EXPECT_EQ(::lseek(f.handle, 0, SEEK_CUR), 131070);
  FileClose(f.handle);
}

TEST(FindFirst, ListsMatchingEightPlusThreeFilesOnly) {
  ScratchDirectory dir;
  // The names left out are one too long for 8.3, one starting with a dot and one with two dots;
  // the directory sub.bld is skipped as well.
  for (const char* name : {"b.bld", "A.BLD", "c.plt", "toolongname.bld", ".hid.bld", "two.dots.bld"})
    WriteBytes(name, {0});
  ASSERT_EQ(::mkdir("sub.bld", 0755), 0);
  Disk disk;
  EXPECT_EQ(ListMatches(disk, "*.BLD"), (std::vector<std::string>{"A.BLD", "b.bld"}));
  EXPECT_EQ(ListMatches(disk, "*.*"), (std::vector<std::string>{"A.BLD", "b.bld", "c.plt"}));
  // After the last match the record still names it.
  EXPECT_EQ(FoundName(disk), "c.plt");
  // No match: a nonzero code; a missing directory: code 3.
  EXPECT_EQ(FindFirst(disk, "*.GIF"), DosError::NoMoreEntries);
  EXPECT_EQ(FindFirst(disk, "NODIR\\*.*"), DosError::NoSuchDirectory);
  // An empty pattern starts no search and leaves the record alone.
  ASSERT_EQ(FindFirst(disk, "*.PLT"), 0);
  EXPECT_EQ(FindFirst(disk, ""), -1);
  EXPECT_EQ(FoundName(disk), "c.plt");
  // FindNext goes on with the *.PLT search, which had only one match.
  EXPECT_EQ(FindNext(disk), DosError::NoMoreEntries);
}

TEST(FindFirst, SearchesOtherDirectoriesByDosPath) {
  ScratchDirectory dir;
  ASSERT_EQ(::mkdir("Pics", 0755), 0);
  WriteBytes("Pics/Sky.Gif", {0});
  Disk disk;
  // The scratch directory's absolute path, turned into backslashes and put after C:, finds
  // Pics/Sky.Gif through upper-case PICS and *.GIF and returns the file's own case.
  std::string dosDir = dir.path();
  for (char& c : dosDir)
    if (c == '/') c = '\\';
  EXPECT_EQ(ListMatches(disk, "C:" + dosDir + "\\PICS\\*.GIF"), std::vector<std::string>{"Sky.Gif"});
}

TEST(FreeSpace, ThreeSixteenBitFiguresWhoseProductFitsTheDrive) {
  // Drive letters ignore case, and '@' gives the same figures as C.
  const auto upper = FreeSpace('C'), lower = FreeSpace('c'), current = FreeSpace('@');
  EXPECT_EQ(upper.freeClusters, lower.freeClusters);
  EXPECT_EQ(upper.sectorsPerCluster, lower.sectorsPerCluster);
  EXPECT_EQ(upper.sectorsPerCluster, current.sectorsPerCluster);
  EXPECT_EQ(FreeSpace('a').sectorsPerCluster, FreeSpace('A').sectorsPerCluster);
  EXPECT_EQ(FreeSpace('Q').sectorsPerCluster, 65535);  // no such drive
  struct Case {
    std::uint64_t bytes;
    double atLeast;
  } cases[] = {{0, 0}, {1000, 512}, {64000, 64000 - 512}, {80ull << 30, (80ull << 30) * 0.999}, {1ull << 50, 2.19e12}};
  for (const auto& c : cases) {
    const auto f = FreeSpaceFromBytes(c.bytes);
    const double product = double(f.sectorsPerCluster) * f.freeClusters * f.bytesPerSector;
    EXPECT_LE(product, double(c.bytes)) << c.bytes;
    EXPECT_GE(product, c.atLeast) << c.bytes;
  }
}

double FreeBytes(const FreeSpaceFigures& f) {
  return double(f.sectorsPerCluster) * f.freeClusters * f.bytesPerSector;
}

// A file system that is never free to write on, to tell it from the one the
// tests work in.
bool ProcHasNoFreeSpace() {
  struct statvfs vfs;
  return ::statvfs("/proc", &vfs) == 0 && vfs.f_bavail == 0;
}

TEST(FreeSpace, OfAFileIsThatOfTheFileSystemItsDirectoryIsOn) {
  // Without a /proc that has no free space, the zero case below has nothing to point at, so the
  // test is skipped.
  if (!ProcHasNoFreeSpace()) GTEST_SKIP() << "no /proc without free space here";
  ScratchDirectory dir;
  ASSERT_GT(FreeBytes(FreeSpace('C')), 0);
  // A bare name is looked up in the current directory, here the scratch one.
  EXPECT_EQ(FreeBytes(FreeSpaceForFile("PICTURE.GIF")), FreeBytes(FreeSpaceForFile(dir.path() + "/PICTURE.GIF")));
  EXPECT_GT(FreeBytes(FreeSpaceForFile("PICTURE.GIF")), 0);
  // C:\PROC names /proc, which has no free space.
  EXPECT_EQ(FreeBytes(FreeSpaceForFile("C:\\PROC\\PICTURE.GIF")), 0);
  EXPECT_EQ(SuiteErrorOf([] { FreeSpaceForFile("NODIR\\PICTURE.GIF"); }), ErrorCode::FileNotFound);
}

TEST(CurrentDirectory, DosFormWithoutDriveOrOuterBackslashes) {
  char saved[PATH_MAX];
  ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
  EXPECT_EQ(CurrentDrive(), 'C');
  // Changing directory affects the whole process, so the saved one is restored at the end.
  ASSERT_EQ(::chdir("/"), 0);
  EXPECT_EQ(CurrentDirectory(), "");
  ASSERT_EQ(::chdir("/usr/lib"), 0);
  EXPECT_EQ(CurrentDirectory(), "usr\\lib");
  ASSERT_EQ(::chdir(saved), 0);
}

TEST(WholeFiles, WriteReplacesAtomicallyAndKeepsPermissions) {
  ScratchDirectory dir;
  WriteBytes("keep.plt", {1, 2});
  ASSERT_EQ(::chmod("keep.plt", 0640), 0);
  const std::vector<std::uint8_t> fresh{9, 8, 7};
  // The file is found as keep.plt and keeps its 0640 mode, and no other file is left beside it.
  WriteWholeFile("KEEP.PLT", fresh);
  EXPECT_EQ(test::ReadBytes("keep.plt"), fresh);
  struct stat st;
  ASSERT_EQ(::stat("keep.plt", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(test::ListDirectory(), std::vector<std::string>{"keep.plt"});
  EXPECT_EQ(ReadWholeFile("keep.plt", 2).size(), 3u);  // at most one byte beyond the limit is read
  DeleteFile("KEEP.PLT");
  EXPECT_TRUE(test::ListDirectory().empty());
}

TEST(WholeFiles, OnlyRegularFilesAreOpenedAndNoneIsWaitedFor) {
  ScratchDirectory dir;
  test::FifoWatch fifo("pipe.bld");
  ASSERT_EQ(::mkdir("adir.bld", 0755), 0);
  for (const char* name : {"PIPE.BLD", "ADIR.BLD"}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FileExists(name), 0) << name;
    EXPECT_EQ(SuiteErrorOf([&] { ReadWholeFile(name, 100); }), ErrorCode::PathFileAccessError) << name;
    const FileCreateResult created = FileCreate(name);
    EXPECT_EQ(created.handle, 0) << name;
    EXPECT_EQ(created.error, DosError::AccessDenied) << name;
    FileClose(created.handle);
    EXPECT_EQ(SuiteErrorOf([&] { WriteWholeFile(name, std::vector<std::uint8_t>{1, 2, 3}); }),
              ErrorCode::PathFileAccessError)
        << name;
    // Each name must be done within a second, so no call waits on the pipe.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000)) << name;
  }
  // ReaderCame must stay false: no call opened the pipe for reading.
  EXPECT_FALSE(fifo.ReaderCame());
  // Both are still what they were, and nothing was left beside them.
  struct stat st;
  ASSERT_EQ(::stat("pipe.bld", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::stat("adir.bld", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(test::ListDirectory(), (std::vector<std::string>{"adir.bld", "pipe.bld"}));
}

}  // namespace
}  // namespace korvel
