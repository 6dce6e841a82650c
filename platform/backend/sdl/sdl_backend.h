#pragma once
#include <memory>

#include "platform/backend/backend.h"
#include "platform/backend/poll_pacer.h"

namespace korvel {

// The real window (SDL2): display at 4:3, mouse, keyboard, tones.
// It goes by the clock it is given (polls, frames, held input).
std::unique_ptr<Backend> MakeSdlBackend(const BackendClock& clock = SteadyClock());

}  // namespace korvel
