#include "shared/region_steps.h"

#include <utility>

namespace korvel {

void DrawMarquee(Display& d, const Rect& r) {
  DrawBox(d, r.x1, r.y1, r.x2, r.y2, 255, 0xAAAA);
  DrawBox(d, r.x1, r.y1, r.x2, r.y2, 0, 0x5555);
}

Rect DragRegion(Platform& p, ScreenBuffers& buffers, MenuKitState& kit, PointerPosition first) {
  Rect r{first.x, first.y, first.x, first.y};
  PointerButtons buttons;
  do {
    CheckClose(p);
    buttons = PointerGetButtons(p);
    const PointerPosition second = PointerGetPosition(p);
    r.x2 = second.x;
    r.y2 = second.y;
    // The frame goes onto a clean copy of the picture, so the screen shows
    // it between one reading of the pointer and the next.
    ShowPicture(buffers, p.display);
    DrawMarquee(p.display, r);
  } while (buttons.left);
  ShowPicture(buffers, p.display);
  if (r.x1 > r.x2) std::swap(r.x1, r.x2);
  if (r.y1 > r.y2) std::swap(r.y1, r.y2);
  WaitRelease(p, kit);
  return r;
}

PointerButtons KeepOrDrop(Platform& p, ScreenBuffers& buffers, const Rect& r) {
  SetUndoPoint(buffers);  // A: the picture from before this change
  SavePicture(buffers, p.display);
  PointerButtons buttons;
  do {
    CheckClose(p);
    buttons = PointerGetButtons(p);
    DrawBox(p.display, r.x1, r.y1, r.x2, r.y2, 255, 0xAAAA);
    DrawBox(p.display, r.x1, r.y1, r.x2, r.y2, 0, 0xAAAA);
    DrawBox(p.display, r.x1, r.y1, r.x2, r.y2, 255, 0x5555);
    MarkFlashedFrame(p.display);
    DrawBox(p.display, r.x1, r.y1, r.x2, r.y2, 0, 0x5555);
  } while (!buttons.left && !buttons.right);
  ShowPicture(buffers, p.display);
  if (buttons.right) RestoreFromUndo(buffers);
  return buttons;
}

}  // namespace korvel
