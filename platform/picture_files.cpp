/*
 * Joins the disk services' whole-file reads and writes to the format parsers and builders. Each
 * loader reads at most LargestSuiteFile bytes and parses them into the caller's buffer. The GIF
 * header reader reads at most GifHeaderLimit bytes instead. Each saver builds the whole file and
 * writes it in one call. The palette functions also move the palette between the block and the
 * display.
 */
#include "platform/picture_files.h"

#include <algorithm>

#include "platform/disk_services.h"

namespace korvel {

std::size_t LoadMemoryBlock(std::string_view name, std::span<std::uint8_t> target) {
  const auto data = ParseSuiteFile(ReadWholeFile(name, LargestSuiteFile), target.size());
  // The data lands at the start of target; any bytes of target past data.size() keep their old
  // values.
  std::copy(data.begin(), data.end(), target.begin());
  return data.size();
}

void SaveMemoryBlock(std::string_view name, std::span<const std::uint8_t> source) {
  WriteWholeFile(name, MakeSuiteFile(source));
}

void ParseScreenFile(std::span<const std::uint8_t> file, ScreenBuffer& target) {
  // Parses into the buffer's pixel view through the span overload.
  ParseScreenFile(file, BufferPixels(target));
}

void LoadScreenFile(std::string_view name, ScreenBuffer& target) {
  ParseScreenFile(ReadWholeFile(name, LargestSuiteFile), target);
}

void SaveScreenFile(std::string_view name, const ScreenBuffer& source) {
  WriteWholeFile(name, MakeScreenFile(BufferPixels(source)));
}

void ReadPaletteFile(std::string_view name, PaletteBlock& target) {
  ParsePaletteFile(ReadWholeFile(name, LargestSuiteFile), target);
}

void LoadPaletteFile(std::string_view name, PaletteBlock& block, Display& display) {
  ReadPaletteFile(name, block);
  // The display is changed only after the file has been read and parsed without throwing.
  SetPaletteBlock(display, block);
}

void SavePaletteFile(std::string_view name, PaletteBlock& block, const Display& display) {
  // The block is filled from the display first, so the file holds the palette now shown.
  GetPaletteBlock(display, block);
  WriteWholeFile(name, MakePaletteFile(block));
}

BlockSize LoadClipFile(std::string_view name, std::span<std::uint8_t> clipBuffer) {
  return ParseClipFile(ReadWholeFile(name, LargestSuiteFile), clipBuffer);
}

void SaveClipFile(std::string_view name, std::span<const std::uint8_t> clipBuffer) {
  WriteWholeFile(name, MakeClipFile(clipBuffer));
}

GifHeader ReadGifHeader(std::string_view name) {
  const std::vector<std::uint8_t> start = ReadWholeFile(name, GifHeaderLimit);
  // The first() guard keeps the span within GifHeaderLimit, whatever size the read returned.
  return ParseGifHeader(std::span(start).first(std::min(start.size(), GifHeaderLimit)));
}

}  // namespace korvel
