/*
 * Keeps menu colours 0 and 255 apart. MenuColourCheck measures how far the two entries differ, and
 * MenuColourFix forces black and white when they are too close. PaletteRepair instead swaps entry
 * 255 with the entry most unlike entry 0 in brightness, writes the result into the palette block,
 * loads it into the display and saves it as the hand-off palette file.
 */
#include "shared/menu_colours.h"

#include <cstdlib>
#include <span>

#include "platform/sound.h"
#include "platform/picture_files.h"
#include "shared/hand_off_files.h"

namespace korvel {

namespace {
int Brightness(const Rgb& c) { return c.red + c.green + c.blue; }
}  // namespace

int MenuColourCheck(Platform& p) {
  const Rgb white = GetColour(p.display, 255), black = GetColour(p.display, 0);
  const int s = std::abs(white.red - black.red) + std::abs(white.green - black.green) +
                std::abs(white.blue - black.blue);
  // For example, white (63,63,63) against (50,50,50) differs by 39, which passes. Against
  // (55,55,55) it differs by 24, which fails.
  if (s >= 36) return 0;
  Tone(p, 500, 0.1);
  return 1;
}

void MenuColourFix(Platform& p) {
  if (MenuColourCheck(p) == 0) return;
  SetColour(p.display, 0, 0, 0, 0);
  SetColour(p.display, 255, 63, 63, 63);
}

void PaletteRepair(Platform& p, PaletteBlock& block) {
  const int s0 = Brightness(GetColour(p.display, 0));
  int chosen = 0, largest = -1;
  // Entry 255 is left out of the search. Ties keep the lower index, since only a strictly larger
  // difference replaces the choice.
  for (int i = 0; i <= 254; ++i) {
    const int d = std::abs(s0 - Brightness(GetColour(p.display, i)));
    if (d > largest) {
      largest = d;
      chosen = i;
    }
  }
  SwapColours(p.display, 255, chosen);
  const Rgb old255 = GetColour(p.display, 255), oldChosen = GetColour(p.display, chosen);
  auto put = [&block](int index, const Rgb& c) {
    block.bytes[index * 3] = static_cast<std::uint8_t>(c.red);
    block.bytes[index * 3 + 1] = static_cast<std::uint8_t>(c.green);
    block.bytes[index * 3 + 2] = static_cast<std::uint8_t>(c.blue);
  };
  put(chosen, old255);
  put(255, oldChosen);
  // The block is loaded into the display and then saved, so the display and the saved palette
  // match after the swap.
  SetPaletteBlock(p.display, block);
  SavePaletteFile(HandOffFile::Palette, block, p.display);
}

}  // namespace korvel
