// The virtual-screen GIF decoder on any bytes: errors only as SuiteError,
// rows only inside the picture it announced. Then the same bytes as the
// pixels of a picture, encoded and decoded again: they must come back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/gif_decoder.h"
#include "formats/gif_encoder.h"
#include "formats/suite_error.h"

namespace {

struct Host : korvel::DecodeHost {
  int width = 0, height = 0;
  std::vector<std::uint8_t> picture;
  bool TakeFirstImageOf89a() override { return true; }
  bool PadToFourThirds(int, int) override { return false; }
  void StartPicture(int w, int h, bool) override {
    // As the program does when the disk has no room for it.
    if (static_cast<long>(w) * h > 1'000'000) throw korvel::SuiteError(korvel::ErrorCode::NotEnoughDiskSpace);
    width = w, height = h;
    picture.assign(static_cast<std::size_t>(w) * h, 0);
  }
  void WriteRow(int y, int x, std::span<const std::uint8_t> pixels) override {
    if (y < 0 || y >= height || x < 0 || x + static_cast<long>(pixels.size()) > width) __builtin_trap();
    std::copy(pixels.begin(), pixels.end(), picture.begin() + static_cast<std::ptrdiff_t>(y) * width + x);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvel;
  try {
    Host host;
    DecodeGif(std::span(data, size), host);
  } catch (const SuiteError&) {
  }

  // Enough pixels for the table to fill and start again a few times.
  const std::size_t pixelCount = std::min<std::size_t>(size, 12000);
  if (pixelCount == 0) return 0;
  const int width = static_cast<int>(std::min<std::size_t>(pixelCount, 997));
  const int height = static_cast<int>(pixelCount / static_cast<std::size_t>(width));
  const ConstImageView pixels(data, width, height);
  const GifVariant variant = data[0] & 1 ? GifVariant::Colours16 : GifVariant::Colours256;
  const GifLayout layout{.variant = variant, .screenWidth = width, .screenHeight = height,
                         .imageWidth = width, .imageHeight = height};
  Host host;
  DecodeGif(EncodeGif(layout, Palette{}, pixels), host);
  const std::uint8_t mask = variant == GifVariant::Colours16 ? 15 : 255;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (host.picture[static_cast<std::size_t>(y) * width + x] != (pixels.At(x, y) & mask)) __builtin_trap();
  return 0;
}
