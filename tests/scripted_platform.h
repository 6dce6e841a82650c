#pragma once
// Platforms driven by a headless script given as text, for in-process tests.
#include <string_view>

#include "platform/backend/headless/headless_backend.h"
#include "platform/platform.h"

namespace korvel::test {

// Gives p a headless backend running this script; returns it for its poll count.
HeadlessBackend& UseScript(Platform& p, std::string_view script);

// Polls until the script is used up; returns how many polls that took.
int PollsUntilSessionEnd(Platform& p, int limit = 1000000);

}  // namespace korvel::test
