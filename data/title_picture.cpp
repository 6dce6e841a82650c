// korvel.ovl: the title picture. A painting on its easel at the left and a
// painter's table along the bottom; the upper right stays black because the
// title screen prints its text there on black cells.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "data/data_files.h"

namespace korvel {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Ordered dithering: blends neighbouring colours without noise.
constexpr std::array<std::array<int, 4>, 4> Bayer{{{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};

// A position between 0 and count - 1 becomes one of the count colours.
int Dithered(std::initializer_list<int> colours, double position, int x, int y) {
  // The fraction above the whole colour index is compared with the 4x4 threshold. For example,
  // with fraction 0.25, 4 > t + 0.5 holds for thresholds 0..3, so 4 of every 16 pixels take the
  // next colour. Positions outside 0..last clamp to the end colours.
  const int last = static_cast<int>(colours.size()) - 1;
  position = std::clamp(position, 0.0, double(last));
  int index = static_cast<int>(position);
  if ((position - index) * 16 > Bayer[y & 3][x & 3] + 0.5) ++index;
  return colours.begin()[std::min(index, last)];
}

int Earth(int n) { return 224 + n; }  // the full 32-entry brown ramp

// Small hash for grain and grass; the picture must come out the same always.
std::uint32_t Hash(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

void FillEllipse(Display& d, int cx, int cy, int rx, int ry, int colour) {
  for (int dy = -ry; dy <= ry; ++dy) {
    // Using radii plus 0.5 lets the rows at ±ry and the extreme columns take pixels. For example,
    // ry = 2 and rx = 5 give, at dy = ±2, f = 0.36 and half = lround(2.8) = 3, which is 7 pixels.
    const double f = 1.0 - double(dy * dy) / ((ry + 0.5) * (ry + 0.5));
    const int half = static_cast<int>(std::lround((rx + 0.5) * std::sqrt(std::max(0.0, f)) - 0.5));
    // Rows whose half-width rounds to -1 draw nothing.
    if (half >= 0) DrawLine(d, cx - half, cy + dy, cx + half, cy + dy, colour);
  }
}

bool InEllipse(int x, int y, double cx, double cy, double rx, double ry) {
  const double u = (x - cx) / rx, v = (y - cy) / ry;
  // A strictly inner test, so points exactly on the ellipse count as outside.
  return u * u + v * v < 1.0;
}

// --- the painting on the easel -------------------------------------------

struct Canvas {
  // These are the inclusive bounds of the picture inside the frame, which DrawFrame draws 1 to 3
  // pixels outside them.
  int left = 14, top = 14, right = 121, bottom = 93;
  int horizon = 58;
  int sunX = 84, sunY = 44, sunRadius = 8;
};

// The far range opens into a pass where the sun goes down.
double FarRidge(const Canvas& c, int x) {
  // A bell-shaped factor lowers the ridge by up to 65% at sunX and narrows to about 13 pixels
  // either side.
  const double pass = (x - c.sunX) / 13.0;
  return (14 + 6 * std::sin(x * 0.085 + 1.0) + 4 * std::sin(x * 0.21 + 0.5) + 1.5 * std::sin(x * 0.53)) *
         (1 - 0.65 * std::exp(-pass * pass));
}
// The heights lie between 1 and 13 pixels. DrawLake mirrors this ridge into the water.
double NearRidge(int x) { return 7 + 4 * std::sin(x * 0.05 + 2.2) + 2 * std::sin(x * 0.16); }
double Shore(const Canvas& c, int x) { return c.bottom - 14 + 2.5 * std::sin(x * 0.09 + 0.7); }

int SkyColour(const Canvas& c, int x, int y) {
  // Near the sun the sky takes the colours of lower down.
  const double glow = std::max(0.0, 1.0 - std::hypot(x - c.sunX, (y - c.sunY) * 1.4) / 26.0);
  // t runs from 0 at the canvas top to 1 at the horizon. Glow adds up to 0.45 near the sun, and
  // the vertical distance is stretched by 1.4 so the glow is wider than tall.
  const double t = double(y - c.top) / (c.horizon - c.top) + glow * glow * 0.45;
  return Dithered({BlueRamp.Level(3), VioletRamp.Level(4), VioletRamp.Level(7), PurpleRamp.Level(8), PinkRamp.Level(9),
                   RedRamp.Level(10), OrangeRamp.Level(11), OrangeRamp.Level(13), YellowRamp.Level(13)},
                  t * 8.3, x, y);
}

void DrawSky(Display& d, const Canvas& c) {
  for (int y = c.top; y < c.horizon; ++y)
    for (int x = c.left; x <= c.right; ++x) PutPixel(d, x, y, SkyColour(c, x, y));
  // Streaks of cloud catching the light from below.
  struct Streak {
    int x, y, half;
  };
  for (const Streak s : {Streak{40, 22, 16}, Streak{70, 27, 22}, Streak{30, 34, 12}, Streak{100, 38, 14}}) {
    // The pink line is the cloud's body. A shorter orange line lies below it, and a shorter purple
    // line above it toward the left.
    DrawLine(d, s.x - s.half, s.y, s.x + s.half, s.y, PinkRamp.Level(11));
    DrawLine(d, s.x - s.half + 4, s.y + 1, s.x + s.half - 3, s.y + 1, OrangeRamp.Level(12));
    DrawLine(d, s.x - s.half + 3, s.y - 1, s.x + s.half - 8, s.y - 1, PurpleRamp.Level(9));
  }
}

void DrawSun(Display& d, const Canvas& c) {
  for (int y = c.sunY - c.sunRadius; y <= c.sunY + c.sunRadius; ++y)
    for (int x = c.sunX - c.sunRadius; x <= c.sunX + c.sunRadius; ++x) {
      const double r = std::hypot(x - c.sunX, y - c.sunY);
      // The disc's rim, from radius 6.3 to 8.3, is one level darker. DrawPainting calls this
      // before DrawHills, so ridge pixels win where they overlap it.
      if (r <= c.sunRadius + 0.3)
        PutPixel(d, x, y, r <= c.sunRadius - 1.7 ? YellowRamp.Level(15) : YellowRamp.Level(13));
    }
}

void DrawHills(Display& d, const Canvas& c) {
  for (int x = c.left; x <= c.right; ++x) {
    // The crest row of the far range is lit, and the colour below it dithers darker over 6 rows.
    // The near ridge is then drawn over it in the same column.
    const int far = c.horizon - static_cast<int>(FarRidge(c, x));
    for (int y = far; y < c.horizon; ++y)
      PutPixel(d, x, y,
               y == far ? VioletRamp.Level(9)
                        : Dithered({VioletRamp.Level(6), VioletRamp.Level(4)}, double(y - far) / 6.0, x, y));
    const int near = c.horizon - static_cast<int>(NearRidge(x));
    for (int y = near; y < c.horizon; ++y) PutPixel(d, x, y, y == near ? PurpleRamp.Level(5) : PurpleRamp.Level(2));
  }
}

void DrawLake(Display& d, const Canvas& c) {
  for (int x = c.left; x <= c.right; ++x) {
    // The near ridge's reflection reaches 70% of its height below the horizon.
    const int reflection = static_cast<int>(NearRidge(x) * 0.7);
    for (int y = c.horizon; y <= c.bottom; ++y) {
      const int k = y - c.horizon;
      int colour = Dithered(
          {OrangeRamp.Level(9), PinkRamp.Level(7), PurpleRamp.Level(5), VioletRamp.Level(4), BlueRamp.Level(3)},
          k / 5.0, x, y);
      if (k < reflection) colour = k == 0 ? PurpleRamp.Level(4) : PurpleRamp.Level(1);
      PutPixel(d, x, y, colour);
    }
  }
  // Ripples and the sun's path across the water.
  for (int y = c.horizon + 1; y <= c.bottom; y += 2) {
    const int k = y - c.horizon;
    for (int x = c.left; x <= c.right; ++x) {
      const std::uint32_t h = Hash(x / 3, y);
      const bool inPath = std::abs(x - c.sunX) < 3 + k / 2;
      if (inPath && h % 3 != 0)
        PutPixel(d, x, y, k < 6 ? YellowRamp.Level(14) : OrangeRamp.Level(12));
      else if (h % 11 == 0 && k > 3)
        PutPixel(d, x, y, PinkRamp.Level(9));
    }
  }
}

void DrawPine(Display& d, int x, int base, int height) {
  const int top = base - height;
  DrawLine(d, x, base - 3, x, base, Earth(3));
  for (int y = top; y < base - 2; ++y) {
    const int along = y - top;
    // Tiers: each one widens, then steps back in.
    const int half = along / 4 + (along % 7) / 2;
    for (int dx = -half; dx <= half; ++dx)
      PutPixel(d, x + dx, y, dx > half / 2 && dx > 0 ? GreenRamp.Level(3) : TealRamp.Level(1));
  }
}

void DrawShore(Display& d, const Canvas& c) {
  for (int x = c.left; x <= c.right; ++x) {
    const int top = static_cast<int>(Shore(c, x));
    for (int y = top; y <= c.bottom; ++y)
      PutPixel(
          d, x, y,
          y == top ? GreenRamp.Level(5) : Dithered({GreenRamp.Level(3), GreenRamp.Level(1)}, (y - top) / 4.0, x, y));
    // About a third of the columns get a grass tuft one row above the shore.
    if (Hash(x, 7) % 3 == 0) PutPixel(d, x, top - 1, GreenRamp.Level(4));
  }
  // The trees' bases sit a few rows above the canvas bottom, inside the shore, so the trunks stand
  // on the grass.
  DrawPine(d, 24, c.bottom - 4, 34);
  DrawPine(d, 35, c.bottom - 6, 24);
  DrawPine(d, 111, c.bottom - 3, 28);
  DrawPine(d, 101, c.bottom - 6, 16);
}

void DrawFrame(Display& d, const Canvas& c) {
  // Three rings lie 1 to 3 pixels outside the canvas, with the middle ring brighter. Top and left
  // are light, bottom and right dark. The right side starts one row down so the top-right corner
  // stays light.
  for (int i = 1; i <= 3; ++i) {
    const int light = i == 2 ? YellowRamp.Level(12) : YellowRamp.Level(9);
    const int dark = i == 2 ? OrangeRamp.Level(7) : OrangeRamp.Level(5);
    DrawLine(d, c.left - i, c.top - i, c.right + i, c.top - i, light);
    DrawLine(d, c.left - i, c.top - i, c.left - i, c.bottom + i, light);
    DrawLine(d, c.left - i, c.bottom + i, c.right + i, c.bottom + i, dark);
    DrawLine(d, c.right + i, c.top - i + 1, c.right + i, c.bottom + i, dark);
  }
}

void DrawPainting(Display& d) {
  // Each layer overwrites the one before it: the sun, then the hills over the sky, the lake, the
  // shore and trees, and last the frame.
  const Canvas canvas;
  DrawSky(d, canvas);
  DrawSun(d, canvas);
  DrawHills(d, canvas);
  DrawLake(d, canvas);
  DrawShore(d, canvas);
  DrawFrame(d, canvas);
}

// --- the easel ------------------------------------------------------------

void DrawLeg(Display& d, int x1, int y1, int x2, int y2) {
  // Four neighbouring lines make one 4-pixel-wide leg, shaded dark, bright, mid, dark so it looks
  // rounded.
  constexpr std::array<int, 4> shades{6, 13, 11, 4};
  for (int i = 0; i < 4; ++i) DrawLine(d, x1 + i, y1, x2 + i, y2, Earth(shades[i]));
}

void DrawEasel(Display& d) {
  // The central mast is 3 pixels wide, with a darker left column.
  for (int i = 0; i < 3; ++i) DrawLine(d, 67 + i, 2, 67 + i, 136, Earth(i == 0 ? 3 : 2));
  DrawLeg(d, 60, 2, 16, 150);
  DrawLeg(d, 73, 2, 117, 150);
  // This is the cap bar over the top of the legs. Below it, at rows 124..127, is the crossbar.
  FillBox(d, 56, 0, 80, 4, Earth(10));
  DrawLine(d, 56, 0, 80, 0, Earth(15));
  DrawLine(d, 56, 4, 80, 4, Earth(5));
  FillBox(d, 28, 124, 108, 127, Earth(9));
  DrawLine(d, 28, 124, 108, 124, Earth(13));
  DrawLine(d, 28, 127, 108, 127, Earth(4));
  // The clamp over the canvas and the ledge it stands on.
  FillBox(d, 61, 5, 75, 12, Earth(9));
  DrawLine(d, 61, 5, 75, 5, Earth(14));
  // The ledge sits just below the frame's bottom edge.
  FillBox(d, 4, 98, 131, 103, Earth(11));
  DrawLine(d, 4, 98, 131, 98, Earth(17));
  DrawLine(d, 4, 103, 131, 103, Earth(5));
  DrawLine(d, 4, 104, 131, 104, Earth(2));
}

// --- the table and what lies on it ----------------------------------------

constexpr int TableTop = 150, TableFront = 190;

int TableWood(int x, int y) {
  // The top row is a highlight. From TableFront down is the front face: lit at its first row,
  // darkest on the screen's last row, Earth(5) in between.
  if (y == TableTop) return Earth(16);
  if (y >= TableFront) return y == TableFront ? Earth(13) : y == ScreenHeight - 1 ? Earth(2) : Earth(5);
  const double grain = std::sin(y * 0.95 + 2.4 * std::sin(x * 0.023 + y * 0.11) + 0.7 * std::sin(x * 0.071));
  // The position runs 1.5 ± 1.6, so its ends clamp to the first and last of the four browns.
  return Dithered({Earth(7), Earth(8), Earth(9), Earth(10)}, 1.5 + 1.6 * grain, x, y);
}

void DrawTable(Display& d) {
  // The table starts at row 150, where the easel legs end, so it covers their last row.
  for (int y = TableTop; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) PutPixel(d, x, y, TableWood(x, y));
}

struct PaintersPalette {
  int cx = 186, cy = 170, rx = 64, ry = 16;
};

bool OnPalette(const PaintersPalette& p, int x, int y) {
  // The palette is the outer ellipse minus the thumb hole and the notch.
  if (!InEllipse(x, y, p.cx, p.cy, p.rx, p.ry)) return false;
  if (InEllipse(x, y, p.cx + 38, p.cy + 5, 7, 3.2)) return false;  // thumb hole
  if (InEllipse(x, y, p.cx + 66, p.cy - 4, 12, 7)) return false;   // notch
  return true;
}

void DrawPaintersPalette(Display& d) {
  const PaintersPalette p;
  // The board's edge shows below its face.
  for (int y = p.cy - p.ry; y <= p.cy + p.ry + 3; ++y)
    for (int x = p.cx - p.rx; x <= p.cx + p.rx; ++x) {
      if (OnPalette(p, x, y))
        PutPixel(d, x, y,
                 Dithered({Earth(22), Earth(20), Earth(18)},
                          1.0 + (double(x - p.cx) / p.rx + double(y - p.cy) / p.ry) * 0.9, x, y));
      else if (OnPalette(p, x, y - 3) || OnPalette(p, x, y - 1))
        PutPixel(d, x, y, Earth(12));
      else if (OnPalette(p, x - 2, y - 4))
        PutPixel(d, x, y, Earth(4));  // its shadow on the table
    }
  struct Blob {
    Ramp ramp;
    double angle;
  };
  // Angles are in degrees. On a screen where y grows downward, 200..326 in steps of 18 lays the
  // colours across the board's upper side, and 165 puts pink at the lower left.
  constexpr std::array<Blob, 9> blobs{{{RedRamp, 200},
                                       {OrangeRamp, 218},
                                       {YellowRamp, 236},
                                       {LimeRamp, 254},
                                       {GreenRamp, 272},
                                       {TealRamp, 290},
                                       {BlueRamp, 308},
                                       {VioletRamp, 326},
                                       {PinkRamp, 165}}};
  for (const Blob& b : blobs) {
    const double a = b.angle * Pi / 180;
    const int bx = p.cx + static_cast<int>(std::lround(48 * std::cos(a)));
    const int by = p.cy + static_cast<int>(std::lround(11 * std::sin(a)));
    // The darker ellipse one row lower shows as the blob's underside. The short line above it is a
    // highlight.
    FillEllipse(d, bx, by + 1, 5, 2, b.ramp.Level(4));
    FillEllipse(d, bx, by, 5, 2, b.ramp.Level(9));
    DrawLine(d, bx - 3, by - 1, bx - 1, by - 1, b.ramp.Level(13));
  }
  // White, and a patch where two colours were mixed.
  FillEllipse(d, p.cx - 54, p.cy + 3, 4, 2, SlateRamp.Level(11));
  // The lower slate ellipse shows only as a rim under the upper one.
  FillEllipse(d, p.cx - 54, p.cy + 2, 4, 2, Earth(30));
  for (int y = p.cy; y <= p.cy + 5; ++y)
    for (int x = p.cx - 14; x <= p.cx + 4; ++x)
      if (InEllipse(x, y, p.cx - 5, p.cy + 2.5, 9.5, 3))
        PutPixel(d, x, y, Dithered({PurpleRamp.Level(10), BlueRamp.Level(10)}, (x - p.cx + 14) / 18.0, x, y));
  DrawLine(d, p.cx - 9, p.cy + 1, p.cx - 4, p.cy + 1, PurpleRamp.Level(13));
}

// A brush lying from its handle end (x1, y1) to its bristle tip (x2, y2).
void DrawBrush(Display& d, double x1, double y1, double x2, double y2, Ramp handle, Ramp paint) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  // Samples are taken every half pixel, so steep lines leave no gaps. Each sample paints a 3-pixel
  // column and a shadow 2 rows below it.
  for (int s = 0; s <= static_cast<int>(length * 2); ++s) {
    const double t = s / (length * 2);
    const int x = static_cast<int>(std::lround(x1 + (x2 - x1) * t));
    const int y = static_cast<int>(std::lround(y1 + (y2 - y1) * t));
    PutPixel(d, x, y + 2, Earth(3));
    // The handle takes the first 62% of the length and the ferrule 62 to 78%. The bristles carry
    // paint only past 90%.
    if (t < 0.62) {
      PutPixel(d, x, y - 1, handle.Level(12));
      PutPixel(d, x, y, handle.Level(8));
      PutPixel(d, x, y + 1, handle.Level(4));
    } else if (t < 0.78) {
      PutPixel(d, x, y - 1, SlateRamp.Level(14));
      PutPixel(d, x, y, SlateRamp.Level(10));
      PutPixel(d, x, y + 1, SlateRamp.Level(5));
    } else {
      const bool tip = t > 0.9;
      PutPixel(d, x, y - 1, tip ? paint.Level(11) : Earth(20));
      PutPixel(d, x, y, tip ? paint.Level(8) : Earth(16));
      // The bottom pixel stops at 95%, so the tip narrows.
      if (t < 0.95) PutPixel(d, x, y + 1, tip ? paint.Level(5) : Earth(10));
    }
  }
}

// An upright brush in the jar: bristles up.
void DrawStandingBrush(Display& d, int xBottom, int yBottom, int xTop, int yTop, Ramp handle, Ramp paint) {
  const int length = yBottom - yTop;
  for (int s = 0; s <= length; ++s) {
    const int y = yBottom - s;
    // Integer interpolation: x moves from xBottom to xTop as s climbs.
    const int x = xBottom + (xTop - xBottom) * s / length;
    // The bristles are the top 7 rows and the ferrule the 5 rows below them, and the paint covers
    // the last 3 rows. For example, length 34 gives a handle at rows 0..21, a ferrule at 22..26
    // and bristles at 27..34.
    if (s < length - 12) {
      PutPixel(d, x, y, handle.Level(11));
      PutPixel(d, x + 1, y, handle.Level(6));
    } else if (s < length - 7) {
      PutPixel(d, x, y, SlateRamp.Level(13));
      PutPixel(d, x + 1, y, SlateRamp.Level(7));
    } else {
      const bool tip = s > length - 3;
      PutPixel(d, x, y, tip ? paint.Level(11) : Earth(19));
      PutPixel(d, x + 1, y, tip ? paint.Level(7) : Earth(14));
    }
  }
}

void DrawJar(Display& d) {
  // Row 146 is the water line, and the brushes' bases at row 150 lie under the water.
  constexpr int left = 264, right = 298, top = 130, base = 176;
  const int cx = (left + right) / 2, rx = (right - left) / 2;
  // The back of the rim, the brushes, then the glass in front of them.
  DrawLine(d, left + 2, top - 2, right - 2, top - 2, TealRamp.Level(8));
  DrawStandingBrush(d, 276, 150, 270, 116, YellowRamp, RedRamp);
  DrawStandingBrush(d, 282, 150, 283, 113, RedRamp, BlueRamp);
  DrawStandingBrush(d, 288, 150, 296, 118, GreenRamp, YellowRamp);
  for (int y = top; y <= base; ++y)
    for (int x = left; x <= right; ++x) {
      const int dx = x - left;
      // Clips the last 3 rows to an ellipse, rounding the jar's bottom.
      if (y > base - 3 && !InEllipse(x, y, cx, base - 3, rx + 0.5, 3.5)) continue;
      if (y < 146) {
        // Above the water the glass only tints what is behind it.
        if (dx == 0 || x == right)
          PutPixel(d, x, y, TealRamp.Level(9));
        else if (dx == 3)
          PutPixel(d, x, y, TealRamp.Level(13));
        else if (((x + y) & 1) == 0 && ReadPixel(d, x, y) == 0)
          PutPixel(d, x, y, TealRamp.Level(1));
      } else {
        // The water darkens toward the right, with a bright surface row, side walls and a 2-pixel
        // highlight.
        int colour = Dithered({TealRamp.Level(6), TealRamp.Level(4), TealRamp.Level(2)}, dx / 12.0, x, y);
        if (y == 146) colour = TealRamp.Level(10);
        if (dx == 0 || x == right) colour = TealRamp.Level(9);
        if (dx == 3 || dx == 4) colour = TealRamp.Level(12);
        PutPixel(d, x, y, colour);
      }
    }
  // The front of the rim is drawn after the glass so it stays on top.
  for (int x = left + 1; x < right; ++x) PutPixel(d, x, top + 1, TealRamp.Level(11));
  DrawLine(d, left + 4, base + 1, right - 4, base + 1, Earth(3));
}

void DrawTube(Display& d, int x, int y, Ramp colour) {
  // The body is 27 pixels long. The label, x + 8..18, is in the tube's colour, the grey cap is at
  // x + 27..31, and a shadow sits 7 rows down.
  FillBox(d, x, y, x + 26, y + 5, SlateRamp.Level(13));
  DrawLine(d, x, y, x + 26, y, SlateRamp.Level(15));
  DrawLine(d, x, y + 5, x + 26, y + 5, SlateRamp.Level(7));
  FillBox(d, x + 8, y + 1, x + 18, y + 4, colour.Level(9));
  DrawLine(d, x + 8, y + 1, x + 18, y + 1, colour.Level(12));
  FillBox(d, x + 27, y + 1, x + 31, y + 4, GreyRamp.Level(4));
  DrawLine(d, x + 27, y + 1, x + 31, y + 1, GreyRamp.Level(9));
  DrawLine(d, x - 2, y + 1, x - 2, y + 4, SlateRamp.Level(10));  // crimped end
  DrawLine(d, x + 1, y + 7, x + 30, y + 7, Earth(4));
}

// A row of swatches across the top edge, above the text.
void DrawSwatches(Display& d) {
  constexpr std::array<Ramp, 12> ramps{RedRamp,  OrangeRamp, YellowRamp, LimeRamp, GreenRamp, TealRamp,
                                       BlueRamp, VioletRamp, PurpleRamp, PinkRamp, SlateRamp, EarthRamp};
  for (int i = 0; i < 12; ++i) {
    // Swatches start at x = 140 and are 15 pixels apart. Each is four 3x3 squares at levels 5, 8,
    // 11 and 14, so the last ends at x = 316.
    const int x = 140 + i * 15;
    for (int level = 0; level < 4; ++level)
      FillBox(d, x + level * 3, 2, x + level * 3 + 2, 4, ramps[i].Level(5 + level * 3));
  }
}

}  // namespace

void DrawTitlePicture(Display& display) {
  // The order sets what covers what: the painting over the easel mast, the table over the leg
  // feet, then the jar, brushes, palette and tube on the table, and last the swatches along the
  // top rows.
  ClearScreen(display);
  DrawEasel(display);
  DrawPainting(display);
  DrawTable(display);
  DrawJar(display);
  DrawBrush(display, 10, 178, 112, 158, RedRamp, BlueRamp);
  DrawBrush(display, 26, 186, 120, 176, TealRamp, YellowRamp);
  DrawPaintersPalette(display);
  DrawTube(display, 256, 182, RedRamp);
  DrawSwatches(display);
}

void WriteTitlePicture() {
  Display display;
  DrawTitlePicture(display);
  SaveDisplayScreen("korvel.ovl", display);
}

}  // namespace korvel
