#pragma once
// The file picker: a bar moved over the file list chooses a name, or a name
// is typed below the list; the chosen name and the directory are shown on
// text rows 20 and 21.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace korvel {

inline constexpr int NameLineRow = 20;  // "Filename=", then "Pathname=" below

// Waits for a press on the file list with the cursor block (a 72x8 bar) put
// with Xor at the pointer. A press on a name takes it (a press beyond the
// last name takes the directory's last name; with no name at all the name
// stays as it was); a press below the list asks for a name of up to 8
// characters, to which the pattern's extension is added. Ends with the
// name line shown, which upper-cases the name. Returns the name picked from
// the list as the directory spells it (names that differ only in case are
// different files), empty for a typed name.
std::string PickFile(Platform& p, std::span<const std::uint8_t> cursorBlock, std::string& pathname,
              std::string_view pattern, std::string& name, int page);

// The extension typed names receive: the pattern's last four characters
// (".PLT" for "*.PLT").
std::string_view PatternExtension(std::string_view pattern);

// Which name of the directory (1 for the first) a press at (x, y) of the
// list means when the given page is shown.
int PickedIndex(int x, int y, int page);

// Upper-cases both strings in place and shows them on rows 20 and 21.
void ShowNameLine(Display& d, std::string& name, std::string& pathname);

// Writes the prompt at (row, 1) and reads a line typed after it: Enter ends
// it, Backspace takes back a character, Esc clears it. At most maxLength
// characters are taken. A close request raises CloseRequested.
std::string ReadTypedLine(Platform& p, int row, std::string_view prompt, std::size_t maxLength);

}  // namespace korvel
