/*
 * BeginPoll stamps a poll's start. EndPoll asks WaitTime how long to wait, updates the count of
 * polls since input, blocks on the InputWaiter and stamps the poll's end. The gap from one poll's
 * end to the next poll's start tells whether the program was working between them.
 */
#include "platform/backend/poll_pacer.h"

#include <algorithm>

namespace korvel {

namespace {

class Steady final : public BackendClock {
 public:
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace

const BackendClock& SteadyClock() {
  static const Steady clock;
  return clock;
}

void PollPacer::BeginPoll() { pollStart_ = clock_.Now(); }

BackendClock::Duration PollPacer::WaitTime(const PollFindings& found) const {
  using Duration = BackendClock::Duration;
  // For example, 2 ms between the last EndPoll and this BeginPoll exceeds ProgramWorkGap, so no
  // wait. The first poll has no earlier end, which polledBefore_ guards.
  const bool programWorked = polledBefore_ && pollStart_ - lastPollEnd_ > ProgramWorkGap;
  if (found.input || found.frameChanged || programWorked || pollsSinceInput_ < PollsToSeeInput)
    return Duration::zero();
  Duration wait = LongestWait;
  if (found.held) wait = std::min<Duration>(wait, HeldInputWait);
  // The wait ends when the next due thing is due, never below zero; a held key with something due
  // in 10 ms waits 1 ms.
  if (found.nextDue) wait = std::min(wait, std::max(Duration::zero(), *found.nextDue - clock_.Now()));
  return wait;
}

void PollPacer::EndPoll(const PollFindings& found, InputWaiter& waiter) {
  const BackendClock::Duration wait = WaitTime(found);
  if (found.input)
    pollsSinceInput_ = 0;
  else if (pollsSinceInput_ < PollsToSeeInput)
    ++pollsSinceInput_;
  // The input that ends a wait is input like any other: the polls after it
  // must not wait either.
  if (wait > BackendClock::Duration::zero() && waiter.WaitForInput(wait)) pollsSinceInput_ = 0;
  lastPollEnd_ = clock_.Now();
  polledBefore_ = true;
}

}  // namespace korvel
