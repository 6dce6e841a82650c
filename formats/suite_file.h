#pragma once
// The suite's own picture files: screen (".BLD"), palette (".PLT") and clip
// (".CLP"). All share a 7-byte header: marker 0xFD, two words no reader
// uses, and the length of the data that follows.
#include <cstdint>
#include <span>
#include <vector>

#include "formats/block_image.h"
#include "formats/palette.h"
#include "formats/screen_size.h"

namespace korvel {

inline constexpr std::uint8_t SuiteFileMarker = 0xFD;
inline constexpr int SuiteHeaderBytes = 7;
inline constexpr int ScreenFileBytes = SuiteHeaderBytes + ScreenBytes;        // 64007
inline constexpr int PaletteFileBytes = SuiteHeaderBytes + PaletteBlockBytes; // 784
// No file of the suite's form holds more than a 16-bit length of data.
inline constexpr std::size_t LargestSuiteFile = SuiteHeaderBytes + 0xFFFF;

struct SuiteFileHeader {
  std::uint16_t segment = 0, offset = 0;  // the words no reader uses
  std::uint16_t length = 0;
};

// The header of a file in the suite's form; the marker checked.
SuiteFileHeader ParseSuiteHeader(std::span<const std::uint8_t> file);

// The data of a file in the suite's form, checked: the marker, and a length
// that is no more than maxLength and that the file really holds. Anything
// else is error 54 (" Incorrect file format ! ").
std::vector<std::uint8_t> ParseSuiteFile(std::span<const std::uint8_t> file, std::size_t maxLength);
std::vector<std::uint8_t> MakeSuiteFile(std::span<const std::uint8_t> data, std::uint16_t segment = 0,
                                        std::uint16_t offset = 0);

// Screen files: the 64000 pixels. Segment A000 in the header: the data sits
// where the display keeps its pixels.
void ParseScreenFile(std::span<const std::uint8_t> file, std::span<std::uint8_t, ScreenBytes> target);
std::vector<std::uint8_t> MakeScreenFile(std::span<const std::uint8_t, ScreenBytes> pixels);

// Palette files: the 777-byte palette block.
void ParsePaletteFile(std::span<const std::uint8_t> file, PaletteBlock& target);
std::vector<std::uint8_t> MakePaletteFile(const PaletteBlock& block);

// Clip files: a block image copied to the start of clipBuffer; returns its
// size. A clip that does not fit the buffer is error 54 and changes nothing.
BlockSize ParseClipFile(std::span<const std::uint8_t> file, std::span<std::uint8_t> clipBuffer);
std::vector<std::uint8_t> MakeClipFile(std::span<const std::uint8_t> clipBuffer);

}  // namespace korvel
