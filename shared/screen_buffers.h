#pragma once
// The whole-screen buffers of the paint program and the moments the
// picture is copied between them and the screen:
//   A  the undo point       B  the clip, or the colour-overlay picture
//   C  the picture          D  where A is parked (only with the extra buffer)
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/display.h"
#include "platform/screen_buffer.h"

namespace korvel {

// Buffer B is larger than the others: its spare words hold a tool's table.
inline constexpr std::size_t ClipBufferBytes = 65520;

struct ScreenBuffers {
  std::unique_ptr<ScreenBuffer> a, c, d;
  std::vector<std::uint8_t> b;
  bool extraBuffer = false;
};

// Creates A, B, C (and D with the extra buffer), each a capture of the screen.
void CreateScreenBuffers(ScreenBuffers& buffers, const Display& display, bool extraBuffer);
void ReleaseScreenBuffers(ScreenBuffers& buffers);

std::span<std::uint8_t> ClipBuffer(ScreenBuffers& buffers);

void SavePicture(ScreenBuffers& buffers, const Display& display);  // screen -> C
void ShowPicture(const ScreenBuffers& buffers, Display& display);  // C -> screen
void SetUndoPoint(ScreenBuffers& buffers);                         // C -> A
void ShowUndoPoint(const ScreenBuffers& buffers, Display& display); // A -> screen
void RestoreFromUndo(ScreenBuffers& buffers);                       // A -> C
void SaveBefore(ScreenBuffers& buffers, const Display& display);   // screen -> A
// A -> D with the extra buffer, otherwise A is saved as "UNDO.tmp".
void ParkUndo(ScreenBuffers& buffers);
void UnparkUndo(ScreenBuffers& buffers);

inline constexpr const char* UndoFileName = "UNDO.tmp";

}  // namespace korvel
