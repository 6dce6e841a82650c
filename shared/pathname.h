#pragma once
#include <string>

namespace korvel {

// The current directory as the programs show and extend it: drive letter,
// colon, backslash, the directory path and a closing backslash ("C:\" at the root).
std::string BuildPathname();

}  // namespace korvel
