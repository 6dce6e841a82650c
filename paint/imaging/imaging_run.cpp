/*
 * Applies the chosen operation once *GO* is pressed. RunRegions loops: it shows the picture and
 * takes a first corner. It then drags a rectangle, has ApplyOperation read buffer C's pixels and
 * write results to the screen there, and lets KeepOrDrop settle the pass. RunCnvt instead regrades
 * the whole screen and the palette in one pass. When the palette block may be out of date it reads
 * the block first, so that a dropped pass can put it back.
 */
#include "paint/imaging/imaging_run.h"

#include <span>
#include <utility>

#include "paint/state/palette_block.h"
#include "paint/imaging/average_filter.h"
#include "paint/imaging/colour_process.h"
#include "paint/imaging/contrast_stretch.h"
#include "paint/imaging/grey_conversion.h"
#include "paint/imaging/median_filter.h"
#include "platform/keyboard.h"
#include "shared/menu_colours.h"
#include "shared/pick_point.h"
#include "shared/region_steps.h"

namespace korvel {

void RefreshPaletteBlock(Platform& p, KorvelState& k) {
  UpdatePaletteBlock(p, k);
  MenuColourFix(p);
}

// Both pictures are cut to m.region first, so every operation sees only that rectangle and its 3x3
// border rule applies to the rectangle's edges. CNVT does nothing here because RunCnvt handles it.
void ApplyOperation(KorvelState& k, const ImagingMenuState& m, ConstImageView source, ImageView target) {
  ColourTables& t = k.colourTables;
  const ConstImageView in = source.Sub(m.region);
  const ImageView out = target.Sub(m.region);
  switch (m.operation) {
    case ImagingOperation::ColourProcess:
      if (m.colourChoice == Haze) HazePass(t, k.imaging.level[Haze], in, out);
      if (m.colourChoice == Lite) LitePass(t, k.imaging.level[Lite], in, out);
      // The level runs 4 to 100, so the factor runs 96 down to 0; level 24 keeps 76 percent of
      // each component.
      if (m.colourChoice == Dark) DarkPass(t, 100 - k.imaging.level[Dark], in, out);
      break;
    case ImagingOperation::Cont: ContrastStretch(m.minimum, in, out); break;
    case ImagingOperation::Blur:
      // A minimum of 256 switches BLUR to the median. Any lower minimum, 1 to 255, is the
      // averaging threshold.
      if (m.minimum == 256)
        MedianFilter(in, out);
      else
        AverageFilter(m.minimum, in, out);
      break;
    case ImagingOperation::Kernl: WeightedKernel(m.weights, in, out); break;
    case ImagingOperation::Cnvt:
    case ImagingOperation::None: break;
  }
}

void RunRegions(Platform& p, KorvelState& k, ImagingMenuState& m) {
  const CornerArrows arrows = CornerArrowsOf(k.sprites);
  for (;;) {
    ShowPicture(k.buffers, p.display);  // no strip, no frame
    const PickedPoint corner = PickPoint(p, arrows, k.sprites.arrowSave);
    if (corner.buttons.right) {
      ClickSound(p);
      return;
    }
    SavePicture(k.buffers, p.display);
    m.region = DragRegion(p, k.buffers, k.menu, corner.at);
    // A drag that ends where it began gives a one-pixel region, and that ends the passes just as a
    // right press does.
    if (m.region.x1 == m.region.x2 && m.region.y1 == m.region.y2) {
      ClickSound(p);
      return;
    }
    // Reading from buffer C while writing the screen means a 3x3 pass never reads pixels it has
    // already changed.
    ApplyOperation(k, m, BufferView(*k.buffers.c), ScreenView(p.display));
    p.display.MarkScreenChanged();
    KeepOrDrop(p, k.buffers, m.region);
    WaitRelease(p, k.menu);
    ClickSound(p);
  }
}

void RunCnvt(Platform& p, KorvelState& k, ImagingMenuState& m) {
  ShowPicture(k.buffers, p.display);
  // A dropped pass puts the palette block back on the display, so it must
  // hold the palette from before the pass, not an older one.
  if (k.PaletteChanged == 1) GetPaletteBlock(p.display, k.paletteBlock);
  k.PaletteChanged = 1;
  m.region = ScreenView(p.display).Bounds();
  ByteTable table{};
  GreyConversion(p.display, p.handOver, m.stretch, table);
  // The screen is both source and target, which works because each pixel's result depends on its
  // own index alone.
  MapPixels(ScreenView(p.display), ScreenView(p.display), table);
  p.display.MarkScreenChanged();
  // Only the ranged stretches, 128 and up, move the colour bars to the ramp ends and get the menu
  // colours fixed.
  if (m.stretch >= 128) MenuColourFix(p);
  // A right press drops the pass, and the palette saved before it goes back on the display.
  if (KeepOrDrop(p, k.buffers, m.region).right) SetPaletteBlock(p.display, k.paletteBlock);
  WaitRelease(p, k.menu);
  // This runs whether the pass was kept or dropped, so the block and colour tables follow
  // whichever palette is now showing.
  RefreshPaletteBlock(p, k);
  ClickSound(p);
}

}  // namespace korvel
