#pragma once
// Tones, the standard beep and counted delays. Every tone is also kept in
// the platform's tone log, which scripted sessions dump.
#include <string>

#include "platform/platform.h"

namespace korvel {

// Clock ticks per second of the PC timer that tone durations count in.
inline constexpr double TicksPerSecond = 18.2;

// frequency 0 is silence; ticks may have a fraction.
void Tone(Platform& p, double hz, double ticks);
void Beep(Platform& p);
// A counted delay loop, as a real delay (none in a scripted session).
void Delay(Platform& p, double milliseconds);

// "FREQ TICKS" as the tone log holds it: whole numbers plain, fractions
// with up to four decimals.
std::string ToneLogLine(double hz, double ticks);

}  // namespace korvel
