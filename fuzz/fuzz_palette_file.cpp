/*
 * Parses any bytes as a palette file, then sets the parsed block on a fresh display.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/display.h"
#include "formats/suite_error.h"
#include "platform/picture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvel::PaletteBlock block;
  korvel::Display display;
  try {
    korvel::ParsePaletteFile(std::span(data, size), block);
    // Reached only when parsing succeeded; the span is cut to the block's first PaletteBytes.
    korvel::SetPaletteBlock(display, std::span(block.bytes).first(korvel::PaletteBytes));
  } catch (const korvel::SuiteError&) {
  }
  return 0;
}
