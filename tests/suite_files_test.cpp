/*
 * Tests the picture, palette, clip and memory-block file routines on files in a scratch directory.
 * It checks the exact size and header bytes of each saved file, round trips through the matching
 * load, and names given in any letter case. Damaged, missing or oversized input must be refused. A
 * failed call throws SuiteError, and ErrorOf turns that into a number, so each case compares it
 * with an ErrorCode and then checks that the target kept its contents. Saves are also run under a
 * per-file size limit, to show that a full disk gives an error and leaves the old file and the
 * directory unchanged.
 */
#include "platform/picture_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>

#include "formats/suite_error.h"
#include "tests/test_support.h"

namespace korvel {
namespace {

using test::ReadBytes;
using test::ScratchDirectory;
using test::WriteBytes;

// Returns the code of the SuiteError the action throws, or 0 when the action returns normally; any
// other exception goes on to the test framework.
int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const SuiteError& e) {
    return e.code();
  }
  return 0;
}

// Fills the pixels with i*7+seed cut to a byte, so each seed gives a different, non-uniform
// picture: seed 3 starts 3, 10, 17. Bytes outside BufferPixels stay zero from the {}
// initialisation.
ScreenBuffer Picture(std::uint8_t seed) {
  ScreenBuffer b{};
  for (int i = 0; i < ScreenBytes; ++i) BufferPixels(b)[i] = static_cast<std::uint8_t>(i * 7 + seed);
  return b;
}

// The saved file is a 7-byte header followed by the 64000 pixels. Bytes 5 and 6 hold the length
// low byte first: 0x00, 0xFA makes 64000.
TEST(ScreenFile, Is64007BytesAndRoundTrips) {
  ScratchDirectory dir;
  const ScreenBuffer picture = Picture(3);
  SaveScreenFile("PIC.BLD", picture);
  const auto bytes = ReadBytes("pic.bld");  // all-capital names are created in lower case
  ASSERT_EQ(bytes.size(), 64007u);
  EXPECT_EQ(bytes[0], 0xFD);
  EXPECT_EQ(bytes[5], 0x00);
  EXPECT_EQ(bytes[6], 0xFA);
  EXPECT_EQ(bytes[7], BufferPixels(picture)[0]);
  // The header bytes are preset so the test can show that a load writes only the pixels behind
  // them.
  ScreenBuffer loaded{};
  loaded[0] = 0x00;
  loaded[1] = 0x0A;  // the block header behind which pixels go stays as it was
  LoadScreenFile("Pic.Bld", loaded);
  EXPECT_TRUE(std::equal(BufferPixels(loaded).begin(), BufferPixels(loaded).end(), BufferPixels(picture).begin()));
  EXPECT_EQ(loaded[1], 0x0A);
}

// The 784 bytes are a 7-byte header and 777 data bytes, with the length field 0x09, 0x03. Colour
// 1's red lands at data offset 3 because each colour takes three bytes. A load restores both the
// block and the display's colours.
TEST(PaletteFile, Is784BytesAndKeepsTheNineSpareBytes) {
  ScratchDirectory dir;
  Display d;
  SetColour(d, 1, 10, 20, 30);
  PaletteBlock block;
  block.bytes[770] = 0x5A;
  SavePaletteFile("colours.plt", block, d);
  const auto bytes = ReadBytes("colours.plt");
  ASSERT_EQ(bytes.size(), 784u);
  EXPECT_EQ(bytes[0], 0xFD);
  EXPECT_EQ(bytes[5], 0x09);
  EXPECT_EQ(bytes[6], 0x03);
  EXPECT_EQ(bytes[7 + 3], 10);
  EXPECT_EQ(bytes[7 + 770], 0x5A);
  Display other;
  PaletteBlock loaded;
  LoadPaletteFile("COLOURS.PLT", loaded, other);
  EXPECT_EQ(GetColour(other, 1), (Rgb{10, 20, 30}));
  EXPECT_EQ(loaded.bytes, block.bytes);
}

