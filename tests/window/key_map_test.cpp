/*
 * Tests how SDL key events become the PC keyboard codes the program reads. A key with no character
 * gives 0 and then a scan code. A control key gives its single character code. A printable key
 * gives nothing and leaves its character to the text event that follows. The tests also cover the
 * keypad's two roles, the shift-flag bits made from SDL modifiers, and the direction bits read
 * from the array of held keys.
 */
#include "platform/backend/sdl/key_map.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/backend/backend.h"

namespace korvel {
namespace {

// Modifiers choose a different code for the same key: F1 is 59, Shift+F1 is 84, Ctrl+F2 is 95 and
// Alt+F3 is 106. F1 to F10 run on in order, so F6 is 64. Alt with a letter gives that key's own
// scan code, A 30 and X 45.
TEST(KeyMap, KeysWithoutCharactersGiveZeroAndTheScanCode) {
  struct Case {
    SDL_Scancode key;
    std::uint16_t mods;
    std::vector<int> want;
  } cases[] = {
      {SDL_SCANCODE_UP, 0, {0, 72}},        {SDL_SCANCODE_DOWN, 0, {0, 80}},
      {SDL_SCANCODE_LEFT, 0, {0, 75}},      {SDL_SCANCODE_RIGHT, 0, {0, 77}},
      {SDL_SCANCODE_HOME, 0, {0, 71}},      {SDL_SCANCODE_PAGEUP, 0, {0, 73}},
      {SDL_SCANCODE_END, 0, {0, 79}},       {SDL_SCANCODE_PAGEDOWN, 0, {0, 81}},
      {SDL_SCANCODE_INSERT, 0, {0, 82}},    {SDL_SCANCODE_DELETE, 0, {0, 83}},
      {SDL_SCANCODE_F1, 0, {0, 59}},        {SDL_SCANCODE_F6, 0, {0, 64}},
      {SDL_SCANCODE_F10, 0, {0, 68}},       {SDL_SCANCODE_F11, 0, {0, 133}},
      {SDL_SCANCODE_F12, 0, {0, 134}},      {SDL_SCANCODE_F1, KMOD_LSHIFT, {0, 84}},
      {SDL_SCANCODE_F2, KMOD_LCTRL, {0, 95}}, {SDL_SCANCODE_F3, KMOD_LALT, {0, 106}},
      {SDL_SCANCODE_LEFT, KMOD_LCTRL, {0, 115}}, {SDL_SCANCODE_TAB, KMOD_LSHIFT, {0, 15}},
      {SDL_SCANCODE_A, KMOD_LALT, {0, 30}}, {SDL_SCANCODE_X, KMOD_LALT, {0, 45}},
      {SDL_SCANCODE_1, KMOD_LALT, {0, 120}},
  };
  for (const Case& c : cases) EXPECT_EQ(TranslateKeyDown(c.key, c.mods).codes, c.want) << SDL_GetScancodeName(c.key);
}

// Return and keypad Enter both give 13. Ctrl+C gives the single code 3 and no scan code.
TEST(KeyMap, ControlKeysGiveTheirCharacters) {
  EXPECT_EQ(TranslateKeyDown(SDL_SCANCODE_RETURN, 0).codes, std::vector<int>{13});
  EXPECT_EQ(TranslateKeyDown(SDL_SCANCODE_KP_ENTER, 0).codes, std::vector<int>{13});
  EXPECT_EQ(TranslateKeyDown(SDL_SCANCODE_ESCAPE, 0).codes, std::vector<int>{27});
  EXPECT_EQ(TranslateKeyDown(SDL_SCANCODE_BACKSPACE, 0).codes, std::vector<int>{8});
  EXPECT_EQ(TranslateKeyDown(SDL_SCANCODE_TAB, 0).codes, std::vector<int>{9});
  EXPECT_EQ(TranslateKeyDown(SDL_SCANCODE_C, KMOD_LCTRL).codes, std::vector<int>{3});
}

// Neither flag is set, so the text event alone supplies the character.
TEST(KeyMap, PrintableKeysWaitForTheirText) {
  for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_5, SDL_SCANCODE_SPACE, SDL_SCANCODE_MINUS}) {
    const KeyPress press = TranslateKeyDown(key, 0);
    EXPECT_TRUE(press.codes.empty());
    EXPECT_FALSE(press.textMayFollow);
    EXPECT_FALSE(press.suppressText);
  }
  // AltGr types characters on many layouts: it is not the PC's Alt.
  EXPECT_TRUE(TranslateKeyDown(SDL_SCANCODE_Q, KMOD_RALT).codes.empty());
  // Alt combinations drop the text the key would also bring.
  EXPECT_TRUE(TranslateKeyDown(SDL_SCANCODE_A, KMOD_LALT).suppressText);
}

