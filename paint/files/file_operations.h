#pragma once
// The file screen's "OK": carrying out the chosen operation on
// Pathname + the chosen name.
#include "paint/state/korvel_state.h"

namespace korvel {

// What the file screen shows after an operation.
enum class AfterOperation { NameLine, DrawAnew };

// Loads, saves or melds as k.files.operation says (operation 0 only beeps).
// A GIF load or save that passes its checks starts another program and
// does not return. File errors are raised as suite codes.
AfterOperation CarryOutOperation(Platform& p, KorvelState& k);

// The checks before a GIF goes to TARVELO: its header (error 250), the
// question for a picture that is not 320x200 in 256 colours and the size
// limit. False when the user or the limit stopped the load.
bool GifLoadChecks(Platform& p, std::string_view fullName);

}  // namespace korvel
