#include "paint/core/paint_loop.h"

#include "paint/tools/spray.h"
#include "paint/tools/stroke.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

void PaintUntilMenu(Platform& p, KorvelState& k) {
  HandOverBlock& h = p.handOver;
  BrushState& brush = k.brush;
  for (;;) {
    const PointerPosition at = PointerGetPosition(p);
    h.PointerX = static_cast<std::int16_t>(at.x);
    h.PointerY = static_cast<std::int16_t>(at.y);
    PointerButtons buttons;
    PointerPosition now;
    // The cursor shows for an instant and the picture is left untouched.
    do {
      CheckClose(p);
      now = PointerGetPosition(p);
      h.PointerX2 = static_cast<std::int16_t>(now.x);
      h.PointerY2 = static_cast<std::int16_t>(now.y);
      GetBlock(p.display, at.x, at.y, at.x + brush.BrushWidth, at.y + brush.BrushHeight, brush.saveArea);
      PutBlock(p.display, at.x, at.y, brush.mask, PutAction::PutXor);
      PutBlock(p.display, at.x, at.y, brush.image, PutAction::PutOr);
      PutBlock(p.display, at.x, at.y, brush.saveArea, PutAction::PutCopy);
      buttons = PointerGetButtons(p);
    } while (now == at && !buttons.left && !buttons.right);

    // Both buttons count as the right one: the menu bar opens.
    if (buttons.right) return;
    if (!buttons.left) continue;
    if (brush.settings.PaintMode >= static_cast<int>(PaintModeValue::Spray)) {
      SprayBurst(p, k);  // then the cursor shows at the new place
      continue;
    }
    if (PaintStroke(p, k).right) return;
  }
}

}  // namespace

void PaintLoop(Platform& p, KorvelState& k) {
  k.place = 20;
  try {
    PaintUntilMenu(p, k);
  } catch (const CloseRequested&) {
    // While painting the picture lives only on the screen, which the quit
    // question is about to clear: keep it, whatever the answer.
    SavePicture(k.buffers, p.display);
    throw;
  }
}

}  // namespace korvel
