// The nearest-colour search (fresh and remembered), a whole picture mapped
// onto the palette, and a full-screen mix-pixel pass; then Pillow mapping
// the same picture onto the same palette in the same run, and the ratios of
// like with like: both sides with a palette just made, and both with one
// whose answers they found before. Beside each ratio, how many pixels got a
// colour as near as ours.
//
// Precision: the picture and the palette have 6-bit components; Pillow gets
// them times 4, which its colour cache (64 levels a component) keys exactly
// as the 6-bit values, so both sides search the same colours.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_recorder.h"
#include "formats/suite_file.h"
#include "shared/colour_tables.h"

namespace korvel {
namespace {

struct Picture {
  std::vector<Rgb> pixels;     // 6-bit components, 320x200, row by row
  std::vector<Rgb> scattered;  // the same pixels in a scattered order
  std::array<std::uint8_t, PaletteBytes> palette{};
};

// A smooth, photo-like picture with many distinct colours, and the default
// palette of the paint program.
const Picture& ThePicture() {
  static const Picture picture = [] {
    Picture p;
    std::ifstream file(std::string(KORVEL_SUITE_DIR) + "/orvinal.plt", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    PaletteBlock block;
    ParsePaletteFile(bytes, block);
    std::copy_n(block.bytes.begin(), PaletteBytes, p.palette.begin());
    const auto level = [](double v) { return std::clamp(static_cast<int>(std::lround(31.5 + 31.5 * v)), 0, 63); };
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x)
        p.pixels.push_back({level(std::sin(x / 23.0 + y / 37.0)), level(std::sin(x / 41.0 - y / 19.0)),
                            level(std::cos((x + y) / 29.0) * std::sin(y / 13.0))});
    // 97 and 64000 have no common divisor: every pixel once, far from its neighbours.
    for (std::size_t i = 0, at = 0; i < p.pixels.size(); ++i, at = (at + 97) % p.pixels.size())
      p.scattered.push_back(p.pixels[at]);
    return p;
  }();
  return picture;
}

ColourTables TablesOfThePicture() {
  ColourTables t;
  BuildColourTables(t, ThePicture().palette);
  return t;
}

// One search for every pixel of the picture, in a scattered order: a fresh
// search each time, or the answer remembered from a first pass. Items are
// searches.
void BM_NearestColour(benchmark::State& state) {
  const bool remembered = state.range(0) == 1;
  ColourTables t = TablesOfThePicture();
  const auto& pixels = ThePicture().scattered;
  for (const Rgb& c : pixels) NearestColour(t, c.red, c.green, c.blue);
  for (auto _ : state) {
    if (remembered) {
      for (const Rgb& c : pixels) benchmark::DoNotOptimize(NearestColour(t, c.red, c.green, c.blue));
    } else {
      for (const Rgb& c : pixels) benchmark::DoNotOptimize(SearchNearestColour(t, c.red, c.green, c.blue));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size()));
}
BENCHMARK(BM_NearestColour)->ArgName("remembered")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void MapPicture(ColourTables& t, std::vector<std::uint8_t>& out) {
  const auto& pixels = ThePicture().pixels;
  out.resize(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i)
    out[i] = static_cast<std::uint8_t>(NearestColour(t, pixels[i].red, pixels[i].green, pixels[i].blue));
}

// The whole picture mapped, with a palette just made (nothing remembered:
// what one pass of a colour filter costs after a palette change), or with
// every answer remembered from before. Making the palette is not timed, as
// it is not on Pillow's side.
void BM_MapPicture(benchmark::State& state) {
  const bool fresh = state.range(0) == 1;
  ColourTables t = TablesOfThePicture();
  std::vector<std::uint8_t> out;
  MapPicture(t, out);
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      t = TablesOfThePicture();
      state.ResumeTiming();
    }
    MapPicture(t, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(BM_MapPicture)->ArgName("fresh")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Every pixel of the screen mixed with colour 87, as the air sprays do. No
// peer does this job.
void BM_MixPixelFullScreen(benchmark::State& state) {
  ColourTables t = TablesOfThePicture();
  std::vector<std::uint8_t> mapped;
  MapPicture(t, mapped);
  Display d;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(mapped.begin(), mapped.end(), d.screen.begin());
    state.ResumeTiming();
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) MixPixel(d, t, static_cast<int>(state.range(0)), 87, x, y);
    benchmark::DoNotOptimize(d.screen.data());
  }
  state.SetItemsProcessed(state.iterations() * ScreenBytes);
}
BENCHMARK(BM_MixPixelFullScreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

struct PeerRun {
  double seconds = -1;               // CPU time of one mapping, median
  std::vector<std::uint8_t> chosen;  // the palette index of every pixel
};

struct PeerTimes {
  PeerRun fresh, warm;  // with a palette just made, with one used before
};

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

PeerTimes RunPillow() {
  const Picture& picture = ThePicture();
  const std::string dir = "/tmp/korvel_colour_bench_" + std::to_string(::getpid());
  const std::string input = dir + ".in", freshOut = dir + ".fresh", warmOut = dir + ".warm";
  {
    std::ofstream file(input, std::ios::binary);
    for (std::uint8_t c : picture.palette) file.put(static_cast<char>(c * 4));
    for (const Rgb& c : picture.pixels)
      for (int v : {c.red, c.green, c.blue}) file.put(static_cast<char>(v * 4));
  }
  const std::string command = "/usr/bin/python3 " KORVEL_BENCH_DIR "/pillow_remap.py " + input + " " + freshOut +
                              " " + warmOut + " 20";
  PeerTimes times;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    if (std::fscanf(pipe, "%lf %lf", &times.fresh.seconds, &times.warm.seconds) != 2) times = {};
    if (pclose(pipe) != 0) times = {};
  }
  times.fresh.chosen = ReadAll(freshOut);
  times.warm.chosen = ReadAll(warmOut);
  for (const std::string& f : {input, freshOut, warmOut}) std::remove(f.c_str());
  return times;
}

// Share of pixels for which the peer chose a colour as near as ours (its
// ties may go to another entry of the same distance).
double AsNearAsOurs(const std::vector<std::uint8_t>& chosen) {
  ColourTables t = TablesOfThePicture();
  const Picture& picture = ThePicture();
  if (chosen.size() != picture.pixels.size()) return 0;
  std::size_t same = 0;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const Rgb& c = picture.pixels[i];
    const auto distance = [&](int e) {
      const int r = t.red[e] - c.red, g = t.green[e] - c.green, b = t.blue[e] - c.blue;
      return r * r + g * g + b * b;
    };
    same += distance(chosen[i]) == distance(NearestColour(t, c.red, c.green, c.blue));
  }
  return static_cast<double>(same) / static_cast<double>(picture.pixels.size());
}

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
  using namespace korvel;
  Recorder recorder;
  RunAndRecord(argc, argv, recorder);

  const PeerTimes pillow = RunPillow();
  if (pillow.fresh.seconds <= 0 || pillow.warm.seconds <= 0) {
    std::printf("Pillow peer did not run (needs /usr/bin/python3 with PIL)\n");
    return 1;
  }
  std::printf("\nThe same 320x200 picture mapped onto the same palette, CPU time; ratio = Pillow's time / ours "
              "(above 1: we are faster)\n");
  const struct {
    const char* what;
    const char* ours;
    const PeerRun& peer;
  } pairs[] = {{"palette just made", "BM_MapPicture/fresh:1", pillow.fresh},
               {"palette used before", "BM_MapPicture/fresh:0", pillow.warm}};
  for (const auto& pair : pairs) {
    const auto found = recorder.seconds.find(pair.ours);
    if (found == recorder.seconds.end()) continue;
    std::printf("  %-20s ours %8.3f ms  Pillow %8.3f ms  ratio %6.2f  as near as ours: %6.2f %% of pixels\n",
                pair.what, found->second * 1e3, pair.peer.seconds * 1e3, pair.peer.seconds / found->second,
                100 * AsNearAsOurs(pair.peer.chosen));
  }
  return 0;
}
