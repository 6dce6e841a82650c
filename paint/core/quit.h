#pragma once
#include "paint/core/korvel_state.h"

namespace korvel {

// "QUIT ? [Y/N]": false when the user answers no (the caller goes back).
// Otherwise asks whether to delete the "temp.*" hand-off files, does so on
// "Y", and leaves the closing notice on the text screen.
bool QuitKorvel(Platform& p, KorvelState& k);

// Removes the hand-off files "temp.*" and the virtual screen named in "temp.drv".
void DeleteTempFiles();

}  // namespace korvel
