#pragma once
// The sprites of the menus, made at every start of KORVEL and MOSAR: the
// four 6x6 arrows in colour 255 on colour 0 (the up-left one is the pointer
// of every menu, all four the corner picker's) with the save area for the
// picture under them, the 8x8 frame markers, and the file picker's bar.
#include <array>
#include <cstddef>
#include <cstdint>

#include "formats/block_image.h"

namespace korvel {

inline constexpr int ArrowSize = 6;
inline constexpr std::size_t ArrowBlockBytes = BlockHeaderBytes + ArrowSize * ArrowSize;
inline constexpr int MarkerSize = 8;
inline constexpr int PickerBarWidth = 72, PickerBarHeight = 8;

struct MenuSprites {
  std::array<std::uint8_t, ArrowBlockBytes> arrowUpLeft{}, arrowUpRight{}, arrowDownRight{}, arrowDownLeft{};
  std::array<std::uint8_t, ArrowBlockBytes> arrowSave{};
  std::array<std::uint8_t, BlockHeaderBytes + MarkerSize * MarkerSize> hollowSquare{}, filledSquare{};
  std::array<std::uint8_t, BlockHeaderBytes + PickerBarWidth * PickerBarHeight> pickerBar{};
};

// Draws every sprite straight into its block image.
void MakeMenuSprites(MenuSprites& sprites);

}  // namespace korvel
