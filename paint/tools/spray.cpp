/*
 * Runs the spray: each turn turns two random numbers into a screen offset in the brush box and
 * waits a pause set by SlowDelay. It then writes the dot through the brush writer in spray mode,
 * or mixes FgColour into that pixel in the air modes. The burst stops at the first pointer move or
 * released button, leaving the new position in PointerX2/PointerY2.
 */
#include "paint/tools/spray.h"

#include <algorithm>

#include "paint/tools/pixel_writer.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "shared/colour_tables.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

// One turn of the spray's delay loop, and the longest pause a dot waits so
// that a very slow spray still answers the button.
constexpr double TurnMilliseconds = 2.0;
constexpr double LongestDotMilliseconds = 100.0;

}  // namespace

long SprayOffset(int pointerX, int pointerY, int brushWidth, int brushHeight, int r1, int r2) {
  // With BrushWidth 3 (box 4 wide), r1 16383 adds 1 and r1 32767 adds 4.
  const long x = pointerX + static_cast<long>(r1) * (brushWidth + 1) / 32767;
  const long y = pointerY + static_cast<long>(r2) * (brushHeight + 1) / 32767;
  return y * ScreenWidth + x;
}

double SprayDotMilliseconds(int slowDelay) {
  // SlowDelay -1 or lower gives no pause; 9 gives 10 turns, 20 ms; 49 and above are capped at 100
  // ms.
  const int turns = std::max(0, slowDelay + 1);
  return std::min(turns * TurnMilliseconds, LongestDotMilliseconds);
}

void SprayBurst(Platform& p, KorvelState& k) {
  HandOverBlock& h = p.handOver;
  const BrushState& brush = k.brush;
  const bool plain = brush.settings.PaintMode == static_cast<int>(PaintModeValue::Spray);
  const int mixMode = brush.settings.PaintMode == static_cast<int>(PaintModeValue::Air1) ? 1 : 0;
  for (;;) {
    CheckClose(p);
    const int r1 = NextRandom(p.random);
    const int r2 = NextRandom(p.random);
    const long offset = SprayOffset(h.PointerX, h.PointerY, brush.BrushWidth, brush.BrushHeight, r1, r2);
    Delay(p, SprayDotMilliseconds(h.SlowDelay));
    if (plain) {
      BrushWriter(h, brush.settings).Write(ScreenView(p.display), offset);
      p.display.MarkScreenChanged();
    } else if (const auto at = PlaceOfOffset(ScreenView(p.display), offset)) {
      MixPixel(p.display, k.colourTables, mixMode, h.FgColour, at->x, at->y);
    }
    const PointerPosition at = PointerGetPosition(p);
    h.PointerX2 = static_cast<std::int16_t>(at.x);
    h.PointerY2 = static_cast<std::int16_t>(at.y);
    const PointerButtons buttons = PointerGetButtons(p);
    if (at.x != h.PointerX || at.y != h.PointerY || !buttons.left) return;
  }
}

}  // namespace korvel
