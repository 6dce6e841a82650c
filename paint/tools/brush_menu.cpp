#include "paint/tools/brush_menu.h"

#include <array>

#include "paint/colour/palette_block.h"
#include "paint/tools/brush_shape.h"
#include "platform/pointer.h"
#include "platform/sound.h"
#include "shared/menu_colours.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

constexpr std::array<int, 7> BrushSwatchXs{50, 90, 130, 170, 210, 250, 290};
constexpr const char* BrushMenuLine = "       <>  MODE Rect Circ Line Diag MASK";
// The menu stays open while the pointer is in the top 49 rows.
constexpr int BrushMenuBottom = 48;

constexpr int Normal = static_cast<int>(PaintModeValue::Normal);
constexpr int Eraser = static_cast<int>(PaintModeValue::Eraser);
constexpr int Spray = static_cast<int>(PaintModeValue::Spray);
constexpr int Air2 = static_cast<int>(PaintModeValue::Air2);

int SwatchOfShape(int shape) {
  switch (shape) {
    case DiscBrush: return 170;
    case LineBrush: return 210;
    case DiagonalBrush: return 250;
    default: return 130;
  }
}

BrushChoice ChoiceOf(const Platform& p, const KorvelState& k) {
  return {p.handOver.BrushShape, p.handOver.BrushSize, k.brush.PaintMode, p.handOver.MaskMode};
}

void Keep(Platform& p, KorvelState& k, const BrushChoice& c) {
  p.handOver.BrushShape = static_cast<std::int16_t>(c.shape);
  p.handOver.BrushSize = static_cast<std::int16_t>(c.size);
  p.handOver.MaskMode = static_cast<std::int16_t>(c.maskMode);
  k.brush.PaintMode = c.paintMode;
}

void WriteModeName(Platform& p, int paintMode) {
  TextColour(p.display, 255);
  TextLocate(p.display, 4, 1);
  TextPrint(p.display, PaintModeName(paintMode), false);
}

// The swatches, the preview frame with the brush in it, and the chosen
// shape (and the mask when on) shown selected.
void DrawBrushStrip(Platform& p, KorvelState& k) {
  DrawStatusStrip(p, BrushSwatchXs);
  FillBox(p.display, 1, 1, 42, 22, 0);
  DrawBox(p.display, 0, 0, 43, 23, 255);
  BuildBrush(p, k);
  HighlightItem(p, SwatchOfShape(p.handOver.BrushShape));
  if (p.handOver.MaskMode == 1) HighlightItem(p, 290);
}

void DrawBrushMenu(Platform& p, KorvelState& k) {
  DrawBrushStrip(p, k);
  TextColour(p.display, 255);
  TextLocate(p.display, 4, 1);
  TextPrint(p.display, BrushMenuLine, false);
  WriteModeName(p, k.brush.PaintMode);
  DrawColourBars(p, k.menu);
}

void SelectBrushItem(Platform& p, KorvelState& k, PointerButtons buttons, int x) {
  if (!buttons.left && !buttons.right) return;
  WaitRelease(p, k.menu);
  const BrushItem item = BrushItemAt(x);
  if (item == BrushItem::None) return;
  BrushChoice choice = ChoiceOf(p, k);
  if (!ApplyBrushItem(choice, item)) Beep(p);
  Keep(p, k, choice);
  // The colour-mixing sprays search the colour tables of the palette shown.
  if (item == BrushItem::Mode && choice.paintMode > Spray && UpdatePaletteBlock(p, k)) MenuColourCheck(p);
  DrawBrushStrip(p, k);
  WriteModeName(p, k.brush.PaintMode);
}

}  // namespace

BrushItem BrushItemAt(int x) {
  static constexpr MenuZone<BrushItem> kZones[] = {
      {50, 79, BrushItem::Size},  {90, 119, BrushItem::Mode},  {131, 159, BrushItem::Rect},
      {170, 199, BrushItem::Circ}, {210, 239, BrushItem::Line}, {250, 279, BrushItem::Diag},
      {290, 319, BrushItem::Mask},
  };
  return ItemAtX<BrushItem>(kZones, x, BrushItem::None);
}

bool ApplyBrushItem(BrushChoice& c, BrushItem item) {
  switch (item) {
    case BrushItem::Size:
      ++c.size;
      if ((c.shape == DiscBrush && c.size > 3) || c.size > 6) c.size = 1;
      return true;
    case BrushItem::Mode:
      c.paintMode = c.paintMode >= Air2 ? Normal : c.paintMode + 1;
      if (c.paintMode > Eraser && (c.shape == LineBrush || c.shape == DiagonalBrush)) {
        c.shape = RectangleBrush;
        c.size = 4;
      }
      if (c.paintMode == Eraser && (c.shape == DiscBrush || c.shape == DiagonalBrush)) {
        c.shape = RectangleBrush;
        c.size = 3;
      }
      return true;
    case BrushItem::Rect:
      c.shape = RectangleBrush;
      c.size = 2;
      return true;
    case BrushItem::Circ:
      if (c.paintMode == Eraser) return false;
      c.shape = DiscBrush;
      c.size = 2;
      return true;
    case BrushItem::Line:
      if (c.paintMode >= Spray) return false;
      c.shape = LineBrush;
      c.size = 1;
      return true;
    case BrushItem::Diag:
      if (c.paintMode != Normal) return false;
      c.shape = DiagonalBrush;
      c.size = 1;
      return true;
    case BrushItem::Mask:
      c.maskMode = c.maskMode == 1 ? 0 : 1;
      if (c.maskMode == 1) c.paintMode = Normal;
      return true;
    case BrushItem::None:
      return true;
  }
  return true;
}

const char* PaintModeName(int paintMode) {
  static constexpr const char* kNames[] = {"normal ", "eraser ", "spray  ", "air#1  ", "air#2  "};
  return paintMode >= 0 && paintMode <= Air2 ? kNames[paintMode] : kNames[0];
}

void BrushMenu(Platform& p, KorvelState& k) {
  HandOverBlock& h = p.handOver;
  DrawBrushMenu(p, k);
  const auto arrow = std::span<const std::uint8_t>(k.sprites.arrowUpLeft);
  for (PointerPosition before = PointerGetPosition(p); before.y <= BrushMenuBottom;
       before = PointerGetPosition(p)) {
    const MenuStep step = MenuPointerStep(p, before, arrow, k.sprites.arrowSave);
    const int x = step.position.x, y = step.position.y;
    if (step.buttons.left && y < 31) {
      SelectBrushItem(p, k, step.buttons, x);
      continue;
    }
    if (step.buttons.left && (x < 8 || x > 311)) {
      ScrollColourBar(p, k.menu, x, y);
    } else if (step.buttons.left) {
      // The colour is taken from the pixel just above the arrow's tip.
      const int picked = ReadPixel(p.display, x, y - 1);
      if (picked != 0) {
        h.FgColour = static_cast<std::int16_t>(picked);
        DrawBrushStrip(p, k);
        ClickSound(p);
      }
    }
    if (step.buttons.right) {
      h.BgColour = static_cast<std::int16_t>(ReadPixel(p.display, x, y - 1));
      DrawBrushMenu(p, k);
      ClickSound(p);
    }
  }
  BuildBrush(p, k);
}

}  // namespace korvel
