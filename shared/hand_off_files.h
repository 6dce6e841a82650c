#pragma once
// The hand-off files: what the programs of the suite leave for one another
// in the current directory when one starts the next. Every program names
// them from here.
#include <string_view>

namespace korvel::HandOffFile {

// A palette file: the palette the display showed at the switch. Every
// program writes it before it starts KORVEL again.
inline constexpr std::string_view Palette = "temp.plt";
// A screen file: KORVEL's picture for BRISEL.
inline constexpr std::string_view Picture = "temp.bld";
// One line ended by CR LF: an option prefix and the full name of the file
// to work on (for TARVELO and BRISEL).
inline constexpr std::string_view Name = "temp.nam";
// The prefix in "temp.nam" that gives BRISEL a screen file to encode.
inline constexpr std::string_view EncodeScreenFile = "-B ";
// One line: the directory of the virtual screen, ending in a backslash.
inline constexpr std::string_view VirtualDirectory = "temp.drv";
// The virtual screen, in that directory; its size in "temp.img".
inline constexpr std::string_view VirtualScreen = "temp.raw";
inline constexpr std::string_view VirtualSize = "temp.img";
// Every hand-off file: what quitting KORVEL deletes on request.
inline constexpr std::string_view All = "temp.*";

// A suspended session (PELLIDOR): the picture, its palette and the
// hand-over values as text.
inline constexpr std::string_view SuspendedPicture = "xtemp.bld";
inline constexpr std::string_view SuspendedPalette = "xtemp.plt";
inline constexpr std::string_view SuspendedValues = "user.ext";

}  // namespace korvel::HandOffFile
