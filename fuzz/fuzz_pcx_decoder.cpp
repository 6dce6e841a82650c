// The PCX decoder on any bytes (see decoder_fuzz.h).
#include "formats/pcx_decoder.h"
#include "fuzz/decoder_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return korvel::FuzzDecoder(korvel::DecodePcx, data, size);
}
