/*
 * Tests pointer input both when it is routed to the keyboard and when it comes from the mouse.
 * With system.PointerRouting set to KeyboardPointerMarker, PointerGetPosition moves a stored
 * position by the direction bits. A plain move is one pixel. With CapsLock, Alt or Direction::Fast
 * the step is ten pixels, refused entirely when it would pass a limit, while a one-pixel step
 * stops at the limit. Left is tried before right and up before down. PointerGetButtons then reads
 * the two shift keys as buttons and empties the type-ahead. The marker is read on every call.
 * Without it, the mouse position is clamped to limits given in either order and the mouse buttons
 * are used, leaving the type-ahead untouched.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "tests/scripted_platform.h"

namespace korvel {
namespace {

using test::UseScript;

// A platform whose script keeps still, so the tests set the devices directly.
struct KeyboardPointerPlatform {
  // Holds the platform under test and a pointer to its headless backend.
  Platform p;
  HeadlessBackend* backend = nullptr;
  KeyboardPointerPlatform() {
    // The long hold keeps the script from ending, so the tests drive input by setting p.input
    // fields themselves.
    backend = &UseScript(p, "hold 100000000\n");
    // Routes pointer calls to the keyboard for every test built on this platform.
    p.system.PointerRouting = KeyboardPointerMarker;
  }
};

// One keyboard step: the limits, the start, the direction and shift bits, and the position that
// one PointerGetPosition call must return.
struct StepCase {
  const char* name;
  PointerLimits limits;
  int x, y;
  std::uint8_t direction, shift;
  int expectedX, expectedY;
};

class KeyboardPointerStep : public ::testing::TestWithParam<StepCase> {};

// Limits and position are stored first, so one call performs exactly one step from (x, y).
TEST_P(KeyboardPointerStep, MovesByTheRules) {
  const StepCase& c = GetParam();
  KeyboardPointerPlatform k;
  PointerSetLimits(k.p, c.limits.x1, c.limits.y1, c.limits.x2, c.limits.y2);
  PointerSetPosition(k.p, c.x, c.y);
  k.p.input.direction = c.direction;
  k.p.input.shiftFlags = c.shift;
  EXPECT_EQ(PointerGetPosition(k.p), (PointerPosition{c.expectedX, c.expectedY}));
}

// Full covers the whole 320 x 200 screen. Paint keeps 4 pixels in from every edge, so a ten-pixel
// step left from 13 would reach 3 and is refused.
constexpr PointerLimits Full{0, 0, 319, 199};
constexpr PointerLimits Paint{4, 4, 314, 194};
using D = std::uint8_t;

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardPointerStep,
    ::testing::Values(
        // The fast step refuses a move that would pass the limit.
        StepCase{"CapsLockLeftAtFiveRefused", Full, 5, 50, Direction::Left, ShiftFlag::CapsLock, 5, 50},
        StepCase{"LeftAtFiveStepsOne", Full, 5, 50, Direction::Left, 0, 4, 50},
        StepCase{"FastBitLeftAtFiveRefused", Full, 5, 50, Direction::Left | Direction::Fast, 0, 5, 50},
        StepCase{"AltLeftAtFiveRefused", Full, 5, 50, Direction::Left, ShiftFlag::Alt, 5, 50},
        StepCase{"CapsLockLeftAtTenReachesZero", Full, 10, 50, Direction::Left, ShiftFlag::CapsLock, 0, 50},
        StepCase{"FastLeftStopsShortOfLimit", Paint, 13, 50, Direction::Left | Direction::Fast, 0, 13, 50},
        StepCase{"FastLeftFromFourteen", Paint, 14, 50, Direction::Left | Direction::Fast, 0, 4, 50},
        StepCase{"FastRightToLimit", Paint, 304, 50, Direction::Right | Direction::Fast, 0, 314, 50},
        StepCase{"FastRightStopsShort", Paint, 305, 50, Direction::Right | Direction::Fast, 0, 305, 50},
        StepCase{"FastDownStopsShort", Paint, 50, 185, Direction::Down, ShiftFlag::CapsLock, 50, 185},
        StepCase{"FastUp", Paint, 50, 185, Direction::Up, ShiftFlag::CapsLock, 50, 175},
        // One pixel steps stop at the limit.
        StepCase{"LeftAtLimitStays", Paint, 4, 50, Direction::Left, 0, 4, 50},
        StepCase{"RightAtLimitStays", Paint, 314, 50, Direction::Right, 0, 314, 50},
        StepCase{"UpAtLimitStays", Paint, 50, 4, Direction::Up, 0, 50, 4},
        StepCase{"DownAtLimitStays", Paint, 50, 194, Direction::Down, 0, 50, 194},
        // Left is tested before right, up before down.
        StepCase{"LeftWinsOverRight", Full, 100, 50, Direction::Left | Direction::Right, 0, 99, 50},
        StepCase{"RightWhenLeftImpossible", Full, 0, 50, Direction::Left | Direction::Right, 0, 1, 50},
        StepCase{"UpWinsOverDown", Full, 100, 50, Direction::Up | Direction::Down, 0, 100, 49},
        StepCase{"DownWhenUpImpossible", Full, 100, 0, Direction::Up | Direction::Down, 0, 100, 1},
        // Either bit of the two-bit directions counts.
        StepCase{"UpLowBit", Full, 100, 50, D{0x08}, 0, 100, 49},
        StepCase{"UpHighBit", Full, 100, 50, D{0x10}, 0, 100, 49},
        StepCase{"DownLowBit", Full, 100, 50, D{0x04}, 0, 100, 51},
        StepCase{"DownHighBit", Full, 100, 50, D{0x20}, 0, 100, 51},
        StepCase{"Diagonal", Full, 100, 50, Direction::Right | Direction::Down, 0, 101, 51},
        StepCase{"StillWithoutDirection", Full, 100, 50, 0, ShiftFlag::CapsLock, 100, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// PointerSetLimits and PointerSetPosition do not move the keyboard position into the limits, and
// they leave the mouse limits at the full screen.
TEST(KeyboardPointer, SetLimitsAndPositionOnlyStoreTheValues) {
  KeyboardPointerPlatform k;
  EXPECT_EQ(PointerGetPosition(k.p), (PointerPosition{160, 100}));  // the fresh position
  PointerSetLimits(k.p, 10, 10, 20, 20);
  EXPECT_EQ(PointerGetPosition(k.p), (PointerPosition{160, 100}));  // not pulled inside
  PointerSetPosition(k.p, 300, 5);
  EXPECT_EQ(PointerGetPosition(k.p), (PointerPosition{300, 5}));
  // The mouse saw none of it.
  EXPECT_EQ(k.p.mouse.limits.x2, 319);
}

// Left shift maps to the left button and right shift to the right one. Ctrl and CapsLock press
// nothing.
TEST(KeyboardPointer, ShiftKeysAreTheButtonsAndTheTypeAheadIsEmptied) {
  struct {
    std::uint8_t shift;
    PointerButtons expected;
  } const cases[] = {
      {0, {false, false}},
      {ShiftFlag::LeftShift, {true, false}},
      {ShiftFlag::RightShift, {false, true}},
      {ShiftFlag::LeftShift | ShiftFlag::RightShift, {true, true}},
      {ShiftFlag::Ctrl | ShiftFlag::CapsLock, {false, false}},
  };
  for (const auto& c : cases) {
    KeyboardPointerPlatform k;
    // A pressed mouse button must not show through while the keyboard is the pointer.
    k.p.input.left = true;  // the mouse's buttons do not count
    k.p.input.shiftFlags = c.shift;
    // Any type-ahead contents must be gone after the call.
    k.p.typeAhead = {0, 72, 'a'};
    EXPECT_EQ(PointerGetButtons(k.p), c.expected) << int(c.shift);
    EXPECT_TRUE(k.p.typeAhead.empty());
  }
}

// Both passes step once from 160 to 159. With Ctrl the call then waits until the direction keys
// are released, so a second call sees no direction and stays at 159. Without Ctrl it sees "dir
// left" again and reaches 158.
TEST(KeyboardPointer, CtrlWaitsUntilTheDirectionKeysAreReleased) {
  for (const bool ctrl : {false, true}) {
    Platform p;
    HeadlessBackend& backend = UseScript(p, "dir left\ndir none\nhold 100\n");
    p.system.PointerRouting = KeyboardPointerMarker;
    p.input.shiftFlags = ctrl ? ShiftFlag::Ctrl : 0;
    EXPECT_EQ(PointerGetPosition(p).x, 159);
    // With Ctrl the call polled through the 16 polls of "dir left" into
    // "dir none"; without it, it returned after one poll.
    EXPECT_EQ(backend.polls(), ctrl ? 17u : 1u);
    EXPECT_EQ(PointerGetPosition(p).x, ctrl ? 159 : 158);
  }
}

// A close request during the Ctrl wait ends the wait after the single step and leaves
// closeRequested set.
TEST(KeyboardPointer, CtrlWaitEndsAtACloseRequest) {
  Platform p;
  UseScript(p, "dir left\nclose\nhold 100\n");
  p.system.PointerRouting = KeyboardPointerMarker;
  p.input.shiftFlags = ShiftFlag::Ctrl;
  EXPECT_EQ(PointerGetPosition(p).x, 159);
  EXPECT_TRUE(p.input.closeRequested);
}

// The keyboard position is kept apart from the mouse. It resumes at 161 and steps to 162 after a
// call routed to the mouse at (7, 8).
TEST(PointerRouting, TheMarkerIsReadAtEveryCall) {
  KeyboardPointerPlatform k;
  k.p.input.mouseX = 7;
  k.p.input.mouseY = 8;
  k.p.input.direction = Direction::Right;
  EXPECT_EQ(PointerGetPosition(k.p), (PointerPosition{161, 100}));
  k.p.system.PointerRouting = 0;
  EXPECT_EQ(PointerGetPosition(k.p), (PointerPosition{7, 8}));
  k.p.system.PointerRouting = KeyboardPointerMarker;
  EXPECT_EQ(PointerGetPosition(k.p), (PointerPosition{162, 100}));
}

// The limits are given with the corners swapped and are taken as (4, 4) to (314, 194). The first
// call clamps the move to (0, 0) into (4, 4). The seventeenth call sees (319, 199) clamped to
// (314, 194).
TEST(Mouse, PositionIsClampedToTheLimits) {
  Platform p;
  UseScript(p, "move 0 0\nmove 319 199\nmove 100 100\n");
  PointerSetLimits(p, 314, 194, 4, 4);  // given in either order
  EXPECT_EQ(PointerGetPosition(p), (PointerPosition{4, 4}));
  for (int i = 1; i < 16; ++i) PointerGetPosition(p);
  EXPECT_EQ(PointerGetPosition(p), (PointerPosition{314, 194}));
  // A position set outside the limits is clamped: 1000 to 314 and -5 to 4.
  PointerSetPosition(p, 1000, -5);
  EXPECT_EQ(p.mouse.x, 314);
  EXPECT_EQ(p.mouse.y, 4);
}

// Mouse buttons come from the scripted press, and the type-ahead keeps its key.
TEST(Mouse, ButtonsComeFromTheMouseAndKeepTheTypeAhead) {
  Platform p;
  UseScript(p, "press right\n");
  p.typeAhead = {'a'};
  EXPECT_EQ(PointerGetButtons(p), (PointerButtons{false, true}));
  EXPECT_EQ(p.typeAhead.size(), 1u);
}

// A platform with no backend has no mouse. A scripted one has a mouse, and NubixResident reports
// only the nubixResident flag.
TEST(Mouse, PresentInScriptedSessionsAndNubixOnlyWhenTold) {
  Platform p;
  EXPECT_FALSE(MousePresent(p));  // no backend, no device
  UseScript(p, "");
  EXPECT_TRUE(MousePresent(p));
  EXPECT_FALSE(NubixResident(p));
  p.nubixResident = true;
  EXPECT_TRUE(NubixResident(p));
}

}  // namespace
}  // namespace korvel
