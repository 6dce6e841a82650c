#pragma once
// The steps every tool that works on a dragged rectangle of the picture
// shares: the dotted frame, dragging the rectangle out, and showing the
// result until the user keeps it (left button) or drops it (right button).
// The picture lives in buffer C of the screen buffers; A is the undo point.
#include "formats/indexed_image.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "shared/menu_kit.h"
#include "shared/screen_buffers.h"

namespace korvel {

// The dotted two-colour frame used for every rectangle the user drags.
void DrawMarquee(Display& d, const Rect& r);

// From the first corner, the second follows the pointer while the left
// button is held; the frame is drawn over a clean copy of the picture at
// every reading. Returns the rectangle with its corners in order, after the
// buttons are up.
Rect DragRegion(Platform& p, ScreenBuffers& buffers, MenuKitState& kit, PointerPosition first);

// The screen holds the result of an operation on r: it becomes the picture
// (the picture before it the undo point) and r's outline blinks until a
// button is down. The right button drops the result (the picture goes back
// to the undo point). Returns the buttons. Each blink ends dark, so its
// bright phase is what the window presents.
PointerButtons KeepOrDrop(Platform& p, ScreenBuffers& buffers, const Rect& r);

}  // namespace korvel
