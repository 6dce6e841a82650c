#include "paint/core/korvel.h"

#include <fstream>
#include <new>
#include <string>

#include "paint/state/palette_block.h"
#include "paint/state/korvel_state.h"
#include "paint/core/menu_bar.h"
#include "paint/core/paint_loop.h"
#include "paint/files/quit_questions.h"
#include "paint/files/file_screen.h"
#include "paint/files/start_checks.h"
#include "paint/tools/brush_shape.h"
#include "platform/disk_services.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "formats/suite_error.h"
#include "platform/picture_files.h"
#include "platform/text_screen.h"
#include "shared/error_box.h"
#include "shared/error_messages.h"
#include "shared/hand_off_files.h"
#include "shared/menu_colours.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

// Places reported after " at MODULE:" in an error's default text.
namespace Place {
inline constexpr int StartUp = 10;
inline constexpr int Resume = 11;
}  // namespace Place

// The colours a display starts with in its low entries.
constexpr int StandardColours = 16;

// Memory the paint program needs before it starts: its buffers and tables.
constexpr long NeededMemory = 192222;
constexpr long NeededMemoryWithExtraBuffer = 256222;

// Memory the system can still give, from /proc/meminfo.
long FreeMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  long value = 0;
  std::string unit;
  while (meminfo >> key >> value >> unit)
    if (key == "MemAvailable:") return value * 1024;
  return 1L << 30;
}

void SetInterfaceColours(Display& d) {
  for (int i : {255, 31, 30}) SetColour(d, i, 48, 48, 48);
  for (int i : {29, 15}) SetColour(d, i, 44, 44, 44);
}

void ShowTitleScreen(Platform& p, KorvelState& k) {
  Display& d = p.display;
  ClearScreen(d);
  LoadPaletteFile("orvinal.plt", k.paletteBlock, d);
  SetInterfaceColours(d);
  ClearScreen(d);
  LoadScreenFile("korvel.ovl", *k.buffers.a);
  ShowUndoPoint(k.buffers, d);
  TextColour(d, 15);
  static constexpr const char* kTitle[] = {"K O R V E L", "", "Paint for 256-colour", "320 x 200 pictures", "",
                                           "Brushes, sprays, text,", "filters and palettes"};
  int row = 2;
  for (const char* line : kTitle) {
    TextLocate(d, row++, 18);
    TextPrint(d, line, false);
  }
  const long freeMemory = FreeMemoryBytes();
  if (freeMemory < 64000 && p.handOver.ExtraBuffer == 1) throw SuiteError(ErrorCode::OutOfMemory);
  TextLocate(d, 10, 18);
  TextColour(d, 9);
  // The field holds six digits; more memory than that is plenty all the same.
  TextPrintFormatted(d, "Free Memory: ######", static_cast<double>(std::min(freeMemory, 999999L)));
  TextLocate(d, 13, 18);
  TextColour(d, 10);
  TextPrint(d, "Press any key to start", false);
  CheckCloseKey(WaitKeyStroke(p));
  ClearScreen(d);
  LoadPaletteFile("orvinal.plt", k.paletteBlock, d);
  RebuildColourTables(k);
}

void ShowStartUpFailure(Platform& p, KorvelState& k, int code) {
  ClearScreen(p.display);
  ReleaseScreenBuffers(k.buffers);
  std::string message = DefaultErrorText(code, Place::StartUp);
  MessageForCode(message, code);
  ShowErrorBox(p, message, true);
}

// The steps of a start up to the loading of the font: any error here ends
// the program. False when the program is to end.
bool StartUp(Platform& p, KorvelState& k, bool fresh) {
  HandOverBlock& h = p.handOver;
  if (fresh) {
    if (!SetGraphicsMode(p)) {
      SetTextMode(p);
      TextScreenPrint(p.textScreen, NoGraphicsMessage, true);
      return false;
    }
    k.options = ParseStartOptions(JoinCommandLine(p.arguments));
    h.ExtraBuffer = k.options.extraBuffer ? 1 : 0;
    p.system.FastPalette = k.options.fastPalette ? 123 : 0;
    // The start-up checks write in the low colours before any palette is
    // loaded: they get the colours a display starts with, 255 white.
    const Palette standard = TextScreenPalette();
    for (int i = 0; i < StandardColours; ++i)
      SetColour(p.display, i, standard[i * 3], standard[i * 3 + 1], standard[i * 3 + 2]);
    SetColour(p.display, 255, 63, 63, 63);
    TextColour(p.display, 255);
  }
  if (FileExists("PIMBAL.OVL") != DosTrue) throw SuiteError(ErrorCode::NotInProgramDirectory);
  if (FreeMemoryBytes() < (h.ExtraBuffer == 1 ? NeededMemoryWithExtraBuffer : NeededMemory))
    throw SuiteError(ErrorCode::OutOfMemory);
  CreateScreenBuffers(k.buffers, p.display, h.ExtraBuffer == 1);
  LoadMemoryBlock("pimbal.ovl", ClipBuffer(k.buffers).subspan(BlockHeaderBytes, ScreenBytes));
  if (fresh) {
    if (!ReadStartOptions(p, k)) return false;
    if (h.SlowDelay == 0) h.SlowDelay = 1;
    SetGraphicsMode(p);
    ShowTitleScreen(p, k);
  }
  LoadMemoryBlock("orvinal.fnt", k.font);
  return true;
}

