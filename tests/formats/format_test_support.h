#pragma once
// Small pictures, palettes and file reading helpers for the codec tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/indexed_image.h"
#include "formats/palette.h"
#include "formats/picture_decoder.h"
#include "formats/picture_in_memory.h"
#include "formats/suite_error.h"

namespace korvel::test {

// A palette of 256 distinct colours spread over the 6-bit cube.
inline Palette SpreadPalette() {
  Palette p{};
  for (int i = 0; i < PaletteEntries; ++i) {
    p[i * 3] = static_cast<std::uint8_t>((i * 7) % 64);
    p[i * 3 + 1] = static_cast<std::uint8_t>((i / 4) % 64);
    p[i * 3 + 2] = static_cast<std::uint8_t>((i * 13 + 5) % 64);
  }
  return p;
}

// A picture that uses every value and has runs and single pixels.
inline IndexedImage PatternPicture(int width, int height) {
  IndexedImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.At(x, y) = static_cast<std::uint8_t>(x < width / 3 ? (y * 5) : (x * 3 + y * 7) ^ (x / 9));
  return image;
}

inline std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}
inline std::uint16_t U16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}
inline void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b.at(at) = static_cast<std::uint8_t>(v);
  b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

// The error a call raises: its code and text; code 0 when it raises none.
struct RaisedError {
  int code = 0;
  std::string message;
};
inline RaisedError ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const SuiteError& e) {
    return {e.code(), e.what()};
  }
  return {};
}

// A decoder refuses the file with error 253 and this message, before it
// has announced any picture.
using Decoder = DecodedPicture (*)(std::span<const std::uint8_t>, DecodeHost&);
inline void ExpectRefused(Decoder decode, std::span<const std::uint8_t> file, const std::string& message,
                          const std::string& name) {
  PictureInMemory host;
  const RaisedError error = ErrorOf([&] { decode(file, host); });
  EXPECT_EQ(error.code, ErrorCode::OnlyFromEditMenu) << name;
  EXPECT_EQ(error.message, message) << name;
  EXPECT_FALSE(host.started) << name;
}

}  // namespace korvel::test
