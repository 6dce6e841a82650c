// orvinal.plt: the palette every new picture starts with.
#include <array>
#include <cmath>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>

#include "data/data_files.h"
#include "platform/picture_files.h"

namespace korvel {

namespace {

struct Anchor {
  int position;
  Rgb colour;
};

// Fills count entries from first by straight runs between the anchors; the
// first anchor sits at 0 and the last at count - 1.
void SetRamp(Display& display, int first, int count, std::initializer_list<Anchor> anchors) {
  const Anchor* a = anchors.begin();
  for (int i = 0; i < count; ++i) {
    while (a + 1 != anchors.end() && a[1].position < i) ++a;
    const Anchor& from = *a;
    const Anchor& to = (a + 1 != anchors.end()) ? a[1] : *a;
    const double t = to.position == from.position ? 0.0 : double(i - from.position) / (to.position - from.position);
    auto mix = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
    SetColour(display, first + i, mix(from.colour.red, to.colour.red), mix(from.colour.green, to.colour.green),
              mix(from.colour.blue, to.colour.blue));
  }
}

// A picker that shows two entries alike is a picker with a hole in it.
void CheckAllDistinct(const Display& display) {
  std::set<std::array<int, 3>> seen;
  for (int i = 0; i < PaletteEntries; ++i) {
    const Rgb c = GetColour(display, i);
    if (!seen.insert({c.red, c.green, c.blue}).second)
      throw std::runtime_error("palette entry " + std::to_string(i) + " repeats an earlier one");
  }
}

}  // namespace

void SetDefaultPalette(Display& display) {
  static constexpr std::array<Rgb, 16> base{{{0, 0, 0},
                                             {0, 0, 42},
                                             {0, 42, 0},
                                             {0, 42, 42},
                                             {42, 0, 0},
                                             {42, 0, 42},
                                             {42, 21, 0},
                                             {42, 42, 42},
                                             {21, 21, 21},
                                             {21, 21, 63},
                                             {21, 63, 21},
                                             {21, 63, 63},
                                             {63, 21, 21},
                                             {63, 21, 63},
                                             {63, 63, 21},
                                             {44, 44, 44}}};
  for (int i = 0; i < 16; ++i) SetColour(display, i, base[i].red, base[i].green, base[i].blue);

  // Greys stop short of white so that 255 stays the lightest entry.
  SetRamp(display, 16, 16, {{0, {3, 3, 3}}, {15, {60, 60, 60}}});

  // Each colour ramp leans towards cool in the shadows and warm in the
  // lights, which reads better in small pixel art than plain brightness.
  SetRamp(display, RedRamp.first, 16, {{0, {9, 1, 4}}, {5, {32, 4, 7}}, {10, {58, 14, 10}}, {15, {63, 44, 36}}});
  SetRamp(display, OrangeRamp.first, 16, {{0, {12, 4, 2}}, {5, {38, 14, 3}}, {10, {61, 34, 6}}, {15, {63, 54, 34}}});
  SetRamp(display, YellowRamp.first, 16, {{0, {10, 8, 3}}, {5, {35, 28, 5}}, {10, {59, 52, 10}}, {15, {63, 63, 44}}});
  SetRamp(display, 80, 32,
          {{0, {1, 1, 6}}, {6, {5, 8, 30}}, {12, {8, 20, 52}}, {20, {24, 42, 63}}, {31, {56, 61, 63}}});
  SetRamp(display, LimeRamp.first, 16, {{0, {4, 8, 2}}, {5, {16, 27, 4}}, {10, {38, 51, 8}}, {15, {58, 63, 36}}});
  SetRamp(display, GreenRamp.first, 16, {{0, {1, 7, 5}}, {5, {4, 25, 11}}, {10, {16, 46, 18}}, {15, {46, 63, 40}}});
  SetRamp(display, TealRamp.first, 16, {{0, {1, 7, 9}}, {5, {2, 24, 27}}, {10, {12, 46, 48}}, {15, {44, 63, 60}}});
  SetRamp(display, VioletRamp.first, 16, {{0, {5, 2, 13}}, {5, {18, 8, 37}}, {10, {36, 24, 58}}, {15, {56, 50, 63}}});
  SetRamp(display, PurpleRamp.first, 16, {{0, {8, 1, 10}}, {5, {30, 5, 34}}, {10, {50, 20, 54}}, {15, {62, 46, 62}}});
  SetRamp(display, PinkRamp.first, 16, {{0, {12, 2, 7}}, {5, {39, 8, 23}}, {10, {59, 28, 42}}, {15, {63, 52, 57}}});
  SetRamp(display, SlateRamp.first, 16, {{0, {4, 5, 8}}, {5, {16, 18, 25}}, {10, {32, 36, 43}}, {15, {52, 56, 61}}});
  SetRamp(display, 224, 32,
          {{0, {7, 3, 2}}, {8, {23, 12, 6}}, {16, {41, 26, 14}}, {24, {57, 42, 30}}, {31, {63, 63, 63}}});
  CheckAllDistinct(display);
}

void WriteDefaultPalette() {
  Display display;
  SetDefaultPalette(display);
  PaletteBlock block;  // the 9 bytes after the colours stay zero
  SavePaletteFile("orvinal.plt", block, display);
}

}  // namespace korvel
