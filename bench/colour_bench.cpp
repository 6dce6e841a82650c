// The nearest-colour search (fresh and remembered), a whole picture mapped
// onto the palette, and a full-screen mix-pixel pass; then Pillow mapping
// the same picture onto the same palette in the same run, and the ratios.
#include <benchmark/benchmark.h>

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
#include "platform/picture_files.h"
#include "shared/colour_tables.h"

namespace korvel {
namespace {

struct Picture {
  std::vector<Rgb> pixels;  // 6-bit components, 320x200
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
    return p;
  }();
  return picture;
}

ColourTables TablesOfThePicture() {
  ColourTables t;
  BuildColourTables(t, ThePicture().palette);
  return t;
}

// One search a pixel of the picture, in a scattered order: a fresh search
// each time, or the answer remembered from a first pass.
void BM_NearestColour(benchmark::State& state) {
  const bool remembered = state.range(0) == 1;
  ColourTables t = TablesOfThePicture();
  const auto& pixels = ThePicture().pixels;
  if (remembered)
    for (const Rgb& c : pixels) NearestColour(t, c.red, c.green, c.blue);
  std::size_t i = 0;
  for (auto _ : state) {
    const Rgb& c = pixels[i];
    benchmark::DoNotOptimize(remembered ? NearestColour(t, c.red, c.green, c.blue)
                                        : SearchNearestColour(t, c.red, c.green, c.blue));
    i = (i + 97) % pixels.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NearestColour)->ArgName("remembered")->Arg(0)->Arg(1);

void MapPicture(ColourTables& t, std::vector<std::uint8_t>& out) {
  const auto& pixels = ThePicture().pixels;
  out.resize(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i)
    out[i] = static_cast<std::uint8_t>(NearestColour(t, pixels[i].red, pixels[i].green, pixels[i].blue));
}

// The whole picture mapped, starting each time from a palette just built
// (what one pass of a colour filter costs after a palette change), or with
// every answer remembered from before.
void BM_MapPicture(benchmark::State& state) {
  const bool fresh = state.range(0) == 1;
  ColourTables t = TablesOfThePicture();
  std::vector<std::uint8_t> out;
  MapPicture(t, out);
  for (auto _ : state) {
    if (fresh) {
      t = ColourTables{};
      BuildColourTables(t, ThePicture().palette);
    }
    MapPicture(t, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(out.size()));
}
BENCHMARK(BM_MapPicture)->ArgName("fresh")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Every pixel of the screen mixed with colour 87, as the air sprays do.
void BM_MixPixelFullScreen(benchmark::State& state) {
  ColourTables t = TablesOfThePicture();
  std::vector<std::uint8_t> mapped;
  MapPicture(t, mapped);
  Display d;
  for (auto _ : state) {
    std::copy(mapped.begin(), mapped.end(), d.screen.begin());
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) MixPixel(d, t, static_cast<int>(state.range(0)), 87, x, y);
    benchmark::DoNotOptimize(d.screen.data());
  }
  state.SetItemsProcessed(state.iterations() * ScreenBytes);
}
BENCHMARK(BM_MixPixelFullScreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int Eight(int c) { return (c * 255 + 31) / 63; }

struct PeerTimes {
  double fresh = -1, warm = -1;  // seconds for one mapping
};

// Pillow maps the same picture (components scaled to 8 bits) onto the same
// palette: once with a palette just made, once with one it used before.
PeerTimes RunPillow(std::vector<std::uint8_t>& chosen) {
  const Picture& picture = ThePicture();
  const std::string input = "/tmp/korvel_colour_bench_in.raw", output = "/tmp/korvel_colour_bench_out.raw";
  {
    std::ofstream file(input, std::ios::binary);
    for (std::uint8_t c : picture.palette) file.put(static_cast<char>(Eight(c)));
    for (const Rgb& c : picture.pixels)
      for (int v : {c.red, c.green, c.blue}) file.put(static_cast<char>(Eight(v)));
  }
  const std::string command =
      "/usr/bin/python3 " KORVEL_BENCH_DIR "/pillow_remap.py " + input + " " + output + " 20";
  PeerTimes times;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    if (std::fscanf(pipe, "%lf %lf", &times.fresh, &times.warm) != 2) times = {};
    if (pclose(pipe) != 0) times = {};
  }
  std::ifstream result(output, std::ios::binary);
  chosen.assign(std::istreambuf_iterator<char>(result), {});
  std::remove(input.c_str());
  std::remove(output.c_str());
  return times;
}

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
  using namespace korvel;
  Recorder recorder;
  RunAndRecord(argc, argv, recorder);

  std::vector<std::uint8_t> chosen;
  const PeerTimes pillow = RunPillow(chosen);
  if (pillow.fresh <= 0 || pillow.warm <= 0) {
    std::printf("Pillow peer did not run (needs /usr/bin/python3 with PIL)\n");
    return 1;
  }
  // How often Pillow chose a colour as near as ours (its answers are found
  // for boxes of colours, and its ties may go to another entry).
  ColourTables t = TablesOfThePicture();
  const Picture& picture = ThePicture();
  std::size_t same = 0;
  for (std::size_t i = 0; i < picture.pixels.size() && i < chosen.size(); ++i) {
    const Rgb& c = picture.pixels[i];
    const auto distance = [&](int e) {
      const int r = t.red[e] - c.red, g = t.green[e] - c.green, b = t.blue[e] - c.blue;
      return r * r + g * g + b * b;
    };
    same += distance(chosen[i]) == distance(NearestColour(t, c.red, c.green, c.blue));
  }
  std::printf("\nPillow quantize(palette, no dither) of the same 320x200 picture: %.3f ms with a new palette, "
              "%.3f ms with a palette used before\n",
              pillow.fresh * 1e3, pillow.warm * 1e3);
  std::printf("Pillow's choice as near as ours: %.2f%% of pixels\n", 100.0 * same / picture.pixels.size());
  const struct {
    const char* ours;
    double peer;
    const char* peerName;
  } pairs[] = {{"BM_MapPicture/fresh:1", pillow.fresh, "Pillow, new palette"},
               {"BM_MapPicture/fresh:0", pillow.warm, "Pillow, palette used before"},
               {"BM_MixPixelFullScreen/1", pillow.warm, "Pillow, palette used before"}};
  for (const auto& pair : pairs) {
    const auto found = recorder.seconds.find(pair.ours);
    if (found == recorder.seconds.end()) continue;
    std::printf("ratio %s / %s: %.2f (KORVEL %.3f ms)\n", pair.peerName, pair.ours, pair.peer / found->second,
                found->second * 1e3);
  }
  return 0;
}
