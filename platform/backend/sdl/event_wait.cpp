#include "platform/backend/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>

namespace korvel {

namespace {

int Milliseconds(std::chrono::steady_clock::duration d) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, 1000000));
}

}  // namespace

WindowEventWait::WindowEventWait(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
    connection_ = ConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
}

bool WindowEventWait::Wait(std::chrono::steady_clock::duration timeout, SDL_Event& event) const {
  // SDL's own wait does not end on a signal: it waits in short slices, so
  // the caller sees a stop signal soon.
  if (connection_ < 0) return SDL_WaitEventTimeout(&event, std::clamp(Milliseconds(timeout), 1, 50)) == 1;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Pumping reads everything the connection holds, so the socket is
    // readable again only when more comes.
    SDL_PumpEvents();
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) return true;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return false;
    pollfd fd{connection_, POLLIN, 0};
    if (::poll(&fd, 1, Milliseconds(left)) < 0) return false;  // a signal
  }
}

}  // namespace korvel
