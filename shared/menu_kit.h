#pragma once
// The menu kit every menu of the paint program and the virtual screen uses:
// the status strip of swatch buttons over the top 24 rows, the menu line in
// row 4, two colour bars in rows 5 and 6, and the one loop that runs a menu.
//
// A menu is mostly data: its strip (swatches and lines of words, MenuStrip),
// its zones (which x chooses which item, MenuZone), how its loop goes on
// (MenuLoop); RunMenu hands it every pointer step, and the menu says what a
// step means.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "shared/menu_sprites.h"

namespace korvel {

// The closing of the window, raised from a menu's input loop; each program
// answers it at its top (the paint program with its quit question).
struct CloseRequested {};

// The one close check of every input loop: a close request of the window
// raises CloseRequested, after tidy() has taken away what the loop showed.
template <typename Tidy>
void CheckClose(Platform& p, Tidy tidy) {
  if (TakeCloseRequest(p)) {
    tidy();
    throw CloseRequested{};
  }
}
inline void CheckClose(Platform& p) {
  CheckClose(p, [] {});
}
// The key, unless it is the close request's CloseKey: then CloseRequested.
inline int CheckCloseKey(int key) {
  if (key == CloseKey) throw CloseRequested{};
  return key;
}

struct MenuKitState {
  int BarCount = 16;               // cells in each colour bar: 16, 32 or 64
  bool bothButtonsMark = false;    // set by WaitRelease when both buttons were down
};

inline constexpr std::array<int, 8> MainSwatchXs{0, 40, 80, 120, 160, 200, 244, 288};
inline constexpr int SwatchWidth = 30;
inline constexpr int MenuStripBottom = 47;  // the menu covers the top 48 rows
inline constexpr int MenuLineRow = 4, MenuCaptionRow = 5;

// What a menu shows over the top rows: the status strip with its swatch
// buttons, the menu line in row 4 and, when it has one, a second line in
// row 5 (both in colour 255 from column 1).
struct MenuStrip {
  std::span<const int> swatchXs = MainSwatchXs;
  std::string_view line;
  std::string_view caption = {};
};
void DrawMenuStrip(Platform& p, const MenuStrip& strip);

// A menu item is chosen by the pointer's x alone: each item owns a range of
// x (inclusive) and is shown selected on the swatch at swatchX.
template <typename Item>
struct MenuZone {
  int from, to;
  Item item;
  int swatchX;
};

// The item whose zone holds x, or none.
template <typename Item>
Item ItemAtX(std::span<const MenuZone<Item>> zones, int x, Item none) {
  for (const MenuZone<Item>& z : zones)
    if (x >= z.from && x <= z.to) return z.item;
  return none;
}
// The swatch of an item (the first zone's, when several choose it).
template <typename Item>
int SwatchOf(std::span<const MenuZone<Item>> zones, Item item) {
  for (const MenuZone<Item>& z : zones)
    if (z.item == item) return z.swatchX;
  return zones.front().swatchX;
}

// The ranges of the eight words of a sub-menu line, each under its swatch
// of MainSwatchXs and a little narrower.
inline constexpr std::array<std::array<int, 2>, 8> WordRanges{
    {{2, 26}, {42, 66}, {83, 106}, {123, 146}, {163, 186}, {203, 226}, {247, 270}, {291, 314}}};

// Eight items, one under each swatch of MainSwatchXs: chosen over the word
// ranges (most sub-menus) or over the whole swatch (the file screen).
template <typename Item>
constexpr std::array<MenuZone<Item>, 8> WordZones(const std::array<Item, 8>& items) {
  std::array<MenuZone<Item>, 8> zones{};
  for (std::size_t i = 0; i < zones.size(); ++i) zones[i] = {WordRanges[i][0], WordRanges[i][1], items[i], MainSwatchXs[i]};
  return zones;
}
template <typename Item>
constexpr std::array<MenuZone<Item>, 8> SwatchZones(const std::array<Item, 8>& items) {
  std::array<MenuZone<Item>, 8> zones{};
  for (std::size_t i = 0; i < zones.size(); ++i)
    zones[i] = {MainSwatchXs[i], MainSwatchXs[i] + SwatchWidth - 1, items[i], MainSwatchXs[i]};
  return zones;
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

// The menu pointer: the up-left arrow and the save area for the picture
// under it.
struct MenuPointer {
  std::span<const std::uint8_t> arrow;
  std::span<std::uint8_t> saveArea;
};
inline MenuPointer MenuPointerOf(MenuSprites& s) { return {s.arrowUpLeft, s.arrowSave}; }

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

// How a menu's loop goes on.
struct MenuLoop {
  // The menu runs while the pointer's y is at most lastRow...
  int lastRow = MenuStripBottom + 1;
  // ...read afresh before each step (the strip menus), or as the last step
  // found it (the image-processing menu, the file screen).
  bool readBeforeStep = true;
  // The both-buttons mark of WaitRelease ends the menu (the file screen's
  // leave mark).
  bool endOnBothButtonsMark = false;
};

enum class MenuNext { Stay, Leave };

// The one menu loop: one MenuPointerStep after another, each handed to
// onStep (which returns MenuNext), until the loop's rules or onStep end it.
// With onClose, a close request raised during a step goes there and the
// menu goes on; otherwise it leaves the menu as CloseRequested.
template <typename OnStep>
void RunMenu(Platform& p, MenuKitState& kit, MenuPointer pointer, const MenuLoop& loop, OnStep onStep,
             const std::function<void()>& onClose = {}) {
  PointerPosition before = PointerGetPosition(p);
  for (;;) {
    if (loop.endOnBothButtonsMark && kit.bothButtonsMark) return;
    if (loop.readBeforeStep && before.y > loop.lastRow) return;
    try {
      const MenuStep step = MenuPointerStep(p, before, pointer.arrow, pointer.saveArea);
      if (!loop.readBeforeStep && step.position.y > loop.lastRow) return;
      if (onStep(step) == MenuNext::Leave) return;
      before = loop.readBeforeStep ? PointerGetPosition(p) : step.position;
    } catch (const CloseRequested&) {
      if (!onClose) throw;
      onClose();
    }
  }
}

// A step below the menu line of a strip menu with colour bars (the brush,
// colour, gradient and text menus): the left button on an arrow scrolls its
// bar; otherwise the pixel just above the arrow's tip is picked, by the left
// button as FgColour unless it is 0 (then afterFg redraws), by the right as
// BgColour (then afterBg redraws), each pick with the click sound.
void PickFromColourBars(Platform& p, MenuKitState& kit, const MenuStep& step, const std::function<void()>& afterFg,
                        const std::function<void()>& afterBg);

}  // namespace korvel
