#pragma once
// The overwrite question (error 255), asked where a save finds its file
// already there; its left button goes on with the very next step.
#include "platform/platform.h"
#include "shared/menu_kit.h"

namespace korvel {

// Shows " Overwrite file? [LF]=yes [RT]=no " in the error box, waits until
// both buttons are up and then for one: true for the left button (go on
// and overwrite), false for the right. Returns once the buttons are up again.
bool AskOverwrite(Platform& p, MenuKitState& kit);

}  // namespace korvel
