// pimbal.ovl: every palette entry as a solid cell, for picking colours by
// pointing at them. The band below the grid stays black.
#include "data/data_files.h"

namespace korvel {

namespace {

constexpr int CellWidth = ScreenWidth / 16;  // 20
constexpr int CellHeight = 10;

}  // namespace

void DrawColourOverlay(Display& display) {
  ClearScreen(display);
  for (int entry = 0; entry < PaletteEntries; ++entry) {
    const int x = (entry % 16) * CellWidth, y = (entry / 16) * CellHeight;
    FillBox(display, x, y, x + CellWidth - 1, y + CellHeight - 1, entry);
  }
}

void WriteColourOverlay() {
  Display display;
  DrawColourOverlay(display);
  SaveDisplayScreen("pimbal.ovl", display);
}

}  // namespace korvel
