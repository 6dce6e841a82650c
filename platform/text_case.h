#pragma once
// Case folding of names (program names, script words): plain ASCII, as DOS
// names and the suite's words are.
#include <cctype>
#include <string>
#include <string_view>

namespace korvel {

inline std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

inline std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace korvel
