#pragma once
// The generator of the suite's data files: one function per file, each
// writing under its plain name into the current directory.
#include "platform/display.h"

namespace korvel {

// Where the colour ramps of the default palette sit. Every ramp runs from
// dark (level 0) to light (level 15); the two long ramps have 32 entries and
// are read every other entry so that all ramps share the 16 levels.
struct Ramp {
  int first = 0;
  int step = 1;
  int Level(int level) const { return first + step * level; }
};

inline constexpr Ramp GreyRamp{16, 1};
inline constexpr Ramp RedRamp{32, 1};
inline constexpr Ramp OrangeRamp{48, 1};
inline constexpr Ramp YellowRamp{64, 1};
inline constexpr Ramp BlueRamp{80, 2};  // 80..111
inline constexpr Ramp LimeRamp{112, 1};
inline constexpr Ramp GreenRamp{128, 1};
inline constexpr Ramp TealRamp{144, 1};
inline constexpr Ramp VioletRamp{160, 1};
inline constexpr Ramp PurpleRamp{176, 1};
inline constexpr Ramp PinkRamp{192, 1};
inline constexpr Ramp SlateRamp{208, 1};
inline constexpr Ramp EarthRamp{224, 2};  // 224..255, browns to skin to white

// The default palette on the display (entries 0..255).
void SetDefaultPalette(Display& display);

void WriteDefaultPalette();  // orvinal.plt
void WriteColourOverlay();   // pimbal.ovl
void WriteTitlePicture();    // korvel.ovl
void WriteTextToolFont();    // orvinal.fnt
void WritePatternSheet();    // Pattern.bld
void WriteKeyboardHelp();    // qel.hlp

// The pixels of the title picture and the pattern sheet, for the writers
// and for anyone who wants to look at them.
void DrawTitlePicture(Display& display);
void DrawPatternSheet(Display& display);
void DrawColourOverlay(Display& display);

// A screen file holding the display's pixels.
void SaveDisplayScreen(const char* name, const Display& display);

}  // namespace korvel
