#pragma once
// Palettes as the suite keeps them: 256 entries of red, green and blue, each
// 0 to 63, and the palette block that adds 9 bytes nobody interprets.
#include <array>
#include <cstdint>
#include <span>

namespace korvel {

inline constexpr int PaletteEntries = 256;
inline constexpr int PaletteBytes = 768;       // the part the display uses
inline constexpr int PaletteBlockBytes = 777;  // 9 more bytes nobody interprets

using Palette = std::array<std::uint8_t, PaletteBytes>;

// The palette block every program keeps: red, green, blue of each entry
// (0..63), then 9 bytes written back exactly as they were read.
struct PaletteBlock {
  std::array<std::uint8_t, PaletteBlockBytes> bytes{};
  // The 768 bytes of the colours, the part the display uses.
  std::span<std::uint8_t, PaletteBytes> colours() { return std::span(bytes).first<PaletteBytes>(); }
  std::span<const std::uint8_t, PaletteBytes> colours() const { return std::span(bytes).first<PaletteBytes>(); }
};

struct Rgb {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// 8-bit component of a 6-bit palette value: round(c * 255 / 63).
inline std::uint8_t ExpandComponent(std::uint8_t sixBit) {
  return static_cast<std::uint8_t>(((sixBit & 63) * 255 * 2 + 63) / (63 * 2));
}

}  // namespace korvel