// Keypad 8 gives the Up codes but sets textMayFollow, so a digit arriving as text can take its
// place. Keypad 5 has no cursor code and only waits for text.
TEST(KeyMap, KeypadKeysAreCursorKeysUnlessTheyBringADigit) {
  const KeyPress up = TranslateKeyDown(SDL_SCANCODE_KP_8, 0);
  EXPECT_EQ(up.codes, (std::vector<int>{0, 72}));
  EXPECT_TRUE(up.textMayFollow);
  EXPECT_EQ(TranslateKeyDown(SDL_SCANCODE_KP_1, 0).codes, (std::vector<int>{0, 79}));
  EXPECT_EQ(TranslateKeyDown(SDL_SCANCODE_KP_PERIOD, 0).codes, (std::vector<int>{0, 83}));
  EXPECT_TRUE(TranslateKeyDown(SDL_SCANCODE_KP_5, 0).codes.empty());
  EXPECT_TRUE(TranslateKeyDown(SDL_SCANCODE_KP_5, 0).textMayFollow);
}

// With Shift the keypad gives the digit or point directly. suppressText is set, so text for the
// key is not added again.
TEST(KeyMap, KeypadKeysWithShiftGiveDigits) {
  EXPECT_EQ(TranslateKeyDown(SDL_SCANCODE_KP_7, KMOD_LSHIFT).codes, std::vector<int>{'7'});
  EXPECT_EQ(TranslateKeyDown(SDL_SCANCODE_KP_5, KMOD_RSHIFT).codes, std::vector<int>{'5'});
  EXPECT_EQ(TranslateKeyDown(SDL_SCANCODE_KP_PERIOD, KMOD_LSHIFT).codes, std::vector<int>{'.'});
  EXPECT_TRUE(TranslateKeyDown(SDL_SCANCODE_KP_0, KMOD_LSHIFT).suppressText);
  // With Num Lock on, Shift makes them cursor keys again (the digit does not come).
  EXPECT_EQ(TranslateKeyDown(SDL_SCANCODE_KP_8, KMOD_LSHIFT | KMOD_NUM).codes, (std::vector<int>{0, 72}));
}

// Each Shift key has its own bit, and right Ctrl counts as Ctrl. Caps Lock has a bit, but Num Lock
// adds none: CAPS with NUM gives only CapsLock.
TEST(KeyMap, ShiftFlags) {
  EXPECT_EQ(ShiftFlagsFromModifiers(0), 0);
  EXPECT_EQ(ShiftFlagsFromModifiers(KMOD_LSHIFT), ShiftFlag::LeftShift);
  EXPECT_EQ(ShiftFlagsFromModifiers(KMOD_RSHIFT), ShiftFlag::RightShift);
  EXPECT_EQ(ShiftFlagsFromModifiers(KMOD_LSHIFT | KMOD_RSHIFT), ShiftFlag::LeftShift | ShiftFlag::RightShift);
  EXPECT_EQ(ShiftFlagsFromModifiers(KMOD_RCTRL), ShiftFlag::Ctrl);
  EXPECT_EQ(ShiftFlagsFromModifiers(KMOD_LALT), ShiftFlag::Alt);
  EXPECT_EQ(ShiftFlagsFromModifiers(KMOD_CAPS | KMOD_NUM), ShiftFlag::CapsLock);
}

// Keypad keys count as arrows and the corner keys set two bits each. Keypad 5 adds Fast to the
// other keys held.
TEST(KeyMap, DirectionStatusFromHeldKeys) {
  auto status = [](std::initializer_list<SDL_Scancode> keys) {
    std::array<std::uint8_t, SDL_NUM_SCANCODES> held{};
    for (SDL_Scancode k : keys) held[k] = 1;
    return DirectionFromKeys(held.data(), static_cast<int>(held.size()));
  };
  EXPECT_EQ(status({}), 0);
  EXPECT_EQ(status({SDL_SCANCODE_UP}), Direction::Up);
  EXPECT_EQ(status({SDL_SCANCODE_KP_2}), Direction::Down);
  EXPECT_EQ(status({SDL_SCANCODE_KP_4}), Direction::Left);
  EXPECT_EQ(status({SDL_SCANCODE_RIGHT}), Direction::Right);
  EXPECT_EQ(status({SDL_SCANCODE_KP_7}), Direction::Up | Direction::Left);
  EXPECT_EQ(status({SDL_SCANCODE_KP_9}), Direction::Up | Direction::Right);
  EXPECT_EQ(status({SDL_SCANCODE_KP_1}), Direction::Down | Direction::Left);
  EXPECT_EQ(status({SDL_SCANCODE_KP_3}), Direction::Down | Direction::Right);
  EXPECT_EQ(status({SDL_SCANCODE_KP_5, SDL_SCANCODE_LEFT}), Direction::Fast | Direction::Left);
}

}  // namespace
}  // namespace korvel
