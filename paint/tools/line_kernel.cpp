#include "paint/tools/line_kernel.h"

#include <cstdlib>
#include <utility>

namespace korvel {

namespace {

// Bresenham over the screen array: the longer axis (x when equal) steps on
// every pixel, the shorter one when the error is not negative. Nothing is
// clipped: the painting limits keep the brushes on the screen, and the
// writer drops any offset off the array.
void Trace(Screen& screen, int x1, int y1, int x2, int y2, const PixelWriter& writer) {
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1, dy = std::abs(y2 - y1);
  const long rowStep = y2 >= y1 ? ScreenWidth : -ScreenWidth;
  const bool xLonger = dx >= dy;
  const long majorStep = xLonger ? 1 : rowStep, minorStep = xLonger ? rowStep : 1;
  const int major = xLonger ? dx : dy, minor = xLonger ? dy : dx;
  long offset = static_cast<long>(y1) * ScreenWidth + x1;
  int error = 2 * minor - major;
  writer.Write(screen, offset);
  for (int i = 0; i < major; ++i) {
    if (error >= 0) {
      offset += minorStep;
      error += 2 * minor - 2 * major;
    } else {
      error += 2 * minor;
    }
    offset += majorStep;
    writer.Write(screen, offset);
  }
}

PixelWriter Writer(int oldColour, int newColour, int replace) {
  return {oldColour & 0xFF, newColour & 0xFF, replace == 1};
}

}  // namespace

void DrawLineWith(Display& d, int x1, int y1, int x2, int y2, const PixelWriter& writer) {
  Trace(d.screen, x1, y1, x2, y2, writer);
  d.MarkScreenChanged();
}

void DrawLineBand(Display& d, int nx, int ny, int x1, int y1, int x2, int y2, const PixelWriter& writer) {
  for (int i = 0; i <= nx; ++i) Trace(d.screen, x1 + i, y1, x2 + i, y2, writer);
  for (int j = 1; j <= ny; ++j) Trace(d.screen, x1 + nx, y1 + j, x2 + nx, y2 + j, writer);
  d.MarkScreenChanged();
}

void DrawLineReplace(Display& d, int x1, int y1, int x2, int y2, int oldColour, int newColour, int replace) {
  DrawLineWith(d, x1, y1, x2, y2, Writer(oldColour, newColour, replace));
}

void DrawLineBand(Display& d, int nx, int ny, int x1, int y1, int x2, int y2, int oldColour, int newColour,
                  int replace) {
  DrawLineBand(d, nx, ny, x1, y1, x2, y2, Writer(oldColour, newColour, replace));
}

}  // namespace korvel
