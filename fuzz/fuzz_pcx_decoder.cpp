// The PCX decoder on any bytes: it refuses with a SuiteError or decodes,
// and never hands over a row outside the picture it announced (the host
// throws std::logic_error then, which ends the run as a crash).
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/pcx_decoder.h"
#include "formats/picture_in_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvel::PictureInMemory host;
  try {
    const korvel::DecodedPicture decoded = korvel::DecodePcx(std::span(data, size), host);
    if (decoded.width != host.picture.width || decoded.height != host.picture.height) __builtin_trap();
    for (const std::uint8_t c : decoded.palette)
      if (c > 63) __builtin_trap();
  } catch (const korvel::SuiteError&) {
  }
  return 0;
}
