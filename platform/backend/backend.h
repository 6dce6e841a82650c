#pragma once
// How the display is shown and input arrives: a real window (SDL2) or a
// scripted headless session. The rest of the suite never sees which.
#include <cstdint>
#include <string>

namespace korvel {

struct Platform;

// BIOS-style keyboard shift flags, as the keyboard pointer reads them.
namespace ShiftFlag {
inline constexpr std::uint8_t RightShift = 0x01;
inline constexpr std::uint8_t LeftShift = 0x02;
inline constexpr std::uint8_t Ctrl = 0x04;
inline constexpr std::uint8_t Alt = 0x08;
inline constexpr std::uint8_t CapsLock = 0x40;
}  // namespace ShiftFlag

// Direction status bits of the keyboard pointer.
namespace Direction {
inline constexpr std::uint8_t Left = 0x40;
inline constexpr std::uint8_t Right = 0x02;
inline constexpr std::uint8_t Up = 0x18;
inline constexpr std::uint8_t Down = 0x24;
inline constexpr std::uint8_t Fast = 0x80;
}  // namespace Direction

// What the devices report at a poll. Mouse coordinates are screen pixels.
struct RawInput {
  int mouseX = 160, mouseY = 100;
  bool left = false, right = false;
  std::uint8_t shiftFlags = 0;
  std::uint8_t direction = 0;
  bool closeRequested = false;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::string Name() const = 0;
  // Whether a 320x200 256-colour display can be shown (false: no window).
  virtual bool OpenGraphics(Platform& p) = 0;
  // Shows the 80x25 text screen from now on (a window, or the terminal).
  virtual void OpenText(Platform& p) = 0;
  // One poll: takes pending events into p.input and p.typeAhead, presents
  // the display when it changed and is due, and waits briefly when nothing
  // happened since the last poll, so waiting loops do not burn a core.
  virtual void Poll(Platform& p) = 0;
  // Moves the device pointer (the program moved the pointer itself).
  virtual void WarpPointer(Platform& p, int x, int y) = 0;
  // Plays a tone and returns when it has sounded; hz 0 is silence.
  virtual void PlayTone(Platform& p, double hz, double ticks) = 0;
  // A short real delay (counted delay loops); headless sessions skip it.
  virtual void Delay(Platform& p, double milliseconds) = 0;
  // The session ends (normally or not): last chance to present and to give
  // the terminal back. The dispatcher writes the KORVEL_DUMP files itself.
  virtual void Finish(Platform& p) = 0;
  // Whether a pointing device is there (a window or a scripted session
  // always has one; a bare terminal has none).
  virtual bool HasMouse() const { return true; }
};

// Thrown from a poll when the session is over before the programs ended
// (a script used up, a stop signal). Deliberately not a std::exception, so
// the programs' own error handlers let it pass to the dispatcher.
struct SessionEnd {
  int exitStatus = 3;
  std::string reason;
};

// Exit status of a session whose script ran out while a program still
// waited for input.
inline constexpr int ScriptUsedUpStatus = 3;

}  // namespace korvel
