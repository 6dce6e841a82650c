#pragma once
// Bytes mapped through a 256-entry table (to[i] = table[from[i]]), the
// inner loop of every pixel remap. Uses the processor's byte-permute
// instructions where it has them.
#include <array>
#include <cstdint>
#include <span>

namespace korvel {

using ByteTable = std::array<std::uint8_t, 256>;

// to must hold from.size() bytes; from and to may be the same bytes.
void MapBytes(std::span<const std::uint8_t> from, std::uint8_t* to, const ByteTable& table);

// Each byte to a 16-bit word (to[i] = table[from[i]]); to must hold
// from.size() words and not overlap from.
using WordTable = std::array<std::uint16_t, 256>;
void MapBytesToWords(std::span<const std::uint8_t> from, std::uint16_t* to, const WordTable& table);

}  // namespace korvel
