/*
 * Gives a test platform a headless backend built from script text, and counts how many polls a
 * scripted session has left.
 */
#include "tests/scripted_platform.h"

#include <memory>

namespace korvel::test {

HeadlessBackend& UseScript(Platform& p, std::string_view script) {
  auto backend = std::make_unique<HeadlessBackend>(ParseScript(script, "test.script"));
  HeadlessBackend& result = *backend;
  p.backend = std::move(backend);
  return result;
}

int PollsUntilSessionEnd(Platform& p, int limit) {
  for (int polls = 0; polls < limit; ++polls) {
    try {
      Poll(p);
    } catch (const SessionEnd&) {
      return polls;
    }
  }
  return -1;
}

}  // namespace korvel::test
