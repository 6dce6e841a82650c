// TARVELO, GIF to screen: stands in until it is written. KORVEL cleared the
// screen for the decoded GIF; the stand-in puts back the picture KORVEL left
// in the hand-off screen file before it returns.
#include "platform/disk_services.h"
#include "platform/picture_files.h"
#include "shared/hand_off_files.h"
#include "shared/stand_in.h"

namespace korvel {

int TarveloMain(Platform& p) {
  if (p.display.graphicsMode && FileExists(HandOffFile::Picture) == DosTrue) {
    ScreenBuffer picture{};
    LoadScreenFile(HandOffFile::Picture, picture);
    CopyView(BufferView(picture), ScreenView(p.display));
    p.display.MarkScreenChanged();
  }
  return NotYetWritten(p, "TARVELO");
}

}  // namespace korvel
