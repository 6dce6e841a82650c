#pragma once
// GIF87a files as the encoder writes them, in three variants: a 256-colour
// GIF, a 16-colour GIF, and the image block (".MIG": the image descriptor,
// the data and the tail of a 256-colour GIF, placed on a virtual screen).
//
// Pixels stream in any amount at a time, so a virtual screen read from its
// file a piece at a time is never held whole; the encoded bytes are appended
// to a vector that the caller may empty whenever it likes.
#include <cstdint>
#include <span>
#include <vector>

#include "formats/gif_lzw_encoder.h"
#include "formats/indexed_image.h"
#include "formats/palette.h"

namespace korvel {

enum class GifVariant {
  Colours256,  // 792-byte header: screen, 256-entry table, image descriptor, code size 8
  Colours16,   // 72-byte header: 16-entry table, image at 0,0, code size 4
  ImageBlock,  // 11 bytes: the image descriptor of the 256-colour header, code size 8
};

// Sizes and position as the header holds them (each 0 to 65535).
struct GifLayout {
  GifVariant variant = GifVariant::Colours256;
  int screenWidth = 0, screenHeight = 0;  // the logical screen
  int imageWidth = 0, imageHeight = 0;
  // Where the image lies on the logical screen: the virtual screen's place
  // for an image block, 0 for a GIF. The 16-colour header always holds 0.
  int left = 0, top = 0;
};

inline constexpr int GifHeader256Bytes = 792;
inline constexpr int GifHeader16Bytes = 72;
inline constexpr int GifImageBlockHeaderBytes = 11;

// The header bytes of the variant. Colour components (6 bits) become
// round(c * 255 / 63); the 16-colour table takes entries 0 to 15. A size
// outside 0 to 65535 is SuiteError 5.
std::vector<std::uint8_t> MakeGifHeader(const GifLayout& layout, const Palette& palette);

// Header, then the compressed pixels, then the block terminator and the
// trailer ";". The pixels are not counted: whatever comes is encoded. In
// the 16-colour variant only the low four bits of each pixel count.
class GifEncoder {
 public:
  GifEncoder(const GifLayout& layout, const Palette& palette, std::vector<std::uint8_t>& out);
  void Add(std::span<const std::uint8_t> pixels) { lzw_.Add(pixels); }
  void Add(ConstImageView rows);
  void Finish();

 private:
  std::vector<std::uint8_t>& out_;
  GifLzwEncoder lzw_;
  bool finished_ = false;
};

// A whole picture in one go.
std::vector<std::uint8_t> EncodeGif(const GifLayout& layout, const Palette& palette, ConstImageView image);

}  // namespace korvel
