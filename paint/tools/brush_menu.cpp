/*
 * Draws and runs the brush menu: a strip of seven zones at fixed x positions, a preview frame, the
 * mode name and the colour bars. A left click in the top 31 rows maps x to an item, and
 * ApplyBrushItem changes the settings under the compatibility rules. The settings are then handed
 * over and the strip redrawn; other steps go to the colour bars. When the loop ends, the brush is
 * rebuilt from the settings.
 */
#include "paint/tools/brush_menu.h"

#include <array>

#include "paint/state/palette_block.h"
#include "paint/tools/brush_shape.h"
#include "platform/pointer.h"
#include "platform/sound.h"
#include "shared/menu_colours.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

constexpr std::array<int, 7> BrushSwatchXs{50, 90, 130, 170, 210, 250, 290};
constexpr MenuStrip BrushStrip{BrushSwatchXs, "       <>  MODE Rect Circ Line Diag MASK"};
// Each entry is first x, last x, item and the swatch x it is highlighted at; the Rect range starts
// at 131 while its swatch is at 130.
constexpr MenuZone<BrushItem> BrushZones[] = {
    {50, 79, BrushItem::Size, 50},    {90, 119, BrushItem::Mode, 90},   {131, 159, BrushItem::Rect, 130},
    {170, 199, BrushItem::Circ, 170}, {210, 239, BrushItem::Line, 210}, {250, 279, BrushItem::Diag, 250},
    {290, 319, BrushItem::Mask, 290},
};
// The menu stays open while the pointer is in the top 49 rows.
constexpr MenuLoop BrushMenuLoop{.lastRow = 48};

// Modes as ints so they compare with PaintMode; the > and >= tests below rely on the order Normal,
// Eraser, Spray, Air2.
constexpr int Normal = static_cast<int>(PaintModeValue::Normal);
constexpr int Eraser = static_cast<int>(PaintModeValue::Eraser);
constexpr int Spray = static_cast<int>(PaintModeValue::Spray);
constexpr int Air2 = static_cast<int>(PaintModeValue::Air2);

// The item that chooses a shape.
BrushItem ShapeItem(int shape) {
  // Any shape other than disc, line or diagonal shows as Rect.
  switch (shape) {
    case DiscBrush: return BrushItem::Circ;
    case LineBrush: return BrushItem::Line;
    case DiagonalBrush: return BrushItem::Diag;
    default: return BrushItem::Rect;
  }
}

void WriteModeName(Platform& p, int paintMode) {
  TextColour(p.display, 255);
  TextLocate(p.display, MenuLineRow, 1);
  TextPrint(p.display, PaintModeName(paintMode), false);
}

// The preview frame with the brush in it, and the chosen shape (and the
// mask when on) shown selected.
void DrawBrushFrame(Platform& p, KorvelState& k) {
  // Clears the inside of the 43 by 23 frame before its border and the preview are drawn.
  FillBox(p.display, 1, 1, 42, 22, 0);
  DrawBox(p.display, 0, 0, 43, 23, 255);
  // The brush is rebuilt on every redraw, so image, mask and pointer limits follow each change at
  // once.
  BuildBrush(p, k);
  DrawBrushPreview(p.display, k.brush.settings);
  HighlightItem(p, SwatchOf<BrushItem>(BrushZones, ShapeItem(k.brush.settings.BrushShape)));
  if (k.brush.settings.MaskMode == 1) HighlightItem(p, SwatchOf<BrushItem>(BrushZones, BrushItem::Mask));
}

void DrawBrushStrip(Platform& p, KorvelState& k) {
  DrawStatusStrip(p, BrushSwatchXs);
  DrawBrushFrame(p, k);
}

void DrawBrushMenu(Platform& p, KorvelState& k) {
  DrawMenuStrip(p, BrushStrip);
  DrawBrushFrame(p, k);
  WriteModeName(p, k.brush.settings.PaintMode);
  DrawColourBars(p, k.menu);
}

