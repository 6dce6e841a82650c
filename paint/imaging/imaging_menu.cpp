#include "paint/imaging/imaging_menu.h"

#include <array>

#include "paint/imaging/imaging_run.h"
#include "paint/imaging/parameter_box.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

enum MenuItem { HazeItem, LiteItem, DarkItem, CnvtItem, ContItem, BlurItem, KernlItem, GoItem, NoItem };

constexpr MenuStrip ImagingStrip{MainSwatchXs, ImagingMenuLine, ImagingCaptionLine};
// Each label lies under its button.
constexpr auto ImagingZones =
    WordZones<MenuItem>({HazeItem, LiteItem, DarkItem, CnvtItem, ContItem, BlurItem, KernlItem, GoItem});

// Presses count above this row; the menu closes below it (the pointer as
// each step finds it).
constexpr int StripLimit = 40;
constexpr MenuLoop ImagingLoop{.lastRow = StripLimit, .readBeforeStep = false};

MenuItem ItemAt(int x) { return ItemAtX<MenuItem>(ImagingZones, x, NoItem); }

void PressButton(Platform& p, MenuItem item) { HighlightItem(p, SwatchOf<MenuItem>(ImagingZones, item)); }

// All eight buttons unpressed, over the strip as it is.
void PressColourProcess(Platform& p, KorvelState& k, ImagingMenuState& m, ColourChoice choice) {
  // HAZE goes 0 to 9; LITE and DARK 4 to 100 in fours.
  const int step = choice == Haze ? 1 : 4;
  int& level = k.imaging.level[choice];
  if (m.operation != ImagingOperation::ColourProcess) {
    RefreshPaletteBlock(p, k);
    m.operation = ImagingOperation::ColourProcess;
    ShowParametersInFull(p, k, m);
  }
  // The first press on a colour only chooses it.
  if (m.colourChoice != choice) {
    DrawSwatchButtons(p);
    PressButton(p, static_cast<MenuItem>(choice));
    m.colourChoice = choice;
    level -= step;
  }
  level += step;
  if (choice == Haze && level > 9) level = 0;
  if (choice != Haze && level > 100) level = 4;
  ShowTitleAndValues(p, k, m);
}

// CONT and BLUR: the first press chooses the operation and shows its box;
// every press steps the minimum, 1 to 256 and round again.
void StepMinimum(Platform& p, KorvelState& k, ImagingMenuState& m, ImagingOperation operation, MenuItem item) {
  if (m.operation != operation) {
    DrawSwatchButtons(p);
    m.operation = operation;
    ShowParametersInFull(p, k, m);
  }
  PressButton(p, item);
  if (++m.minimum > 256) m.minimum = 1;
}

void HandlePress(Platform& p, KorvelState& k, ImagingMenuState& m, MenuItem item) {
  switch (item) {
    case HazeItem: PressColourProcess(p, k, m, Haze); break;
    case LiteItem: PressColourProcess(p, k, m, Lite); break;
    case DarkItem: PressColourProcess(p, k, m, Dark); break;
    case CnvtItem:
      DrawSwatchButtons(p);
      PressButton(p, CnvtItem);
      m.operation = ImagingOperation::Cnvt;
      m.stretch *= 2;
      if (m.stretch > 512) m.stretch = 16;
      ShowAfterChange(p, k, m);
      break;
    case ContItem:
      StepMinimum(p, k, m, ImagingOperation::Cont, ContItem);
      ShowTitleAndValues(p, k, m);
      break;
    case BlurItem:
      StepMinimum(p, k, m, ImagingOperation::Blur, BlurItem);
      // Back from the median to averaging: the title changes.
      if (m.minimum == 1) ShowParametersInFull(p, k, m);
      ShowAfterChange(p, k, m);
      break;
    case KernlItem:
      DrawSwatchButtons(p);
      PressButton(p, KernlItem);
      m.operation = ImagingOperation::Kernl;
      if (++m.kernelNumber > LastKernel) m.kernelNumber = FirstKernel;
      ShowAfterChange(p, k, m);
      break;
    case GoItem:
      PressButton(p, GoItem);
      m.runFlag = 1;
      break;
    case NoItem: break;
  }
}

}  // namespace

void OpenImagingMenu(Platform& p, KorvelState& k) {
  ImagingMenuState m;
  DrawMenuStrip(p, ImagingStrip);
  RunMenu(p, k.menu, MenuPointerOf(k.sprites), ImagingLoop, [&](const MenuStep& step) {
    if (!step.buttons.left || step.position.y == StripLimit) return MenuNext::Stay;
    WaitRelease(p, k.menu);
    ClickSound(p);
    HandlePress(p, k, m, ItemAt(step.position.x));
    // *GO* stays pressed: the run starts as soon as an operation is chosen.
    if (m.runFlag != 1 || m.operation == ImagingOperation::None) return MenuNext::Stay;
    if (m.operation == ImagingOperation::Cnvt)
      RunCnvt(p, k, m);
    else
      RunRegions(p, k, m);
    return MenuNext::Leave;
  });
}

}  // namespace korvel
