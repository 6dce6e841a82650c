#pragma once
// What the decoders that fill a virtual screen (GIF, PCX, BMP) need from the
// program that runs them. A decoder reads the file's bytes; it asks its
// questions, announces the picture and hands over finished rows through the
// host, so no decoder knows about screens, messages or where rows are kept
// (the virtual screen file in the program, memory in tests).
#include <cstdint>
#include <span>

#include "formats/palette.h"
#include "formats/suite_error.h"

namespace korvel {

class DecodeHost {
 public:
  virtual ~DecodeHost() = default;
  // A GIF of version 89a: whether to take its first image (no aborts).
  virtual bool TakeFirstImageOf89a() = 0;
  // A picture of an unusual shape: whether to widen it to 4:3 with colour-0
  // columns on the right.
  virtual bool PadToFourThirds(int width, int height) = 0;
  // The picture is width x height (sizeDiffers: the file's resolution fields
  // said otherwise). The host makes room for a picture of zeros of that size
  // and shows that decoding runs; it raises the program's error when there
  // is no room.
  virtual void StartPicture(int width, int height, bool sizeDiffers) = 0;
  // Pixels of row y from column x on; the decoder keeps them inside the
  // picture it announced.
  virtual void WriteRow(int y, int x, std::span<const std::uint8_t> pixels) = 0;
};

// A file the decoder cannot take: error 253, which MOSAR shows with the text
// it carries.
[[noreturn]] inline void RefuseFile(const char* message) { throw SuiteError(ErrorCode::RefusedWithText, message); }

// The largest virtual screen. A decoder checks the picture's size against it
// before it announces the picture.
inline constexpr int LargestVirtualWidth = 800;
inline constexpr int LargestVirtualHeight = 600;
inline void CheckVirtualScreenSize(int width, int height) {
  if (width > LargestVirtualWidth || height > LargestVirtualHeight) RefuseFile("Image larger than 800 x 600 !");
}

// What a decoder found besides the rows.
struct DecodedPicture {
  int width = 0, height = 0;
  // 6-bit entries; entries the file does not give stay 0.
  Palette palette{};
};

}  // namespace korvel
