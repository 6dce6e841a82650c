/*
 * Draws the error box and waits for an answer to it. ShowErrorBox sounds a tone, blanks the band
 * from y 83 to 115, centres the message on text row 12 and puts the key request on row 14. Only a
 * fatal box waits itself, through WaitKeyStroke. WaitKeyOrButton ends on a key, on a full click of
 * either pointer button, or on a close request.
 */
#include "shared/error_box.h"

#include <algorithm>
#include <cmath>

#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "platform/sound.h"

namespace korvel {

// A 15-character message gives (40 - 15) / 2 + 1 = 13.5, which rounds to 14. A message longer than
// 40 characters gives a negative column, which is raised to 1.
int ErrorMessageColumn(std::string_view message) {
  // nearbyint rounds a half to the even neighbour: 12.5 gives 12.
  const double column = (40.0 - static_cast<double>(message.size())) / 2.0 + 1.0;
  return std::max(1, static_cast<int>(std::nearbyint(column)));
}

void ShowErrorBox(Platform& p, std::string_view message, bool fatal) {
  Tone(p, 1000, 1);
  TextColour(p.display, 255);
  FillBox(p.display, 0, 83, 319, 115, 0);
  TextLocate(p.display, 12, ErrorMessageColumn(message));
  // Only the first 40 characters are printed, so a long message still fits between the box's
  // edges.
  TextPrint(p.display, message.substr(0, 40), false);
  DrawBox(p.display, 0, 83, 319, 115, 255);
  TextLocate(p.display, 14, 2);
  TextPrint(p.display, PressKeyOrButton, false);
  if (fatal) WaitKeyStroke(p);
}

void WaitKeyOrButton(Platform& p) {
  for (;;) {
    if (const int key = InKey(p); key != NoKey) {
      if (key == 0) WaitKey(p);  // the scan code of a key without a character
      break;
    }
    const PointerButtons b = PointerGetButtons(p);
    if (b.left || b.right) {
      // Spins until both buttons are up, so the same press cannot be read again by the next
      // pointer check.
      while (true) {
        const PointerButtons up = PointerGetButtons(p);
        if (!up.left && !up.right) break;
      }
      break;
    }
    if (TakeCloseRequest(p)) break;
  }
}

}  // namespace korvel
