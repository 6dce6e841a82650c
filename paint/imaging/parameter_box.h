#pragma once
// The parameter box in the middle of the screen: the chosen operation's
// title and values.
#include "paint/imaging/imaging_menu.h"

namespace korvel {

// The box, the title (and KERNL's weights), then the values.
void ShowParametersInFull(Platform& p, KorvelState& k, ImagingMenuState& m);
void ShowTitleAndValues(Platform& p, const KorvelState& k, const ImagingMenuState& m);
// After a press that changed a parameter: KERNL and CNVT put the minimum
// back to 254; the full box comes back where the title may have changed.
void ShowAfterChange(Platform& p, KorvelState& k, ImagingMenuState& m);

}  // namespace korvel
