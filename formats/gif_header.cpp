#include "formats/gif_header.h"

#include "formats/byte_io.h"
#include "formats/suite_error.h"

namespace korvel {

GifHeader ParseGifHeader(std::span<const std::uint8_t> file) {
  ByteReader in(file, ErrorCode::GifNot87a, "GIF header cut short");
  // A few bytes of something else may stand in front of the signature.
  for (int read = 1; in.U8() != 'G' && read < 8; ++read) {
  }
  in.Skip(2);
  const std::uint8_t v1 = in.U8(), v2 = in.U8(), v3 = in.U8();
  if (v1 != '8' || v2 != '7' || v3 != 'a') in.Fail("GIF version not 87a");
  GifHeader h;
  h.width = in.U16();
  h.height = in.U16();
  h.colours = 2 << (in.U8() & 7);
  return h;
}

}  // namespace korvel
