#include "paint/core/menu_bar.h"

#include <algorithm>

#include "paint/files/file_screen.h"
#include "paint/files/hand_off.h"
#include "paint/imaging/imaging_menu.h"
#include "paint/tools/brush_menu.h"
#include "paint/tools/brush_shape.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "shared/menu_colours.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

enum class MenuItem { None, Undo, ImgP, Edit, Text, Brsh, Shps, Color, File };

// The first six words are chosen over their whole swatches, "Color" and
// "File" over narrower ranges.
constexpr MenuZone<MenuItem> MenuBarZones[] = {
    {0, 29, MenuItem::Undo, 0},       {40, 69, MenuItem::ImgP, 40},     {80, 109, MenuItem::Edit, 80},
    {120, 149, MenuItem::Text, 120},  {160, 189, MenuItem::Brsh, 160},  {200, 229, MenuItem::Shps, 200},
    {247, 270, MenuItem::Color, 244}, {291, 314, MenuItem::File, 288},
};

MenuItem ItemAt(int x) { return ItemAtX<MenuItem>(MenuBarZones, x, MenuItem::None); }

void DrawMenuBar(Platform& p, KorvelState& k) {
  DrawMenuStrip(p, {MainSwatchXs, MainMenuLine});
  DrawColourBars(p, k.menu);
}

// Leave: through LeaveMenuBar (a new undo point). Paint: straight back to
// the paint loop, the item has put the picture back itself.
enum class Selection { Leave, Paint };

Selection Select(Platform& p, KorvelState& k, int x) {
  WaitRelease(p, k.menu);
  ClickSound(p);
  switch (ItemAt(x)) {
    case MenuItem::Undo:
      ShowUndoPoint(k.buffers, p.display);
      RestoreFromUndo(k.buffers);
      return Selection::Leave;
    case MenuItem::Text:
      // The text tool draws straight into the picture on the screen.
      SetUndoPoint(k.buffers);
      ShowPicture(k.buffers, p.display);
      ShowPicture(k.buffers, p.display);
      k.menu.bothButtonsMark = false;
      PullPointerInsideBrushLimits(p);
      return Selection::Paint;
    case MenuItem::Shps: HandOverToDrelon(p, k);
    case MenuItem::Color:
      k.menu.bothButtonsMark = false;
      BuildBrush(p, k);
      ShowPicture(k.buffers, p.display);
      PullPointerInsideBrushLimits(p);
      return Selection::Paint;
    case MenuItem::ImgP:
      OpenImagingMenu(p, k);
      return Selection::Leave;
    case MenuItem::Brsh:
      BrushMenu(p, k);
      BuildBrush(p, k);
      return Selection::Leave;
    case MenuItem::File:
      FileScreen(p, k, false);
      return Selection::Leave;
    case MenuItem::Edit:
    case MenuItem::None:
      return Selection::Leave;
  }
  return Selection::Leave;
}

}  // namespace

void LeaveMenuBar(Platform& p, KorvelState& k) {
  HandOverBlock& h = p.handOver;
  if (h.BgColour == h.FgColour) {
    h.FgColour = 255;
    h.BgColour = 0;
    MenuColourFix(p);
  }
  BuildBrush(p, k);
  ShowPicture(k.buffers, p.display);
  SetUndoPoint(k.buffers);
  PullPointerInsideBrushLimits(p);
}

void OpenMenuBar(Platform& p, KorvelState& k) {
  HandOverBlock& h = p.handOver;
  k.place = 30;
  SavePicture(k.buffers, p.display);
  DrawMenuBar(p, k);
  PointerSetLimits(p, 4, 4, 314, 194);
  const int startX = std::clamp(PointerGetPosition(p).x, 4, 314);
  PointerSetPosition(p, startX, 30);

  // Not RunMenu's loop: the menu bar flashes the arrow on every turn, moved
  // or not, records the pointer in the hand-over block twice a turn, keeps
  // it off the screen's first four rows and columns, and picks colours from
  // the pixel under the arrow's tip.
  const MenuPointer pointer = MenuPointerOf(k.sprites);
  for (;;) {
    CheckClose(p);
    const PointerPosition first = PointerGetPosition(p);
    h.PointerX = static_cast<std::int16_t>(first.x);
    h.PointerY = static_cast<std::int16_t>(first.y);
    FlashArrow(p, first, pointer.arrow, pointer.saveArea);
    const PointerPosition second = PointerGetPosition(p);
    h.PointerX2 = static_cast<std::int16_t>(second.x);
    h.PointerY2 = static_cast<std::int16_t>(second.y);
    const PointerButtons buttons = PointerGetButtons(p);
    if (second.y >= 48) break;

    if (buttons.left && second.y < 31) {
      if (Select(p, k, second.x) == Selection::Paint) return;
      break;
    }
    if (buttons.left && (second.x < 8 || second.x > 311)) {
      ScrollColourBar(p, k.menu, second.x, second.y);
      continue;
    }
    const int under = ReadPixel(p.display, second.x, second.y);
    if (buttons.left && under != 0) {
      h.FgColour = static_cast<std::int16_t>(under);
      DrawStatusStrip(p);
      ClickSound(p);
    }
    if (buttons.right) {
      h.BgColour = static_cast<std::int16_t>(under);
      DrawStatusStrip(p);
      ClickSound(p);
    }
  }
  LeaveMenuBar(p, k);
}

}  // namespace korvel
