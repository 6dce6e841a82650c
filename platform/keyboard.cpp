/*
 * Takes characters from the platform's type-ahead queue, polling until one arrives or a
 * window-close request is pending.
 */
#include "platform/keyboard.h"

namespace korvel {

namespace {

// Callers check that the queue is not empty before calling.
int TakeKey(Platform& p) {
  const int key = p.typeAhead.front();
  p.typeAhead.pop_front();
  return key;
}

}  // namespace

int WaitKey(Platform& p) {
  for (;;) {
    Poll(p);
    if (!p.typeAhead.empty()) return TakeKey(p);
    if (TakeCloseRequest(p)) return CloseKey;
  }
}

int WaitKeyStroke(Platform& p) {
  const int key = WaitKey(p);
  // A 0 is followed in the queue by a scan code, which this second wait takes and drops.
  if (key == 0) WaitKey(p);
  return key;
}

void ClearTypeAhead(Platform& p) { p.typeAhead.clear(); }

int InKey(Platform& p) {
  Poll(p);
  return p.typeAhead.empty() ? NoKey : TakeKey(p);
}

bool TakeCloseRequest(Platform& p) {
  const bool requested = p.input.closeRequested;
  p.input.closeRequested = false;
  return requested;
}

}  // namespace korvel
