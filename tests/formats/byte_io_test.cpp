/*
 * Checks ByteReader's little-endian reads, its bounds and the error code it raises, and
 * ByteWriter's writes, fills and patches.
 */
#include "formats/byte_io.h"

#include <gtest/gtest.h>

#include <array>

namespace korvel {
namespace {

TEST(ByteReader, ReadsLittleEndianAndStopsAtTheEnd) {
  // Laid out as one byte, a 16-bit value, a 32-bit value and FF FF, which I16 reads as -1.
  const std::array<std::uint8_t, 9> bytes{0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF};
  ByteReader in(bytes, ErrorCode::GifNot87a);
  EXPECT_EQ(in.U8(), 0x01);
  EXPECT_EQ(in.U16(), 0x1234);
  EXPECT_EQ(in.U32(), 0x12345678u);
  EXPECT_EQ(in.Remaining(), 2u);
  EXPECT_EQ(in.I16(), -1);
  EXPECT_TRUE(in.AtEnd());
  try {
    in.U8();
    FAIL() << "read past the end";
  } catch (const SuiteError& e) {
    // The error carries the code the reader was constructed with.
    EXPECT_EQ(e.code(), ErrorCode::GifNot87a);
  }
}

TEST(ByteReader, ARequestLargerThanWhatIsLeftChangesNothing) {
  const std::array<std::uint8_t, 3> bytes{1, 2, 3};
  ByteReader in(bytes);
  in.U8();
  EXPECT_THROW(in.U32(), SuiteError);
  EXPECT_THROW(in.Bytes(3), SuiteError);
  // Skipping SIZE_MAX would wrap the position around to a small value.
  EXPECT_THROW(in.Skip(static_cast<std::size_t>(-1)), SuiteError);  // no wrap-around
  EXPECT_THROW(in.Seek(4), SuiteError);
  // Each failed request leaves the position at 1, so the next read still gets 02 03.
  EXPECT_EQ(in.Position(), 1u);
  EXPECT_EQ(in.U16(), 0x0302);
}

TEST(ByteWriter, WritesLittleEndianAndPatches) {
  ByteWriter out;
  out.U8(7);
  out.U16(0xABCD);
  out.U32(0x01020304);
  out.Fill(2, 9);
  out.PatchU16(1, 0x1122);
  const std::vector<std::uint8_t> want{7, 0x22, 0x11, 4, 3, 2, 1, 9, 9};
  EXPECT_EQ(out.View(), want);
  // Bytes 7..10 would be needed, but only 9 bytes exist.
  EXPECT_THROW(out.PatchU32(7, 0), std::out_of_range);
}

}  // namespace
}  // namespace korvel
