#pragma once
// The pointer: routed to the keyboard pointer while the routing marker is
// 123, to the mouse otherwise. Each call reads the marker anew.
#include "platform/platform.h"

namespace korvel {

struct PointerPosition {
  int x = 0, y = 0;
  bool operator==(const PointerPosition&) const = default;
};

struct PointerButtons {
  bool left = false, right = false;
  bool operator==(const PointerButtons&) const = default;
};

// The step of the keyboard pointer with the fast bit, Caps Lock or Alt.
inline constexpr int KeyboardPointerFastStep = 10;

void PointerSetLimits(Platform& p, int x1, int y1, int x2, int y2);
void PointerSetPosition(Platform& p, int x, int y);
// Polls. The keyboard pointer moves by its direction status here (and with
// Ctrl held waits until the direction keys are released).
PointerPosition PointerGetPosition(Platform& p);
// Polls. The keyboard pointer reads the Shift keys and then empties the
// type-ahead buffer, so steering keys do not pile up as typed input.
PointerButtons PointerGetButtons(Platform& p);

void MouseSetRatio(Platform& p, int horizontal, int vertical);
void MouseSetThreshold(Platform& p, int mickeysPerSecond);
void MouseShow(Platform& p);
void MouseHide(Platform& p);
bool MousePresent(const Platform& p);
// Whether the resident keyboard pointer is installed: only when the session
// was told so (KORVEL_NUBIX=1), as Linux has no such driver.
bool NubixResident(const Platform& p);

}  // namespace korvel
