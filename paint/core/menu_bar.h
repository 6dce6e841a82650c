#pragma once
#include "paint/state/korvel_state.h"

namespace korvel {

inline constexpr std::string_view MainMenuLine = "Undo ImgP Edit Text Brsh Shps Color File";

// The right button's menu bar over the top 48 rows: colour picking from the
// swatches and bars, and the eight menu words. Returns when it is left.
void OpenMenuBar(Platform& p, KorvelState& k);

// Leaving the menu bar: colours kept apart, brush rebuilt, the picture back
// on the screen and made the undo point.
void LeaveMenuBar(Platform& p, KorvelState& k);

}  // namespace korvel
