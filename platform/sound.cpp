#include "platform/sound.h"

#include <cmath>
#include <cstdio>

namespace korvel {

namespace {

// The standard beep: about a fifth of a second at 800 Hz.
constexpr double BeepHz = 800;
constexpr double BeepTicks = 4;

std::string Decimal(double value) {
  char text[400];  // room for any double in fixed notation
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string out = text;
  out.erase(out.find_last_not_of('0') + 1);
  if (out.back() == '.') out.pop_back();
  if (out == "-0") out = "0";
  return out;
}

}  // namespace

std::string ToneLogLine(double hz, double ticks) { return Decimal(hz) + " " + Decimal(ticks); }

void Tone(Platform& p, double hz, double ticks) {
  if (!std::isfinite(hz) || !std::isfinite(ticks)) return;
  p.toneLog.push_back(ToneLogLine(hz, ticks));
  if (p.backend) p.backend->PlayTone(p, hz, ticks);
  EndIfStopSignalled();
}

void Beep(Platform& p) {
  p.toneLog.push_back("beep");
  if (p.backend) p.backend->PlayTone(p, BeepHz, BeepTicks);
  EndIfStopSignalled();
}

void Delay(Platform& p, double milliseconds) {
  if (p.backend && milliseconds > 0) p.backend->Delay(p, milliseconds);
  EndIfStopSignalled();
}

}  // namespace korvel
