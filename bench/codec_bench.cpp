// The picture writers (BMP, PCX, Targa, TIFF) and decoders (PCX, BMP) on a
// 320x200 and an 800x600 picture; then Pillow writing and reading the same
// pictures and files in the same run (bench/pillow_codecs.py), and the
// ratios Pillow / ours (above 1: we are faster). Both sides are timed in
// processor time, so that other work on a shared machine counts for neither.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_recorder.h"
#include "formats/bmp_decoder.h"
#include "formats/bmp_system_colours.h"
#include "formats/bmp_writer.h"
#include "formats/pcx_decoder.h"
#include "formats/pcx_writer.h"
#include "formats/picture_in_memory.h"
#include "formats/suite_file.h"
#include "formats/targa_writer.h"
#include "formats/tiff_writer.h"

namespace korvel {
namespace {

struct Sample {
  std::string size;
  IndexedImage image;
  Palette palette{};
  Palette systemPalette{};             // the same with the system colours in place
  std::vector<std::uint8_t> pcx, bmp;  // what our writers make of it
};

// The paint program's own palette, which lacks the system colours: a BMP
// of a picture painted with it goes through the colour matching.
Palette SuitePalette() {
  std::ifstream file(std::string(KORVEL_SUITE_DIR) + "/orvinal.plt", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  PaletteBlock block;
  ParsePaletteFile(bytes, block);
  Palette palette;
  std::copy_n(block.bytes.begin(), PaletteBytes, palette.begin());
  return palette;
}

// A smooth, photo-like picture: every value used, most runs a pixel long
// (the hardest kind for run-length encoding).
Sample MakeSample(int width, int height) {
  Sample s{std::to_string(width) + "x" + std::to_string(height), IndexedImage(width, height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      s.image.At(x, y) = static_cast<std::uint8_t>(
          std::lround(128 + 64 * std::sin(x / 23.0 + y / 37.0) + 63 * std::sin(x / 41.0 - y / 19.0)));
  s.palette = SuitePalette();
  s.systemPalette = MatchSystemColours(s.palette).palette;
  s.pcx = WritePictureToMemory(WritePcx, s.image.View(), s.palette);
  s.bmp = WritePictureToMemory(WriteBmp, s.image.View(), s.palette);
  return s;
}

const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples{MakeSample(320, 200), MakeSample(800, 600)};
  return samples;
}

void RegisterAll() {
  // "bmp-sys": a palette that already holds the system colours, so the
  // BMP writer matches nothing.
  const struct {
    const char* name;
    PictureWriter writer;
    bool systemPalette;
  } writers[] = {{"bmp", WriteBmp, false},
                 {"bmp-sys", WriteBmp, true},
                 {"pcx", WritePcx, false},
                 {"tga", WriteTarga, false},
                 {"tif", WriteTiff, false}};
  for (const Sample& s : Samples()) {
    for (const auto& w : writers)
      benchmark::RegisterBenchmark(("write " + std::string(w.name) + " " + s.size).c_str(),
                                   [&s, w](benchmark::State& state) {
                                     const Palette& palette = w.systemPalette ? s.systemPalette : s.palette;
                                     for (auto _ : state)
                                       benchmark::DoNotOptimize(WritePictureToMemory(w.writer, s.image.View(), palette));
                                   })
          ->Unit(benchmark::kMicrosecond);
    const std::pair<const char*, const std::vector<std::uint8_t>*> files[] = {{"pcx", &s.pcx}, {"bmp", &s.bmp}};
    for (const auto& [name, file] : files)
      benchmark::RegisterBenchmark(("decode " + std::string(name) + " " + s.size).c_str(),
                                   [file = file, pcx = std::string(name) == "pcx"](benchmark::State& state) {
                                     for (auto _ : state) {
                                       PictureInMemory host;
                                       benchmark::DoNotOptimize(pcx ? DecodePcx(*file, host) : DecodeBmp(*file, host));
                                     }
                                   })
          ->Unit(benchmark::kMicrosecond);
  }
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// Pillow's best time for each measurement, by the names ours have.
std::map<std::string, double> RunPillow() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "korvel_codec_bench";
  std::filesystem::create_directories(dir);
  for (const Sample& s : Samples()) {
    WriteFile(dir / (s.size + ".raw"), s.image.pixels);
    std::vector<std::uint8_t> colours(PaletteBytes);
    for (int i = 0; i < PaletteBytes; ++i) colours[i] = ExpandComponent(s.palette[i]);
    WriteFile(dir / (s.size + ".pal"), colours);
    WriteFile(dir / (s.size + ".pcx"), s.pcx);
    WriteFile(dir / (s.size + ".bmp"), s.bmp);
  }
  std::map<std::string, double> times;
  const std::string command = "/usr/bin/python3 " KORVEL_BENCH_DIR "/pillow_codecs.py " + dir.string() + " 30";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char verb[16], format[8], size[16];
    double seconds;
    while (std::fscanf(pipe, "%15s %7s %15s %lf", verb, format, size, &seconds) == 4)
      times[std::string(verb) + " " + format + " " + size] = seconds;
    pclose(pipe);
  }
  std::filesystem::remove_all(dir);
  return times;
}

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
  using namespace korvel;
  RegisterAll();
  Recorder recorder;
  RunAndRecord(argc, argv, recorder);

  const std::map<std::string, double> pillow = RunPillow();
  if (pillow.empty()) {
    std::printf("Pillow peer did not run (needs /usr/bin/python3 with PIL)\n");
    return 1;
  }
  std::printf("\nprocessor time      %-24s %10s %10s %7s\n", "Pillow", "KORVEL us", "Pillow us", "ratio");
  for (const auto& [name, ours] : recorder.seconds) {
    // Pillow writes no 16-bit Targa: beside ours stand its colour-mapped
    // Targa of the picture and its true-colour one. Pillow's BMP writer
    // never matches colours.
    std::vector<std::string> peers{name};
    if (name.starts_with("write tga")) peers.push_back("write tga-rgb" + name.substr(9));
    if (name.starts_with("write bmp-sys")) peers = {"write bmp" + name.substr(13)};
    for (const std::string& peerName : peers) {
      const auto peer = pillow.find(peerName);
      if (peer == pillow.end()) continue;
      std::printf("%-19s %-24s %10.1f %10.1f %7.2f\n", name.c_str(), peerName.c_str(), ours * 1e6,
                  peer->second * 1e6, peer->second / ours);
    }
  }
  return 0;
}
