#pragma once
// One run of a picture decoder on any bytes: it refuses with a SuiteError or
// decodes, and never hands over a row outside the picture it announced (the
// host throws std::logic_error then, which ends the run as a crash).
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/picture_in_memory.h"

namespace korvel {

using FuzzedDecoder = DecodedPicture (*)(std::span<const std::uint8_t>, DecodeHost&);

inline int FuzzDecoder(FuzzedDecoder decode, const std::uint8_t* data, std::size_t size) {
  PictureInMemory host;
  // Both answers to the questions, by the input's length.
  host.takeFirstImageOf89a = host.padToFourThirds = size % 2 == 1;
  try {
    const DecodedPicture decoded = decode(std::span(data, size), host);
    if (decoded.width != host.picture.width || decoded.height != host.picture.height) __builtin_trap();
    for (const std::uint8_t c : decoded.palette)
      if (c > 63) __builtin_trap();
  } catch (const SuiteError&) {
  }
  return 0;
}

}  // namespace korvel
