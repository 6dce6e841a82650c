/*
 * Owns the screen-sized buffers and copies whole pictures between them and the display. C holds
 * the picture, A the undo point, B the clip, and D or the undo file the parked A.
 * CreateScreenBuffers fills each buffer with a capture of the screen on show. Every copy
 * dereferences a and c, so it must run after CreateScreenBuffers and before ReleaseScreenBuffers.
 */
#include "shared/screen_buffers.h"

#include "platform/picture_files.h"

namespace korvel {

void CreateScreenBuffers(ScreenBuffers& buffers, const Display& display, bool extraBuffer) {
  auto capture = [&display](std::span<std::uint8_t> target) {
    GetBlock(display, 0, 0, ScreenWidth - 1, ScreenHeight - 1, target);
  };
  buffers.extraBuffer = extraBuffer;
  buffers.a = std::make_unique<ScreenBuffer>();
  buffers.c = std::make_unique<ScreenBuffer>();
  // B is zeroed at its own larger size (ClipBufferBytes) before the screen capture goes into it.
  buffers.b.assign(ClipBufferBytes, 0);
  capture(*buffers.a);
  capture(*buffers.c);
  capture(buffers.b);
  if (extraBuffer) {
    buffers.d = std::make_unique<ScreenBuffer>();
    capture(*buffers.d);
  } else {
    buffers.d.reset();
  }
}

void ReleaseScreenBuffers(ScreenBuffers& buffers) {
  buffers.a.reset();
  buffers.c.reset();
  buffers.d.reset();
  // shrink_to_fit asks the vector to give back its memory as well, not just to become empty.
  buffers.b.clear();
  buffers.b.shrink_to_fit();
}

std::span<std::uint8_t> ClipBuffer(ScreenBuffers& buffers) { return buffers.b; }

void SavePicture(ScreenBuffers& buffers, const Display& display) {
  CopyView(ScreenView(display), BufferView(*buffers.c));
}

void ShowPicture(const ScreenBuffers& buffers, Display& display) {
  CopyView(BufferView(*buffers.c), ScreenView(display));
  display.MarkScreenChanged();
}

void SetUndoPoint(ScreenBuffers& buffers) { CopyView(BufferView(*buffers.c), BufferView(*buffers.a)); }

void ShowUndoPoint(const ScreenBuffers& buffers, Display& display) {
  CopyView(BufferView(*buffers.a), ScreenView(display));
  display.MarkScreenChanged();
}

void RestoreFromUndo(ScreenBuffers& buffers) { CopyView(BufferView(*buffers.a), BufferView(*buffers.c)); }

void SaveBefore(ScreenBuffers& buffers, const Display& display) {
  CopyView(ScreenView(display), BufferView(*buffers.a));
}

void ParkUndo(ScreenBuffers& buffers) {
  // UnparkUndo must take the same branch, so extraBuffer and d must not change between a ParkUndo
  // and its UnparkUndo.
  if (buffers.extraBuffer && buffers.d)
    CopyView(BufferView(*buffers.a), BufferView(*buffers.d));
  else
    SaveScreenFile(UndoFileName, *buffers.a);
}

void UnparkUndo(ScreenBuffers& buffers) {
  if (buffers.extraBuffer && buffers.d)
    CopyView(BufferView(*buffers.d), BufferView(*buffers.a));
  else
    LoadScreenFile(UndoFileName, *buffers.a);
}

}  // namespace korvel
