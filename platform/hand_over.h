#pragma once
// The hand-over block: the values that cross every switch between the
// suite's programs, in their storage order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

struct HandOverBlock {
  std::int16_t Resumed = 0;
  std::int16_t SlowDelay = 0;
  std::int16_t Quiet = 0;
  std::int16_t Reserved4 = 0;
  std::string Pathname;
  std::array<std::int16_t, 6> BufferPlaces{};
  std::int16_t FgColour = 0, BgColour = 0;
  std::int16_t Reserved14 = 0;
  std::int16_t ExtraBuffer = 0;
  std::int16_t PointerX = 0, PointerY = 0, PointerX2 = 0, PointerY2 = 0;
  std::int16_t PointerMaxX = 0, PointerMaxY = 0;
  std::int16_t BarCountOut = 0;
  std::int16_t Scratch23 = 0;
  std::int16_t BarFirst1 = 0, BarFirst2 = 0;
  std::int16_t MaskMode = 0;
  std::int16_t BrushShape = 0, BrushSize = 0;
  std::array<std::int16_t, 4> StrokePoints{};  // current x, y, previous x, y
};

// The 31 numbers of the block in storage order (Pathname left out).
std::array<std::int16_t, 31> HandOverNumbers(const HandOverBlock& b);
void SetHandOverNumbers(HandOverBlock& b, const std::array<std::int16_t, 31>& numbers);

// The block as the 32 text lines of "user.ext" (without line ends), and back.
std::vector<std::string> HandOverLines(const HandOverBlock& b);
// Throws SuiteError when the lines do not hold a block: too few lines is
// error 62 (input past end), anything else that is not a block error 54.
HandOverBlock ParseHandOverLines(const std::vector<std::string>& lines);

inline constexpr int HandOverLineCount = 32;
// The longest Pathname a hand-over text holds.
inline constexpr std::size_t HandOverPathLimit = 255;

// The whole "user.ext" text: the 32 lines, each ended by CR LF.
std::string HandOverFileText(const HandOverBlock& b);
// Splits text at CR LF, LF or CR and parses the lines; a last line end
// does not start another line.
HandOverBlock ParseHandOverFileText(std::string_view text);

}  // namespace korvel
