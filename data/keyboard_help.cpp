// qel.hlp: the help page for driving the pointer from the keyboard. Fixed
// records of 30 characters and a line feed, one for each text row shown.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "platform/disk_services.h"

namespace korvel {

namespace {

constexpr int RecordText = 30;

constexpr std::array<std::string_view, 23> HelpLines{
    "      KEYBOARD  POINTER",
    "      ~~~~~~~~~~~~~~~~~",
    "",
    "Move the pointer with the",
    "arrow keys or the keypad:",
    "",
    "    7  8  9     8  up",
    "     \\ | /      2  down",
    "    4 -+- 6     4  left",
    "     / | \\      6  right",
    "    1  2  3     7 9 1 3 slant",
    "",
    "A step is one pixel; with",
    "Caps Lock on or Alt held: 10.",
    "Ctrl held: one step a press.",
    "",
    "Left Shift    left button",
    "Right Shift   right button",
    "Both Shifts   both buttons",
    "",
    "Keep a Shift key down while",
    "moving to drag with it.",
    "",
};

}  // namespace

void WriteKeyboardHelp() {
  std::vector<std::uint8_t> bytes;
  for (std::string_view line : HelpLines) {
    if (line.size() > RecordText) throw std::runtime_error("help line too long: " + std::string(line));
    std::string record(line);
    record.resize(RecordText, ' ');
    record += '\n';
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  WriteWholeFile("qel.hlp", bytes);
}

}  // namespace korvel
