#pragma once
// MOSAR's BMP reader: uncompressed 8-bit Windows bitmaps into a virtual
// screen, through the decode host. A picture of an unusual shape may be
// widened to 4:3 with colour-0 columns on the right.
#include <cstdint>
#include <span>

#include "formats/picture_decoder.h"

namespace korvel {

// Whether a width x height picture has one of the usual screen shapes
// (about 4:3, 16:10 exactly, or about 16:9): then nobody is asked about
// widening it. Ratios in single precision, as they always were.
bool IsUsualScreenShape(int width, int height);

// The width of a picture widened to 4:3: the first width whose ratio to the
// height reaches 1.333333 (in single precision); never narrower.
int WidthAtFourThirds(int width, int height);

// Reads the whole file: checks it (error 253 with "Bad BMP signature.",
// "256-color BMP req'd.", "Compressed BMPs will be supported soon.", "Bad
// BMP header." or the size limit), asks PadToFourThirds for an unusual
// shape, announces the (widened) picture and hands over each row. Rows
// start at the pixel-data offset (right after the colour table when the
// field is 0), bottom row first, or top row first when the height is
// negative. Data that ends early keeps the rows read so far (the cut row up
// to where it ends) and is error 253 "BMP file cut short.".
DecodedPicture DecodeBmp(std::span<const std::uint8_t> file, DecodeHost& host);

}  // namespace korvel
