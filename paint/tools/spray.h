#pragma once
// The sprays: while the button is held the brush box is peppered with random
// dots, plain ("spray") or mixing the brush colour into the picture ("air#1"
// averages, "air#2" moves a quarter of the way).
#include "paint/state/korvel_state.h"

namespace korvel {

// Where a dot lands, as an offset into the screen array: r1 and r2 are 0 to
// 32767, and at 32767 the dot falls one pixel right of or below the box
// (x 320 is column 0 of the next row).
long SprayOffset(int pointerX, int pointerY, int brushWidth, int brushHeight, int r1, int r2);

// The real pause before each dot for a SlowDelay: sprays build up like a
// spray can's, and a larger SlowDelay sprays slower.
double SprayDotMilliseconds(int slowDelay);

// One burst at (PointerX, PointerY) for PaintMode 2 to 4: dots while the
// pointer stays and the left button is held.
void SprayBurst(Platform& p, KorvelState& k);

}  // namespace korvel
