#include "paint/files/file_screen.h"

#include <string>

#include "paint/files/file_codes.h"
#include "paint/files/file_operations.h"
#include "paint/files/hand_off.h"
#include "paint/files/quit_questions.h"
#include "paint/state/palette_block.h"
#include "platform/pointer.h"
#include "platform/sound.h"
#include "shared/file_list.h"
#include "shared/file_picker.h"
#include "shared/menu_colours.h"
#include "shared/menu_kit.h"
#include "shared/pathname.h"

namespace korvel {

namespace {

enum class FileItem { None, Bld, Plt, Third, Meld, Save, Load, Vscrn, Exit };

// Each item of row 4 is chosen over the whole of its swatch.
constexpr auto FileZones = SwatchZones<FileItem>({FileItem::Bld, FileItem::Plt, FileItem::Third, FileItem::Meld,
                                                  FileItem::Save, FileItem::Load, FileItem::Vscrn, FileItem::Exit});
constexpr std::string_view FileScreenLine = ".BLD .PLT .GIF Meld Save Load VSCRN EXIT";
constexpr std::string_view ClipboardFileScreenLine = ".BLD .PLT .CLP Meld Save Load VSCRN EXIT";
constexpr std::string_view FileScreenCaption = "                          ---Filetype---";

FileItem ItemAt(int x) { return ItemAtX<FileItem>(FileZones, x, FileItem::None); }
void HighlightFileItem(Platform& p, FileItem item) { HighlightItem(p, SwatchOf<FileItem>(FileZones, item)); }

// The screen's bands from the top: presses up to y 33 choose on the strip
// and row 4; the Pathname rows 21 and 22 (y 160 to 175) take presses a pixel
// inside their edges; the buttons from y 176.
constexpr int MenuBandBottom = 33;
constexpr int PathnameTop = 161, PathnameBottom = 174;
constexpr int ButtonTop = 176, ButtonBottom = 195, ButtonTextRow = 24;

constexpr int PathnameRow = NameLineRow + 1;
constexpr std::size_t TypedPathLimit = 2 * TextColumns - 10;  // rows 21 and 22 after the prompt

enum class FileButton { None, Ext, Wipe, End, Ok };

// The buttons at the bottom (y 176 to 195): the box drawn for each, and the
// x range a press takes it over. The ranges are not the boxes: "EXT" and
// "END" also take presses a little left of their boxes, "Wipe" only well
// inside its own, and "OK" anything right of x 275. The "OK" box is dotted
// and drawn with the file-type marks (ShowFileType).
struct Button {
  FileButton button;
  std::string_view label;
  int column;
  int boxLeft, boxRight;
  int pressFrom, pressTo;
};
constexpr Button kButtons[] = {
    {FileButton::Ext, "EXT", 21, 153, 187, 141, 189},
    {FileButton::Wipe, "Wipe", 26, 198, 232, 201, 229},
    {FileButton::End, "END", 32, 243, 274, 236, 274},
    {FileButton::Ok, "OK", 38, 288, 317, 276, ScreenWidth - 1},
};
constexpr const Button& OkButton = kButtons[3];

FileButton ButtonAt(int x) {
  for (const Button& b : kButtons)
    if (x >= b.pressFrom && x <= b.pressTo) return b.button;
  return FileButton::None;
}

bool IsThirdType(std::string_view pattern) { return pattern == "*.GIF" || pattern == "*.CLP"; }

void DrawStrip(Platform& p, const FileScreenState& f) {
  DrawStatusStrip(p);
  ShowFileType(p, f.pattern);
}

void DrawFileScreen(Platform& p, KorvelState& k) {
  Display& d = p.display;
  FileScreenState& f = k.files;
  DrawMenuStrip(p, {MainSwatchXs, f.clipboardMode ? ClipboardFileScreenLine : FileScreenLine, FileScreenCaption});
  ShowFileType(p, f.pattern);
  DrawLine(d, 0, 40, 319, 40, 255);
  for (const Button& b : kButtons) {
    if (b.button == FileButton::Ok) continue;
    DrawBox(d, b.boxLeft, ButtonTop, b.boxRight, ButtonBottom, 255);
    TextLocate(d, ButtonTextRow, b.column);
    TextPrint(d, b.label, false);
  }
  // Whatever covered the list, the names picked next are the ones in view.
  if (f.list.shown) ListPageAgain(d, f.list, p.handOver.Pathname, f.pattern);
  ShowNameLine(d, f.name, p.handOver.Pathname);
}

// The "OK" box at the bottom right, dotted, with its label.
void DrawOkBox(Display& d) {
  FillBox(d, OkButton.boxLeft, ButtonTop, OkButton.boxRight, ButtonBottom, 0);
  DrawBox(d, OkButton.boxLeft, ButtonTop, OkButton.boxRight, ButtonBottom, 255, 0xAAAA);
  TextLocate(d, ButtonTextRow, OkButton.column);
  TextPrint(d, OkButton.label, false);
}

void ListFromPageZero(Platform& p, FileScreenState& f) {
  f.list.listedCount = 0;
  ListPage(p.display, f.list, p.handOver.Pathname, f.pattern);
}

// ".BLD", ".PLT" and the third type: the next page of a type already
// chosen, or the first page of a new one.
void ChooseFileType(Platform& p, FileScreenState& f, std::string_view pattern, bool alreadyChosen) {
  if (alreadyChosen) {
    ListPage(p.display, f.list, p.handOver.Pathname, f.pattern);
    return;
  }
  f.pattern = pattern;
  DrawStrip(p, f);
  ListFromPageZero(p, f);
}

void Pick(Platform& p, KorvelState& k) {
  FileScreenState& f = k.files;
  f.listedName = PickFile(p, k.sprites.pickerBar, p.handOver.Pathname, f.pattern, f.name, f.list.page);
}

// A click on the strip or row 4.
void TopItem(Platform& p, KorvelState& k, int x) {
  FileScreenState& f = k.files;
  DrawStrip(p, f);
  ShowNameLine(p.display, f.name, p.handOver.Pathname);
  WaitRelease(p, k.menu);
  f.operation = FileOperation::None;
  switch (ItemAt(x)) {
    case FileItem::Bld:
      HighlightFileItem(p, FileItem::Bld);
      ChooseFileType(p, f, "*.BLD", f.pattern == "*.BLD");
      break;
    case FileItem::Plt:
      HighlightFileItem(p, FileItem::Plt);
      ChooseFileType(p, f, "*.PLT", f.pattern == "*.PLT");
      break;
    case FileItem::Third:
      HighlightFileItem(p, FileItem::Third);
      ChooseFileType(p, f, f.clipboardMode ? "*.CLP" : "*.GIF", IsThirdType(f.pattern));
      break;
    case FileItem::Meld:
      HighlightFileItem(p, FileItem::Meld);
      HighlightFileItem(p, FileItem::Plt);
      if (f.pattern != "*.PLT") {
        f.pattern = "*.PLT";
        ListFromPageZero(p, f);
      }
      Pick(p, k);
      f.operation = FileOperation::Meld;
      break;
    case FileItem::Save:
      HighlightFileItem(p, FileItem::Save);
      Pick(p, k);
      f.operation = SaveCodeFromName(f.name, f.operation);
      break;
    case FileItem::Load:
      HighlightFileItem(p, FileItem::Load);
      WaitRelease(p, k.menu);
      Pick(p, k);
      f.operation = LoadCodeFromName(f.name, f.operation);
      break;
    case FileItem::Vscrn: HandOverToMosar(p, k);
    case FileItem::Exit: k.menu.bothButtonsMark = true; break;
    case FileItem::None: ListFromPageZero(p, f); break;
  }
  ClickSound(p);
}

void EditPathname(Platform& p, KorvelState& k) {
  Display& d = p.display;
  std::string& pathname = p.handOver.Pathname;
  SetTextWindow(d, PathnameRow, PathnameRow + 1);
  ClearTextWindow(d);
  SetTextWindow(d, 1, TextRows);
  std::string typed = ReadTypedLine(p, PathnameRow, "Pathname=", TypedPathLimit);
  if (!typed.empty()) {
    if (typed.back() != '\\') typed += '\\';
    pathname = typed;
  }
  ShowNameLine(d, k.files.name, pathname);
  k.files.list.listedCount = 0;
  k.files.list.page = 0;
}

void Redraw(Platform& p, KorvelState& k) {
  ClearScreen(p.display);
  TextColour(p.display, 255);
  DrawFileScreen(p, k);
}

// "END": the quit questions; "N" comes back to the file screen.
void Quit(Platform& p, KorvelState& k) {
  if (AskToQuit(p)) throw KorvelEnds{};
  Redraw(p, k);
}

// A click on the row of buttons at the bottom.
void BottomButton(Platform& p, KorvelState& k, int x) {
  // One click, one action: the operation must not run again while the
  // button is still held.
  WaitRelease(p, k.menu);
  switch (ButtonAt(x)) {
    case FileButton::Ext: HandOverToPellidor(p, k);
    case FileButton::End: Quit(p, k); break;
    case FileButton::Wipe:
      ClearScreen(p.display);
      SavePicture(k.buffers, p.display);
      SetUndoPoint(k.buffers);
      k.menu.bothButtonsMark = true;
      break;
    case FileButton::Ok:
      if (CarryOutOperation(p, k) == AfterOperation::DrawAnew) {
        Redraw(p, k);
      } else {
        // The box filled while the operation ran; a meld has left the picture
        // on the screen instead.
        if (k.files.operation != FileOperation::Meld) DrawOkBox(p.display);
        ShowNameLine(p.display, k.files.name, p.handOver.Pathname);
      }
      break;
    case FileButton::None: ClickSound(p); break;
  }
}

void Leave(Platform& p, KorvelState& k) {
  if (k.PaletteChanged == 1) {
    ShowPicture(k.buffers, p.display);
    if (MenuColourCheck(p) != 0) PaletteRepair(p, k.paletteBlock);
    SavePicture(k.buffers, p.display);
    k.PaletteChanged = 0;
  }
  RebuildColourTables(k);
}

// What a press means, by the band it falls in.
void Press(Platform& p, KorvelState& k, const MenuStep& step) {
  const int x = step.position.x, y = step.position.y;
  if (step.buttons.left && step.buttons.right) {
    k.menu.bothButtonsMark = true;
    Tone(p, 2500, 1);
    Tone(p, 2000, 1);
    return;
  }
  if (!step.buttons.left) return;
  if (y >= ButtonTop) {
    BottomButton(p, k, x);
  } else if (y >= PathnameTop && y <= PathnameBottom) {
    WaitRelease(p, k.menu);
    EditPathname(p, k);
  } else if (y > MenuBandBottom) {
    ClickSound(p);
    WaitRelease(p, k.menu);
  } else {
    TopItem(p, k, x);
  }
}

void RunFileScreen(Platform& p, KorvelState& k) {
  Display& d = p.display;
  ClearScreen(d);
  TextColour(d, 255);
  // The both-buttons mark of WaitRelease is the leave mark here.
  k.menu.bothButtonsMark = false;
  if (p.handOver.Pathname.empty()) p.handOver.Pathname = BuildPathname();
  PointerSetLimits(p, 0, 0, 314, 194);
  DrawFileScreen(p, k);
  WaitRelease(p, k.menu);

  // The screen is left by its leave mark alone; closing the window asks the
  // quit questions, as "END" does.
  constexpr MenuLoop loop{.lastRow = ScreenHeight, .readBeforeStep = false, .endOnBothButtonsMark = true};
  RunMenu(
      p, k.menu, MenuPointerOf(k.sprites), loop,
      [&](const MenuStep& step) {
        Press(p, k, step);
        return MenuNext::Stay;
      },
      [&] { Quit(p, k); });
  Leave(p, k);
}

}  // namespace

void ShowFileType(Platform& p, std::string_view pattern) {
  Display& d = p.display;
  const int exit = SwatchOf<FileItem>(FileZones, FileItem::Exit);
  DrawBox(d, exit, 0, exit + SwatchWidth - 1, 19, 255, 0xAAAA);
  FillBox(d, exit + 1, 1, exit + SwatchWidth - 2, 18, 0);
  const std::string_view extension = PatternExtension(pattern);
  HighlightFileItem(p, extension == ".PLT"                         ? FileItem::Plt
                       : extension == ".GIF" || extension == ".CLP" ? FileItem::Third
                                                                    : FileItem::Bld);
  DrawOkBox(d);
}

void FileScreen(Platform& p, KorvelState& k, bool clipboardMode) {
  FileScreenState& f = k.files;
  f.clipboardMode = clipboardMode;
  f.pattern = ".BLD";
  f.operation = FileOperation::None;
  f.list.listedCount = 0;
  f.list.page = 0;
  f.list.shown = false;
  RunFileScreen(p, k);
}

void ReturnToFileScreen(Platform& p, KorvelState& k) { RunFileScreen(p, k); }

}  // namespace korvel
