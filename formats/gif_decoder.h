#pragma once
// Reading GIF files (versions 87a and 89a): the pieces every reader needs
// (colour tables, finding the first image, its descriptor), and the
// virtual-screen decoder built on them: the logical screen becomes the
// picture's size, the colour tables its palette, and the first image's rows
// go, cut to the picture, to the host. The pixels themselves come from the
// one LZW decoder (formats/gif_lzw_decoder.h).
#include <cstdint>
#include <span>

#include "formats/byte_io.h"
#include "formats/palette.h"
#include "formats/picture_decoder.h"

namespace korvel {

// Entries of the colour table that a packed field (of the screen or of an
// image) announces in its low three bits: 2 to 256.
inline int GifTableEntries(std::uint8_t packed) { return 2 << (packed & 7); }

// Reads `entries` colours into the palette from entry 0 on, each component
// divided by 4 (8 bits to the palette's 6); the other entries stay.
void ReadGifColourTable(ByteReader& in, int entries, Palette& palette);

// Skips what stands between the header (with its table) and the first
// image: extension blocks whole, any other byte alone. Leaves `in` after
// the image separator; false when the file ends first.
bool FindGifImage(ByteReader& in);

struct GifImageDescriptor {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  int minCodeSize = 0;  // of the LZW data that follows
};

// The descriptor after the image separator, a local colour table (into
// `palette`, over the first entries) and the code size; `in` is left at
// the image data.
GifImageDescriptor ReadGifImageDescriptor(ByteReader& in, Palette& palette);

// The virtual-screen decoder. Errors (SuiteError):
//  62   the file ends before the header, a colour table or the image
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
