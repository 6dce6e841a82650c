#pragma once
// Indexed PNG files, for dumps and screenshots.
#include <cstdint>
#include <vector>

#include "formats/indexed_image.h"
#include "formats/palette.h"

namespace korvel {

// The bytes of an 8-bit indexed PNG of the view whose palette is the 256
// six-bit entries given (each widened by ExpandComponent). Throws SuiteError
// on an empty view.
std::vector<std::uint8_t> MakeIndexedPng(ConstImageView image, const Palette& palette);

}  // namespace korvel
