#pragma once
// A screen buffer holds a full-screen block image: the 4-byte block header,
// the 64000 pixels, and 4 spare bytes that nothing writes.
#include <array>
#include <cstdint>
#include <span>

#include "platform/display.h"

namespace korvel {

inline constexpr int ScreenBufferBytes = 64008;
using ScreenBuffer = std::array<std::uint8_t, ScreenBufferBytes>;

inline std::span<std::uint8_t, ScreenBytes> BufferPixels(ScreenBuffer& b) {
  return std::span<std::uint8_t, ScreenBufferBytes>(b).subspan<BlockHeaderBytes, ScreenBytes>();
}
inline std::span<const std::uint8_t, ScreenBytes> BufferPixels(const ScreenBuffer& b) {
  return std::span<const std::uint8_t, ScreenBufferBytes>(b).subspan<BlockHeaderBytes, ScreenBytes>();
}
// The buffer's picture, 320x200 whatever its header says.
inline ImageView BufferView(ScreenBuffer& b) { return {BufferPixels(b).data(), ScreenWidth, ScreenHeight}; }
inline ConstImageView BufferView(const ScreenBuffer& b) { return {BufferPixels(b).data(), ScreenWidth, ScreenHeight}; }

}  // namespace korvel
