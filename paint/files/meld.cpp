/*
 * Re-colours the picture for a palette read from a file and lets the user keep or drop the result.
 * Meld reads the file, keeps the current picture as the undo point and the current palette in
 * k.paletteBlock, remaps every screen pixel through MeldMap, loads the new palette and then
 * flashes a frame until a button answers.
 */
#include "paint/files/meld.h"

#include <span>

#include "platform/keyboard.h"
#include "platform/pointer.h"
#include "platform/sound.h"
#include "platform/picture_files.h"
#include "shared/colour_tables.h"
#include "shared/hand_off_files.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

constexpr double FramePhaseMilliseconds = 80;

// Flashes a dotted frame round the screen until a button goes down.
PointerButtons FlashFrameUntilPressed(Platform& p) {
  // Each pass swaps the colours of the two complementary dotted frames, waits 80 ms, then polls
  // the buttons four times and returns the first press seen.
  for (bool phase = false;; phase = !phase) {
    DrawBox(p.display, 0, 0, 319, 199, phase ? 0 : 255, 0xAAAA);
    DrawBox(p.display, 0, 0, 319, 199, phase ? 255 : 0, 0x5555);
    Delay(p, FramePhaseMilliseconds);
    for (int poll = 0; poll < 4; ++poll) {
      CheckClose(p);
      const PointerButtons b = PointerGetButtons(p);
      if (b.left || b.right) return b;
    }
  }
}

}  // namespace

ByteTable MeldMap(const Palette& from, std::span<const std::uint8_t> to) {
  ColourTables tables;
  BuildColourTables(tables, to);
  ByteTable map{};
  // Entry i's red, green and blue sit at from[3i] to from[3i+2]; entry 2, for example, reads
  // from[6], from[7] and from[8].
  for (int i = 0; i < PaletteEntries; ++i)
    map[i] = static_cast<std::uint8_t>(DominanceNearestColour(tables, from[i * 3], from[i * 3 + 1], from[i * 3 + 2]));
  return map;
}

void Meld(Platform& p, KorvelState& k, std::string_view paletteFile) {
  Display& d = p.display;
  // Read first: a file that cannot be used changes nothing.
  PaletteBlock loaded;
  ReadPaletteFile(paletteFile, loaded);

  ShowPicture(k.buffers, d);
  SetUndoPoint(k.buffers);
  GetPaletteBlock(d, k.paletteBlock);
  ShowPicture(k.buffers, d);

  const auto map = MeldMap(d.palette, loaded.colours());
  SetPaletteBlock(d, loaded);
  MapPixels(ScreenView(d), ScreenView(d), map);
  d.MarkScreenChanged();
  SavePicture(k.buffers, d);

  const PointerButtons answer = FlashFrameUntilPressed(p);
  // Right brings back the undo picture and the palette kept in k.paletteBlock; left makes the
  // melded picture the undo point and stores and writes the loaded palette.
  if (answer.right) {
    ShowUndoPoint(k.buffers, d);
    SavePicture(k.buffers, d);
    SetPaletteBlock(d, k.paletteBlock);
  } else {
    ShowPicture(k.buffers, d);
    SetUndoPoint(k.buffers);
    GetPaletteBlock(d, k.paletteBlock);
    SavePaletteFile(HandOffFile::Palette, k.paletteBlock, d);
  }
  // The answering press must not act on the file screen as well.
  WaitRelease(p, k.menu);
}

}  // namespace korvel
