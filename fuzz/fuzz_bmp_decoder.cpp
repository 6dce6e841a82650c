// The BMP decoder on any bytes, asked to widen unusual shapes or not (see
// decoder_fuzz.h).
#include "formats/bmp_decoder.h"
#include "fuzz/decoder_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return korvel::FuzzDecoder(korvel::DecodeBmp, data, size);
}
