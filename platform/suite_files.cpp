/*
 * Reads and writes the suite's file form: a 7-byte header (marker, two 16-bit words and a 16-bit
 * data length, each stored low byte first), then the data. Every reader goes through
 * ParseSuiteFile, which checks the header against a limit for that kind of file before any byte is
 * copied. A bad file therefore raises error 54 and leaves the target as it was. Loaders read at
 * most LargestSuiteFile bytes, parse, then copy into the target; savers build the header with
 * MakeSuiteFile and write the whole file.
 */
#include "platform/suite_files.h"

#include <algorithm>
#include <array>

#include "platform/disk_services.h"
#include "platform/suite_error.h"

namespace korvel {

namespace {

[[noreturn]] void BadFormat(const char* why) { throw SuiteError(ErrorCode::BadFileMode, why); }

// No file of the suite's form holds more than a 16-bit length of data.
constexpr std::size_t LargestSuiteFile = SuiteHeaderBytes + 0xFFFF;

}  // namespace

std::vector<std::uint8_t> ParseSuiteFile(std::span<const std::uint8_t> file, std::size_t maxLength) {
  if (file.empty() || file[0] != SuiteFileMarker) BadFormat("no 0xFD marker");
  if (file.size() < SuiteHeaderBytes) BadFormat("header cut short");
  // The length is stored low byte first: bytes 0x00 0xFA give 64000.
  const std::size_t length = file[5] | file[6] << 8;
  // The length is checked against the target before the file's size, so data too long for its
  // target is reported even when the file is also cut short.
  if (length > maxLength) BadFormat("data longer than its target");
  // This subtraction cannot wrap, because the header-size check ran first. Bytes after the data
  // are ignored.
  if (file.size() - SuiteHeaderBytes < length) BadFormat("data cut short");
  return {file.begin() + SuiteHeaderBytes, file.begin() + SuiteHeaderBytes + static_cast<std::ptrdiff_t>(length)};
}

std::vector<std::uint8_t> MakeSuiteFile(std::span<const std::uint8_t> data, std::uint16_t segment,
                                        std::uint16_t offset) {
  const auto length = static_cast<std::uint16_t>(data.size());
  const std::array<std::uint8_t, SuiteHeaderBytes> header{
      SuiteFileMarker,
      static_cast<std::uint8_t>(segment), static_cast<std::uint8_t>(segment >> 8),
      static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(offset >> 8),
      static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
  std::vector<std::uint8_t> file(SuiteHeaderBytes + data.size());
  std::copy(header.begin(), header.end(), file.begin());
  std::copy(data.begin(), data.end(), file.begin() + SuiteHeaderBytes);
  return file;
}

std::size_t LoadMemoryBlock(std::string_view name, std::span<std::uint8_t> target) {
  // The limit is the target's size, so the copy never runs past it. Target bytes after the data
  // are left as they were.
  const auto data = ParseSuiteFile(ReadWholeFile(name, LargestSuiteFile), target.size());
  std::copy(data.begin(), data.end(), target.begin());
  return data.size();
}

void SaveMemoryBlock(std::string_view name, std::span<const std::uint8_t> source) {
  WriteWholeFile(name, MakeSuiteFile(source));
}

void ParseScreenFile(std::span<const std::uint8_t> file, ScreenBuffer& target) {
  const auto data = ParseSuiteFile(file, ScreenBytes);
  std::copy(data.begin(), data.end(), BufferPixels(target).begin());
}

void LoadScreenFile(std::string_view name, ScreenBuffer& target) {
  ParseScreenFile(ReadWholeFile(name, LargestSuiteFile), target);
}

void SaveScreenFile(std::string_view name, const ScreenBuffer& source) {
  // Segment A000: the data sits where the display keeps its pixels.
  WriteWholeFile(name, MakeSuiteFile(BufferPixels(source), 0xA000, 0));
}

void ParsePaletteFile(std::span<const std::uint8_t> file, PaletteBlock& target) {
  const auto data = ParseSuiteFile(file, PaletteBlockBytes);
  std::copy(data.begin(), data.end(), target.bytes.begin());
}

void ReadPaletteFile(std::string_view name, PaletteBlock& target) {
  ParsePaletteFile(ReadWholeFile(name, LargestSuiteFile), target);
}

// The palette is shown only after the read and its checks succeed, so a bad file leaves the
// display unchanged.
void LoadPaletteFile(std::string_view name, PaletteBlock& block, Display& display) {
  ReadPaletteFile(name, block);
  SetPaletteBlock(display, block);
}

void SavePaletteFile(std::string_view name, PaletteBlock& block, const Display& display) {
  // The block is overwritten with the display's palette before it is saved.
  GetPaletteBlock(display, block);
  WriteWholeFile(name, MakeSuiteFile(block.bytes));
}

BlockSize ParseClipFile(std::span<const std::uint8_t> file, std::span<std::uint8_t> clipBuffer) {
  // The only limit here is the file form's; the clip buffer's size is checked once the block
  // header gives the clip's size.
  const auto data = ParseSuiteFile(file, LargestSuiteFile);
  BlockSize size;
  try {
    size = ReadBlockHeader(data);
  } catch (const SuiteError&) {
    // Any error from reading the block header becomes the file-format error 54.
    BadFormat("clip pixels cut short");
  }
  const std::size_t used = BlockImageBytes(size.width, size.height);
  if (used > clipBuffer.size()) BadFormat("clip larger than the clip buffer");
  // Bytes after the clip's last pixel are ignored.
  std::copy_n(data.begin(), used, clipBuffer.begin());
  return size;
}

BlockSize LoadClipFile(std::string_view name, std::span<std::uint8_t> clipBuffer) {
  return ParseClipFile(ReadWholeFile(name, LargestSuiteFile), clipBuffer);
}

void SaveClipFile(std::string_view name, std::span<const std::uint8_t> clipBuffer) {
  // Only as many bytes as the clip's own header describes are saved, not the whole buffer.
  const BlockSize size = ReadBlockHeader(clipBuffer);
  WriteWholeFile(name, MakeSuiteFile(clipBuffer.first(BlockImageBytes(size.width, size.height))));
}

}  // namespace korvel
