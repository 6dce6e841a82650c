#pragma once
// The suite's own picture files: screen (".BLD"), palette (".PLT") and clip
// (".CLP"). All share a 7-byte header: marker 0xFD, two words no reader
// uses, and the length of the data that follows.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/screen_buffer.h"

namespace korvel {

inline constexpr std::uint8_t SuiteFileMarker = 0xFD;
inline constexpr int SuiteHeaderBytes = 7;
inline constexpr int ScreenFileBytes = SuiteHeaderBytes + ScreenBytes;       // 64007
inline constexpr int PaletteFileBytes = SuiteHeaderBytes + PaletteBlockBytes; // 784

// The data of a file in the suite's form, checked: the marker, and a length
// that is no more than maxLength and that the file really holds. Anything
// else is error 54 (" Incorrect file format ! ").
std::vector<std::uint8_t> ParseSuiteFile(std::span<const std::uint8_t> file, std::size_t maxLength);
std::vector<std::uint8_t> MakeSuiteFile(std::span<const std::uint8_t> data, std::uint16_t segment = 0,
                                        std::uint16_t offset = 0);

// Memory blocks in the suite's form (the font table, the pattern sheet):
// reads the data to the start of target, returns how many bytes it took.
std::size_t LoadMemoryBlock(std::string_view name, std::span<std::uint8_t> target);
void SaveMemoryBlock(std::string_view name, std::span<const std::uint8_t> source);

// Screen files: the 64000 pixels behind the buffer's block header.
void ParseScreenFile(std::span<const std::uint8_t> file, ScreenBuffer& target);
void LoadScreenFile(std::string_view name, ScreenBuffer& target);
void SaveScreenFile(std::string_view name, const ScreenBuffer& source);

// Palette files: the 777-byte palette block, shown on the display on loading;
// saving takes the display's palette into the block first.
void ParsePaletteFile(std::span<const std::uint8_t> file, PaletteBlock& target);
// Reads a palette file into a block without showing it.
void ReadPaletteFile(std::string_view name, PaletteBlock& target);
void LoadPaletteFile(std::string_view name, PaletteBlock& block, Display& display);
void SavePaletteFile(std::string_view name, PaletteBlock& block, const Display& display);

// Clip files: a block image read into the clip buffer; returns its size.
BlockSize ParseClipFile(std::span<const std::uint8_t> file, std::span<std::uint8_t> clipBuffer);
BlockSize LoadClipFile(std::string_view name, std::span<std::uint8_t> clipBuffer);
void SaveClipFile(std::string_view name, std::span<const std::uint8_t> clipBuffer);

}  // namespace korvel
