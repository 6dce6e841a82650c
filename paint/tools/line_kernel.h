#pragma once
// The line kernel the brush strokes draw with: a line that can replace one
// colour only, and bands of such lines side by side. Nothing is clipped: the
// painting limits keep the brushes on the picture, and the pixel writer
// runs on into the next row and drops anything beyond either end.
#include "formats/indexed_image.h"
#include "paint/tools/pixel_writer.h"

namespace korvel {

// Both ends included, traced from the left end (a vertical line from the
// top). With replace 1 only pixels of `oldColour` become `newColour`.
void DrawLineReplace(ImageView v, int x1, int y1, int x2, int y2, int oldColour, int newColour, int replace);
// The line, then nx more each one pixel further right, then ny more each
// one pixel further down (keeping the last right shift).
void DrawLineBand(ImageView v, int nx, int ny, int x1, int y1, int x2, int y2, int oldColour, int newColour,
                  int replace);

// The same with the pixel writer spelled out.
void DrawLineWith(ImageView v, int x1, int y1, int x2, int y2, const PixelWriter& writer);
void DrawLineBand(ImageView v, int nx, int ny, int x1, int y1, int x2, int y2, const PixelWriter& writer);

}  // namespace korvel
