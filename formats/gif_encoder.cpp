/*
 * Builds the GIF87a header for the chosen variant and streams palette-index pixels through the LZW
 * encoder into a caller-owned vector. The constructor appends the header, Add feeds pixels and
 * Finish closes the data and writes the trailer, in that order. EncodeGif runs all three for one
 * whole picture.
 */
#include "formats/gif_encoder.h"

#include "formats/byte_io.h"
#include "formats/suite_error.h"

namespace korvel {
namespace {

std::uint16_t Field(int value) {
  // Every size or position field in the header is 16 bits, so anything that does not fit is
  // refused with an exception before any byte is written.
  if (value < 0 || value > 0xFFFF) throw SuiteError(ErrorCode::IllegalFunctionCall, "GIF size outside 0 to 65535");
  return static_cast<std::uint16_t>(value);
}

// The image block encodes 256 colours like the full GIF, so it gets code size 8 as well.
int MinCodeSize(GifVariant variant) { return variant == GifVariant::Colours16 ? 4 : 8; }

}  // namespace

std::vector<std::uint8_t> MakeGifHeader(const GifLayout& layout, const Palette& palette) {
  const bool small = layout.variant == GifVariant::Colours16;
  const int entries = small ? 16 : PaletteEntries;
  ByteWriter header(GifHeader256Bytes);
  for (char c : {'G', 'I', 'F', '8', '7', 'a'}) header.U8(static_cast<std::uint8_t>(c));
  header.U16(Field(layout.screenWidth));
  header.U16(Field(layout.screenHeight));
  // The low three bits give the table size as 2 << n: 7 gives 256 entries and 3 gives 16.
  header.U8(small ? 0x93 : 0xF7);  // global table, colour resolution, table size
  header.U8(0);                    // background colour
  header.U8(0);                    // pixel aspect: none given
  for (int i = 0; i < entries * 3; ++i) header.U8(ExpandComponent(palette[static_cast<std::size_t>(i)]));
  // The header is 13 bytes plus 768 of palette, so the descriptor starts at byte 781 (61 for 16
  // colours).
  const std::size_t descriptor = header.Size();
  header.U8(0x2C);
  header.U16(small ? 0 : Field(layout.left));
  header.U16(small ? 0 : Field(layout.top));
  header.U16(Field(layout.imageWidth));
  header.U16(Field(layout.imageHeight));
  header.U8(small ? 0x03 : 0x07);  // no local table, not interlaced
  header.U8(static_cast<std::uint8_t>(MinCodeSize(layout.variant)));
  std::vector<std::uint8_t> bytes = header.Take();
  if (layout.variant == GifVariant::ImageBlock)
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(descriptor));
  return bytes;
}

// The LZW encoder hands out nothing before the first pixels, so the header
// still comes first.
GifEncoder::GifEncoder(const GifLayout& layout, const Palette& palette, std::vector<std::uint8_t>& out)
    : out_(out), lzw_(MinCodeSize(layout.variant), out) {
  const std::vector<std::uint8_t> header = MakeGifHeader(layout, palette);
  out_.insert(out_.end(), header.begin(), header.end());
}

void GifEncoder::Add(ConstImageView rows) {
  // Each row goes separately because the view's stride may exceed its width.
  for (int y = 0; y < rows.height; ++y) lzw_.Add({rows.Row(y), static_cast<std::size_t>(rows.width)});
}

void GifEncoder::Finish() {
  // A second call writes nothing.
  if (finished_) return;
  finished_ = true;
  lzw_.Finish();
  out_.push_back(0x3B);
}

std::vector<std::uint8_t> EncodeGif(const GifLayout& layout, const Palette& palette, ConstImageView image) {
  std::vector<std::uint8_t> out;
  // Room for the most the data can take: 12 bits a pixel, in sub-blocks.
  const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
  // For 1000 pixels this reserves 792 + 1500 * 256 / 255 + 64 = 2361 bytes.
  out.reserve(GifHeader256Bytes + pixels * 3 / 2 * 256 / 255 + 64);
  GifEncoder encoder(layout, palette, out);
  encoder.Add(image);
  encoder.Finish();
  return out;
}

}  // namespace korvel
