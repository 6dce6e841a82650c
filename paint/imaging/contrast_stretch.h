#pragma once
// CONT: the grey levels that occur at least `minimum` times in the region
// are stretched over 0..255; the levels beyond them go to black and white.
#include <optional>

#include "paint/imaging/neighbourhood.h"

namespace korvel {

// The table for a picture, or nothing when no level from 1 to 254 (lowest)
// or none from 255 down to 2 (highest) occurs often enough.
std::optional<ByteTable> ContrastTable(int minimum, ConstImageView source);

// Rewrites the whole picture, border included; leaves it unchanged when
// ContrastTable has no table for it.
void ContrastStretch(int minimum, ConstImageView source, ImageView target);

}  // namespace korvel
