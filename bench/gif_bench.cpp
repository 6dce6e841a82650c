// GIF encoding and decoding of 320x200 and 800x600 pictures, noisy and flat,
// beside giflib (EGifPutLine / DGifGetLine) doing the same work in the same
// run, both to and from memory; then the speeds and the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "formats/gif_decoder.h"
#include "formats/gif_encoder.h"
#include "tests/formats/giflib_peer.h"

namespace korvel {
namespace {

enum Kind { Noisy = 0, Flat = 1 };

// Noisy: every pixel any of 256 colours. Flat: what a paint program makes,
// areas of one colour with edges, lines and a little texture.
const IndexedImage& Picture(int width, int height, Kind kind) {
  // One picture per width, height and kind, built on first use and kept for the whole process, so
  // the ours and giflib benchmarks and every repeat see the same pixels; try_emplace sizes a new
  // picture only for an unseen key, and std::map nodes never move, so the returned reference stays
  // valid.
  static std::map<std::tuple<int, int, int>, IndexedImage> made;
  auto [it, fresh] = made.try_emplace({width, height, kind}, width, height);
  if (!fresh) return it->second;
  IndexedImage& image = it->second;
  // The seed depends on width and kind only: 320 noisy seeds 960 and 320 flat seeds 961, so each
  // run of the program rebuilds identical pictures.
  std::mt19937 random(static_cast<unsigned>(width * 3 + kind));
  if (kind == Noisy) {
    // Each 32-bit draw keeps only its low 8 bits, which spreads pixels over all 256 colours.
    for (auto& p : image.pixels) p = static_cast<std::uint8_t>(random());
    return image;
  }
  // Forty rectangles of random size 1..width/2 by 1..height/2 (1..160 by 1..100 at 320x200),
  // clipped at the right and bottom edges; width and height must be at least 2 or the modulus is
  // by zero.
  for (int i = 0; i < 40; ++i) {
    const int x0 = static_cast<int>(random() % static_cast<unsigned>(width));
    const int y0 = static_cast<int>(random() % static_cast<unsigned>(height));
    const int w = static_cast<int>(random() % static_cast<unsigned>(width / 2)) + 1;
    const int h = static_cast<int>(random() % static_cast<unsigned>(height / 2)) + 1;
    const auto colour = static_cast<std::uint8_t>(random());
    for (int y = y0; y < std::min(height, y0 + h); ++y)
      for (int x = x0; x < std::min(width, x0 + w); ++x) image.At(x, y) = colour;
  }
  // Every ninth row becomes a gradient that steps one colour each 16 pixels, so a 320-wide row
  // runs through colours 0..19.
  for (int y = 0; y < height; y += 9)
    for (int x = 0; x < width; ++x) image.At(x, y) = static_cast<std::uint8_t>(x / 16);
  // Sprinkles width*height/200 specks of colours 0..3 at random places: 320 specks at 320x200,
  // 2400 at 800x600.
  for (int i = 0; i < width * height / 200; ++i)
    image.pixels[random() % image.pixels.size()] = static_cast<std::uint8_t>(random() % 4);
  return image;
}

Palette ThePalette() {
  Palette p{};
  // Components stay in 0..63 (i*5 mod 64, so entry 13 gives 1); giflib gets them widened by
  // ExpandComponent.
  for (int i = 0; i < PaletteBytes; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 5 % 64);
  return p;
}

// Screen and image are the same size, so the one image covers the whole screen from the top-left
// corner.
GifLayout LayoutOf(const IndexedImage& image) {
  return {.variant = GifVariant::Colours256, .screenWidth = image.width, .screenHeight = image.height,
          .imageWidth = image.width, .imageHeight = image.height};
}

// Produces a complete GIF file in memory from giflib, with the 6-bit palette widened to giflib's
// 8-bit colours.
std::vector<std::uint8_t> GiflibEncode(const IndexedImage& image, const Palette& palette) {
  test::GiflibLayout layout;
  layout.screenWidth = image.width;
  layout.screenHeight = image.height;
  for (std::uint8_t c : palette) layout.globalColours.push_back(ExpandComponent(c));
  return test::WriteWithGiflib(layout, image.View());
}

// Rows into a picture in memory, as the tests keep them.
struct MemoryHost : DecodeHost {
  // Replaced whole by StartPicture; each WriteRow copies its span into row y from column x, so a
  // row must fit inside that width.
  IndexedImage picture;
  bool TakeFirstImageOf89a() override { return true; }
  bool PadToFourThirds(int, int) override { return false; }
  void StartPicture(int width, int height, bool) override { picture = IndexedImage(width, height); }
  void WriteRow(int y, int x, std::span<const std::uint8_t> pixels) override {
    std::copy(pixels.begin(), pixels.end(), picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width + x);
  }
};

// Reads only the first image and copies each of its rows to column 0, which matches the
// full-screen files GiflibEncode writes; extension records before it are skipped by reading their
// sub-blocks until none is left.
IndexedImage GiflibDecode(const std::vector<std::uint8_t>& file) {
  test::GiflibReader reader(file);
  GifFileType* gif = reader.gif();
  IndexedImage picture(gif->SWidth, gif->SHeight);
  GifRecordType record;
  while (DGifGetRecordType(gif, &record) == GIF_OK && record != TERMINATE_RECORD_TYPE) {
    if (record == IMAGE_DESC_RECORD_TYPE) {
      DGifGetImageDesc(gif);
      for (int y = 0; y < gif->Image.Height; ++y)
        DGifGetLine(gif, &picture.pixels[static_cast<std::size_t>(y) * picture.width], gif->Image.Width);
      break;
    }
    if (record == EXTENSION_RECORD_TYPE) {
      int code;
      GifByteType* ext;
      for (DGifGetExtension(gif, &code, &ext); ext; DGifGetExtensionNext(gif, &ext)) {
      }
    }
  }
  return picture;
}

void SetUp(benchmark::State& state, const IndexedImage& image) {
  // Counts one byte per pixel for each iteration, so MB/s here means millions of pixels a second;
  // it runs after the loop, when the iteration count is final.
  state.SetBytesProcessed(state.iterations() * static_cast<long>(image.pixels.size()));
}

void BM_EncodeOurs(benchmark::State& state) {
  const IndexedImage& image = Picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                      static_cast<Kind>(state.range(2)));
  const Palette palette = ThePalette();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeGif(LayoutOf(image), palette, image.View()));
  SetUp(state, image);
}

