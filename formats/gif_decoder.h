#pragma once
// The virtual-screen decoder of GIF files (versions 87a and 89a): the
// logical screen becomes the picture's size, the colour tables its palette,
// and the first image's rows go, clipped to the picture, to the host.
#include <cstdint>
#include <span>

#include "formats/picture_decoder.h"

namespace korvel {

// Errors (SuiteError):
//  62   the file ends before the header, its colour table or the image
//       descriptor is complete (no "G" at all, for instance);
//  253  "Bad GIF signature !" (a version other than 87a and 89a),
//       "Aborted by user." (89a and the host declined),
//       "Image > Screen !" (the image is wider or taller than the screen);
//  251  no image in the file.
// The host's StartPicture comes after the header and the 89a question,
// before the image is looked for. Damaged image data ends the decoding
// early without an error; rows never reached stay 0, and a row the data
// ends in is written whole, its undecoded tail holding the pixels of the
// row written before it.
DecodedPicture DecodeGif(std::span<const std::uint8_t> file, DecodeHost& host);

}  // namespace korvel
