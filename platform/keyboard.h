#pragma once
// The keyboard as DOS programs see it: a type-ahead buffer of characters,
// where a key without a character gives 0 and then its scan code.
#include "platform/platform.h"

namespace korvel {

namespace ScanCode {
inline constexpr int Home = 71;
inline constexpr int Up = 72;
inline constexpr int PgUp = 73;
inline constexpr int Left = 75;
inline constexpr int Right = 77;
inline constexpr int End = 79;
inline constexpr int Down = 80;
inline constexpr int PgDn = 81;
inline constexpr int Ins = 82;
inline constexpr int Del = 83;
inline constexpr int F1 = 59;  // F1..F10 are 59..68
inline constexpr int F11 = 133;
inline constexpr int F12 = 134;
}  // namespace ScanCode

// InKey's answer when no key waits.
inline constexpr int NoKey = -1;
// WaitKey's answer when the user closed the window while it waited.
inline constexpr int CloseKey = -2;

// Waits (polling) for the next character from the type-ahead buffer. A close
// request ends the wait: it is taken and CloseKey returned.
int WaitKey(Platform& p);
// Waits for one whole key stroke: its character, or 0 for a key without one
// (whose scan code is taken too, so it cannot answer the next question);
// CloseKey when the user closed the window.
int WaitKeyStroke(Platform& p);
// Forgets keys typed ahead, so a question is answered by a key pressed for it.
void ClearTypeAhead(Platform& p);
// One poll; the next character, or NoKey.
int InKey(Platform& p);
// Whether the user asked to close the window since the last call; taking it
// clears it, so a program answers each request once.
bool TakeCloseRequest(Platform& p);

}  // namespace korvel
