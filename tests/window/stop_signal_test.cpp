// A stop signal (SIGTERM, SIGINT, SIGHUP) ends a program at once whatever it
// waits in: a delay, a tone, a key. Each case runs in a child process, since
// the signal's mark stays for the rest of the process.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/terminal/terminal_backend.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/stop_signal.h"

namespace korvel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int NotStopped = 2;
constexpr int StoppedLate = 1;

// In the child: the wait runs, SIGTERM comes 100 ms into it, and the wait
// must end the session within the next half second.
[[noreturn]] void WaitThenSignal(std::unique_ptr<Backend> backend, bool graphics,
                                 const std::function<void(Platform&)>& wait) {
  // A keyboard that never ends and never types.
  int keyboard[2];
  if (::pipe(keyboard) != 0 || ::dup2(keyboard[0], STDIN_FILENO) < 0) std::_Exit(4);
  Platform p;
  p.backend = std::move(backend);
  if (graphics && !SetGraphicsMode(p)) std::_Exit(3);
  InstallStopSignalHandlers();
  std::thread signaller([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(::getpid(), SIGTERM);
  });
  signaller.detach();
  const auto start = Clock::now();
  try {
    wait(p);
  } catch (const SessionEnd& end) {
    std::_Exit(Clock::now() - start < std::chrono::milliseconds(600) ? end.exitStatus : StoppedLate);
  }
  std::_Exit(NotStopped);
}

struct Wait {
  const char* what;
  std::function<void(Platform&)> run;
};

const Wait kDelay{"a delay", [](Platform& p) { Delay(p, 5000); }};
const Wait kTone{"a tone", [](Platform& p) { Tone(p, 440, 5 * TicksPerSecond); }};
const Wait kKey{"a key", [](Platform& p) { WaitKeyStroke(p); }};

TEST(StopSignalDeathTest, EndsEveryWaitOfTheTerminalAtOnce) {
  GTEST_FLAG_SET(death_test_style, "fast");
  // The terminal plays no tones.
  for (const Wait& w : {kDelay, kKey})
    EXPECT_EXIT(WaitThenSignal(MakeTerminalBackend(), false, w.run), testing::ExitedWithCode(128 + SIGTERM), "")
        << w.what;
}

TEST(StopSignalDeathTest, EndsEveryWaitOfTheWindowAtOnce) {
  GTEST_FLAG_SET(death_test_style, "fast");
  // An off-screen window; tones through a silent sound device, or timed
  // without one.
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (const char* audio : {"dummy", "no-such-device"}) {
    ::setenv("SDL_AUDIODRIVER", audio, 1);
    for (const Wait& w : {kDelay, kTone, kKey})
      EXPECT_EXIT(WaitThenSignal(MakeSdlBackend(), true, w.run), testing::ExitedWithCode(128 + SIGTERM), "")
          << w.what << ", sound " << audio;
  }
  ::unsetenv("SDL_VIDEODRIVER");
  ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace korvel
