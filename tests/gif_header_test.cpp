/*
 * Tests the GIF header reader, both ParseGifHeader on byte vectors and ReadGifHeader on a file in
 * a scratch directory. Header builds a test header, and ErrorOf turns a thrown SuiteError into its
 * code. The cases show three things. The signature may follow up to seven other bytes, and the two
 * bytes after the G are not compared. Any rejection, including a file that is too short, is
 * reported as GifNot87a.
 */
#include "platform/picture_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/suite_error.h"
#include "tests/test_support.h"

namespace korvel {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Builds the signature text, then width and height low byte first, then the packed byte. For
// example, 320 becomes 0x40, 0x01.
std::vector<std::uint8_t> Header(std::string_view front, int width, int height, int packed) {
  std::vector<std::uint8_t> b = Bytes(front);
  for (int v : {width, height}) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  b.push_back(static_cast<std::uint8_t>(packed));
  return b;
}

// Returns the code of the SuiteError that parsing throws, or 0 when the header is accepted.
int ErrorOf(const std::vector<std::uint8_t>& file) {
  try {
    ParseGifHeader(file);
  } catch (const SuiteError& e) {
    return e.code();
  }
  return 0;
}

struct ReadCase {
  std::string front;
  int width, height, packed, colours;
};

TEST(GifHeader, ReadsSizesAndColours) {
  const ReadCase cases[] = {
      {"GIF87a", 320, 200, 0xF7, 256},
      {"GIF87a", 640, 480, 0x80, 2},
      {"GIF87a", 3000, 2000, 0x03, 16},
      {"abcGIF87a", 17, 9, 0xF5, 64},           // something in front of the signature
      {"1234567GIF87a", 1, 1, 0, 2},             // the "G" as the eighth byte
      {"GXY87a", 100, 100, 0xF7, 256},           // the rest of the signature is not compared
      {"GIF87a", 40000, 65535, 0xF7, 256},       // sizes are unsigned
  };
  for (const ReadCase& c : cases) {
    // The colour count is 2 raised to the packed byte's low three bits plus one. So 0xF5 gives 2^6
    // = 64, 0x03 gives 16, and 0 gives 2.
    const GifHeader h = ParseGifHeader(Header(c.front, c.width, c.height, c.packed));
    EXPECT_EQ(h.width, c.width) << c.front;
    EXPECT_EQ(h.height, c.height) << c.front;
    EXPECT_EQ(h.colours, c.colours) << c.front;
  }
}

TEST(GifHeader, OtherVersionsAndShortFilesAreError250) {
  EXPECT_EQ(ErrorOf(Header("GIF89a", 320, 200, 0xF7)), ErrorCode::GifNot87a);
  EXPECT_EQ(ErrorOf(Header("GIF87A", 320, 200, 0xF7)), ErrorCode::GifNot87a);
  // Eight bytes without a "G": the signature is taken to start at the eighth.
  EXPECT_EQ(ErrorOf(Header("12345678GIF87a", 320, 200, 0xF7)), ErrorCode::GifNot87a);
  const std::vector<std::uint8_t> whole = Header("GIF87a", 320, 200, 0xF7);
  // Every prefix of a valid header, from empty up to one byte short, is refused with the same
  // code.
  for (std::size_t n = 0; n < whole.size(); ++n)
    EXPECT_EQ(ErrorOf({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)}), ErrorCode::GifNot87a) << n;
  EXPECT_EQ(ErrorOf(whole), 0);
}

TEST(GifHeader, ReadsTheStartOfANamedFile) {
  test::ScratchDirectory dir;
  std::vector<std::uint8_t> file = Header("GIF87a", 640, 480, 0xF7);
  // The 0x2C padding makes the file far longer than the header, whose values must still come from
  // its first bytes.
  file.resize(100000, 0x2C);
  test::WriteBytes("pic.gif", file);
  // The file is written as pic.gif but opened as PIC.GIF, so the lookup has to find it despite the
  // different case.
  const GifHeader h = ReadGifHeader("PIC.GIF");
  EXPECT_EQ(h.width, 640);
  EXPECT_EQ(h.height, 480);
  try {
    ReadGifHeader("none.gif");
    ADD_FAILURE();
  } catch (const SuiteError& e) {
    EXPECT_EQ(e.code(), ErrorCode::FileNotFound);
  }
}

}  // namespace
}  // namespace korvel
