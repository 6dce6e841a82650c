#include "platform/backend/sdl/key_map.h"

#include "platform/backend/backend.h"

namespace korvel {

namespace {

// PC scan codes of the letter keys, a to z.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct ExtendedKey {
  SDL_Scancode scancode;
  int plain, withCtrl;
};

// Keys without a character: plain scan code and the one with Ctrl.
constexpr ExtendedKey kExtended[] = {
    {SDL_SCANCODE_UP, 72, 141},     {SDL_SCANCODE_DOWN, 80, 145},    {SDL_SCANCODE_LEFT, 75, 115},
    {SDL_SCANCODE_RIGHT, 77, 116},  {SDL_SCANCODE_HOME, 71, 119},    {SDL_SCANCODE_END, 79, 117},
    {SDL_SCANCODE_PAGEUP, 73, 132}, {SDL_SCANCODE_PAGEDOWN, 81, 118}, {SDL_SCANCODE_INSERT, 82, 146},
    {SDL_SCANCODE_DELETE, 83, 147},
};

// Keypad keys: their scan code when Num Lock does not make them digits.
struct KeypadKey {
  SDL_Scancode scancode;
  int scan;  // 0: the key gives nothing without Num Lock
  char digit;
};
constexpr KeypadKey kKeypad[] = {
    {SDL_SCANCODE_KP_7, 71, '7'}, {SDL_SCANCODE_KP_8, 72, '8'}, {SDL_SCANCODE_KP_9, 73, '9'},
    {SDL_SCANCODE_KP_4, 75, '4'}, {SDL_SCANCODE_KP_5, 0, '5'},  {SDL_SCANCODE_KP_6, 77, '6'},
    {SDL_SCANCODE_KP_1, 79, '1'}, {SDL_SCANCODE_KP_2, 80, '2'}, {SDL_SCANCODE_KP_3, 81, '3'},
    {SDL_SCANCODE_KP_0, 82, '0'}, {SDL_SCANCODE_KP_PERIOD, 83, '.'},
};

KeyPress Extended(int scan) { return KeyPress{{0, scan}, false, false}; }
KeyPress Character(int code) { return KeyPress{{code}, false, false}; }

}  // namespace

KeyPress TranslateKeyDown(SDL_Scancode scancode, std::uint16_t modifiers) {
  const bool shift = modifiers & KMOD_SHIFT;
  const bool ctrl = modifiers & KMOD_CTRL;
  // Right Alt is AltGr on many layouts and types characters; only left Alt
  // makes the PC's Alt combinations.
  const bool alt = modifiers & KMOD_LALT;

  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Character(ctrl ? 10 : 13);
    case SDL_SCANCODE_ESCAPE: return Character(27);
    case SDL_SCANCODE_BACKSPACE: return Character(ctrl ? 127 : 8);
    case SDL_SCANCODE_TAB: return shift ? Extended(15) : Character(9);
    default: break;
  }
  for (const ExtendedKey& key : kExtended)
    if (key.scancode == scancode) return Extended(ctrl ? key.withCtrl : key.plain);
  for (const KeypadKey& key : kKeypad) {
    if (key.scancode != scancode) continue;
    // Shift turns the cursor keys into digits, as on the PC; not every X
    // keymap does that by itself.
    if (shift && !(modifiers & KMOD_NUM)) return KeyPress{{key.digit}, false, true};
    KeyPress press = key.scan ? Extended(key.scan) : KeyPress{};
    press.textMayFollow = true;  // with Num Lock (or Shift) the digit comes as text
    return press;
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    const int n = scancode - SDL_SCANCODE_F1;
    return Extended((alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + n);
  }
  if (scancode == SDL_SCANCODE_F11 || scancode == SDL_SCANCODE_F12) {
    const int n = scancode - SDL_SCANCODE_F11;
    return Extended((alt ? 139 : ctrl ? 137 : shift ? 135 : 133) + n);
  }
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    const int n = scancode - SDL_SCANCODE_A;
    if (alt) return KeyPress{{0, kLetterScan[n]}, false, true};
    if (ctrl) return Character(n + 1);
    return {};
  }
  if (alt && scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
    return KeyPress{{0, 120 + (scancode - SDL_SCANCODE_1)}, false, true};
  return {};
}

std::uint8_t ShiftFlagsFromModifiers(std::uint16_t modifiers) {
  std::uint8_t flags = 0;
  if (modifiers & KMOD_RSHIFT) flags |= ShiftFlag::RightShift;
  if (modifiers & KMOD_LSHIFT) flags |= ShiftFlag::LeftShift;
  if (modifiers & KMOD_CTRL) flags |= ShiftFlag::Ctrl;
  if (modifiers & KMOD_ALT) flags |= ShiftFlag::Alt;
  if (modifiers & KMOD_CAPS) flags |= ShiftFlag::CapsLock;
  return flags;
}

std::uint8_t DirectionFromKeys(const std::uint8_t* held, int count) {
  auto down = [&](SDL_Scancode s) { return s < count && held[s] != 0; };
  bool left = down(SDL_SCANCODE_LEFT) || down(SDL_SCANCODE_KP_4);
  bool right = down(SDL_SCANCODE_RIGHT) || down(SDL_SCANCODE_KP_6);
  bool up = down(SDL_SCANCODE_UP) || down(SDL_SCANCODE_KP_8);
  bool downward = down(SDL_SCANCODE_DOWN) || down(SDL_SCANCODE_KP_2);
  if (down(SDL_SCANCODE_KP_7)) left = up = true;
  if (down(SDL_SCANCODE_KP_9)) right = up = true;
  if (down(SDL_SCANCODE_KP_1)) left = downward = true;
  if (down(SDL_SCANCODE_KP_3)) right = downward = true;
  std::uint8_t status = 0;
  if (left) status |= Direction::Left;
  if (right) status |= Direction::Right;
  if (up) status |= Direction::Up;
  if (downward) status |= Direction::Down;
  if (down(SDL_SCANCODE_KP_5)) status |= Direction::Fast;
  return status;
}

}  // namespace korvel
