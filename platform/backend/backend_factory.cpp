/*
 * Chooses the backend from KORVEL_VIDEO: unset, empty or "window" gives SDL, "headless" the
 * scripted session, "none" the terminal.
 */
#include "platform/backend/backend_factory.h"

#include <cstdlib>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/terminal/terminal_backend.h"

namespace korvel {

std::unique_ptr<Backend> MakeBackend(Platform&) {
  const char* value = std::getenv("KORVEL_VIDEO");
  // A missing variable is read as empty, so it selects the window like "window" does.
  const std::string video = value ? value : "";
  if (video.empty() || video == "window") return MakeSdlBackend();
  if (video == "headless") return MakeHeadlessBackend();
  if (video == "none") return MakeTerminalBackend();
  // The match is exact and case-sensitive, so "Window" or "HEADLESS" also ends up here.
  throw std::invalid_argument("KORVEL_VIDEO is '" + video + "'; it must be window, headless or none");
}

}  // namespace korvel
