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

// A backend's polls on a fake clock with fake input.
struct Polls {
  FakeClock clock;
  FakeInput input{clock};
  PollPacer pacer{clock};

  // One poll that found this; returns the time it spent waiting.
  Duration Poll(const PollFindings& found = {}) {
    const TimePoint start = clock.now;
    pacer.BeginPoll();
    pacer.EndPoll(found, input);
    return clock.now - start;
  }

  // The polls a program makes after input before it has drawn what the
  // input changed: none of them waits, then the next one does.
  void ExpectTheProgramSeesInputWithoutWaiting() {
    const std::size_t waitsBefore = input.waits.size();
    for (int i = 0; i < PollsToSeeInput; ++i) EXPECT_EQ(Poll(), Duration::zero()) << i;
    EXPECT_EQ(input.waits.size(), waitsBefore);
    EXPECT_EQ(Poll(), LongestWait);
  }
};

TEST(PollPacer, AnIdleProgramWaitsForInputAtEveryPoll) {
  Polls polls;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(polls.Poll(), LongestWait) << i;
}

// The fault this guards against: the event that ended a long idle wait was
// taken inside the wait but not counted as input, so each of the polls the
// program makes before it draws waited again, and the frame came late.
TEST(PollPacer, AfterInputEndsALongWaitTheNextPollsDoNotWait) {
  Polls polls;
  for (int i = 0; i < 40; ++i) polls.Poll();  // ten seconds of nothing
  polls.input.arrivals.push_back(polls.clock.now + 100ms);
  EXPECT_EQ(polls.Poll(), 100ms);  // the pointer moved during this wait
  polls.ExpectTheProgramSeesInputWithoutWaiting();
}

TEST(PollPacer, InputTakenAtAPollCountsLikeInputThatEndedAWait) {
  Polls polls;
  polls.Poll();
  EXPECT_EQ(polls.Poll(Found(true, false, false)), Duration::zero());
  polls.ExpectTheProgramSeesInputWithoutWaiting();
}

TEST(PollPacer, WaitsOnlyUntilTheNextThingIsDue) {
  Polls polls;
  polls.Poll();
  EXPECT_EQ(polls.Poll(DueAt(polls.clock.now + 7ms)), 7ms);                // a frame's turn
  EXPECT_EQ(polls.Poll(DueAt(polls.clock.now - 3ms)), Duration::zero());  // overdue
  EXPECT_EQ(polls.Poll(DueAt(polls.clock.now + 10s)), LongestWait);
}

TEST(PollPacer, HeldInputAndDrawingKeepThePollsShort) {
  Polls polls;
  polls.Poll();
  EXPECT_EQ(polls.Poll(Found(false, false, true)), HeldInputWait);
  EXPECT_EQ(polls.Poll(Found(false, true, false)), Duration::zero());
}

TEST(PollPacer, AProgramThatWorkedBetweenPollsIsNotHeldUp) {
  Polls polls;
  polls.Poll();
  polls.clock.now += 5ms;  // computing between two polls
  EXPECT_EQ(polls.Poll(), Duration::zero());
  EXPECT_EQ(polls.Poll(), LongestWait);
}

}  // namespace
}  // namespace korvel
