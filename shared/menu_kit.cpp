/*
 * Draws the menu strip and its colour bars, and turns pointer presses on them into colour choices.
 * Menus loop on MenuPointerStep, which flashes the arrow until the pointer moves or a button goes
 * down. PickFromColourBars then either scrolls a bar or reads the pressed pixel into the hand-over
 * foreground or background colour. The bar starts, the colours and Quiet live in p.handOver.
 * MenuKitState holds the bar's cell count and a mark for both buttons being held.
 */
#include "shared/menu_kit.h"

#include <algorithm>
#include <string>

#include "platform/keyboard.h"
#include "platform/sound.h"

namespace korvel {

namespace {

struct BarGeometry {
  int cellWidth, left;
};

// With 32 cells of 9 pixels from x 16, the bar ends at x 304; with 64 cells of 4 pixels from x 32,
// it ends at 288. Any other count uses 19-pixel cells from x 8, so 16 cells end at x 312.
BarGeometry BarLayout(int barCount) {
  switch (barCount) {
    case 32: return {9, 16};
    case 64: return {4, 32};
    default: return {19, 8};
  }
}

void DrawBar(Platform& p, int barFirst, int barCount, int top) {
  const BarGeometry g = BarLayout(barCount);
  // The bar shows the whole group of barCount colours that holds its first colour. A start of 37
  // with 32 cells shows colours 32 to 63.
  const int first = FirstColourShown(barFirst, barCount);
  // Neighbouring cells share a border column; the later cell is drawn over it.
  for (int i = 0; i < barCount; ++i)
    FillBox(p.display, g.left + g.cellWidth * i, top, g.left + g.cellWidth * i + g.cellWidth, top + 7,
            (first + i) & 0xFF);
}

}  // namespace

void DrawMenuStrip(Platform& p, const MenuStrip& strip) {
  DrawStatusStrip(p, strip.swatchXs);
  TextColour(p.display, 255);
  TextLocate(p.display, MenuLineRow, 1);
  TextPrint(p.display, strip.line, false);
  if (strip.caption.empty()) return;
  TextLocate(p.display, MenuCaptionRow, 1);
  TextPrint(p.display, strip.caption, false);
}

void ShowCentred(Platform& p, std::string_view text, int row, int colour) {
  TextColour(p.display, colour);
  // Centres on the row's middle: a 10-character text starts at column 21 - 5 = 16.
  TextLocate(p.display, row, 21 - static_cast<int>(text.size()) / 2);
  TextPrint(p.display, text, false);
}

void HighlightItem(Platform& p, int x) {
  FillBox(p.display, x + 3, 3, x + 26, 16, 0);
  // On neighbouring rows, the line patterns 0xAAAA and 0x5555 alternate. Over the black fill this
  // gives a checkerboard of colour 255 on rows 3 to 16.
  for (int y = 3; y <= 15; y += 2) {
    DrawLine(p.display, x + 3, y, x + 26, y, 255, 0xAAAA);
    DrawLine(p.display, x + 3, y + 1, x + 26, y + 1, 255, 0x5555);
  }
}

void DrawStatusStrip(Platform& p, std::span<const int> swatchXs) {
  FillBox(p.display, 0, 0, 319, 23, p.handOver.BgColour);
  DrawSwatchButtons(p, swatchXs);
}

void DrawSwatchButtons(Platform& p, std::span<const int> swatchXs) {
  for (int x : swatchXs) {
    DrawBox(p.display, x, 0, x + 29, 19, 255);
    DrawBox(p.display, x + 1, 1, x + 28, 18, 0);
    FillBox(p.display, x + 3, 3, x + 26, 16, p.handOver.FgColour);
  }
}

// Rounds barFirst down to a multiple of barCount, which must not be 0.
int FirstColourShown(int barFirst, int barCount) { return barCount * (barFirst / barCount); }

void DrawColourBars(Platform& p, MenuKitState& kit) {
  TextColour(p.display, 255);
  for (int row : {5, 6}) {
    TextLocate(p.display, row, 1);
    TextPrint(p.display, "\x11", false);
    TextLocate(p.display, row, 40);
    TextPrint(p.display, "\x10", false);
  }
  DrawBar(p, p.handOver.BarFirst1, kit.BarCount, 32);
  DrawBar(p, p.handOver.BarFirst2, kit.BarCount, 40);
  ClickSound(p);
  WaitRelease(p, kit);
}

void ScrollColourBar(Platform& p, MenuKitState& kit, int x, int y) {
  // The bars lie at y 32 and y 40, so a press at y 40 or below scrolls the second bar.
  std::int16_t& first = y > 39 ? p.handOver.BarFirst2 : p.handOver.BarFirst1;
  int value = first;
  if (x < 8) {
    value -= kit.BarCount;
    // Going back past 0 wraps to 255, which then shows the last group (224 to 255 with 32 cells).
    // For example, 16 - 32 = -16 becomes 255. Going forward past 255 wraps to 0.
    if (value < 0) value = 255;
  } else {
    value += kit.BarCount;
    if (value > 255) value = 0;
  }
  first = static_cast<std::int16_t>(value);
  DrawColourBars(p, kit);
}

void FlashArrow(Platform& p, PointerPosition at, std::span<const std::uint8_t> arrow,
                std::span<std::uint8_t> saveArea) {
  // The area under the arrow is saved first and copied back last. Whatever the Xor and Or puts
  // drew leaves no trace, and the arrow shows only in between.
  GetBlock(p.display, at.x, at.y, at.x + ArrowSize - 1, at.y + ArrowSize - 1, saveArea);
  PutBlock(p.display, at.x, at.y, arrow, PutAction::PutXor);
  PutBlock(p.display, at.x, at.y, arrow, PutAction::PutOr);
  PutBlock(p.display, at.x, at.y, arrow, PutAction::PutXor);
  PutBlock(p.display, at.x, at.y, saveArea, PutAction::PutCopy);
}

MenuStep MenuPointerStep(Platform& p, PointerPosition before, std::span<const std::uint8_t> arrow,
                         std::span<std::uint8_t> saveArea) {
  PointerSetLimits(p, 0, 0, 314, 194);
  PointerPosition inside = PointerGetPosition(p);
  inside.x = std::clamp(inside.x, 0, 314);
  inside.y = std::clamp(inside.y, 0, 194);
  // The pointer is moved inside the limits before the loop, so the first position read already
  // lies within them.
  PointerSetPosition(p, inside.x, inside.y);
  MenuStep step;
  do {
    CheckClose(p);
    step.position = PointerGetPosition(p);
    FlashArrow(p, step.position, arrow, saveArea);
    step.buttons = PointerGetButtons(p);
  } while (!step.buttons.left && !step.buttons.right && step.position == before);
  return step;
}

void WaitRelease(Platform& p, MenuKitState& kit) {
  for (;;) {
    CheckClose(p);
    const PointerButtons b = PointerGetButtons(p);
    // The mark is only ever set here and is never cleared in this code.
    if (b.left && b.right) kit.bothButtonsMark = true;
    if (!b.left && !b.right) return;
  }
}

void PickFromColourBars(Platform& p, MenuKitState& kit, const MenuStep& step, const std::function<void()>& afterFg,
                        const std::function<void()>& afterBg) {
  const int x = step.position.x, y = step.position.y;
  if (step.buttons.left && (x < 8 || x > 311)) {
    ScrollColourBar(p, kit, x, y);
  } else if (step.buttons.left) {
    // The colour is read one pixel above the press point. The left button never takes colour 0 as
    // foreground, but the right button takes any colour as background. A press of both buttons
    // does both.
    const int picked = ReadPixel(p.display, x, y - 1);
    if (picked != 0) {
      p.handOver.FgColour = static_cast<std::int16_t>(picked);
      afterFg();
      ClickSound(p);
    }
  }
  if (step.buttons.right) {
    p.handOver.BgColour = static_cast<std::int16_t>(ReadPixel(p.display, x, y - 1));
    afterBg();
    ClickSound(p);
  }
}

void ClickSound(Platform& p) {
  // When Quiet is 1, the tone and the delay after it are both skipped.
  if (p.handOver.Quiet == 1) return;
  Tone(p, 2200, 0.4);
  Delay(p, 5);
}

}  // namespace korvel
