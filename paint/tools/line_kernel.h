#pragma once
// The line kernel the brush strokes draw with: a line over the screen array
// that can replace one colour only, and bands of such lines side by side.
#include "paint/tools/pixel_writer.h"
#include "platform/display.h"

namespace korvel {

// Both ends included, traced from the left end (a vertical line from the
// top). With replace 1 only pixels of `oldColour` become `newColour`.
void DrawLineReplace(Display& d, int x1, int y1, int x2, int y2, int oldColour, int newColour, int replace);
// The line, then nx more each one pixel further right, then ny more each
// one pixel further down (keeping the last right shift).
void DrawLineBand(Display& d, int nx, int ny, int x1, int y1, int x2, int y2, int oldColour, int newColour,
                  int replace);

// The same with the pixel writer spelled out.
void DrawLineWith(Display& d, int x1, int y1, int x2, int y2, const PixelWriter& writer);
void DrawLineBand(Display& d, int nx, int ny, int x1, int y1, int x2, int y2, const PixelWriter& writer);

}  // namespace korvel
