/*
 * The GIF header parser on any bytes: a SuiteError refusal passes, but an accepted header outside
 * 2 to 256 colours traps.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/suite_error.h"
#include "formats/gif_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const korvel::GifHeader h = korvel::ParseGifHeader(std::span(data, size));
    if (h.colours < 2 || h.colours > 256) __builtin_trap();
  } catch (const korvel::SuiteError&) {
  }
  return 0;
}
