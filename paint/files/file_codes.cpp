/*
 * Maps a file name's last three characters, by their place in one list of extensions, to operation
 * codes.
 */
#include "paint/files/file_codes.h"

#include <array>

namespace korvel {

namespace {

// 0 to 3 for the screen, palette, clip and GIF extensions; -1 for others.
int ExtensionIndex(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kExtensions{"BLD", "PLT", "CLP", "GIF"};
  const auto end = name.find_last_not_of(' ');
  // An empty or all-blank name becomes empty, so it gives -1.
  name = end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
  if (name.size() < 3) return -1;
  const std::string_view last = name.substr(name.size() - 3);
  // The match is exact, so a lower-case extension gives -1.
  for (std::size_t i = 0; i < kExtensions.size(); ++i)
    if (last == kExtensions[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

int LoadCodeFromName(std::string_view name, int code) {
  const int i = ExtensionIndex(name);
  // "PIC.CLP  " gives index 2, so LoadScreen + 2 = 12.
  return i < 0 ? code : FileOperation::LoadScreen + i;
}

int SaveCodeFromName(std::string_view name, int code) {
  const int i = ExtensionIndex(name);
  return i < 0 ? code : FileOperation::SaveScreen + i;
}

}  // namespace korvel
