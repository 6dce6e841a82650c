#pragma once
#include <memory>
#include <stdexcept>

#include "platform/backend/backend.h"

namespace korvel {

struct Platform;

// The backend KORVEL_VIDEO asks for: "headless" (scripted by KORVEL_SCRIPT),
// "none" (the terminal as text screen) or "window"/unset (SDL2, which falls
// back to the terminal where no window can be opened). A bad script throws
// ScriptError; any other KORVEL_VIDEO value throws std::invalid_argument.
std::unique_ptr<Backend> MakeBackend(Platform& p);

}  // namespace korvel
