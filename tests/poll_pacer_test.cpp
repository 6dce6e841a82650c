#include "platform/backend/poll_pacer.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace korvel {
namespace {

using namespace std::chrono_literals;
using Duration = BackendClock::Duration;
using TimePoint = BackendClock::TimePoint;

// A clock that moves only when told to.
class FakeClock final : public BackendClock {
 public:
  TimePoint Now() const override { return now; }
  TimePoint now{std::chrono::seconds(1000)};
};

// Input that arrives at given times: a wait sleeps on the fake clock until
// the next arrival or its timeout, whichever comes first.
class FakeInput final : public InputWaiter {
 public:
  explicit FakeInput(FakeClock& clock) : clock_(clock) {}
  bool WaitForInput(Duration timeout) override {
    waits.push_back(timeout);
    const TimePoint end = clock_.now + timeout;
    if (!arrivals.empty() && arrivals.front() <= end) {
      clock_.now = std::max(clock_.now, arrivals.front());
      arrivals.pop_front();
      return true;
    }
    clock_.now = end;
    return false;
  }
  std::deque<TimePoint> arrivals;
  std::vector<Duration> waits;

 private:
  FakeClock& clock_;
};

PollFindings Found(bool input, bool frameChanged, bool held) {
  PollFindings found;
  found.input = input;
  found.frameChanged = frameChanged;
  found.held = held;
  return found;
}

PollFindings DueAt(TimePoint when) {
  PollFindings found;
  found.nextDue = when;
  return found;
}

// One poll of a backend that found this; returns the time it spent waiting.
Duration Poll(PollPacer& pacer, FakeClock& clock, FakeInput& input, const PollFindings& found = {}) {
  const TimePoint start = clock.now;
  pacer.BeginPoll();
  pacer.EndPoll(found, input);
  return clock.now - start;
}

TEST(PollPacer, AnIdleProgramWaitsForInputAtEveryPoll) {
  FakeClock clock;
  FakeInput input(clock);
  PollPacer pacer(clock);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Poll(pacer, clock, input), LongestWait) << i;
}

// The fault this guards against: the event that ended a long idle wait was
// taken inside the wait but not counted as input, so each of the polls the
// program makes before it draws waited again, and the frame came late.
TEST(PollPacer, AfterInputEndsALongWaitTheNextPollsDoNotWait) {
  FakeClock clock;
  FakeInput input(clock);
  PollPacer pacer(clock);
  for (int i = 0; i < 40; ++i) Poll(pacer, clock, input);  // ten seconds of nothing
  input.arrivals.push_back(clock.now + 100ms);
  EXPECT_EQ(Poll(pacer, clock, input), 100ms);  // the pointer moved during this wait
  // The program reads position, buttons and keys, then draws: none of these polls waits.
  const std::size_t waitsBefore = input.waits.size();
  for (int i = 0; i < PollsToSeeInput; ++i) EXPECT_EQ(Poll(pacer, clock, input), Duration::zero()) << i;
  EXPECT_EQ(input.waits.size(), waitsBefore);
  // Once the program has had its polls and shows nothing new, it waits again.
  EXPECT_EQ(Poll(pacer, clock, input), LongestWait);
}

TEST(PollPacer, InputTakenAtAPollCountsLikeInputThatEndedAWait) {
  FakeClock clock;
  FakeInput input(clock);
  PollPacer pacer(clock);
  Poll(pacer, clock, input);
  EXPECT_EQ(Poll(pacer, clock, input, Found(true, false, false)), Duration::zero());
  for (int i = 0; i < PollsToSeeInput; ++i) EXPECT_EQ(Poll(pacer, clock, input), Duration::zero()) << i;
  EXPECT_EQ(Poll(pacer, clock, input), LongestWait);
}

TEST(PollPacer, WaitsOnlyUntilTheNextThingIsDue) {
  FakeClock clock;
  FakeInput input(clock);
  PollPacer pacer(clock);
  Poll(pacer, clock, input);
  EXPECT_EQ(Poll(pacer, clock, input, DueAt(clock.now + 7ms)), 7ms);   // a frame's turn
  EXPECT_EQ(Poll(pacer, clock, input, DueAt(clock.now - 3ms)), Duration::zero());  // overdue
  EXPECT_EQ(Poll(pacer, clock, input, DueAt(clock.now + 10s)), LongestWait);
}

TEST(PollPacer, HeldInputAndDrawingKeepThePollsShort) {
  FakeClock clock;
  FakeInput input(clock);
  PollPacer pacer(clock);
  Poll(pacer, clock, input);
  EXPECT_EQ(Poll(pacer, clock, input, Found(false, false, true)), HeldInputWait);
  EXPECT_EQ(Poll(pacer, clock, input, Found(false, true, false)), Duration::zero());
}

TEST(PollPacer, AProgramThatWorkedBetweenPollsIsNotHeldUp) {
  FakeClock clock;
  FakeInput input(clock);
  PollPacer pacer(clock);
  Poll(pacer, clock, input);
  clock.now += 5ms;  // computing between two polls
  EXPECT_EQ(Poll(pacer, clock, input), Duration::zero());
  EXPECT_EQ(Poll(pacer, clock, input), LongestWait);
}

}  // namespace
}  // namespace korvel
