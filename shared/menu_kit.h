#pragma once
// The menu kit every menu of the paint program and the virtual screen uses:
// the status strip of swatch buttons over the top 24 rows, the menu line in
// row 4, two colour bars in rows 5 and 6, and the pointer and button loops.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/platform.h"
#include "platform/pointer.h"
#include "shared/menu_sprites.h"

namespace korvel {

// The closing of the window, raised from a menu's input loop; each program
// answers it at its top (the paint program with its quit question).
struct CloseRequested {};

struct MenuKitState {
  int BarCount = 16;               // cells in each colour bar: 16, 32 or 64
  bool bothButtonsMark = false;    // set by WaitRelease when both buttons were down
};

inline constexpr std::array<int, 8> MainSwatchXs{0, 40, 80, 120, 160, 200, 244, 288};
inline constexpr int MenuStripBottom = 47;  // the menu covers the top 48 rows

// A menu item is chosen by the pointer's x alone: each item owns a range of x.
template <typename Item>
struct MenuZone {
  int from, to;
  Item item;
};

// The item whose zone holds x, or none.
template <typename Item>
Item ItemAtX(std::span<const MenuZone<Item>> zones, int x, Item none) {
  for (const MenuZone<Item>& z : zones)
    if (x >= z.from && x <= z.to) return z.item;
  return none;
}

// Writes text in row at column 21 - length/2.
void ShowCentred(Platform& p, std::string_view text, int row, int colour);
// The swatch at x shown as a dotted pattern: the item is selected.
void HighlightItem(Platform& p, int x);
// The swatch buttons alone: outlined, with FgColour inside.
void DrawSwatchButtons(Platform& p, std::span<const int> swatchXs = MainSwatchXs);
// Rows 1 to 3: BgColour with a swatch button of FgColour at each x.
void DrawStatusStrip(Platform& p, std::span<const int> swatchXs = MainSwatchXs);
// The colour bars with their arrows, then the click sound and WaitRelease.
void DrawColourBars(Platform& p, MenuKitState& kit);
// The first colour of bar 1 or 2, as the bar shows it.
int FirstColourShown(int barFirst, int barCount);
// A click at (x, y) on an arrow of a colour bar scrolls that bar.
void ScrollColourBar(Platform& p, MenuKitState& kit, int x, int y);

struct MenuStep {
  PointerButtons buttons;
  PointerPosition position;
};
// Confines the pointer to the menu area, then flashes the arrow at the
// pointer until a button is down or the pointer is away from `before`.
MenuStep MenuPointerStep(Platform& p, PointerPosition before, std::span<const std::uint8_t> arrow,
                         std::span<std::uint8_t> saveArea);
// Flashes the arrow once at (x, y): save, Xor, Or, Xor, restore.
void FlashArrow(Platform& p, PointerPosition at, std::span<const std::uint8_t> arrow,
                std::span<std::uint8_t> saveArea);
// Reads the buttons until both are up; both down at once sets the mark.
void WaitRelease(Platform& p, MenuKitState& kit);
// Unless Quiet: a short high tone.
void ClickSound(Platform& p);

}  // namespace korvel
