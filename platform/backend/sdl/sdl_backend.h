#pragma once
#include <memory>

#include "platform/backend/backend.h"

namespace korvel {

// The real window (SDL2): display at 4:3, mouse, keyboard, tones.
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace korvel
