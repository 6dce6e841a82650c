#pragma once
#include "paint/state/korvel_state.h"

namespace korvel {

// Shows the flashed brush cursor at the pointer and hands the left button
// to the brush; returns when the right button asks for the menu bar.
void PaintLoop(Platform& p, KorvelState& k);

}  // namespace korvel
