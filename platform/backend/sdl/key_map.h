#pragma once
// Key presses in the PC keyboard's terms: what a key puts into the type-ahead
// buffer (a character, or 0 and a scan code), the shift flags and the keyboard
// pointer's direction status. Pure functions, so they are tested without a window.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace korvel {

struct KeyPress {
  std::vector<int> codes;     // what goes into the type-ahead buffer now
  bool textMayFollow = false; // a text event for this key replaces `codes`
  bool suppressText = false;  // a text event for this key is dropped
};

// The type-ahead codes of a key going down. Printable keys give nothing here:
// their characters arrive as text events (so keyboard layouts are honoured).
KeyPress TranslateKeyDown(SDL_Scancode scancode, std::uint16_t modifiers);

// BIOS shift flags from SDL's modifier state.
std::uint8_t ShiftFlagsFromModifiers(std::uint16_t modifiers);

// Direction status from the keys held down: arrows and keypad 1-9 steer,
// keypad 5 asks for the fast step.
std::uint8_t DirectionFromKeys(const std::uint8_t* held, int count);

}  // namespace korvel
