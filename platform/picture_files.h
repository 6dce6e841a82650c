#pragma once
// Loading and saving picture files by DOS name: the bytes go through the
// disk services, the formats themselves live in formats/.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/gif_header.h"
#include "formats/suite_file.h"
#include "platform/display.h"
#include "platform/screen_buffer.h"

namespace korvel {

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
// Reads a palette file into a block without showing it.
void ReadPaletteFile(std::string_view name, PaletteBlock& target);
void LoadPaletteFile(std::string_view name, PaletteBlock& block, Display& display);
void SavePaletteFile(std::string_view name, PaletteBlock& block, const Display& display);

// Clip files: a block image read into the clip buffer; returns its size.
BlockSize LoadClipFile(std::string_view name, std::span<std::uint8_t> clipBuffer);
void SaveClipFile(std::string_view name, std::span<const std::uint8_t> clipBuffer);

// The header values of the named GIF file; file errors as suite codes.
GifHeader ReadGifHeader(std::string_view name);

}  // namespace korvel