void SelectBrushItem(Platform& p, KorvelState& k, int x) {
  WaitRelease(p, k.menu);
  const BrushItem item = BrushItemAt(x);
  if (item == BrushItem::None) return;
  BrushSettings& settings = k.brush.settings;
  // A refused item only beeps and leaves the settings as they were; the hand-over and redraw still
  // run.
  if (!ApplyBrushItem(settings, item)) Beep(p);
  HandOverBrush(settings, p.handOver);
  // The colour-mixing sprays search the colour tables of the palette shown.
  if (item == BrushItem::Mode && settings.PaintMode > Spray && UpdatePaletteBlock(p, k)) MenuColourCheck(p);
  DrawBrushStrip(p, k);
  WriteModeName(p, k.brush.settings.PaintMode);
}

}  // namespace

BrushItem BrushItemAt(int x) { return ItemAtX<BrushItem>(BrushZones, x, BrushItem::None); }

bool ApplyBrushItem(BrushSettings& s, BrushItem item) {
  switch (item) {
    case BrushItem::Size:
      ++s.BrushSize;
      // Discs wrap after 3, other shapes after 6: a size 3 disc plus one gives 4, which becomes 1.
      if ((s.BrushShape == DiscBrush && s.BrushSize > 3) || s.BrushSize > 6) s.BrushSize = 1;
      return true;
    case BrushItem::Mode:
      // Cycles normal, eraser, spray, air#1, air#2 and back to normal.
      s.PaintMode = s.PaintMode >= Air2 ? Normal : s.PaintMode + 1;
      // Sprays cannot use lines or diagonals and fall back to a size 4 rectangle; the eraser
      // cannot use discs or diagonals and gets a size 3 rectangle.
      if (s.PaintMode > Eraser && (s.BrushShape == LineBrush || s.BrushShape == DiagonalBrush)) {
        s.BrushShape = RectangleBrush;
        s.BrushSize = 4;
      }
      if (s.PaintMode == Eraser && (s.BrushShape == DiscBrush || s.BrushShape == DiagonalBrush)) {
        s.BrushShape = RectangleBrush;
        s.BrushSize = 3;
      }
      return true;
    case BrushItem::Rect:
      s.BrushShape = RectangleBrush;
      s.BrushSize = 2;
      return true;
    case BrushItem::Circ:
      // Refused choices return before touching the settings: no disc for the eraser, no line in a
      // spray mode, diagonals only in normal mode.
      if (s.PaintMode == Eraser) return false;
      s.BrushShape = DiscBrush;
      s.BrushSize = 2;
      return true;
    case BrushItem::Line:
      if (s.PaintMode >= Spray) return false;
      s.BrushShape = LineBrush;
      s.BrushSize = 1;
      return true;
    case BrushItem::Diag:
      if (s.PaintMode != Normal) return false;
      s.BrushShape = DiagonalBrush;
      s.BrushSize = 1;
      return true;
    case BrushItem::Mask:
      s.MaskMode = s.MaskMode == 1 ? 0 : 1;
      // Turning the mask on forces normal mode; turning it off keeps the mode.
      if (s.MaskMode == 1) s.PaintMode = Normal;
      return true;
    case BrushItem::None:
      return true;
  }
  return true;
}

const char* PaintModeName(int paintMode) {
  static constexpr const char* kNames[] = {"normal ", "eraser ", "spray  ", "air#1  ", "air#2  "};
  // Out-of-range modes such as -1 or 7 show as "normal ".
  return paintMode >= 0 && paintMode <= Air2 ? kNames[paintMode] : kNames[0];
}

void BrushMenu(Platform& p, KorvelState& k) {
  DrawBrushMenu(p, k);
  // The handler always asks to stay; the loop itself ends when the pointer leaves the top 49 rows.
  // Clicks in rows 31 to 48 go to the colour bars.
  RunMenu(p, k.menu, MenuPointerOf(k.sprites), BrushMenuLoop, [&](const MenuStep& step) {
    if (step.buttons.left && step.position.y < 31)
      SelectBrushItem(p, k, step.position.x);
    else
      PickFromColourBars(
          p, k.menu, step, [&] { DrawBrushStrip(p, k); }, [&] { DrawBrushMenu(p, k); });
    return MenuNext::Stay;
  });
  // A last rebuild, so the painting limits match the settings the menu left.
  BuildBrush(p, k);
}

}  // namespace korvel
