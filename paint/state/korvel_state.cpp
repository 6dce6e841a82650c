/*
 * Every start resets the imaging levels, bar count, brush and pointer. A fresh start (Resumed 0)
 * also sets the colours and bars, and any other start forces Resumed to 1.
 */
#include "paint/state/korvel_state.h"

namespace korvel {

bool SetStartValues(HandOverBlock& h, KorvelState& k) {
  const bool fresh = h.Resumed == 0;
  if (fresh) {
    h.FgColour = 87;
    h.BgColour = 80;
    h.BarFirst1 = 81;
    h.BarFirst2 = 224;
  } else {
    h.Resumed = 1;
  }
  k.PaletteChanged = 1;
  k.imaging = ImagingParameters{};
  k.menu.BarCount = 16;
  k.brush.settings = StartBrush(h);
  HandOverBrush(k.brush.settings, h);
  h.PointerX = h.PointerX2 = 200;
  h.PointerY = h.PointerY2 = 30;
  return fresh;
}

}  // namespace korvel
