// Stand-ins for the programs not written yet: each shows the picture left on
// the screen with its name in the top row and ends at a key or a close.
#include <string_view>

#include "apps/programs.h"
#include "platform/keyboard.h"

namespace korvel {

namespace {

int ShowAndWait(Platform& p, std::string_view title) {
  // After a switch the display is already up and keeps its picture.
  if (!p.display.graphicsMode && !SetGraphicsMode(p)) {
    PrintText(p, NoGraphicsMessage, true);
    return 0;
  }
  TextLocate(p.display, 1, 1);
  TextColour(p.display, 15);
  TextPrint(p.display, title, false);
  if (WaitKey(p) == 0) WaitKey(p);  // the scan code of a key without a character
  return 0;
}

}  // namespace

int MosarMain(Platform& p) { return ShowAndWait(p, "MOSAR"); }
int BriselMain(Platform& p) { return ShowAndWait(p, "BRISEL"); }
int TarveloMain(Platform& p) { return ShowAndWait(p, "TARVELO"); }
int PellidorMain(Platform& p) { return ShowAndWait(p, "PELLIDOR"); }

}  // namespace korvel