// A 10×5 clip is 7 header bytes and 54 data bytes: 4 bytes for the width field (80 for 10 pixels)
// and the height field, then 50 pixels.
TEST(ClipFile, TenByFiveIsSixtyOneBytesAndExtraBytesAreIgnored) {
  ScratchDirectory dir;
  Display d;
  FillBox(d, 0, 0, 9, 4, 42);
  std::vector<std::uint8_t> clip(64008);
  GetBlock(d, 0, 0, 9, 4, clip);
  SaveClipFile("piece.clp", clip);
  auto bytes = ReadBytes("piece.clp");
  ASSERT_EQ(bytes.size(), 61u);
  EXPECT_EQ(bytes[5] | bytes[6] << 8, 54);
  EXPECT_EQ(bytes[7] | bytes[8] << 8, 80);
  EXPECT_EQ(bytes[9] | bytes[10] << 8, 5);
  std::vector<std::uint8_t> loaded(64008, 0);
  auto size = LoadClipFile("piece.clp", loaded);
  EXPECT_EQ(size.width, 10);
  EXPECT_EQ(size.height, 5);
  // Longer data with trailing bytes gives the same clip.
  bytes[5] = 70;
  bytes.resize(7 + 70, 0xEE);
  WriteBytes("longer.clp", bytes);
  std::vector<std::uint8_t> again(64008, 0);
  size = LoadClipFile("longer.clp", again);
  EXPECT_EQ(size.width, 10);
  EXPECT_EQ(again, loaded);
}

