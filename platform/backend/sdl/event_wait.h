#pragma once
// Blocking until the window has events. Under X this waits on the
// connection to the X server itself: SDL's own wait sends the process a
// wake-up message through a second connection for every event that comes
// while it waits, and one still on its way when the window closes is an X
// error that ends the process. Waiting on the socket also lets a signal end
// the wait at once. Elsewhere SDL's own wait is used.
#include <SDL.h>

#include <chrono>

namespace korvel {

class WindowEventWait {
 public:
  // For the events of the display this window is on.
  explicit WindowEventWait(SDL_Window* window);
  // Blocks until an event is there (taken into event: true), or the timeout
  // passes or a signal comes (false).
  bool Wait(std::chrono::steady_clock::duration timeout, SDL_Event& event) const;

 private:
  int connection_ = -1;  // the X server's socket; -1: SDL's wait
};

}  // namespace korvel
