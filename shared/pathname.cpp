/*
 * Joins drive, colon, backslash, directory and a closing backslash, and cuts a doubled final
 * backslash to one.
 */
#include "shared/pathname.h"

#include "platform/disk_services.h"

namespace korvel {

std::string BuildPathname() {
  std::string path = std::string(1, CurrentDrive()) + ":\\" + CurrentDirectory() + "\\";
  if (path.size() >= 2 && path.ends_with("\\\\")) path.pop_back();
  return path;
}

}  // namespace korvel
