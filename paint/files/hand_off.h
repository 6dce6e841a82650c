#pragma once
// Handing the picture to another program of the suite from the file
// screen: the hand-off files written first, then the switch. Each sets
// Resumed to 1 and does not return.
#include <string>
#include <string_view>

#include "paint/state/korvel_state.h"

namespace korvel {

// "Shps" in the menu bar: the picture and its palette go to the shape program.
[[noreturn]] void HandOverToDrelon(Platform& p, KorvelState& k);
// "VSCRN": the picture goes to the virtual screen.
[[noreturn]] void HandOverToMosar(Platform& p, KorvelState& k);
// "EXT": suspends the session; error 198 when "PELLIDOR.exe" is not there.
[[noreturn]] void HandOverToPellidor(Platform& p, KorvelState& k);
// Loading a GIF whose header passed the checks: "Loading NAME" on row 23
// and "temp.nam" naming the file.
[[noreturn]] void HandOverToTarvelo(Platform& p, KorvelState& k, std::string_view fullName,
                                    std::string_view name);
// Saving as GIF: needs 65000 bytes free (error 252); an existing target asks
// the overwrite question first. Returns only when the user answers no.
void HandOverToBrisel(Platform& p, KorvelState& k, std::string_view fullName);

// The text of "temp.nam": the prefix, the full name, CR LF.
std::string HandOffNameText(std::string_view prefix, std::string_view fullName);

}  // namespace korvel
