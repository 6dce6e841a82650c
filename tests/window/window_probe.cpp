// A small program for the window test: enters graphics, draws a pattern,
// marks each left click with a 5x5 box in colour 4 and shows the last typed
// character at row 12, column 10. Esc or closing the window ends it; Tab
// shows the 80x25 text screen, any key then returns to the picture.
//
// With --cursor it also flashes a cursor at the pointer the way the suite's
// programs do (put with Xor, restored with a Copy), for the latency bench.
//
// On stdout it reports "ready" once the pattern is drawn, "click X Y" and
// "key CODE" as it handles them, so a test can wait for each step.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/dispatcher.h"
#include "platform/backend/backend_factory.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/stop_signal.h"
#include "platform/text_screen.h"

namespace korvel {
namespace {

struct ProbeState {
  bool flashCursor = false;
  bool leftWasDown = false;
  std::vector<std::uint8_t> cursor;      // the Xor image of the cursor
  std::vector<std::uint8_t> background;  // what the cursor covers
};

constexpr int kCursorSize = 7;

void DrawPattern(Platform& p) {
  Display& d = p.display;
  // A palette with every component value in use, so a wrong expansion of
  // 6-bit components shows up in the comparison.
  for (int i = 0; i < PaletteEntries; ++i) SetColour(d, i, i & 63, (i * 5 + 17) & 63, (i * 11 + 40) & 63);
  SetColour(d, 0, 0, 0, 0);
  SetColour(d, 4, 63, 0, 0);
  SetColour(d, 15, 63, 63, 63);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) PutPixel(d, x, y, ((x / 4) ^ (y / 3)) & 1 ? 16 + (x + y) % 200 : 0);
  for (int i = 0; i < 16; ++i) FillBox(d, 8 + i * 19, 150, 8 + i * 19 + 16, 190, 32 + i * 13);
  DrawBox(d, 0, 0, ScreenWidth - 1, ScreenHeight - 1, 15);
  DrawLine(d, 0, 0, ScreenWidth - 1, ScreenHeight - 1, 15);
  FillBox(d, 60, 84, 260, 108, 0);
  TextColour(d, 15);
  TextLocate(d, 2, 3);
  TextPrint(d, "Window probe", false);
}

// The text screen in its 16 colours until a key comes, then the picture again
// (as the text screen left it: a mode change clears the picture).
void ShowTextScreen(Platform& p) {
  SetTextMode(p);
  TextScreen& t = p.textScreen;
  TextScreenColour(t, 15, 1);
  TextScreenPrint(t, " Window probe: the 80x25 text screen ", true);
  for (int colour = 0; colour < 16; ++colour) {
    TextScreenColour(t, colour, colour == 0 ? 7 : 0);
    TextScreenPrint(t, " colour " + std::to_string(colour) + " \x10\x11\xB0\xB1\xB2\xDB ", true);
  }
  TextScreenColour(t, 7, 0);
  TextScreenPrint(t, "Press a key.", false);
  while (InKey(p) < 0 && !p.input.closeRequested) {
  }
  SetGraphicsMode(p);
  DrawPattern(p);
}

void MakeCursor(ProbeState& s) {
  s.cursor.assign(BlockImageBytes(kCursorSize, kCursorSize), 0);
  s.cursor[0] = kCursorSize * 8;
  s.cursor[2] = kCursorSize;
  for (int i = 0; i < kCursorSize; ++i) {
    s.cursor[BlockHeaderBytes + 3 * kCursorSize + i] = 0xFF;  // middle row
    s.cursor[BlockHeaderBytes + i * kCursorSize + 3] = 0xFF;  // middle column
  }
  s.background.assign(BlockImageBytes(kCursorSize, kCursorSize), 0);
}

// One pass of the input loop; false when the probe should end.
bool Step(Platform& p, ProbeState& s) {
  const PointerPosition at = PointerGetPosition(p);
  const int cx = at.x - kCursorSize / 2, cy = at.y - kCursorSize / 2;
  if (s.flashCursor) {
    GetBlock(p.display, cx, cy, cx + kCursorSize - 1, cy + kCursorSize - 1, s.background);
    PutBlock(p.display, cx, cy, s.cursor, PutAction::PutXor);
  }
  const PointerButtons buttons = PointerGetButtons(p);
  if (s.flashCursor) PutBlock(p.display, cx, cy, s.background, PutAction::PutCopy);
  if (buttons.left && !s.leftWasDown) {
    FillBox(p.display, at.x - 2, at.y - 2, at.x + 2, at.y + 2, 4);
    std::printf("click %d %d\n", at.x, at.y);
    std::fflush(stdout);
  }
  s.leftWasDown = buttons.left;
  const int key = InKey(p);
  if (key == 27 || TakeCloseRequest(p)) return false;
  if (key >= 0) {
    std::printf("key %d\n", key);
    std::fflush(stdout);
    if (key == 9) {
      ShowTextScreen(p);
      return true;
    }
    if (key >= 32) {
      TextLocate(p.display, 12, 10);
      TextColour(p.display, 15);
      TextPrint(p.display, std::string(1, static_cast<char>(key)), false);
    }
  }
  return true;
}

int ProbeMain(Platform& p) {
  ProbeState s;
  for (const std::string& argument : p.arguments)
    if (argument == "--cursor") s.flashCursor = true;
  if (!SetGraphicsMode(p)) {
    std::printf("%s\n", std::string(NoGraphicsMessage).c_str());
    return 1;
  }
  DrawPattern(p);
  MakeCursor(s);
  std::printf("ready\n");
  std::fflush(stdout);
  while (Step(p, s)) {
  }
  return 0;
}

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
  using namespace korvel;
  Platform p;
  p.programName = "probe";
  for (int i = 1; i < argc; ++i) p.arguments.emplace_back(argv[i]);
  try {
    p.backend = MakeBackend(p);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "probe: %s\n", e.what());
    return 2;
  }
  InstallStopSignalHandlers();
  static const ProgramEntry programs[] = {{"probe", &ProbeMain}};
  const SessionOutcome outcome = RunSession(p, programs, SessionConfigFromEnvironment());
  if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", outcome.message.c_str());
  return outcome.exitStatus;
}
