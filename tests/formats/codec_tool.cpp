// The codecs on the command line, for the peer checks (peer_check.py):
//   codec_tool write bmp|pcx|tga|tif PIXELS WIDTH HEIGHT PALETTE OUT
//     PIXELS: WIDTH x HEIGHT bytes, top row first; PALETTE: 768 bytes, 6-bit.
//   codec_tool decode bmp|pcx FILE PIXELS PALETTE [pad]
//     writes the decoded pixels and the 6-bit palette and prints
//     "WIDTH HEIGHT SIZE-DIFFERS QUESTIONS"; "pad" answers the widening
//     question with yes. A refused file prints "error CODE MESSAGE", exit 3.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "formats/bmp_decoder.h"
#include "formats/bmp_writer.h"
#include "formats/pcx_decoder.h"
#include "formats/pcx_writer.h"
#include "formats/picture_in_memory.h"
#include "formats/targa_writer.h"
#include "formats/tiff_writer.h"

namespace {

using namespace korvel;

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), {}};
}

void WriteAll(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

int Write(const std::string& format, char** args) {
  static const std::map<std::string, PictureWriter> writers{
      {"bmp", WriteBmp}, {"pcx", WritePcx}, {"tga", WriteTarga}, {"tif", WriteTiff}};
  const auto writer = writers.at(format);
  const std::vector<std::uint8_t> pixels = ReadAll(args[0]);
  const int width = std::stoi(args[1]), height = std::stoi(args[2]);
  const std::vector<std::uint8_t> colours = ReadAll(args[3]);
  if (pixels.size() != static_cast<std::size_t>(width) * height || colours.size() != PaletteBytes)
    throw std::runtime_error("pixels or palette of the wrong size");
  Palette palette;
  std::copy(colours.begin(), colours.end(), palette.begin());
  WriteAll(args[4], WritePictureToMemory(writer, ConstImageView(pixels.data(), width, height), palette));
  return 0;
}

int Decode(const std::string& format, int count, char** args) {
  const auto decoder = format == "bmp" ? DecodeBmp : DecodePcx;
  const std::vector<std::uint8_t> file = ReadAll(args[0]);
  PictureInMemory host;
  host.padToFourThirds = count > 3 && std::string(args[3]) == "pad";
  try {
    const DecodedPicture decoded = decoder(file, host);
    WriteAll(args[1], host.picture.pixels);
    WriteAll(args[2], decoded.palette);
    std::printf("%d %d %d %d\n", decoded.width, decoded.height, host.sizeDiffers ? 1 : 0, host.questionsAsked);
    return 0;
  } catch (const SuiteError& e) {
    std::printf("error %d %s\n", e.code(), e.what());
    return 3;
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string verb = argc > 2 ? argv[1] : "";
    if (verb == "write" && argc == 8) return Write(argv[2], argv + 3);
    if (verb == "decode" && (argc == 6 || argc == 7)) return Decode(argv[2], argc - 3, argv + 3);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "codec_tool: %s\n", e.what());
    return 2;
  }
  std::fprintf(stderr, "usage: codec_tool write FORMAT PIXELS WIDTH HEIGHT PALETTE OUT | decode FORMAT FILE PIXELS PALETTE [pad]\n");
  return 2;
}
