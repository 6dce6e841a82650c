#include "shared/stand_in.h"

#include <array>
#include <string>

#include "platform/keyboard.h"
#include "shared/suite_programs.h"

namespace korvel {

int NotYetWritten(Platform& p, std::string_view name) {
  if (!p.display.graphicsMode && !SetGraphicsMode(p)) {
    PrintText(p, NoGraphicsMessage, true);
    return 0;
  }
  // The top text row is put back before KORVEL takes the picture from the screen.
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

}  // namespace korvel
