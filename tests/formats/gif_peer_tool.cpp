// Our GIF encoder and decoder on files, for the peer checks in Python
// (gif_peers.py), which compare with what Pillow and ImageMagick make of
// the same files.
//   gif_peer_tool encode 256|16|block WIDTH HEIGHT PIXELS PALETTE OUT
//       PIXELS: WIDTH x HEIGHT indexes; PALETTE: 768 bytes of 0..63.
//       For "block", LEFT and TOP are 5 and 7.
//   gif_peer_tool decode GIF PIXELS PALETTE
//       writes the picture's indexes and its 768-byte palette (0..63) and
//       prints its width and height.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/gif_decoder.h"
#include "formats/gif_encoder.h"
#include "formats/suite_error.h"

namespace {

std::vector<std::uint8_t> Read(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void Write(const char* path, const std::uint8_t* bytes, std::size_t count) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
}

struct Host : korvel::DecodeHost {
  korvel::IndexedImage picture;
  bool TakeFirstImageOf89a() override { return true; }
  bool PadToFourThirds(int, int) override { return false; }
  void StartPicture(int width, int height, bool) override { picture = korvel::IndexedImage(width, height); }
  void WriteRow(int y, int x, std::span<const std::uint8_t> pixels) override {
    std::copy(pixels.begin(), pixels.end(), &picture.At(x, y));
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace korvel;
  const std::string job = argc > 1 ? argv[1] : "";
  try {
    if (job == "encode" && argc == 8) {
      const std::string kind = argv[2];
      GifLayout layout;
      layout.variant = kind == "16"      ? GifVariant::Colours16
                       : kind == "block" ? GifVariant::ImageBlock
                                         : GifVariant::Colours256;
      layout.screenWidth = layout.imageWidth = std::stoi(argv[3]);
      layout.screenHeight = layout.imageHeight = std::stoi(argv[4]);
      if (layout.variant == GifVariant::ImageBlock) layout.left = 5, layout.top = 7;
      const std::vector<std::uint8_t> pixels = Read(argv[5]), colours = Read(argv[6]);
      if (pixels.size() != static_cast<std::size_t>(layout.imageWidth) * layout.imageHeight ||
          colours.size() != PaletteBytes) {
        std::fprintf(stderr, "wrong input sizes\n");
        return 2;
      }
      Palette palette;
      std::copy(colours.begin(), colours.end(), palette.begin());
      const auto file = EncodeGif(layout, palette, ConstImageView(pixels.data(), layout.imageWidth, layout.imageHeight));
      Write(argv[7], file.data(), file.size());
      return 0;
    }
    if (job == "decode" && argc == 5) {
      Host host;
      const DecodedPicture d = DecodeGif(Read(argv[2]), host);
      Write(argv[3], host.picture.pixels.data(), host.picture.pixels.size());
      Write(argv[4], d.palette.data(), d.palette.size());
      std::printf("%d %d\n", d.width, d.height);
      return 0;
    }
  } catch (const SuiteError& e) {
    std::fprintf(stderr, "error %d: %s\n", e.code(), e.what());
    return 1;
  }
  std::fprintf(stderr, "usage: gif_peer_tool encode 256|16|block W H PIXELS PALETTE OUT | decode GIF PIXELS PALETTE\n");
  return 2;
}
