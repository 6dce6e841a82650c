/*
 * Turns the joined argument text into StartOptions after upper-casing it. P and R are read before
 * the character check, so they hold even when an unknown character stops the parse. The other
 * switches are read only when every character is in the allowed set.
 */
#include "paint/state/start_options.h"

#include <cctype>

#include "platform/text_case.h"

namespace korvel {

namespace {

// The number in the (up to) six characters after a switch's colon, read as
// far as it goes; none when it is 0 or outside 16 bits, so the switch is ignored.
std::optional<int> SwitchNumber(std::string_view line, std::string_view name) {
  const auto at = line.find(name);
  if (at == std::string_view::npos) return std::nullopt;
  // Only six characters after the name are looked at: "SL:  -12" keeps -12, but "SL:      5"
  // leaves only blanks and reads as 0.
  std::string_view digits = line.substr(at + name.size(), 6);
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  long value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  // Zero also means "no number", so "SL:0" or "SL:X" leaves the switch unset; 40000 is dropped
  // rather than wrapped.
  if (value == 0 || value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const auto& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  return line;
}

StartOptions ParseStartOptions(std::string_view commandLine) {
  const std::string line = UpperCase(commandLine);
  StartOptions o;
  o.fastPalette = line.find('P') != std::string::npos;
  o.extraBuffer = line.find('R') != std::string::npos;
  for (char c : line) {
    // The check runs on the upper-cased text, so lower-case letters pass as their capitals; only
    // the first offender is kept.
    if (AllowedSwitchCharacters.find(c) == std::string_view::npos) {
      o.unknownSwitch = c;
      return o;
    }
  }
  o.quiet = line.find('Q') != std::string::npos;
  o.forceKeyboard = line.find("FK") != std::string::npos;
  o.forceMouse = line.find("FM") != std::string::npos;
  // Each name is looked up at its first occurrence only, and a dropped value leaves slowDelay
  // empty and the mouse numbers at 0.
  o.slowDelay = SwitchNumber(line, "SL:");
  o.mouseRatioX = SwitchNumber(line, "MX:").value_or(0);
  o.mouseRatioY = SwitchNumber(line, "MY:").value_or(0);
  o.mouseThreshold = SwitchNumber(line, "MT:").value_or(0);
  return o;
}

}  // namespace korvel
