// Every image-processing filter over the full screen of the title picture,
// with its palette. The HAZE peers (Pillow, numpy) run beside this from
// run_filters_bench.sh, which prints the ratios.
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "paint/imaging/average_filter.h"
#include "paint/imaging/colour_process.h"
#include "paint/imaging/contrast_stretch.h"
#include "paint/imaging/grey_conversion.h"
#include "paint/imaging/median_filter.h"
#include "paint/imaging/weighted_kernel.h"
#include "platform/hand_over.h"
#include "platform/screen_buffer.h"
#include "platform/picture_files.h"

namespace korvel {
namespace {

struct Picture {
  Screen pixels{};
  PaletteBlock palette;
};

Picture LoadTitlePicture() {
  const std::string dir = KORVEL_SUITE_DIR;
  Picture picture;
  ScreenBuffer buffer{};
  LoadScreenFile(dir + "/korvel.ovl", buffer);
  std::copy(BufferPixels(buffer).begin(), BufferPixels(buffer).end(), picture.pixels.begin());
  Display d;
  LoadPaletteFile(dir + "/orvinal.plt", picture.palette, d);
  return picture;
}

const Picture& TitlePicture() {
  static const Picture picture = LoadTitlePicture();
  return picture;
}

ColourTables TablesOf(const Picture& picture) {
  ColourTables t;
  BuildColourTables(t, picture.palette.bytes);
  return t;
}

using FilterRun = std::function<void(const Picture&, Screen& target, ColourTables&)>;

// A pass over the whole screen, as the run loop makes it: the target starts
// as a copy of the picture. The colour tables have answered the same pass
// before (a second pass in a session).
void FullScreen(benchmark::State& state, const FilterRun& run) {
  const Picture& picture = TitlePicture();
  Screen target = picture.pixels;
  ColourTables tables = TablesOf(picture);
  run(picture, target, tables);
  for (auto _ : state) {
    run(picture, target, tables);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * ScreenBytes);
}

// HAZE right after the palette changed: nothing remembered yet. The tables
// are made (and the last ones freed) outside the timing.
void HazeFirstPass(benchmark::State& state) {
  const Picture& picture = TitlePicture();
  Screen target = picture.pixels;
  ColourTables tables;
  for (auto _ : state) {
    state.PauseTiming();
    tables = TablesOf(picture);
    state.ResumeTiming();
    HazePass(tables, 1, ScreenView(picture.pixels), ScreenView(target));
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
}

// CNVT: the palette rewritten and every screen byte remapped.
void Cnvt(benchmark::State& state, int stretch) {
  const Picture& picture = TitlePicture();
  Display d;
  HandOverBlock h;
  ByteTable table{};
  for (auto _ : state) {
    state.PauseTiming();
    SetPaletteBlock(d, picture.palette.bytes);
    d.screen = picture.pixels;
    state.ResumeTiming();
    GreyConversion(d, h, stretch, table);
    MapPixels(ScreenView(d), ScreenView(d), table);
    benchmark::DoNotOptimize(d.screen.data());
    benchmark::ClobberMemory();
  }
}

void RegisterFilters() {
  const std::pair<const char*, FilterRun> filters[] = {
      {"HAZE level 1",
       [](const Picture& p, Screen& s, ColourTables& t) { HazePass(t, 1, ScreenView(p.pixels), ScreenView(s)); }},
      {"HAZE level 9",
       [](const Picture& p, Screen& s, ColourTables& t) { HazePass(t, 9, ScreenView(p.pixels), ScreenView(s)); }},
      {"LITE 24", [](const Picture& p, Screen& s, ColourTables& t) { LitePass(t, 24, ScreenView(p.pixels), ScreenView(s)); }},
      {"DARK 24", [](const Picture& p, Screen& s, ColourTables& t) { DarkPass(t, 76, ScreenView(p.pixels), ScreenView(s)); }},
      {"KERNL 9", [](const Picture& p, Screen& s,
                     ColourTables&) { WeightedKernel(KernelWeights(9), ScreenView(p.pixels), ScreenView(s)); }},
      {"BLUR average 255",
       [](const Picture& p, Screen& s, ColourTables&) { AverageFilter(255, ScreenView(p.pixels), ScreenView(s)); }},
      {"BLUR median", [](const Picture& p, Screen& s, ColourTables&) { MedianFilter(ScreenView(p.pixels), ScreenView(s)); }},
      {"CONT 1", [](const Picture& p, Screen& s, ColourTables&) { ContrastStretch(1, ScreenView(p.pixels), ScreenView(s)); }},
  };
  for (const auto& [name, run] : filters)
    benchmark::RegisterBenchmark(name, [run = run](benchmark::State& state) { FullScreen(state, run); })
        ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("HAZE level 1 first pass", HazeFirstPass)->Unit(benchmark::kMicrosecond);
  for (int stretch : {64, 256})
    benchmark::RegisterBenchmark(("CNVT " + std::to_string(stretch)).c_str(),
                                 [stretch](benchmark::State& state) { Cnvt(state, stretch); })
        ->Unit(benchmark::kMicrosecond);
}

// Writes what HAZE level 1 makes of the title picture (320x200 palette
// indexes), for the peers' comparison.
bool WriteHaze(const std::string& path) {
  const Picture& picture = TitlePicture();
  Screen target = picture.pixels;
  ColourTables tables = TablesOf(picture);
  HazePass(tables, 1, ScreenView(picture.pixels), ScreenView(target));
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(target.data()), static_cast<std::streamsize>(target.size()));
  return static_cast<bool>(file);
}

}  // namespace
}  // namespace korvel

// --haze_out=FILE also writes HAZE level 1's result to FILE.
int main(int argc, char** argv) {
  constexpr std::string_view hazeOut = "--haze_out=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with(hazeOut)) {
      argv[kept++] = argv[i];
      continue;
    }
    if (!korvel::WriteHaze(std::string(argument.substr(hazeOut.size())))) return 1;
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  korvel::RegisterFilters();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
