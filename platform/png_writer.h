#pragma once
// Indexed PNG files of the display, for dumps and screenshots.
#include <cstdint>
#include <span>
#include <string>

#include "platform/display.h"

namespace korvel {

// 8-bit component of a 6-bit palette value: round(c * 255 / 63).
inline std::uint8_t ExpandComponent(std::uint8_t sixBit) {
  return static_cast<std::uint8_t>(((sixBit & 63) * 255 * 2 + 63) / (63 * 2));
}

// Writes width x height palette indexes as an 8-bit indexed PNG whose
// palette is the 256 six-bit entries given. Throws SuiteError on failure.
void WriteIndexedPng(const std::string& path, int width, int height, std::span<const std::uint8_t> pixels,
                     const Palette& palette);

inline void WriteDisplayPng(const std::string& path, const Display& d) {
  WriteIndexedPng(path, ScreenWidth, ScreenHeight, d.screen, d.palette);
}

}  // namespace korvel
