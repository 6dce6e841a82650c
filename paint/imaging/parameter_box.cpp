/*
 * Draws the parameter box for the image-processing menu. ShowParametersInFull clears and frames
 * the box, fixes the title from the operation through TitleFor, and loads and prints KERNL's
 * weights before printing the values. ShowTitleAndValues only reprints the title and the current
 * values over what is there. ShowAfterChange chooses between the two after a press. Every title
 * and value string is 14 characters, so a shorter one still covers a longer one printed before it.
 */
#include "paint/imaging/parameter_box.h"

#include <string>

namespace korvel {

namespace {

constexpr int BoxLeft = 92, BoxTop = 67, BoxRight = 210, BoxBottom = 118;
// Text positions for TextLocate, row first, all in one column inside the box.
constexpr int TextColumn = 13, TitleRow = 8, FirstValueRow = 10, MiddleValueRow = 12, LastValueRow = 14;

std::string TitleFor(const ImagingMenuState& m) {
  switch (m.operation) {
    case ImagingOperation::Cnvt: return "Scale Convert ";
    case ImagingOperation::Blur: return m.minimum == 256 ? "3x3 Median    " : "3x3 Averaging ";
    case ImagingOperation::Cont: return "Contrast Boost";
    case ImagingOperation::ColourProcess: return "Color Process ";
    // Kernels 9 to 12 sharpen, while kernels 4 to 8 detect edges.
    case ImagingOperation::Kernl: return m.kernelNumber > LastEdgeKernel ? "Hi-Freq Filter" : "Edge Detection";
    case ImagingOperation::None: break;
  }
  // With no operation chosen, whatever title was set before stays.
  return m.title;
}

void PrintAt(Platform& p, int row, std::string_view text) {
  TextLocate(p.display, row, TextColumn);
  TextPrint(p.display, text, false);
}

void PrintFormattedAt(Platform& p, int row, std::string_view picture, int value) {
  TextLocate(p.display, row, TextColumn);
  TextPrintFormatted(p.display, picture, value);
}

// One row of three weights through "###  ###  ###".
void PrintWeightRow(Platform& p, int row, const KernelWeightSet& w, int first) {
  std::string text;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) text += "  ";
    text += FormatPicture("###", w[first + i]);
  }
  PrintAt(p, row, text);
}

}  // namespace

void ShowTitleAndValues(Platform& p, const KorvelState& k, const ImagingMenuState& m) {
  // Colour 255 is used for all text, the same colour as the box frame.
  TextColour(p.display, 255);
  PrintAt(p, TitleRow, m.title);
  switch (m.operation) {
    case ImagingOperation::Cont:
    case ImagingOperation::Blur:
      PrintFormattedAt(p, MiddleValueRow, " Mininum =### ", m.minimum);
      break;
    case ImagingOperation::Cnvt:
      // Stretches 16, 32 and 64 print as numbers, while 128, 256 and 512 name the palette range
      // CNVT will use.
      if (m.stretch < 128)
        PrintFormattedAt(p, MiddleValueRow, " Stretched ## ", m.stretch);
      else
        PrintAt(p, MiddleValueRow,
                m.stretch == 128 ? " Colors 16-31 " : m.stretch == 256 ? " Colors 32-63 " : " Colors 64-127");
      break;
    case ImagingOperation::ColourProcess:
      // Each colour choice has its own row and nothing here clears the box, so levels shown for
      // other colours stay until the box is redrawn.
      if (m.colourChoice == Haze) PrintFormattedAt(p, FirstValueRow, "HAZE Level: ##", k.imaging.level[Haze]);
      if (m.colourChoice == Lite) PrintFormattedAt(p, MiddleValueRow, "LITE Level:###", k.imaging.level[Lite]);
      if (m.colourChoice == Dark) PrintFormattedAt(p, LastValueRow, "DARK Level:###", k.imaging.level[Dark]);
      break;
    case ImagingOperation::Kernl:
    case ImagingOperation::None:
      break;
  }
}

void ShowParametersInFull(Platform& p, KorvelState& k, ImagingMenuState& m) {
  // Filling with 0 first wipes the old title, values and weights before the dashed frame is drawn.
  FillBox(p.display, BoxLeft, BoxTop, BoxRight, BoxBottom, 0);
  DrawBox(p.display, BoxLeft, BoxTop, BoxRight, BoxBottom, 255, 0xAAAA);
  // The title must be set before ShowTitleAndValues, which prints m.title.
  m.title = TitleFor(m);
  if (m.operation == ImagingOperation::Kernl) {
    // This also sets m.weights, which ApplyOperation hands to WeightedKernel, so the weights run
    // are the ones last shown.
    m.weights = KernelWeights(m.kernelNumber);
    TextColour(p.display, 255);
    PrintWeightRow(p, FirstValueRow, m.weights, 0);
    PrintWeightRow(p, MiddleValueRow, m.weights, 3);
    PrintWeightRow(p, LastValueRow, m.weights, 6);
  }
  ShowTitleAndValues(p, k, m);
}

void ShowAfterChange(Platform& p, KorvelState& k, ImagingMenuState& m) {
  if (m.operation == ImagingOperation::Kernl || m.operation == ImagingOperation::Cnvt) {
    // Resetting to 254 means the next CONT or BLUR press steps the minimum to 255 and redraws the
    // box in full.
    m.minimum = 254;
    ShowParametersInFull(p, k, m);
  } else if (m.minimum >= 255) {
    ShowParametersInFull(p, k, m);
  } else {
    ShowTitleAndValues(p, k, m);
  }
}

}  // namespace korvel
