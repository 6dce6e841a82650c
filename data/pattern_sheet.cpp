// Pattern.bld: the fill patterns, 128 tiles of 16x16 set in 20x20 cells
// (16 across, 8 down). Every tile repeats seamlessly, so each is drawn from
// its pixel's position modulo 16.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "data/data_files.h"

namespace korvel {

namespace {

constexpr double Pi = 3.14159265358979323846;
// The 16 cells of 20 pixels span 320 pixels across. Each 16-pixel tile leaves a 4-pixel gutter to
// its right and below, which keeps whatever ClearScreen put there.
constexpr int Tile = 16;
constexpr int Cell = 20;
constexpr int CellsAcross = 16;

// The two ramps of one tile. Most patterns draw their main shapes from a and their gaps, mortar or
// shadow from b, while some use only a.
struct Colourway {
  Ramp a, b;
};

// The greys' top entries are taken over by the interface, so they stop at 12.
int Shade(Ramp ramp, int level) {
  // Any level lands in 0..15, so callers may add or subtract offsets freely. For example, Shade(r,
  // 17) gives level 15.
  level = std::clamp(level, 0, 15);
  // The grey ramp is recognised by its first entry. A grey level of 14 or 15 becomes 12, while
  // other ramps keep their full range.
  if (ramp.first == GreyRamp.first) level = std::min(level, 12);
  return ramp.Level(level);
}

// Deterministic mix of two coordinates and a salt. The arithmetic is unsigned, so the products
// wrap modulo 2^32 instead of overflowing. The salt keeps Bricks, Cobbles and Grit from sharing
// values.
std::uint32_t Hash(int x, int y, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(salt) * 2246822519u;
  // The xor-shifts fold high bits down, so the small moduli taken by callers depend on every
  // input.
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Squared distance between two points of the tile, across its edges.
double WrappedDistance2(double x1, double y1, double x2, double y2) {
  double dx = std::fabs(x1 - x2), dy = std::fabs(y1 - y2);
  // Each axis takes the shorter way round. For example, x1 = 1 and x2 = 15 give dx = min(14, 2) =
  // 2, so shapes near one edge continue on the opposite edge.
  dx = std::min(dx, Tile - dx);
  dy = std::min(dy, Tile - dy);
  return dx * dx + dy * dy;
}

struct Site {
  double x, y;
};

// The 1e9 start values exceed any wrapped distance, whose maximum is sqrt(8*8 + 8*8), about 11.3.
struct Nearest {
  int site = 0;
  double first = 1e9, second = 1e9;  // distances to the nearest two sites
};

// Keeps the smallest and second-smallest distances in one pass. With the strict comparison, a tie
// keeps the earlier site as nearest and records the later one as second. An empty span returns
// site 0 with both distances still 1e9.
Nearest FindNearest(std::span<const Site> sites, int x, int y) {
  Nearest n;
  for (int i = 0; i < static_cast<int>(sites.size()); ++i) {
    const double d = std::sqrt(WrappedDistance2(x, y, sites[i].x, sites[i].y));
    // The old nearest is demoted before being replaced, so the second distance stays correct.
    if (d < n.first) {
      n.second = n.first;
      n.first = d;
      n.site = i;
    } else if (d < n.second) {
      n.second = d;
    }
  }
  return n;
}

using PatternFunction = int (*)(int x, int y, const Colourway& c);

// x >> 3 and y >> 3 pick the 8-pixel square, and the xor of their parities alternates. For
// example, (9,2) gives 1^0 = 1, which is ramp a at level 10. Two squares per tile keep the seam
// invisible.
int BigCheck(int x, int y, const Colourway& c) { return ((x >> 3) ^ (y >> 3)) & 1 ? Shade(c.a, 10) : Shade(c.b, 4); }

int SmallCheck(int x, int y, const Colourway& c) { return ((x >> 2) ^ (y >> 2)) & 1 ? Shade(c.a, 11) : Shade(c.a, 5); }

int Dither(int x, int y, const Colourway& c) { return ((x >> 1) ^ (y >> 1)) & 1 ? Shade(c.a, 12) : Shade(c.b, 3); }

// The eight-row cycle rises to 13 and falls again, giving two rounded bars per tile.
int RoundBars(int, int y, const Colourway& c) {
  constexpr std::array<int, 8> levels{3, 6, 9, 12, 13, 10, 7, 4};
  return Shade(c.a, levels[y & 7]);
}

// Each 8-pixel repeat has three bright pixels of a, one dark pixel of a, three pixels of b and a
// darker final pixel of b.
int Pinstripes(int x, int, const Colourway& c) {
  const int u = x & 7;
  return u < 3 ? Shade(c.a, 11) : u == 3 ? Shade(c.a, 6) : u < 7 ? Shade(c.b, 8) : Shade(c.b, 4);
}

int Diagonals(int x, int y, const Colourway& c) { return ((x + y) & 7) < 4 ? Shade(c.a, 10) : Shade(c.b, 5); }

// A negative x - y still gives 0..7 under & 7 in two's complement. For example, x = 0 and y = 3
// gives -3 & 7 = 5, so the ridges run on across the diagonal.
int Ridges(int x, int y, const Colourway& c) {
  constexpr std::array<int, 8> levels{4, 7, 10, 13, 10, 7, 4, 2};
  return Shade(c.a, levels[(x - y) & 7]);
}

// Lines fall where x + y or x - y is a multiple of 8, forming two crossing diagonal families.
int Crosshatch(int x, int y, const Colourway& c) {
  return ((x + y) & 7) == 0 || ((x - y) & 7) == 0 ? Shade(c.a, 13) : Shade(c.b, 3);
}

int Bricks(int x, int y, const Colourway& c) {
  // Courses are 4 rows tall, and odd courses are shifted 4 pixels. The brick at the right edge of
  // an odd course, for x = 12..15, gets brick index 0, matching x = 0..3, so bricks join across
  // the seam.
  const int row = y >> 2;
  const int u = (x + (row & 1) * 4) & 7;
  // Mortar takes the last row of each course and the last column of each brick.
  if ((y & 3) == 3 || u == 7) return Shade(c.b, 3);
  const int brick = ((x + (row & 1) * 4) >> 3) & 1;
  // Hash(...) % 3 - 1 lies in -1..1, so each brick's base level is 7, 8 or 9. The brick's top row
  // gets base + 3 and its left column base + 1.
  const int base = 8 + static_cast<int>(Hash(brick, row, 1) % 3) - 1;
  return Shade(c.a, (y & 3) == 0 ? base + 3 : u == 0 ? base + 1 : base);
}

int PolkaDots(int x, int y, const Colourway& c) {
  // Two dots sit at (4,4) and (12,12), each within a squared radius of 10.5. The pixel up and to
  // the left of each centre is the highlight, and the lower-right rim beyond squared distance 4.5
  // is shaded.
  for (const Site s : {Site{4, 4}, Site{12, 12}}) {
    const double d2 = WrappedDistance2(x, y, s.x, s.y);
    if (d2 > 10.5) continue;
    if (x == s.x - 1 && y == s.y - 1) return Shade(c.a, 15);
    return d2 > 4.5 && x >= s.x && y >= s.y ? Shade(c.a, 7) : Shade(c.a, 11);
  }
  return Shade(c.b, 3);
}

int Studs(int x, int y, const Colourway& c) {
  // On a 4-pixel grid, the pixel at (1,1) of each cell is the bright stud and (2,2) its shadow.
  if ((x & 3) == 1 && (y & 3) == 1) return Shade(c.a, 14);
  if ((x & 3) == 2 && (y & 3) == 2) return Shade(c.b, 2);
  return Shade(c.b, 6);
}

// One diamond is centred between pixels at (7.5, 7.5). Manhattan distance above 8 is background,
// and 7..8 is the outline. The quadrants are lit from the upper left: 12, 10, 8 and 6.
int Diamonds(int x, int y, const Colourway& c) {
  const double dx = x - 7.5, dy = y - 7.5;
  const double d = std::fabs(dx) + std::fabs(dy);
  if (d > 8) return Shade(c.b, 4);
  if (d > 7) return Shade(c.b, 2);
  if (dy < 0) return dx < 0 ? Shade(c.a, 12) : Shade(c.a, 10);
  return dx < 0 ? Shade(c.a, 8) : Shade(c.a, 6);
}

int Waves(int x, int y, const Colourway& c) {
  // The sine's period equals the tile width, so the wave meets itself at the seam.
  const double offset = 2.5 * std::sin(2 * Pi * x / Tile);
  // The added 32 keeps the fmod argument positive, since the offset reaches -2.5. Because 32 is a
  // multiple of 8, the band does not change. For example, x = 4 and y = 0 give fmod(29.5, 8) =
  // 5.5, which selects b at level 6.
  const double band = std::fmod(y - offset + 32.0, 8.0);
  return band < 2 ? Shade(c.a, 12) : band < 4 ? Shade(c.a, 8) : band < 6 ? Shade(c.b, 6) : Shade(c.b, 4);
}

int Weave(int x, int y, const Colourway& c) {
  constexpr std::array<int, 4> levels{5, 11, 9, 3};
  // Alternating 8x8 blocks take either horizontal threads from a, shaded by y & 3, or vertical
  // threads from b, shaded by x & 3. Each block's outer two pixels drop by 2.
  const bool across = ((x >> 3) + (y >> 3)) & 1;
  return across ? Shade(c.a, levels[y & 3] + ((x & 7) == 0 || (x & 7) == 7 ? -2 : 0))
                : Shade(c.b, levels[x & 3] + ((y & 7) == 0 || (y & 7) == 7 ? -2 : 0));
}

// Rows of round scales, each row laid over the one above it.
int Scales(int x, int y, const Colourway& c) {
  // Centres repeat every 8 pixels both ways, with odd rows shifted by 4 and two rows per 8 pixels.
  // Both periods divide the tile, so no wrapping is needed.
  constexpr int radius = 4, spacing = 8, rowStep = 4;
  // Rows are scanned from the lowest candidate upward, so the first circle that holds the pixel is
  // the frontmost one.
  for (int row = (y + radius) / rowStep + 1; row >= (y - radius) / rowStep - 1; --row) {
    const int cy = row * rowStep;
    const int offset = (row & 1) * (spacing / 2);
    for (int i = (x - offset) / spacing - 1; i <= (x - offset) / spacing + 1; ++i) {
      const int cx = i * spacing + offset;
      // The +0.5 centres each scale between pixels.
      const double d = std::hypot(x - cx + 0.5, y - cy + 0.5);
      if (d > radius) continue;
      if (d > radius - 1) return Shade(c.b, 3);
      // Higher pixels get brighter, and the left half gains one more level. For example, y = cy -
      // 3 with x < cx gives 6 + 7/2 + 1 = 10.
      return Shade(c.a, 6 + (cy - y + radius) / 2 + (x < cx ? 1 : 0));
    }
  }
  return Shade(c.b, 3);
}

int Stars(int x, int y, const Colourway& c) {
  // A four-point star sits at (8,8). The centre is level 15, the arms reach 3 pixels (13 next to
  // the centre, then 10), and the diagonal neighbours are 8.
  const int dx = std::abs(x - 8), dy = std::abs(y - 8);
  if (dx == 0 && dy == 0) return Shade(c.a, 15);
  if ((dx == 0 && dy <= 3) || (dy == 0 && dx <= 3)) return Shade(c.a, dx + dy == 1 ? 13 : 10);
  if (dx == 1 && dy == 1) return Shade(c.a, 8);
  // Two small plus-shaped sparkles share the background.
  for (const Site s : {Site{2, 13}, Site{13, 3}}) {
    const int ex = static_cast<int>(std::fabs(x - s.x)), ey = static_cast<int>(std::fabs(y - s.y));
    if (ex + ey == 0) return Shade(c.a, 13);
    if (ex + ey == 1) return Shade(c.a, 7);
  }
  return Shade(c.b, 1);
}

// The row number is the level, so rows 0..15 run the length of the ramp, capped at 12 for greys.
int Gradient(int, int y, const Colourway& c) { return Shade(c.a, y); }

int DiagonalGlow(int x, int y, const Colourway& c) {
  // min(t, 16 - t) rises from 0 to 8 and back, so levels run 3..11 across each diagonal band. For
  // example, (3,5) gives t = 8, which is level 11.
  const int t = (x + y) & 15;
  return Shade(c.a, 3 + std::min(t, Tile - t));
}

int Squares(int x, int y, const Colourway& c) {
  // Rings are squares around (7.5, 7.5) numbered 0..7. Odd rings use b at 4 + ring and even rings
  // use a at 13 - ring. For example, a corner pixel lies on ring 7, which is b at level 11.
  const int ring = static_cast<int>(std::max(std::fabs(x - 7.5), std::fabs(y - 7.5)));
  return ring & 1 ? Shade(c.b, 4 + ring) : Shade(c.a, 13 - ring);
}

int Rings(int x, int y, const Colourway& c) {
  const double r = std::hypot(x - 7.5, y - 7.5);
  if (r > 8) return Shade(c.b, 2);
  // Radii up to 8 give rings 0..6. Pixels beyond radius 8, in the corners, are background.
  const int ring = static_cast<int>(r * 0.75);
  return ring & 1 ? Shade(c.b, 9 - ring) : Shade(c.a, 13 - ring);
}

int Zigzag(int x, int y, const Colourway& c) {
  // abs((x & 7) - 4) runs 4, 3, 2, 1, 0, 1, 2, 3, so each band rises and falls as x moves across.
  const int v = (y + std::abs((x & 7) - 4)) & 7;
  return v < 3 ? Shade(c.a, 11) : v == 3 ? Shade(c.a, 6) : v < 7 ? Shade(c.b, 5) : Shade(c.b, 3);
}

int BevelTiles(int x, int y, const Colourway& c) {
  // Tiles of 8 pixels alternate between the two ramps. A light top and left edge with a dark
  // bottom and right edge makes each tile look raised.
  const Ramp r = ((x >> 3) ^ (y >> 3)) & 1 ? c.a : c.b;
  const int u = x & 7, v = y & 7;
  if (u == 0 || v == 0) return Shade(r, 13);
  if (u == 7 || v == 7) return Shade(r, 4);
  return Shade(r, 9);
}

int Grid(int x, int y, const Colourway& c) {
  // Lines fall every 8 pixels, and their crossings are brightest.
  const bool across = (y & 7) == 0, down = (x & 7) == 0;
  if (across && down) return Shade(c.a, 15);
  if (across || down) return Shade(c.a, 11);
  return Shade(c.b, 2);
}

// Tartan: threads of the two sets show through each other in a plain weave.
int Plaid(int x, int y, const Colourway& c) {
  // Along one 16-pixel repeat each thread has 6 dark pixels, a bright pair at 9 and 10, and mid
  // tones elsewhere.
  auto thread = [](int u, Ramp r) {
    u &= 15;
    return u < 6 ? Shade(r, 4) : (u == 9 || u == 10) ? Shade(r, 13) : Shade(r, 9);
  };
  // The (x ^ y) & 1 checkerboard alternates between a vertical thread, chosen by x, and a
  // horizontal one, chosen by y.
  return ((x ^ y) & 1) ? thread(x, c.a) : thread(y, c.b);
}

int Herringbone(int x, int y, const Colourway& c) {
  const int column = x >> 2;
  // Columns are 4 pixels wide, and odd and even columns slope opposite ways. The & 7 keeps the
  // negative values of y - (x & 3) in 0..7.
  const int u = ((column & 1) ? y + (x & 3) : y - (x & 3)) & 7;
  if (u == 3 || u == 7) return Shade(c.b, 3);
  return u < 3 ? Shade(c.a, 10 + (u == 0)) : Shade(c.a, 7 + (u == 4));
}

int Cobbles(int x, int y, const Colourway& c) {
  // Six stones are separated where the two nearest distances differ by less than 1.1. Each stone
  // gets a base of 7..9 from its index, and its middle, more than 3 from any boundary, is 2 levels
  // brighter.
  static constexpr std::array<Site, 6> sites{{{3, 3}, {11, 2}, {7, 8}, {14, 10}, {2, 12}, {9, 14}}};
  const Nearest n = FindNearest(sites, x, y);
  if (n.second - n.first < 1.1) return Shade(c.b, 2);
  const int base = 7 + static_cast<int>(Hash(n.site, 0, 2) % 3);
  return Shade(c.a, base + (n.second - n.first > 3.0 ? 2 : 0));
}

int Grit(int x, int y, const Colourway& c) {
  // About one pixel in 13 becomes a bright speck from b, and the rest vary across levels 5..8 of
  // a.
  const std::uint32_t h = Hash(x, y, 3);
  if (h % 13 == 0) return Shade(c.b, 11);
  return Shade(c.a, 5 + static_cast<int>(h % 4));
}

int WoodGrain(int x, int y, const Colourway& c) {
  // Grain lines run every 4 pixels of r, and r is x bent by two sines whose periods divide the
  // tile height. The level swings 7 ± 3.
  const double r = x + 1.8 * std::sin(2 * Pi * y / Tile) + 0.8 * std::sin(4 * Pi * y / Tile + 1.0);
  const double f = r / 4.0 - std::floor(r / 4.0);
  return Shade(c.a, 7 + static_cast<int>(std::lround(3 * std::sin(2 * Pi * f))));
}

int Shingles(int x, int y, const Colourway& c) {
  // Rows are 4 pixels tall, and odd rows are shifted 2. The face darkens downward from 11 to 9.
  // The right column and the bottom row are shadow, and their meeting corners use b.
  const int row = y >> 2;
  const int u = (x + (row & 1) * 2) & 3, v = y & 3;
  if (v == 3 && (u == 0 || u == 3)) return Shade(c.b, 2);
  if (u == 3) return Shade(c.a, 5);
  if (v == 3) return Shade(c.a, 6);
  return Shade(c.a, 11 - v);
}

int RivetPlate(int x, int y, const Colourway& c) {
  // Rivet checks come before the plate's bevel, so a rivet's bright head and the dark pixel below
  // and to its right win over the edge colours.
  for (const Site s : {Site{3, 3}, Site{12, 3}, Site{3, 12}, Site{12, 12}}) {
    if (x == s.x && y == s.y) return Shade(c.a, 14);
    if (x == s.x + 1 && y == s.y + 1) return Shade(c.a, 3);
  }
  if (x == 15 || y == 15) return Shade(c.a, 3);
  if (x == 0 || y == 0) return Shade(c.a, 12);
  return Shade(c.a, 8);
}

int Flowers(int x, int y, const Colourway& c) {
  // The flower at (0,0) wraps, so its petals appear at all four tile corners. Centres are always
  // yellow, and the background is always green, whatever the colourway.
  for (const Site s : {Site{8, 8}, Site{0, 0}}) {
    const int dx = static_cast<int>(std::fabs(x - s.x)), dy = static_cast<int>(std::fabs(y - s.y));
    const int ex = std::min(dx, Tile - dx), ey = std::min(dy, Tile - dy);
    if (ex == 0 && ey == 0) return YellowRamp.Level(13);
    if ((ex == 0 && ey <= 2) || (ey == 0 && ex <= 2) || (ex == 1 && ey == 1)) return Shade(c.a, ex + ey == 1 ? 9 : 12);
  }
  return (x + y * 3) % 7 == 0 ? GreenRamp.Level(6) : GreenRamp.Level(3);
}

int Honeycomb(int x, int y, const Colourway& c) {
  // Offset rows of sites give roughly hexagonal cells, and walls fall where the two nearest
  // distances differ by less than 0.9.
  static constexpr std::array<Site, 4> sites{{{0, 0}, {8, 0}, {4, 8}, {12, 8}}};
  const Nearest n = FindNearest(sites, x, y);
  if (n.second - n.first < 0.9) return Shade(c.b, 2);
  const Site s = sites[n.site];
  const double dy = y - s.y;
  // The nearest site may lie across the seam. For example, s.y = 0 and y = 15 gives dy = 15, which
  // wraps to -1.
  const double wrappedDy = dy > 8 ? dy - Tile : dy < -8 ? dy + Tile : dy;
  // Pixels above the cell centre are brighter. For example, dy = -4 gives 9 + 2 = 11.
  return Shade(c.a, 9 - static_cast<int>(std::lround(wrappedDy / 2)));
}

// 32 kinds times 4 variants fill the 128 cells, and this order sets each kind's place on the
// sheet.
constexpr std::array<PatternFunction, 32> Patterns{
    BigCheck,    SmallCheck,   Dither,  RoundBars, Pinstripes, Diagonals,  Ridges,  Crosshatch,
    Bricks,      PolkaDots,    Studs,   Diamonds,  Waves,      Weave,      Scales,  Stars,
    Gradient,    DiagonalGlow, Squares, Rings,     Zigzag,     BevelTiles, Grid,    Plaid,
    Herringbone, Cobbles,      Grit,    WoodGrain, Shingles,   RivetPlate, Flowers, Honeycomb};

constexpr std::array<Colourway, 12> Colourways{{{RedRamp, YellowRamp},
                                                {BlueRamp, SlateRamp},
                                                {GreenRamp, LimeRamp},
                                                {EarthRamp, OrangeRamp},
                                                {VioletRamp, PinkRamp},
                                                {TealRamp, BlueRamp},
                                                {GreyRamp, SlateRamp},
                                                {OrangeRamp, RedRamp},
                                                {PurpleRamp, VioletRamp},
                                                {SlateRamp, TealRamp},
                                                {YellowRamp, EarthRamp},
                                                {PinkRamp, PurpleRamp}}};

}  // namespace

void DrawPatternSheet(Display& display) {
  ClearScreen(display);
  constexpr int variants = 4;
  for (int kind = 0; kind < static_cast<int>(Patterns.size()); ++kind)
    for (int variant = 0; variant < variants; ++variant) {
      // The four variants of a kind step the colourway by 3 through 12 entries, so they always
      // differ. For example, kind 1, variant 2 gives (5 + 6) % 12 = 11, which is pink and purple.
      const Colourway& colours = Colourways[(kind * 5 + variant * 3) % Colourways.size()];
      const int index = kind * variants + variant;
      // Each kind fills four consecutive cells, so one row of 16 holds four kinds. For example,
      // index 37 sits at left 100, top 40.
      const int left = (index % CellsAcross) * Cell, top = (index / CellsAcross) * Cell;
      for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) PutPixel(display, left + x, top + y, Patterns[kind](x, y, colours));
    }
}

void WritePatternSheet() {
  // DrawPatternSheet clears the display first, so the sheet's gutters come out uniform.
  Display display;
  DrawPatternSheet(display);
  SaveDisplayScreen("Pattern.bld", display);
}

}  // namespace korvel
