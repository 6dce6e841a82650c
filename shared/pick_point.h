#pragma once
// Picking a point of the picture with a corner arrow: the arrow follows the
// pointer, always pointing at it from inside the screen, until a button is
// pressed.
#include <cstdint>
#include <span>

#include "platform/platform.h"
#include "platform/pointer.h"
#include "shared/menu_sprites.h"

namespace korvel {

// The four 6x6 menu arrows, each pointing at its own corner.
struct CornerArrows {
  std::span<const std::uint8_t> upLeft, upRight, downRight, downLeft;
};
inline CornerArrows CornerArrowsOf(const MenuSprites& s) {
  return {s.arrowUpLeft, s.arrowUpRight, s.arrowDownRight, s.arrowDownLeft};
}

struct PickedPoint {
  PointerPosition at;     // where the arrow last pointed
  PointerPosition press;  // the pointer when the button went down
  PointerButtons buttons;
};

// Frees the pointer over the whole screen and returns at the first press.
// saveArea holds the 6x6 picture under the flashed arrow.
PickedPoint PickPoint(Platform& p, const CornerArrows& arrows, std::span<std::uint8_t> saveArea);

}  // namespace korvel
