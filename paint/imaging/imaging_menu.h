#pragma once
// The image-processing menu ("ImgP"): seven operations in one strip of
// buttons, their parameters set by repeated presses, then applied to
// dragged rectangles one pass after another, each kept or dropped.
#include <string>
#include <string_view>

#include "paint/state/korvel_state.h"
#include "paint/imaging/weighted_kernel.h"

namespace korvel {

enum class ImagingOperation { None = 0, ColourProcess = 1, Cont = 2, Blur = 3, Kernl = 4, Cnvt = 5 };
// Also the index of the level in ImagingParameters::level.
enum ColourChoice { Haze = 0, Lite = 1, Dark = 2, NoColourChosen = 99 };

// Reset at every opening; the three levels live in KorvelState::imaging.
struct ImagingMenuState {
  ImagingOperation operation = ImagingOperation::None;
  int colourChoice = NoColourChosen;
  int runFlag = 0;
  int kernelNumber = 8;
  int minimum = 254;  // 1 to 256
  int stretch = 8;    // 16 to 512 once CNVT has been pressed
  KernelWeightSet weights{};
  std::string title;
  Rect region;  // on the screen
};

inline constexpr std::string_view ImagingMenuLine = "HAZE LITE DARK CNVT CONT BLUR KERNL *GO*";
inline constexpr std::string_view ImagingCaptionLine = "|Color Process |Grey Image Process  ****";

// Returns when the pointer leaves the strip or a run ends; the menu bar
// then puts the picture back.
void OpenImagingMenu(Platform& p, KorvelState& k);

}  // namespace korvel
