#pragma once
// Meld: the picture re-coloured for the palette of a palette file, each
// colour taking the loaded palette's dominance-weighted nearest entry. The
// user keeps the result with the left button or drops it with the right.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "paint/state/korvel_state.h"

namespace korvel {

// The entry of `to` that takes the place of each entry of `from`.
ByteTable MeldMap(const Palette& from, std::span<const std::uint8_t> to);

void Meld(Platform& p, KorvelState& k, std::string_view paletteFile);

}  // namespace korvel
