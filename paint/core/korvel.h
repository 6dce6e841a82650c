#pragma once
#include "platform/platform.h"

namespace korvel {

// KORVEL, the paint program: a fresh start (title screen) or a resumed one
// (the picture another program left on the screen), then the menu bar and
// the paint loop until the user quits. Returns the process exit status;
// switching to another program leaves by ProgramSwitch.
int KorvelMain(Platform& p);

}  // namespace korvel
