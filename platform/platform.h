#pragma once
// One Platform per process: the display, the text screen, pointer, keyboard,
// sound and the backend that shows them, plus what survives a switch
// between the suite's programs (display, system settings, hand-over block).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/disk_services.h"
#include "platform/display.h"
#include "platform/hand_over.h"
#include "platform/random.h"
#include "platform/text_screen.h"

namespace korvel {

// Settings that outlive a program switch.
struct SystemSettings {
  std::uint8_t FastPalette = 0;     // 123: palette entries go straight to the registers
  std::uint8_t PointerRouting = 0;  // 123: the keyboard pointer steers the pointer
};

inline constexpr std::uint8_t KeyboardPointerMarker = 123;

struct PointerLimits {
  int x1 = 0, y1 = 0, x2 = ScreenWidth - 1, y2 = ScreenHeight - 1;
};

// The keyboard pointer's own state; starts afresh in each program.
struct KeyboardPointerState {
  int x = 160, y = 100;
  PointerLimits limits;
};

struct MouseState {
  int x = 160, y = 100;
  PointerLimits limits;
  int ratioX = 8, ratioY = 8, threshold = 64;
  bool shown = false;
};

struct Platform {
  Display display;
  TextScreen textScreen;
  SystemSettings system;
  HandOverBlock handOver;
  KeyboardPointerState keyboardPointer;
  MouseState mouse;
  RandomState random;
  Disk disk;
  RawInput input;
  std::deque<int> typeAhead;  // characters; a key without one is 0 then its scan code
  std::unique_ptr<Backend> backend;
  std::string programName;               // the running program, lower case
  std::vector<std::string> arguments;    // its command line
  // Every tone since the session began ("FREQ TICKS", or "beep"), for dumps.
  std::vector<std::string> toneLog;
  // Whether the resident keyboard pointer counts as installed. A Linux
  // machine has none; the session sets this from KORVEL_NUBIX=1.
  bool nubixResident = false;
};

// What VGA-less start-up reports before it stops.
inline constexpr std::string_view NoGraphicsMessage = "VGA or MCGA undetected !  Aborting.";

// One poll of the devices: the backend takes pending input and presents the
// display when due. Every read of pointer, buttons or keyboard is one.
void Poll(Platform& p);
// Ends the session (SessionEnd) once a stop signal has come; every wait
// calls it, and the backends cut their waits short for it.
void EndIfStopSignalled();

// Enters the 320x200 256-colour display and clears it; false when no such
// display can be shown (callers then report NoGraphicsMessage and stop).
bool SetGraphicsMode(Platform& p);
// Leaves graphics for the cleared 80x25 text screen.
void SetTextMode(Platform& p);
// Writes text where the user reads it now: the 40x25 cells over the graphics
// in graphics mode, the 80x25 text screen in text mode.
void PrintText(Platform& p, std::string_view text, bool lineBreak);

}  // namespace korvel
