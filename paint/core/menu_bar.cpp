#include "paint/core/menu_bar.h"

#include <algorithm>

#include "paint/files/file_screen.h"
#include "paint/files/hand_off.h"
#include "paint/imaging/imaging_menu.h"
#include "paint/tools/brush_menu.h"
#include "paint/tools/brush_shape.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "platform/picture_files.h"
#include "shared/menu_colours.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

enum class MenuItem { None, Undo, ImgP, Edit, Text, Brsh, Shps, Color, File };

MenuItem ItemAt(int x) {
  static constexpr MenuZone<MenuItem> kZones[] = {
      {0, 29, MenuItem::Undo},    {40, 69, MenuItem::ImgP},   {80, 109, MenuItem::Edit},
      {120, 149, MenuItem::Text}, {160, 189, MenuItem::Brsh}, {200, 229, MenuItem::Shps},
      {247, 270, MenuItem::Color}, {291, 314, MenuItem::File},
  };
  return ItemAtX<MenuItem>(kZones, x, MenuItem::None);
}

void DrawMenuBar(Platform& p, KorvelState& k) {
  DrawStatusStrip(p);
  TextColour(p.display, 255);
  TextLocate(p.display, 4, 1);
  TextPrint(p.display, MainMenuLine, false);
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

  const auto arrow = std::span<const std::uint8_t>(k.sprites.arrowUpLeft);
  for (;;) {
    if (TakeCloseRequest(p)) throw CloseRequested{};
    const PointerPosition first = PointerGetPosition(p);
    h.PointerX = static_cast<std::int16_t>(first.x);
    h.PointerY = static_cast<std::int16_t>(first.y);
    FlashArrow(p, first, arrow, k.sprites.arrowSave);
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
