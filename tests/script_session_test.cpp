/*
 * Tests the headless script that drives programs without a screen. It covers the parsing of each
 * command into steps, the limits on script size and step count, and how a scripted session moves
 * through one command per fixed number of polls. Dumps must write the text, tones, hand-over
 * values, picture, palette and a PNG as they stand at the moment the dump runs. Sessions run
 * through RunSession with small programs of the tests' own show which exit status each way of
 * ending gives.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "apps/dispatcher.h"
#include "platform/backend/headless/script.h"
#include "platform/hand_over.h"
#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "platform/session_dump.h"
#include "platform/sound.h"
#include "formats/suite_error.h"
#include "tests/scripted_platform.h"
#include "tests/test_support.h"

namespace korvel {
namespace {

using test::PollsUntilSessionEnd;
using test::UseScript;

std::string Text(const std::string& path) {
  const auto bytes = test::ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Steps in a compact form: one word per step.
std::string Describe(const Script& script) {
  std::string out;
  for (const ScriptStep& s : script.steps) {
    if (!out.empty()) out += ' ';
    switch (s.kind) {
      case StepKind::Move: out += "move" + std::to_string(s.x) + "," + std::to_string(s.y); break;
      case StepKind::Press: out += "press" + std::to_string(s.buttons); break;
      case StepKind::Release: out += "release" + std::to_string(s.buttons); break;
      case StepKind::Key:
        out += "key";
        for (int k : s.keys) out += ":" + std::to_string(k);
        break;
      case StepKind::Mods: out += "mods" + std::to_string(s.bits); break;
      case StepKind::Direction: out += "dir" + std::to_string(s.bits); break;
      case StepKind::Hold: out += "hold" + std::to_string(s.polls); break;
      case StepKind::Close: out += "close"; break;
      case StepKind::Dump: out += "dump=" + s.text; break;
      case StepKind::End: out += "end"; break;
    }
  }
  return out;
}

TEST(ScriptParser, TurnsEachCommandIntoSteps) {
  struct Case {
    const char* line;
    const char* steps;
  } const cases[] = {
      {"move 10 20", "move10,20"},
      {"  MOVE -5 400   # off screen, clamped later", "move-5,400"},
      {"press left", "press1"},
      {"press both", "press3"},
      {"release right", "release2"},
      {"click left 3 4", "move3,4 press1 release1"},
      {"click right 0 0", "move0,0 press2 release2"},
      {"drag left 0 0 10 0", "move0,0 press1 move3,0 move7,0 move10,0 release1"},
      {"drag right 5 5 5 5", "move5,5 press2 release2"},
      {"drag left 0 8 0 0", "move0,8 press1 move0,4 move0,0 release1"},
      {"key a", "key:97"},
      {"key Up", "key:0:72"},
      {"key #", "key:35"},
      {"type ab", "key:97 key:98"},
      {"type a #b", "key:97 key:32 key:35 key:98"},
      {"type  x", "key:32 key:120"},
      {"mods none", "mods0"},
      {"mods lshift rshift", "mods3"},
      {"mods ctrl,alt+caps", "mods76"},
      {"dir left up fast", "dir216"},
      {"dir none", "dir0"},
      {"hold 0", "hold0"},
      {"hold 250", "hold250"},
      {"close", "close"},
      {"dump /tmp/x/shot", "dump=/tmp/x/shot"},
      {"end", "end"},
      {"# only a comment", ""},
      {"   ", ""},
      {"move 1 2\r", "move1,2"},
  };
  // Each line is parsed alone: click and drag expand into several steps, comments and blank lines
  // give none, and a trailing carriage return is ignored. In type, # is typed rather than starting
  // a comment, and every space after the first, separating one is typed as 32.
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(Describe(ParseScript(c.line, "s")), c.steps) << c.line;
    } catch (const ScriptError& e) {
      ADD_FAILURE() << c.line << ": " << e.what();
    }
  }
}

TEST(ScriptParser, DragStepsAreAtMostFourPixels) {
  const Script s = ParseScript("drag left 3 7 290 -41\n", "s");
  // Starting from the drag's first point makes the first move, to that same point, count as a zero
  // step.
  int lastX = 3, lastY = 7, moves = 0;
  for (const ScriptStep& step : s.steps) {
    if (step.kind != StepKind::Move) continue;
    EXPECT_LE(std::abs(step.x - lastX), 4);
    EXPECT_LE(std::abs(step.y - lastY), 4);
    lastX = step.x;
    lastY = step.y;
    ++moves;
  }
  EXPECT_EQ(lastX, 290);
  EXPECT_EQ(lastY, -41);
  // The longer axis decides the count: 287 pixels in steps of at most 4 need (287 + 3) / 4 = 72
  // moves, plus the first move to the start.
  EXPECT_EQ(moves, 1 + (287 + 3) / 4);
}

TEST(ScriptParser, BadLinesAreNamed) {
  const std::string bad[] = {
      "jump 1 2",     "move 1",        "move 1 2 3",     "move a b",        "move 1 99999999",
      "press middle", "press",         "click left 1",   "drag left 1 2 3", "key",
      "key Hyper",    "key a b",       "type",           "mods",            "mods shift",
      "dir sideways", "dir none left", "hold -1",        "hold x",          "hold 1000000000",
      "close now",    "dump",          "end please",     "type \x01",       std::string("move 1\0 2", 9),
  };
  for (const std::string& line : bad) {
    const std::string script = std::string("# first line\nmove 1 1\n") + line + "\nend\n";
    try {
      ParseScript(script, "my.script");
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("my.script:3:"), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptParser, HostileBytesDoNotCrash) {
  std::string noise;
  // 7919 is odd, so these bytes take every value from 0 to 255; the parser must throw ScriptError
  // rather than crash.
  for (int i = 0; i < 5000; ++i) noise += static_cast<char>((i * 7919) % 256);
  EXPECT_THROW(ParseScript(noise, "noise"), ScriptError);
  EXPECT_NO_THROW(ParseScript(std::string(100000, '\n'), "blank"));
  // Long drags multiply into steps; a script cannot grow without bound.
  std::string drags;
  // Each drag spans 20000 pixels, about 5000 moves of 4 pixels, so 300 drags make some 1.5 million
  // steps and the parse is refused.
  for (int i = 0; i < 300; ++i) drags += "drag left -10000 -10000 10000 10000\n";
  EXPECT_THROW(ParseScript(drags, "drags"), ScriptError);
  EXPECT_THROW(LoadScript("/nonexistent/script"), ScriptError);
  // A directory cannot be read as a script.
  EXPECT_THROW(LoadScript("/"), ScriptError);
}

TEST(ScriptFile, IsReadWholeUpToSixteenMebibytes) {
  test::ScratchDirectory dir;
  const auto write = [](const std::string& name, const std::string& text) {
    test::WriteBytes(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  };
  write("short.txt", "move 3 4\nkey a");
  EXPECT_EQ(Describe(LoadScript("short.txt")), "move3,4 key:97");
  write("empty.txt", "");
  EXPECT_TRUE(LoadScript("empty.txt").steps.empty());
  // Comments up to the limit, then one byte too many.
  constexpr std::size_t limit = 16 * 1024 * 1024;
  // One short command, then a single comment line padded with x to exactly the limit.
  std::string big = "key b\n#";
  big.resize(limit, 'x');
  write("limit.txt", big);
  EXPECT_EQ(Describe(LoadScript("limit.txt")), "key:98");
  // One byte past 16 MiB is refused even though the extra byte is only comment.
  write("over.txt", big + "x");
  EXPECT_THROW(LoadScript("over.txt"), ScriptError);
}

TEST(ScriptSession, EachCommandHoldsSixteenPolls) {
  Platform p;
  UseScript(p, "press left\nrelease left\n");
  int down = 0;
  while (PointerGetButtons(p).left) ++down;
  EXPECT_EQ(down, PollsPerCommand);
  // The poll that ended the loop was the release's first, so PollsPerCommand - 1 polls remain
  // before the script is used up.
  EXPECT_EQ(PollsUntilSessionEnd(p), PollsPerCommand - 1);
}

TEST(ScriptSession, HoldAddsPollsToThePresentState) {
  for (int hold : {0, 1, 50}) {
    Platform p;
    UseScript(p, "press right\nhold " + std::to_string(hold) + "\nrelease right\n");
    int down = 0;
    while (PointerGetButtons(p).right) ++down;
    // A hold of n adds n polls to the state set by the previous command; hold 0 adds nothing.
    EXPECT_EQ(down, PollsPerCommand + hold);
  }
}

TEST(ScriptSession, CommandsSetTheDevices) {
  Platform p;
  UseScript(p,
            "move 30 40\npress both\nmods caps lshift\ndir right down\nkey F2\nclose\n"
            "move -10 500\nrelease left\n");
  // The first poll of a command is where it takes effect.
  auto next = [&] {
    for (int i = 0; i < PollsPerCommand; ++i) Poll(p);
  };
  // This first poll applies the move; each next() then runs a full command and lands on the first
  // poll of the command after it.
  Poll(p);
  EXPECT_EQ(p.input.mouseX, 30);
  EXPECT_EQ(p.input.mouseY, 40);
  next();
  EXPECT_TRUE(p.input.left && p.input.right);
  next();
  EXPECT_EQ(p.input.shiftFlags, ShiftFlag::CapsLock | ShiftFlag::LeftShift);
  next();
  EXPECT_EQ(p.input.direction, Direction::Right | Direction::Down);
  next();
  // F2 reaches the type-ahead as two codes, 0 then 60.
  EXPECT_EQ(std::vector<int>(p.typeAhead.begin(), p.typeAhead.end()), (std::vector<int>{0, 60}));
  next();
  EXPECT_TRUE(p.input.closeRequested);
  next();
  EXPECT_EQ(p.input.mouseX, 0);  // clamped to the pointer limits
  EXPECT_EQ(p.input.mouseY, 199);
  next();
  // Releasing left leaves right held, because each button is released on its own.
  EXPECT_FALSE(p.input.left);
  EXPECT_TRUE(p.input.right);
  EXPECT_EQ(PollsUntilSessionEnd(p), PollsPerCommand - 1);
}

TEST(ScriptSession, DumpWritesTheFilesAtThatPoint) {
  test::ScratchDirectory dir;
  Platform p;
  // hold 1 as the first command takes a single poll, and the dump then takes the usual
  // PollsPerCommand.
  UseScript(p, "hold 1\ndump " + dir.path() + "/early\nhold 5\n");
  p.display.graphicsMode = true;
  TextColour(p.display, 14);
  TextPrint(p.display, "HELLO", false);
  SetColour(p.display, 14, 63, 63, 0);
  Tone(p, 440, 2.5);
  Beep(p);
  p.handOver.Pathname = "C:\\ART\\";
  Poll(p);  // the hold
  Poll(p);  // the dump
  const Screen dumped = p.display.screen;
  TextPrint(p.display, " LATER", false);
  // After the dump's first poll, 15 of its 16 polls and the 5 polls of the last hold remain.
  EXPECT_EQ(PollsUntilSessionEnd(p), 15 + 5);

  const std::string prefix = dir.path() + "/early";
  // The dump shows the screen at the dump poll, so the text printed later is absent.
  EXPECT_EQ(Text(prefix + ".txt").substr(0, 6), "HELLO\n");
  EXPECT_EQ(Text(prefix + ".tones"), "440 2.5\nbeep\n");
  EXPECT_EQ(Text(prefix + ".handover"), HandOverFileText(p.handOver));
  const auto bld = test::ReadBytes(prefix + ".bld");
  ASSERT_EQ(bld.size(), 64007u);
  // The .bld file is a 7-byte header followed by the whole screen.
  EXPECT_TRUE(std::equal(bld.begin() + 7, bld.end(), dumped.begin()));
  const auto plt = test::ReadBytes(prefix + ".plt");
  ASSERT_EQ(plt.size(), 784u);
  // Three bytes per colour: colour 14's red is 63 and its blue 0, as SetColour set them.
  EXPECT_EQ(plt[7 + 14 * 3], 63);
  EXPECT_EQ(plt[7 + 14 * 3 + 2], 0);
  const auto png = test::ReadBytes(prefix + ".png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
}

TEST(ScriptSession, ADumpThatCannotBeWrittenEndsTheSessionAsAFailure) {
  Platform p;
  UseScript(p, "dump /nonexistent/dir/x\n");
  try {
    Poll(p);
    ADD_FAILURE() << "no session end";
  } catch (const SessionEnd& end) {
    EXPECT_NE(end.exitStatus, 0);
    EXPECT_NE(end.exitStatus, ScriptUsedUpStatus);
    EXPECT_NE(end.reason.find("test.script:1"), std::string::npos) << end.reason;
  }
}

// Sessions through the dispatcher, with programs of the tests' own.
int WaitForKeys(Platform& p) {
  // If the script never types q, the session ends when the script runs out.
  while (WaitKey(p) != 'q') {
  }
  return 0;
}
int EndAtOnce(Platform& p) {
  Tone(p, 100, 1);
  return 0;
}
int Fail(Platform&) { throw SuiteError(ErrorCode::DiskFull, "no room"); }

TEST(ScriptSession, ExitStatusSaysHowTheSessionEnded) {
  const ProgramEntry programs[] = {{"waiter", WaitForKeys}, {"quick", EndAtOnce}, {"failing", Fail}};
  struct Case {
    const char* program;
    const char* script;
    int status;
  } const cases[] = {
      {"waiter", "type abc\n", ScriptUsedUpStatus},
      {"waiter", "", ScriptUsedUpStatus},
      {"waiter", "key a\nend\nkey q\n", ScriptUsedUpStatus},
      {"waiter", "type abq\n", 0},
      {"quick", "", 0},
      {"failing", "", 1},
      {"nosuch", "", 2},
  };
  // A used-up script gives ScriptUsedUpStatus, also when end stops it before its q. A program that
  // returns gives its own status, a SuiteError gives 1 and an unknown program name gives 2.
  for (const Case& c : cases) {
    test::ScratchDirectory dir;
    Platform p;
    UseScript(p, c.script);
    p.programName = c.program;
    // The config gives a dump prefix, so each session writes d.txt and d.png as it ends.
    const SessionOutcome outcome = RunSession(p, programs, SessionConfig{dir.path() + "/d", false});
    EXPECT_EQ(outcome.exitStatus, c.status) << c.program << " / " << c.script << " / " << outcome.message;
    // Dumps are written however the session ends.
    EXPECT_TRUE(test::PathExists(dir.path() + "/d.txt")) << c.program;
    EXPECT_TRUE(test::PathExists(dir.path() + "/d.png")) << c.program;
  }
}

TEST(ScriptSession, DumpInTextModeShowsTheRenderedTextScreen) {
  test::ScratchDirectory dir;
  Platform p;
  SetTextMode(p);
  TextScreenColour(p.textScreen, 15, 1);
  // Row 2, column 78: wra fills columns 78 to 80, and p wraps to the start of row 3.
  TextScreenLocate(p.textScreen, 2, 78);
  TextScreenPrint(p.textScreen, "wrap\x10", false);
  WriteSessionDump(p, dir.path() + "/t");
  // Each of the 25 rows becomes one line with its trailing blanks left out, and character 0x10
  // shows as a right-pointing triangle.
  EXPECT_EQ(Text(dir.path() + "/t.txt"), "\n" + std::string(77, ' ') + "wra\np\u25BA\n" + std::string(22, '\n'));
  const auto png = test::ReadBytes(dir.path() + "/t.png");
  ASSERT_GT(png.size(), 24u);
  // PNG stores width and height as big-endian 32-bit values at bytes 16 and 20; the text screen
  // renders 640 by 200.
  EXPECT_EQ(png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19], 640);  // width in the header
  EXPECT_EQ(png[20] << 24 | png[21] << 16 | png[22] << 8 | png[23], 200);
}

}  // namespace
}  // namespace korvel
