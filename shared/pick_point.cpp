/*
 * Shows the corner arrow for the pointer's screen quarter and flashes it until the pointer moves
 * or a button goes down. A move redraws the arrow at the new place; a press returns. The arrow is
 * drawn with Xor, so a second Xor takes it away, and that happens before a close request is
 * raised.
 */
#include "shared/pick_point.h"

#include "platform/keyboard.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

struct PlacedArrow {
  std::span<const std::uint8_t> sprite;
  PointerPosition corner;  // the sprite's top left
};

// The arrow that points at `at` from inside the screen: the half of the
// screen decides which way it leans.
PlacedArrow ArrowFor(const CornerArrows& arrows, PointerPosition at) {
  // For x 319 in the right half, the up-right sprite's corner is at 314, so its six columns end at
  // 319.
  const int back = ArrowSize - 1;
  if (at.y < 100) {
    if (at.x < 160) return {arrows.upLeft, at};
    return {arrows.upRight, {at.x - back, at.y}};
  }
  if (at.x >= 160) return {arrows.downRight, {at.x - back, at.y - back}};
  return {arrows.downLeft, {at.x, at.y - back}};
}

}  // namespace

PickedPoint PickPoint(Platform& p, const CornerArrows& arrows, std::span<std::uint8_t> saveArea) {
  PickedPoint picked;
  PointerSetLimits(p, 0, 0, ScreenWidth - 1, ScreenHeight - 1);
  do {
    picked.at = PointerGetPosition(p);
    const PlacedArrow arrow = ArrowFor(arrows, picked.at);
    PutBlock(p.display, arrow.corner.x, arrow.corner.y, arrow.sprite, PutAction::PutXor);
    for (;;) {
      CheckClose(p, [&] { PutBlock(p.display, arrow.corner.x, arrow.corner.y, arrow.sprite, PutAction::PutXor); });
      picked.press = PointerGetPosition(p);
      picked.buttons = PointerGetButtons(p);
      // Any press, or the pointer being away from the point the arrow was placed at, leaves the
      // flashing loop.
      if (picked.buttons.left || picked.buttons.right || picked.press != picked.at) break;
      FlashArrow(p, arrow.corner, arrow.sprite, saveArea);
    }
    PutBlock(p.display, arrow.corner.x, arrow.corner.y, arrow.sprite, PutAction::PutXor);
  } while (!picked.buttons.left && !picked.buttons.right);
  return picked;
}

}  // namespace korvel
