// Compares a screenshot of the window with a dump of the display: the
// screenshot's letterboxed picture is sampled at the centre of each of the
// 320x200 display pixels, and every sample must have the dump's exact colour.
// Usage: screenshot_compare SCREENSHOT.png DUMP.png
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/backend/sdl/letterbox.h"

namespace {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // 3 bytes a pixel
};

// Any PNG as 8-bit RGB.
bool ReadRgb(const char* path, RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path)) {
    std::fprintf(stderr, "%s: %s\n", path, png.message);
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", path, png.message);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SCREENSHOT.png DUMP.png\n", argv[0]);
    return 2;
  }
  RgbImage shot, dump;
  if (!ReadRgb(argv[1], shot) || !ReadRgb(argv[2], dump)) return 2;
  const korvel::PictureRect r = korvel::FitFourByThree(shot.width, shot.height);
  int mismatches = 0;
  for (int y = 0; y < dump.height; ++y) {
    for (int x = 0; x < dump.width; ++x) {
      const int sx = korvel::PictureToWindow(x, r.x, r.w, dump.width);
      const int sy = korvel::PictureToWindow(y, r.y, r.h, dump.height);
      const unsigned char* a = &shot.rgb[(static_cast<std::size_t>(sy) * shot.width + sx) * 3];
      const unsigned char* b = &dump.rgb[(static_cast<std::size_t>(y) * dump.width + x) * 3];
      if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
      if (++mismatches <= 10)
        std::printf("pixel %d,%d: window %02x%02x%02x, dump %02x%02x%02x\n", x, y, a[0], a[1], a[2], b[0], b[1],
                    b[2]);
    }
  }
  std::printf("%dx%d screenshot, picture at %d,%d size %dx%d: %d of %d pixels differ\n", shot.width, shot.height,
              r.x, r.y, r.w, r.h, mismatches, dump.width * dump.height);
  return mismatches == 0 ? 0 : 1;
}
