#pragma once
// DOS file names on Linux: drive C: is the root, backslashes separate,
// every component is matched without regard to case, and directory searches
// follow the eight-plus-three wildcard rules.
#include <string>
#include <string_view>

namespace korvel {

// Whether a name fits 8.3: one to eight name characters, optionally a point
// and one to three extension characters, all of them allowed in DOS names.
bool FitsDosName(std::string_view name);

// 8.3 wildcard match, without regard to case: '*' fills the rest of its field
// with '?', '?' matches any character or the blank padding.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

// The Linux path for a DOS path. Existing components are found without regard
// to case; a component that does not exist keeps the name as given, in lower
// case when it is all upper case (so new files are named as a user expects).
// Throws SuiteError 68 for a drive other than C:, 64 for an empty or bad name.
std::string ResolveDosPath(std::string_view dosPath);

// Splits "C:\PICS\*.BLD" into the directory part (with its trailing
// separator, possibly empty) and the last component.
struct DosPathParts {
  std::string directory;
  std::string name;
};
DosPathParts SplitDosPath(std::string_view dosPath);

}  // namespace korvel
