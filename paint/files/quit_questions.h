#pragma once
// Quitting KORVEL: the two questions, the clean-up of the hand-off files and
// the closing notice. Asked by the file screen's "END" and when the window
// is closed.
#include "platform/platform.h"

namespace korvel {

// "QUIT ? [Y/N]": false when the user answers no (the caller goes back).
// Otherwise asks whether to delete the "temp.*" hand-off files, does so on
// "Y", leaves the closing notice on the text screen and returns true: the
// caller ends the program.
bool AskToQuit(Platform& p);

// Removes the hand-off files "temp.*" and the virtual screen named in "temp.drv".
void DeleteTempFiles();

}  // namespace korvel
