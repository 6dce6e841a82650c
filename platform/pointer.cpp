#include "platform/pointer.h"

#include <algorithm>
#include <cstdint>

namespace korvel {

namespace {

bool KeyboardPointerActive(const Platform& p) { return p.system.PointerRouting == KeyboardPointerMarker; }

// The limits as the mouse driver keeps them: each pair in order.
PointerLimits Ordered(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void ClampMouse(Platform& p) {
  const PointerLimits& l = p.mouse.limits;
  p.input.mouseX = std::clamp(p.input.mouseX, l.x1, l.x2);
  p.input.mouseY = std::clamp(p.input.mouseY, l.y1, l.y2);
  p.mouse.x = p.input.mouseX;
  p.mouse.y = p.input.mouseY;
}

// The keyboard pointer's values are 16-bit words; the fast step's lower
// limit test compares them unsigned.
std::uint16_t Word(int value) { return static_cast<std::uint16_t>(value); }

// One axis of the keyboard pointer: the lower direction is tested first,
// and a lower move that happens excludes the upper one.
int StepAxis(int position, int low, int high, bool towardLow, bool towardHigh, int step) {
  if (step == 1) {
    if (towardLow && position > low) return position - 1;
    if (towardHigh && position < high) return position + 1;
    return position;
  }
  if (towardLow && Word(position) >= Word(low + step)) return position - step;
  if (towardHigh && position <= high - step) return position + step;
  return position;
}

PointerPosition KeyboardPointerPosition(Platform& p) {
  Poll(p);
  KeyboardPointerState& k = p.keyboardPointer;
  const std::uint8_t status = p.input.direction;
  const std::uint8_t shift = p.input.shiftFlags;
  const bool fast = (status & Direction::Fast) || (shift & (ShiftFlag::CapsLock | ShiftFlag::Alt));
  const int step = fast ? KeyboardPointerFastStep : 1;
  k.x = StepAxis(k.x, k.limits.x1, k.limits.x2, status & Direction::Left, status & Direction::Right, step);
  k.y = StepAxis(k.y, k.limits.y1, k.limits.y2, status & Direction::Up, status & Direction::Down, step);
  // With Ctrl held the pointer moves one step per key press: wait for the
  // direction keys to come up (a close request also ends the wait).
  if (p.input.shiftFlags & ShiftFlag::Ctrl)
    while (p.input.direction != 0 && !p.input.closeRequested) Poll(p);
  return {k.x, k.y};
}

}  // namespace

void PointerSetLimits(Platform& p, int x1, int y1, int x2, int y2) {
  if (KeyboardPointerActive(p)) {
    p.keyboardPointer.limits = {x1, y1, x2, y2};
    return;
  }
  p.mouse.limits = Ordered(x1, y1, x2, y2);
  ClampMouse(p);
}

void PointerSetPosition(Platform& p, int x, int y) {
  if (KeyboardPointerActive(p)) {
    p.keyboardPointer.x = x;
    p.keyboardPointer.y = y;
    return;
  }
  p.input.mouseX = x;
  p.input.mouseY = y;
  ClampMouse(p);
  if (p.backend) p.backend->WarpPointer(p, p.mouse.x, p.mouse.y);
}

PointerPosition PointerGetPosition(Platform& p) {
  if (KeyboardPointerActive(p)) return KeyboardPointerPosition(p);
  Poll(p);
  ClampMouse(p);
  return {p.mouse.x, p.mouse.y};
}

PointerButtons PointerGetButtons(Platform& p) {
  Poll(p);
  if (KeyboardPointerActive(p)) {
    const std::uint8_t shift = p.input.shiftFlags;
    p.typeAhead.clear();
    return {(shift & ShiftFlag::LeftShift) != 0, (shift & ShiftFlag::RightShift) != 0};
  }
  return {p.input.left, p.input.right};
}

void MouseSetRatio(Platform& p, int horizontal, int vertical) {
  p.mouse.ratioX = horizontal;
  p.mouse.ratioY = vertical;
}

void MouseSetThreshold(Platform& p, int mickeysPerSecond) { p.mouse.threshold = mickeysPerSecond; }

void MouseShow(Platform& p) { p.mouse.shown = true; }

void MouseHide(Platform& p) { p.mouse.shown = false; }

bool MousePresent(const Platform& p) { return p.backend && p.backend->HasMouse(); }

bool NubixResident(const Platform& p) { return p.nubixResident; }

}  // namespace korvel
