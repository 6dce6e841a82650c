#pragma once
// Programs of the suite that are not written yet stand in for themselves:
// they say so and hand the picture back to KORVEL, so no picture is ever
// lost on the way.
#include <string_view>

#include "platform/platform.h"

namespace korvel {

// Tells the user over the top text row that the named program is not there
// yet, waits for a key, puts the row back and returns to KORVEL. Without a
// graphics display it says so on the terminal and returns 0.
int NotYetWritten(Platform& p, std::string_view name);

}  // namespace korvel
