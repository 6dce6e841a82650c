/*
 * HAZE replaces each interior pixel with the palette entry nearest its square's mean colour, with
 * the centre weighted more.
 */
#include "paint/imaging/colour_process.h"

#include <algorithm>

namespace korvel {

void HazePass(ColourTables& t, int level, ConstImageView source, ImageView target) {
  const int centreExtra = std::clamp(level, 0, 9);
  const int weight = 9 + centreExtra;
  ForEachInteriorPixel(source, target, [&](const Neighbourhood& n) {
    // The centre counts centreExtra times here and once more in the loop, so at level 9 it weighs
    // 10 of 18.
    int red = centreExtra * t.red[n[4]], green = centreExtra * t.green[n[4]], blue = centreExtra * t.blue[n[4]];
    for (int v : n) {
      red += t.red[v];
      green += t.green[v];
      blue += t.blue[v];
    }
    return NearestColour(t, red / weight, green / weight, blue / weight);
  });
}

}  // namespace korvel
