// Stand-ins, reduced to what KORVEL relies on when it starts them: the
// palette handed back in "temp.plt" and KORVEL started again with the
// picture left on the screen. DRELON (shapes) and PLIX (zoom) are outside
// programs; MOSAR, BRISEL, TARVELO and PELLIDOR stand in until they are
// written, and say so before going back, so no picture is ever lost there.
#include <array>
#include <string>
#include <string_view>

#include "apps/programs.h"
#include "platform/disk_services.h"
#include "platform/keyboard.h"
#include "platform/program_switch.h"
#include "platform/picture_files.h"
#include "shared/hand_off_files.h"

namespace korvel {

namespace {

[[noreturn]] void ReturnToKorvel(Platform& p) {
  PaletteBlock block;
  SavePaletteFile(HandOffFile::Palette, block, p.display);
  StartProgram(p, "KORVEL");
}

// Tells the user the program is not there yet over the top text row, which
// is put back before KORVEL takes the picture from the screen.
int NotYetWritten(Platform& p, std::string_view name) {
  if (!p.display.graphicsMode && !SetGraphicsMode(p)) {
    PrintText(p, NoGraphicsMessage, true);
    return 0;
  }
  std::array<std::uint8_t, BlockHeaderBytes + ScreenWidth * 8> topRow{};
  GetBlock(p.display, 0, 0, ScreenWidth - 1, 7, topRow);
  FillBox(p.display, 0, 0, ScreenWidth - 1, 7, 0);
  TextLocate(p.display, 1, 1);
  TextColour(p.display, 15);
  TextPrint(p.display, std::string(name) + " is not here yet. Press a key.", false);
  WaitKeyStroke(p);
  PutBlock(p.display, 0, 0, topRow, PutAction::PutCopy);
  ReturnToKorvel(p);
}

}  // namespace

int DrelonMain(Platform& p) { ReturnToKorvel(p); }
int PlixMain(Platform& p) { ReturnToKorvel(p); }
int MosarMain(Platform& p) { return NotYetWritten(p, "MOSAR"); }
int BriselMain(Platform& p) { return NotYetWritten(p, "BRISEL"); }
// KORVEL cleared the screen for the decoded GIF; the stand-in puts the
// picture KORVEL left in its hand-off file back before returning.
int TarveloMain(Platform& p) {
  if (p.display.graphicsMode && FileExists(HandOffFile::Picture) == DosTrue) {
    ScreenBuffer picture{};
    LoadScreenFile(HandOffFile::Picture, picture);
    CopyBytes(BufferPixels(picture), 0, p.display.screen, 0, ScreenBytes);
    p.display.MarkScreenChanged();
  }
  return NotYetWritten(p, "TARVELO");
}
int PellidorMain(Platform& p) { return NotYetWritten(p, "PELLIDOR"); }

}  // namespace korvel
