/*
 * Draws lines pixel by pixel through a PixelWriter with integer Bresenham stepping. Bands repeat
 * the same trace from shifted end points. The overloads taking colour numbers only pack them into
 * a writer.
 */
#include "paint/tools/line_kernel.h"

#include <cstdlib>
#include <utility>

namespace korvel {

namespace {

// Bresenham: the longer axis (x when equal) steps on every pixel, the
// shorter one when the error is not negative.
void Trace(ImageView v, int x1, int y1, int x2, int y2, const PixelWriter& writer) {
  // Ordering by x, then y, makes a pair of end points give the same pixels whichever is passed
  // first.
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1, dy = std::abs(y2 - y1);
  const int yStep = y2 >= y1 ? 1 : -1;
  const bool xLonger = dx >= dy;
  const int major = xLonger ? dx : dy, minor = xLonger ? dy : dx;
  int x = x1, y = y1;
  // E.g. (0,0) to (4,2): major 4, minor 2, error 0, giving (0,0), (1,1), (2,1), (3,2), (4,2).
  int error = 2 * minor - major;
  writer.Write(v, x, y);
  for (int i = 0; i < major; ++i) {
    if (error >= 0) {
      if (xLonger)
        y += yStep;
      else
        ++x;
      error += 2 * minor - 2 * major;
    } else {
      error += 2 * minor;
    }
    if (xLonger)
      ++x;
    else
      y += yStep;
    writer.Write(v, x, y);
  }
}

PixelWriter Writer(int oldColour, int newColour, int replace) {
  // Colours are cut to their low byte, and only replace == 1 turns replacement on.
  return {oldColour & 0xFF, newColour & 0xFF, replace == 1};
}

}  // namespace

void DrawLineWith(ImageView v, int x1, int y1, int x2, int y2, const PixelWriter& writer) {
  Trace(v, x1, y1, x2, y2, writer);
}

void DrawLineBand(ImageView v, int nx, int ny, int x1, int y1, int x2, int y2, const PixelWriter& writer) {
  for (int i = 0; i <= nx; ++i) Trace(v, x1 + i, y1, x2 + i, y2, writer);
  // The down sweep starts at j = 1 because j = 0 is the last line of the right sweep: nx 2 and ny
  // 1 draw four lines.
  for (int j = 1; j <= ny; ++j) Trace(v, x1 + nx, y1 + j, x2 + nx, y2 + j, writer);
}

void DrawLineReplace(ImageView v, int x1, int y1, int x2, int y2, int oldColour, int newColour, int replace) {
  DrawLineWith(v, x1, y1, x2, y2, Writer(oldColour, newColour, replace));
}

void DrawLineBand(ImageView v, int nx, int ny, int x1, int y1, int x2, int y2, int oldColour, int newColour,
                  int replace) {
  DrawLineBand(v, nx, ny, x1, y1, x2, y2, Writer(oldColour, newColour, replace));
}

}  // namespace korvel
