#pragma once
#include "paint/state/korvel_state.h"

namespace korvel {

// Draws the frame markers and the four menu arrows at the top left of the
// screen and captures them (the caller clears the screen afterwards).
void MakeSprites(Display& d, Sprites& sprites);

}  // namespace korvel