void BM_EncodeGiflib(benchmark::State& state) {
  const IndexedImage& image = Picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                      static_cast<Kind>(state.range(2)));
  const Palette palette = ThePalette();
  for (auto _ : state) benchmark::DoNotOptimize(GiflibEncode(image, palette));
  SetUp(state, image);
}

void BM_DecodeOurs(benchmark::State& state) {
  const IndexedImage& image = Picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                      static_cast<Kind>(state.range(2)));
  // Both decode benchmarks read the same giflib-written file, so only the decoders differ; after
  // the loop the last decoded picture is compared with the source.
  const auto file = GiflibEncode(image, ThePalette());
  MemoryHost host;
  for (auto _ : state) benchmark::DoNotOptimize(DecodeGif(file, host));
  if (host.picture.pixels != image.pixels) state.SkipWithError("decoded pixels differ");
  SetUp(state, image);
}

void BM_DecodeGiflib(benchmark::State& state) {
  const IndexedImage& image = Picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                      static_cast<Kind>(state.range(2)));
  const auto file = GiflibEncode(image, ThePalette());
  IndexedImage picture;
  // The assignment sits inside DoNotOptimize so each decode's result counts as used.
  for (auto _ : state) benchmark::DoNotOptimize(picture = GiflibDecode(file));
  if (picture.pixels != image.pixels) state.SkipWithError("decoded pixels differ");
  SetUp(state, image);
}

// Four argument sets, 320x200 and 800x600, each noisy and flat; the names come out as
// BM_EncodeOurs/w:320/h:200/flat:1, the form main rebuilds to find them.
void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h", "flat"});
  for (auto [w, h] : {std::pair{320, 200}, std::pair{800, 600}})
    for (int kind : {Noisy, Flat}) b->Args({w, h, kind});
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_EncodeOurs)->Apply(Sizes);
BENCHMARK(BM_EncodeGiflib)->Apply(Sizes);
BENCHMARK(BM_DecodeOurs)->Apply(Sizes);
BENCHMARK(BM_DecodeGiflib)->Apply(Sizes);

struct Result {
  double seconds = 0, bytesPerSecond = 0;
};

// Remembers each benchmark's time and speed.
class Recorder : public benchmark::ConsoleReporter {
 public:
  Recorder() : ConsoleReporter(OO_Tabular) {}
  std::map<std::string, Result> results;
  void ReportRuns(const std::vector<Run>& runs) override {
    // One result per benchmark: the median when repeated.
    for (const Run& run : runs)
      if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")) {
        // Keyed by the full run name, arguments included.
        Result& r = results[run.run_name.str()];
        // Processor time: the machine may be shared with other work.
        r.seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const auto found = run.counters.find("bytes_per_second");
        if (found != run.counters.end()) r.bytesPerSecond = found->second;
      }
    // The usual console table still prints.
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
  using namespace korvel;
  benchmark::Initialize(&argc, argv);
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();

  std::printf("\n%-10s %-16s %12s %12s %8s\n", "", "picture", "ours MB/s", "giflib MB/s", "ratio");
  for (const char* job : {"Encode", "Decode"})
    for (auto [w, h] : {std::pair{320, 200}, std::pair{800, 600}})
      for (int kind : {Noisy, Flat}) {
        const std::string args = "/w:" + std::to_string(w) + "/h:" + std::to_string(h) +
                                 "/flat:" + std::to_string(kind);
        const auto ours = recorder.results.find(std::string("BM_") + job + "Ours" + args);
        const auto peer = recorder.results.find(std::string("BM_") + job + "Giflib" + args);
        // A picture is left out of the table when either side did not run, for example when
        // filtered out or skipped for an error.
        if (ours == recorder.results.end() || peer == recorder.results.end()) continue;
        const std::string picture = std::to_string(w) + "x" + std::to_string(h) + (kind == Flat ? " flat" : " noisy");
        // The ratio is giflib's time over ours: 2.00x means ours takes half as long.
        std::printf("%-10s %-16s %12.1f %12.1f %7.2fx\n", job, picture.c_str(), ours->second.bytesPerSecond / 1e6,
                    peer->second.bytesPerSecond / 1e6, peer->second.seconds / ours->second.seconds);
      }
  return 0;
}