// From here on errors go to the handler; a resumed start takes the picture
// another program left on the screen.
void PrepareWork(Platform& p, KorvelState& k, bool fresh) {
  Display& d = p.display;
  k.place = Place::Resume;
  if (!fresh) {
    SavePicture(k.buffers, d);
    SetUndoPoint(k.buffers);
    FillBox(d, 0, 0, 7, 7, 0);
  }
  MakeMenuSprites(k.sprites);
  BuildBrush(p, k);
  ClearScreen(d);
  if (!fresh) {
    if (FileExists(HandOffFile::Palette) == DosTrue) {
      LoadPaletteFile(HandOffFile::Palette, k.paletteBlock, d);
      ShowPicture(k.buffers, d);
      if (MenuColourCheck(p) != 0) PaletteRepair(p, k.paletteBlock);
      RebuildColourTables(k);
    } else {
      // Without the hand-off palette the picture still comes back, shown
      // through the palette the display has.
      ShowPicture(k.buffers, d);
      GetPaletteBlock(d, k.paletteBlock);
      RebuildColourTables(k);
    }
  }
  PointerSetPosition(p, p.handOver.PointerX, p.handOver.PointerY);
}

// Shows the message for an error and says whether the program must end.
bool HandleError(Platform& p, KorvelState& k, int code) {
  std::string message = DefaultErrorText(code, k.place);
  MessageForCode(message, code);
  const bool fatal = code < 16 || code == 51 || code == 63;
  ShowErrorBox(p, message, fatal);
  if (fatal) return true;
  if (code == ErrorCode::PublisherNotFound || code == ErrorCode::GifNot87a)
    WaitKeyStroke(p);
  else
    WaitKeyOrButton(p);
  return false;
}

}  // namespace

int KorvelMain(Platform& p) {
  HandOverBlock& h = p.handOver;
  KorvelState k;
  const bool fresh = SetStartValues(h, k);

  k.place = Place::StartUp;
  try {
    if (!StartUp(p, k, fresh)) return 0;
  } catch (const SuiteError& e) {
    ShowStartUpFailure(p, k, e.code());
    return 0;
  } catch (const std::bad_alloc&) {
    ShowStartUpFailure(p, k, ErrorCode::OutOfMemory);
    return 0;
  } catch (const CloseRequested&) {
    return 0;
  }

  bool prepared = false;
  bool afterError = false;
  for (;;) {
    try {
      if (!prepared) {
        prepared = true;
        PrepareWork(p, k, fresh);
      }
      if (afterError) {
        // The handler comes back to the file screen, left like the menu bar.
        afterError = false;
        ReturnToFileScreen(p, k);
        LeaveMenuBar(p, k);
      } else {
        OpenMenuBar(p, k);
      }
      for (;;) {
        PaintLoop(p, k);
        OpenMenuBar(p, k);
      }
    } catch (const SuiteError& e) {
      if (HandleError(p, k, e.code())) return 0;
      afterError = true;
    } catch (const std::bad_alloc&) {
      if (HandleError(p, k, ErrorCode::OutOfMemory)) return 0;
      afterError = true;
    } catch (const KorvelEnds&) {
      return 0;
    } catch (const CloseRequested&) {
      // The quit steps touch files too; their errors go to the same handler.
      try {
        if (AskToQuit(p)) return 0;
        ShowPicture(k.buffers, p.display);
      } catch (const SuiteError& e) {
        if (HandleError(p, k, e.code())) return 0;
        afterError = true;
      }
    }
  }
}

}  // namespace korvel
