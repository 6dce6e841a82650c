#pragma once
// MOSAR's PCX reader: 256-colour, run-length encoded PCX files of version 5
// into a virtual screen, through the decode host.
#include <cstdint>
#include <span>

#include "formats/picture_decoder.h"

namespace korvel {

// Reads the whole file: checks the header (error 253 with "256-color PCX
// req'd.", "PCX RLE req'd.", "PCX v3.0+ req'd.", "Bad PCX header." or the
// size limit), announces width x height (sizeDiffers when the resolution
// fields give another size), hands over each decoded row (the bytes of a
// line beyond the width are dropped), then takes the palette behind the
// marker 12 in the last 769 bytes (error 253 "Palette error." without it).
// Image data that ends early keeps the rows decoded so far (the cut row up
// to where it ends) and is error 253 "PCX file cut short.".
DecodedPicture DecodePcx(std::span<const std::uint8_t> file, DecodeHost& host);

}  // namespace korvel
