#include "paint/files/file_screen.h"

#include <span>
#include <string>

#include "paint/colour/palette_block.h"
#include "paint/core/quit.h"
#include "paint/files/file_codes.h"
#include "paint/files/file_operations.h"
#include "paint/files/hand_off.h"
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

FileItem ItemAt(int x) {
  static constexpr MenuZone<FileItem> kZones[] = {
      {0, 29, FileItem::Bld},     {40, 69, FileItem::Plt},    {80, 109, FileItem::Third},
      {120, 149, FileItem::Meld}, {160, 189, FileItem::Save}, {200, 229, FileItem::Load},
      {244, 273, FileItem::Vscrn}, {288, 317, FileItem::Exit},
  };
  return ItemAtX<FileItem>(kZones, x, FileItem::None);
}

// The swatch x of each item on row 4.
constexpr int BldX = 0, PltX = 40, ThirdX = 80, MeldX = 120, SaveX = 160, LoadX = 200;

constexpr int PathnameRow = NameLineRow + 1;
constexpr std::size_t TypedPathLimit = 2 * TextColumns - 10;  // rows 21 and 22 after the prompt

struct Button {
  int x1, x2;
  std::string_view label;
  int column;
};
constexpr Button kButtons[] = {{153, 187, "EXT", 21}, {198, 232, "Wipe", 26}, {243, 274, "END", 32}};
constexpr int ButtonTop = 176, ButtonBottom = 195, ButtonTextRow = 24;

bool IsThirdType(std::string_view pattern) { return pattern == "*.GIF" || pattern == "*.CLP"; }

void DrawStrip(Platform& p, const FileScreenState& f) {
  DrawStatusStrip(p);
  ShowFileType(p, f.pattern);
}

void DrawFileScreen(Platform& p, KorvelState& k) {
  Display& d = p.display;
  FileScreenState& f = k.files;
  DrawStrip(p, f);
  TextColour(d, 255);
  TextLocate(d, 4, 1);
  TextPrint(d, std::string(FileScreenLineStart) + (f.clipboardMode ? ".CLP" : ".GIF") + std::string(FileScreenLineEnd),
            true);
  TextPrint(d, std::string(26, ' ') + "---Filetype---", false);
  DrawLine(d, 0, 40, 319, 40, 255);
  for (const Button& b : kButtons) {
    DrawBox(d, b.x1, ButtonTop, b.x2, ButtonBottom, 255);
    TextLocate(d, ButtonTextRow, b.column);
    TextPrint(d, b.label, false);
  }
  // Whatever covered the list, the names picked next are the ones in view.
  if (f.list.shown) ListPageAgain(d, f.list, p.handOver.Pathname, f.pattern);
  ShowNameLine(d, f.name, p.handOver.Pathname);
}

// The "OK" box at the bottom right, dotted, with its label.
void DrawOkBox(Display& d) {
  FillBox(d, 288, 176, 317, 195, 0);
  DrawBox(d, 288, 176, 317, 195, 255, 0xAAAA);
  TextLocate(d, ButtonTextRow, 38);
  TextPrint(d, "OK", false);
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
  f.listedName = PickFile(p, f.cursorBlock, p.handOver.Pathname, f.pattern, f.name, f.list.page);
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
      HighlightItem(p, BldX);
      ChooseFileType(p, f, "*.BLD", f.pattern == "*.BLD");
      break;
    case FileItem::Plt:
      HighlightItem(p, PltX);
      ChooseFileType(p, f, "*.PLT", f.pattern == "*.PLT");
      break;
    case FileItem::Third:
      HighlightItem(p, ThirdX);
      ChooseFileType(p, f, f.clipboardMode ? "*.CLP" : "*.GIF", IsThirdType(f.pattern));
      break;
    case FileItem::Meld:
      HighlightItem(p, MeldX);
      HighlightItem(p, PltX);
      if (f.pattern != "*.PLT") {
        f.pattern = "*.PLT";
        ListFromPageZero(p, f);
      }
      Pick(p, k);
      f.operation = FileOperation::Meld;
      break;
    case FileItem::Save:
      HighlightItem(p, SaveX);
      Pick(p, k);
      f.operation = SaveCodeFromName(f.name, f.operation);
      break;
    case FileItem::Load:
      HighlightItem(p, LoadX);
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
  if (QuitKorvel(p, k)) throw KorvelEnds{};
  Redraw(p, k);
}

