#pragma once
// KORVEL's command-line switches. The line is taken in upper case and a
// switch counts wherever its letters occur, with or without the "/".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

inline constexpr std::string_view AllowedSwitchCharacters = "PQRMXYT/:-0123456789FK SLFM";

struct StartOptions {
  bool quiet = false;           // "Q"
  bool fastPalette = false;     // "P" anywhere
  bool extraBuffer = false;     // "R" anywhere
  bool forceKeyboard = false;   // "FK"
  bool forceMouse = false;      // "FM"
  std::optional<int> slowDelay; // "SL:n"
  int mouseRatioX = 0, mouseRatioY = 0, mouseThreshold = 0;  // "MX:n" "MY:n" "MT:n", 0 when not given
  std::optional<char> unknownSwitch;  // the first character outside the allowed set
};

// The command line as one text: the arguments joined by blanks.
std::string JoinCommandLine(const std::vector<std::string>& arguments);
StartOptions ParseStartOptions(std::string_view commandLine);

}  // namespace korvel
