/*
 * Checks how key presses scripted on the headless backend reach the program through WaitKey and
 * InKey, and which key names KeyCodes accepts. Each test gives a fresh Platform a script through
 * UseScript, then reads keys the way a program would. Plain keys give one code. Cursor and
 * function keys give 0 and then their scan code. Waits are measured in backend polls: WaitKey
 * keeps polling until a key or a close request turns up, while InKey takes what is there after a
 * single poll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/script.h"
#include "platform/keyboard.h"
#include "tests/scripted_platform.h"

namespace korvel {
namespace {

using test::UseScript;

// One script key name and the codes it must produce. Extended keys need two WaitKey calls, the 0
// and then the scan code.
struct KeyCase {
  const char* name;
  std::vector<int> expected;  // what WaitKey returns, call by call
};

// The cases mix case and spelling of names ("esc", "shift+kp9"). Keypad digits with Shift give the
// digit itself. A non-ASCII letter maps to one code above 127, here é to 130.
TEST(WaitKey, GivesTheCharacterOrZeroThenTheScanCode) {
  const KeyCase cases[] = {
      {"a", {'a'}},        {"A", {'A'}},         {"#", {'#'}},         {"Enter", {13}},      {"esc", {27}},
      {"Backspace", {8}},  {"Tab", {9}},         {"Space", {' '}},     {"Up", {0, 72}},      {"Down", {0, 80}},
      {"Left", {0, 75}},   {"Right", {0, 77}},   {"Home", {0, 71}},    {"PgUp", {0, 73}},    {"End", {0, 79}},
      {"PgDn", {0, 81}},   {"Ins", {0, 82}},     {"Del", {0, 83}},     {"F1", {0, 59}},      {"F6", {0, 64}},
      {"F10", {0, 68}},    {"F11", {0, 133}},    {"F12", {0, 134}},    {"Shift+KP1", {'1'}}, {"shift+kp9", {'9'}},
      {"é", {130}},
  };
  for (const KeyCase& c : cases) {
    // A new Platform for each case, so codes left from one key can never be read as the next
    // key's.
    Platform p;
    UseScript(p, std::string("key ") + c.name + "\n");
    std::vector<int> got;
    for (std::size_t i = 0; i < c.expected.size(); ++i) got.push_back(WaitKey(p));
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_TRUE(p.typeAhead.empty()) << c.name;
  }
}

TEST(WaitKey, WaitsThroughPollsForTheNextKey) {
  Platform p;
  HeadlessBackend& backend = UseScript(p, "move 5 5\nhold 40\ntype hi\n");
  EXPECT_EQ(WaitKey(p), 'h');
  // The first key arrives at the poll after the move's 16 and the hold's 40, so 57 polls in all.
  // The second typed character comes 16 polls later, at 73, which shows WaitKey polls on instead
  // of returning early.
  EXPECT_EQ(backend.polls(), 16u + 40u + 1u);
  EXPECT_EQ(WaitKey(p), 'i');
  EXPECT_EQ(backend.polls(), 16u + 40u + 17u);
}

// The close request comes back as CloseKey and is consumed, so the key after it is still delivered
// normally.
TEST(WaitKey, ACloseRequestEndsTheWaitOnce) {
  Platform p;
  UseScript(p, "close\nkey x\n");
  EXPECT_EQ(WaitKey(p), CloseKey);
  EXPECT_FALSE(TakeCloseRequest(p));  // taken by WaitKey
  EXPECT_EQ(WaitKey(p), 'x');
}

TEST(InKey, DoesNotWait) {
  Platform p;
  HeadlessBackend& backend = UseScript(p, "key q\n");
  EXPECT_EQ(InKey(p), 'q');
  EXPECT_EQ(InKey(p), NoKey);
  // One poll per InKey call. The empty second call does not wait for more input.
  EXPECT_EQ(backend.polls(), 2u);
}

// The rejects cover function numbers outside 1 to 12, a leading zero, a keypad name without a
// digit or with a letter, trailing text, an empty name, two characters and a control byte.
TEST(KeyCodes, UnknownNamesGiveNothing) {
  for (const char* name : {"F0", "F13", "F01", "Shift+KP", "Shift+KPx", "Enterr", "ctrl", "", "ab", "\x01"})
    EXPECT_TRUE(KeyCodes(name).empty()) << name;
}

}  // namespace
}  // namespace korvel