// Damaged files of every format: the load fails with " Incorrect file
// format ! " (54) or " File not found. " (53) and the target keeps its contents.
TEST(SuiteFiles, DamagedFilesAreRefusedWithoutChangingTheTarget) {
  ScratchDirectory dir;
  // A 7-byte header with the marker first and `length` stored low byte first in bytes 5 and 6.
  auto header = [](int length) {
    return std::vector<std::uint8_t>{0xFD, 0, 0xA0, 0, 0, static_cast<std::uint8_t>(length),
                                     static_cast<std::uint8_t>(length >> 8)};
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The header claims `length` bytes but `dataBytes` filler bytes follow, so the promise and the
  // data can disagree.
  auto withData = [&](int length, std::size_t dataBytes) {
    auto b = header(length);
    b.resize(b.size() + dataBytes, 0x11);
    return b;
  };
  // One case for each way of being wrong: no bytes, too short for a header, a wrong first byte, no
  // header at all, fewer data bytes than promised, and a 65535-byte length larger than any target.
  const Case cases[] = {
      {"empty", {}},
      {"shorter than the header", {0xFD, 0, 0}},
      {"wrong marker", [&] { auto b = withData(64000, 64000); b[0] = 0xFE; return b; }()},
      {"text file", {'h', 'e', 'l', 'l', 'o'}},
      {"data cut short", withData(64000, 1000)},
      {"huge length field", withData(0xFFFF, 0xFFFF)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("bad.bin", c.bytes);

    ScreenBuffer screen = Picture(9);
    const ScreenBuffer before = screen;
    // The screen load must fail with BadFileMode and leave every byte as before.
    EXPECT_EQ(ErrorOf([&] { LoadScreenFile("bad.bin", screen); }), ErrorCode::BadFileMode);
    EXPECT_EQ(screen, before);

    Display d;
    SetColour(d, 5, 1, 2, 3);
    PaletteBlock block;
    block.bytes[0] = 9;
    EXPECT_EQ(ErrorOf([&] { LoadPaletteFile("bad.bin", block, d); }), ErrorCode::BadFileMode);
    EXPECT_EQ(GetColour(d, 5), (Rgb{1, 2, 3}));
    EXPECT_EQ(block.bytes[0], 9);

    std::vector<std::uint8_t> clip(64008, 0x77);
    // For the clip any nonzero code is accepted, but its buffer must still hold the 0x77 fill.
    EXPECT_NE(ErrorOf([&] { LoadClipFile("bad.bin", clip); }), 0);
    EXPECT_EQ(clip, std::vector<std::uint8_t>(64008, 0x77));
  }
  // A clip whose block header promises more pixels than the data holds, or
  // more than the clip buffer can take.
  auto lying = header(8);
  // The eight data bytes hold width field bytes 0x00, 0x0A and height 200, yet only four pixel
  // bytes follow them.
  for (std::uint8_t b : {0x00, 0x0A, 200, 0, 1, 2, 3, 4}) lying.push_back(b);
  WriteBytes("lying.clp", lying);
  std::vector<std::uint8_t> clip(64008, 0x77);
  EXPECT_EQ(ErrorOf([&] { LoadClipFile("lying.clp", clip); }), ErrorCode::BadFileMode);
  // A 20×20 clip needs 400 pixel bytes, which is more than the 100-byte target; the load must
  // refuse before writing anything.
  std::vector<std::uint8_t> small(100, 0x77);
  Display d;
  std::vector<std::uint8_t> real(64008);
  GetBlock(d, 0, 0, 19, 19, real);
  SaveClipFile("big.clp", real);
  EXPECT_EQ(ErrorOf([&] { LoadClipFile("big.clp", small); }), ErrorCode::BadFileMode);
  EXPECT_EQ(small, std::vector<std::uint8_t>(100, 0x77));

  ScreenBuffer screen{};
  // A missing file and a path through a directory that does not exist both give FileNotFound;
  // names use the backslash as separator.
  EXPECT_EQ(ErrorOf([&] { LoadScreenFile("missing.bld", screen); }), ErrorCode::FileNotFound);
  EXPECT_EQ(ErrorOf([&] { LoadScreenFile("nodir\\missing.bld", screen); }), ErrorCode::FileNotFound);
}

// A length field of 3 with three data bytes is accepted. Only the first three pixels change and
// the rest of the screen keeps its earlier picture.
TEST(SuiteFiles, ShortScreenDataReplacesOnlyItsBytes) {
  ScratchDirectory dir;
  std::vector<std::uint8_t> file{0xFD, 0, 0, 0, 0, 3, 0, 7, 8, 9};
  WriteBytes("short.bld", file);
  ScreenBuffer screen = Picture(1);
  const ScreenBuffer before = screen;
  LoadScreenFile("short.bld", screen);
  EXPECT_EQ(BufferPixels(screen)[0], 7);
  EXPECT_EQ(BufferPixels(screen)[2], 9);
  EXPECT_EQ(BufferPixels(screen)[3], BufferPixels(before)[3]);
}

// A disk that fills up during a save: the error is " Drive/Directory FULL ! "
// (61), the old file is untouched and nothing half-written is left beside it.
TEST(SuiteFiles, FullDiskLeavesTheOldFileIntact) {
  ScratchDirectory dir;
  const ScreenBuffer old = Picture(5);
  SaveScreenFile("keep.bld", old);
  const auto oldBytes = ReadBytes("keep.bld");

  // Once RLIMIT_FSIZE is lowered, a write past the limit raises SIGXFSZ, whose default action ends
  // the process. Ignoring the signal makes the write fail with an error instead.
  struct sigaction ignore {}, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit tight = saved;
  tight.rlim_cur = 1000;  // the file system takes no more than 1000 bytes a file
  setrlimit(RLIMIT_FSIZE, &tight);
  // A 64007-byte picture cannot fit under the 1000-byte limit.
  const int screenError = ErrorOf([&] { SaveScreenFile("keep.bld", Picture(6)); });
  Display d;
  std::vector<std::uint8_t> clip(64008);
  // A 100×100 clip holds 10000 pixels, which is also far above the limit.
  GetBlock(d, 0, 0, 99, 99, clip);
  const int clipError = ErrorOf([&] { SaveClipFile("keep.clp", clip); });
  // The limit and the handler are restored before checking, so later saves in the run are not cut
  // short.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_EQ(screenError, ErrorCode::DiskFull);
  EXPECT_EQ(clipError, ErrorCode::DiskFull);
  EXPECT_EQ(ReadBytes("keep.bld"), oldBytes);
  // Only keep.bld may remain: nothing from the failed screen save and no partial keep.clp.
  EXPECT_EQ(test::ListDirectory(), std::vector<std::string>{"keep.bld"});
}

TEST(SuiteFiles, SaveIntoAMissingDirectoryFails) {
  ScratchDirectory dir;
  EXPECT_EQ(ErrorOf([&] { SaveScreenFile("nowhere\\pic.bld", Picture(0)); }), ErrorCode::FileNotFound);
  // A path through a missing directory gives FileNotFound, while a drive letter gives
  // DeviceUnavailable.
  EXPECT_EQ(ErrorOf([&] { SaveScreenFile("D:\\pic.bld", Picture(0)); }), ErrorCode::DeviceUnavailable);
}

TEST(MemoryBlock, LoadsAtTheStartOfTheTargetAndRefusesOversizedData) {
  ScratchDirectory dir;
  std::vector<std::uint8_t> table(14002, 0);
  // Marks at byte 8 and at the last byte show that the load places the data from the start of the
  // target.
  table[8] = 64;
  table[14001] = 1;
  SaveMemoryBlock("font.fnt", table);
  std::vector<std::uint8_t> loaded(14002, 5);
  EXPECT_EQ(LoadMemoryBlock("font.fnt", loaded), 14002u);
  EXPECT_EQ(loaded, table);
  std::vector<std::uint8_t> tooSmall(100, 5);
  // A target smaller than the saved block is refused, and none of its bytes change.
  EXPECT_EQ(ErrorOf([&] { LoadMemoryBlock("font.fnt", tooSmall); }), ErrorCode::BadFileMode);
  EXPECT_EQ(tooSmall, std::vector<std::uint8_t>(100, 5));
}

}  // namespace
}  // namespace korvel
