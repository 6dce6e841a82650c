/*
 * Reads and writes files that carry the suite's 7-byte header. Every Parse function goes through
 * ParseSuiteFile, which checks the marker and the length and copies out the data. Every Make
 * function goes through MakeSuiteFile. Format failures are error 54 (BadFileMode).
 */
#include "formats/suite_file.h"

#include <algorithm>

#include "formats/byte_io.h"
#include "formats/suite_error.h"

namespace korvel {

namespace {

[[noreturn]] void BadFormat(const char* why) { throw SuiteError(ErrorCode::BadFileMode, why); }

}  // namespace

SuiteFileHeader ParseSuiteHeader(std::span<const std::uint8_t> file) {
  ByteReader in(file, ErrorCode::BadFileMode, "header cut short");
  // The empty test comes first, so a zero-byte file is reported as a missing marker rather than as
  // a short header.
  if (file.empty() || in.U8() != SuiteFileMarker) BadFormat("no 0xFD marker");
  SuiteFileHeader h;
  h.segment = in.U16();
  h.offset = in.U16();
  h.length = in.U16();
  return h;
}

std::vector<std::uint8_t> ParseSuiteFile(std::span<const std::uint8_t> file, std::size_t maxLength) {
  const SuiteFileHeader h = ParseSuiteHeader(file);
  // maxLength is the size of the caller's target, for example 64000 for a screen, so the copy that
  // follows cannot overrun it. A shorter length fills only the start of the target.
  if (h.length > maxLength) BadFormat("data longer than its target");
  // The subtraction relies on ParseSuiteHeader having read all seven header bytes. A 64007-byte
  // file with length 64000 passes; a 64006-byte file fails.
  if (file.size() - SuiteHeaderBytes < h.length) BadFormat("data cut short");
  const auto data = file.subspan(SuiteHeaderBytes, h.length);
  return {data.begin(), data.end()};
}

std::vector<std::uint8_t> MakeSuiteFile(std::span<const std::uint8_t> data, std::uint16_t segment,
                                        std::uint16_t offset) {
  ByteWriter out(SuiteHeaderBytes + data.size());
  out.U8(SuiteFileMarker);
  out.U16(segment);
  out.U16(offset);
  out.U16(static_cast<std::uint16_t>(data.size()));
  out.Bytes(data);
  return out.Take();
}

void ParseScreenFile(std::span<const std::uint8_t> file, std::span<std::uint8_t, ScreenBytes> target) {
  const auto data = ParseSuiteFile(file, ScreenBytes);
  std::copy(data.begin(), data.end(), target.begin());
}

std::vector<std::uint8_t> MakeScreenFile(std::span<const std::uint8_t, ScreenBytes> pixels) {
  // Only the segment is set, to 0xA000; the offset stays 0.
  return MakeSuiteFile(pixels, 0xA000, 0);
}

void ParsePaletteFile(std::span<const std::uint8_t> file, PaletteBlock& target) {
  const auto data = ParseSuiteFile(file, PaletteBlockBytes);
  std::copy(data.begin(), data.end(), target.bytes.begin());
}

std::vector<std::uint8_t> MakePaletteFile(const PaletteBlock& block) { return MakeSuiteFile(block.bytes); }

BlockSize ParseClipFile(std::span<const std::uint8_t> file, std::span<std::uint8_t> clipBuffer) {
  const auto data = ParseSuiteFile(file, LargestSuiteFile);
  BlockSize size;
  // A block header that cannot be read becomes error 54, like the other format failures here.
  try {
    size = ReadBlockHeader(data);
  } catch (const SuiteError&) {
    BadFormat("clip pixels cut short");
  }
  const std::size_t used = BlockImageBytes(size.width, size.height);
  // The check comes before the copy, so a refused clip leaves clipBuffer as it was.
  if (used > clipBuffer.size()) BadFormat("clip larger than the clip buffer");
  // Bytes after the clip's last pixel are ignored.
  std::copy_n(data.begin(), used, clipBuffer.begin());
  return size;
}

std::vector<std::uint8_t> MakeClipFile(std::span<const std::uint8_t> clipBuffer) {
  // The size comes from the block header at the start of the buffer; only the bytes that size
  // covers are written.
  const BlockSize size = ReadBlockHeader(clipBuffer);
  return MakeSuiteFile(clipBuffer.first(BlockImageBytes(size.width, size.height)));
}

}  // namespace korvel
