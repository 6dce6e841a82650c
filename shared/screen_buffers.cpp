#include "shared/screen_buffers.h"

#include "platform/picture_files.h"

namespace korvel {

namespace {

void CopyPixels(std::span<const std::uint8_t> from, std::span<std::uint8_t> to) {
  CopyBytes(from, 0, to, 0, ScreenBytes);
}

}  // namespace

void CreateScreenBuffers(ScreenBuffers& buffers, const Display& display, bool extraBuffer) {
  auto capture = [&display](std::span<std::uint8_t> target) {
    GetBlock(display, 0, 0, ScreenWidth - 1, ScreenHeight - 1, target);
  };
  buffers.extraBuffer = extraBuffer;
  buffers.a = std::make_unique<ScreenBuffer>();
  buffers.c = std::make_unique<ScreenBuffer>();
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
  buffers.b.clear();
  buffers.b.shrink_to_fit();
}

std::span<std::uint8_t> ClipBuffer(ScreenBuffers& buffers) { return buffers.b; }

void SavePicture(ScreenBuffers& buffers, const Display& display) { CopyPixels(display.screen, BufferPixels(*buffers.c)); }

void ShowPicture(const ScreenBuffers& buffers, Display& display) {
  CopyPixels(BufferPixels(*buffers.c), display.screen);
  display.MarkScreenChanged();
}

void SetUndoPoint(ScreenBuffers& buffers) { CopyPixels(BufferPixels(*buffers.c), BufferPixels(*buffers.a)); }

void ShowUndoPoint(const ScreenBuffers& buffers, Display& display) {
  CopyPixels(BufferPixels(*buffers.a), display.screen);
  display.MarkScreenChanged();
}

void RestoreFromUndo(ScreenBuffers& buffers) { CopyPixels(BufferPixels(*buffers.a), BufferPixels(*buffers.c)); }

void SaveBefore(ScreenBuffers& buffers, const Display& display) { CopyPixels(display.screen, BufferPixels(*buffers.a)); }

void ParkUndo(ScreenBuffers& buffers) {
  if (buffers.extraBuffer && buffers.d)
    CopyPixels(BufferPixels(*buffers.a), BufferPixels(*buffers.d));
  else
    SaveScreenFile(UndoFileName, *buffers.a);
}

void UnparkUndo(ScreenBuffers& buffers) {
  if (buffers.extraBuffer && buffers.d)
    CopyPixels(BufferPixels(*buffers.d), BufferPixels(*buffers.a));
  else
    LoadScreenFile(UndoFileName, *buffers.a);
}

}  // namespace korvel
