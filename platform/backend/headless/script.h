#pragma once
// The input script of a headless session: one command a line, turned into
// steps, each a state of the devices that lasts a number of polls.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// Polls each command's state lasts (the poll that takes it included).
inline constexpr int PollsPerCommand = 16;

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace MouseButton {
inline constexpr int Left = 1;
inline constexpr int Right = 2;
}  // namespace MouseButton

enum class StepKind { Move, Press, Release, Key, Mods, Direction, Hold, Close, Dump, End };

struct ScriptStep {
  StepKind kind = StepKind::Hold;
  int line = 0;             // in the script, counted from 1
  int polls = PollsPerCommand;
  int x = 0, y = 0;         // Move
  int buttons = 0;          // Press, Release: MouseButton bits
  std::vector<int> keys;    // Key: what goes into the type-ahead buffer
  std::uint8_t bits = 0;    // Mods: shift flags; Direction: direction status
  std::string text;         // Dump: the prefix
};

struct Script {
  std::string name;
  std::vector<ScriptStep> steps;
};

// Throws ScriptError naming the line of the first bad command.
Script ParseScript(std::string_view text, std::string_view name);
// Reads and parses a script file; an unreadable or oversized file is a ScriptError.
Script LoadScript(const std::string& path);

// What a key NAME of the script types: {character} or {0, scan code};
// empty for an unknown name.
std::vector<int> KeyCodes(std::string_view name);

}  // namespace korvel
