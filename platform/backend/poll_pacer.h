#pragma once
// Whether a poll may wait for input, and for how long: the one rule the
// window and the terminal follow. A program waiting for the user polls in a
// loop; the poll blocks on the backend's input until something comes or the
// next thing the backend has to do is due, so waiting costs nothing. Input
// always wakes the program at once, and the polls after it never wait: the
// program reads position, buttons and keys in several polls before it draws
// what the input changed.
#include <chrono>
#include <cstdint>
#include <optional>

namespace korvel {

// The time a backend goes by: the steady clock in a session, a clock a test
// moves itself.
class BackendClock {
 public:
  using Duration = std::chrono::steady_clock::duration;
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~BackendClock() = default;
  virtual TimePoint Now() const = 0;
};

// The steady clock (the one a session uses).
const BackendClock& SteadyClock();

// What a poll found before it decides whether to wait.
struct PollFindings {
  bool input = false;         // events were taken at this poll
  bool frameChanged = false;  // the frame to show changed: the program is drawing
  bool held = false;          // a key or button is down: programs act at every poll while it is
  // When the backend has something to do without new input (a frame's turn
  // to be shown, a flashed cursor's hold running out); none: only input.
  std::optional<BackendClock::TimePoint> nextDue;
};

// Where the backend blocks: its event queue, or the terminal's input.
class InputWaiter {
 public:
  virtual ~InputWaiter() = default;
  // Blocks until input comes (and takes it: true) or the timeout passes.
  virtual bool WaitForInput(BackendClock::Duration timeout) = 0;
};

// After input, this many polls go by without waiting: every loop of the
// programs reads all it needs and draws within that many.
inline constexpr int PollsToSeeInput = 16;
// More time than this between the end of one poll and the next means the
// program was working, not waiting.
inline constexpr auto ProgramWorkGap = std::chrono::microseconds(500);
// While a key or button is held a program acts at every poll (the keyboard
// pointer moves a step): the wait is this short at most.
inline constexpr auto HeldInputWait = std::chrono::milliseconds(1);
// The longest wait when nothing is due, so a stop signal is seen soon.
inline constexpr auto LongestWait = std::chrono::milliseconds(250);

class PollPacer {
 public:
  explicit PollPacer(const BackendClock& clock) : clock_(clock) {}

  // A poll starts (before the backend takes events).
  void BeginPoll();
  // The poll has taken events and shown what was due: waits when the program
  // has seen all input and nothing else is to be done now.
  void EndPoll(const PollFindings& found, InputWaiter& waiter);
  // How long a poll that found this waits (zero: not at all).
  BackendClock::Duration WaitTime(const PollFindings& found) const;

 private:
  const BackendClock& clock_;
  BackendClock::TimePoint pollStart_{}, lastPollEnd_{};
  bool polledBefore_ = false;
  int pollsSinceInput_ = PollsToSeeInput;
};

}  // namespace korvel