// A click on the row of buttons at the bottom.
void BottomButton(Platform& p, KorvelState& k, int x) {
  // One click, one action: the operation must not run again while the
  // button is still held.
  WaitRelease(p, k.menu);
  if (x >= 141 && x <= 189) {
    HandOverToPellidor(p, k);
  } else if (x >= 236 && x <= 274) {
    Quit(p, k);
  } else if (x >= 201 && x <= 229) {
    ClearScreen(p.display);
    SavePicture(k.buffers, p.display);
    SetUndoPoint(k.buffers);
    k.menu.bothButtonsMark = true;
  } else if (x > 275) {
    if (CarryOutOperation(p, k) == AfterOperation::DrawAnew) {
      Redraw(p, k);
    } else {
      // The box filled while the operation ran; a meld has left the picture
      // on the screen instead.
      if (k.files.operation != FileOperation::Meld) DrawOkBox(p.display);
      ShowNameLine(p.display, k.files.name, p.handOver.Pathname);
    }
  } else {
    ClickSound(p);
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

// One turn of the loop: the arrow until a button goes down, then what the
// press means. Returns the pointer position for the next turn.
PointerPosition Step(Platform& p, KorvelState& k, PointerPosition before) {
  const auto arrow = std::span<const std::uint8_t>(k.sprites.arrowUpLeft);
  const MenuStep step = MenuPointerStep(p, before, arrow, k.sprites.arrowSave);
  const int x = step.position.x, y = step.position.y;
  if (step.buttons.left && step.buttons.right) {
    k.menu.bothButtonsMark = true;
    Tone(p, 2500, 1);
    Tone(p, 2000, 1);
    return step.position;
  }
  if (!step.buttons.left) return step.position;
  if (y > 175) {
    BottomButton(p, k, x);
  } else if (y >= 161 && y <= 174) {
    WaitRelease(p, k.menu);
    EditPathname(p, k);
  } else if (y > 33) {
    ClickSound(p);
    WaitRelease(p, k.menu);
  } else {
    TopItem(p, k, x);
  }
  return step.position;
}

void RunFileScreen(Platform& p, KorvelState& k) {
  Display& d = p.display;
  FileScreenState& f = k.files;
  FillBox(d, 0, 0, 71, 7, 255);
  GetBlock(d, 0, 0, 71, 7, f.cursorBlock);
  ClearScreen(d);
  TextColour(d, 255);
  // The both-buttons mark of WaitRelease is the leave mark here.
  k.menu.bothButtonsMark = false;
  if (p.handOver.Pathname.empty()) p.handOver.Pathname = BuildPathname();
  PointerSetLimits(p, 0, 0, 314, 194);
  DrawFileScreen(p, k);
  WaitRelease(p, k.menu);

  PointerPosition before = PointerGetPosition(p);
  while (!k.menu.bothButtonsMark) {
    try {
      before = Step(p, k, before);
    } catch (const CloseRequested&) {
      // Closing the window asks the quit questions, as "END" does.
      Quit(p, k);
    }
  }
  Leave(p, k);
}

}  // namespace

void ShowFileType(Platform& p, std::string_view pattern) {
  Display& d = p.display;
  DrawBox(d, 288, 0, 317, 19, 255, 0xAAAA);
  FillBox(d, 289, 1, 316, 18, 0);
  const std::string_view extension = PatternExtension(pattern);
  HighlightItem(p, extension == ".PLT" ? PltX : extension == ".GIF" || extension == ".CLP" ? ThirdX : BldX);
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
