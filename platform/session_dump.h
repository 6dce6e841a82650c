#pragma once
// The dump of a session for tests and checks: for a prefix P the files
// P.png (the display, or the rendered text screen in text mode), P.bld and
// P.plt (screen and palette in the suite's formats), P.txt (the text a
// person reads), P.tones (the tone log) and P.handover (as "user.ext").
#include <string>
#include <vector>

#include "platform/platform.h"

namespace korvel {

// What the user sees now, as 8x8 cells of palette indexes: the display in
// graphics mode (320x200), the rendered text screen in text mode (640x200).
struct VisibleScreen {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  Palette palette{};
};
VisibleScreen CaptureVisibleScreen(const Platform& p);

// The 25 lines of P.txt.
std::vector<std::string> VisibleText(const Platform& p);

// An indexed PNG at exactly this Linux path (screenshots, dumps).
void WritePngAt(const std::string& path, ConstImageView image, const Palette& palette);
inline void WriteDisplayPng(const std::string& path, const Display& d) { WritePngAt(path, ScreenView(d), d.palette); }

// Writes the six files at exactly these Linux paths; throws SuiteError.
void WriteSessionDump(const Platform& p, const std::string& prefix);

}  // namespace korvel
