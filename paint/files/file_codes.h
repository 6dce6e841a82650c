#pragma once
// What the file screen does with a chosen name: the operation codes, and
// the code a name's extension gives for loading and for saving.
#include <string_view>

namespace korvel {

namespace FileOperation {
inline constexpr int None = 0;
inline constexpr int LoadScreen = 10, LoadPalette = 11, LoadClip = 12, LoadGif = 13;
inline constexpr int SaveScreen = 20, SavePalette = 21, SaveClip = 22, SaveGif = 23;
inline constexpr int Meld = 99;
}  // namespace FileOperation

// 10 to 13 for a name ending in "BLD", "PLT", "CLP" or "GIF" (upper case,
// trailing blanks ignored); otherwise the code given.
int LoadCodeFromName(std::string_view name, int code);
// 20 to 23 likewise.
int SaveCodeFromName(std::string_view name, int code);

}  // namespace korvel
