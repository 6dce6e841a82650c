/*
 * Polls, switches display modes and routes text output for the Platform, calling the backend only
 * when one is attached.
 */
#include "platform/platform.h"

#include "platform/stop_signal.h"

namespace korvel {

void EndIfStopSignalled() {
  // The exit status is 128 plus the signal number, so signal 15 gives 143.
  if (const int signal = PendingStopSignal()) throw SessionEnd{128 + signal, "stopped by a signal"};
}

void Poll(Platform& p) {
  // With no backend attached, polling still checks for a stop signal.
  if (p.backend) p.backend->Poll(p);
  EndIfStopSignalled();
}

bool SetGraphicsMode(Platform& p) {
  if (!p.backend || !p.backend->OpenGraphics(p)) return false;
  // The flag is set only once the backend has opened graphics, so a failure leaves the mode
  // unchanged.
  p.display.graphicsMode = true;
  ClearScreen(p.display);
  return true;
}

void SetTextMode(Platform& p) {
  p.display.graphicsMode = false;
  // A mode change clears the screen in the usual grey on black.
  TextScreenColour(p.textScreen, 7, 0);
  ClearTextScreen(p.textScreen);
  if (p.backend) p.backend->OpenText(p);
}

void PrintText(Platform& p, std::string_view text, bool lineBreak) {
  if (p.display.graphicsMode)
    TextPrint(p.display, text, lineBreak);
  else
    TextScreenPrint(p.textScreen, text, lineBreak);
}

}  // namespace korvel
