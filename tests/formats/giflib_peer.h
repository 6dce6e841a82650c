#pragma once
// giflib as the independent GIF reader and writer of the tests and the
// benchmarks, working from and to memory.
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/indexed_image.h"

namespace korvel::test {

// giflib reading from bytes in memory.
class GiflibReader {
 public:
  explicit GiflibReader(const std::vector<std::uint8_t>& file) : file_(file) {
    int error = 0;
    gif_ = DGifOpen(this, &Read, &error);
  }
  ~GiflibReader() {
    int error = 0;
    if (gif_) DGifCloseFile(gif_, &error);
  }
  GiflibReader(const GiflibReader&) = delete;
  GiflibReader& operator=(const GiflibReader&) = delete;
  GifFileType* gif() const { return gif_; }

 private:
  static int Read(GifFileType* gif, GifByteType* target, int count) {
    auto* self = static_cast<GiflibReader*>(gif->UserData);
    const std::size_t n = std::min(static_cast<std::size_t>(count), self->file_.size() - self->at_);
    std::copy_n(self->file_.data() + self->at_, n, target);
    self->at_ += n;
    return static_cast<int>(n);
  }
  const std::vector<std::uint8_t>& file_;
  std::size_t at_ = 0;
  GifFileType* gif_ = nullptr;
};

// What giflib makes of a GIF file: the first image placed on its logical
// screen (zeros elsewhere), and the colour table that applies to it.
struct GiflibPicture {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> colours;  // 8-bit RGB
};

inline GiflibPicture ReadWithGiflib(const std::vector<std::uint8_t>& file) {
  GiflibPicture result;
  GiflibReader reader(file);
  GifFileType* gif = reader.gif();
  if (!gif || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) return result;
  result.ok = true;
  result.width = gif->SWidth;
  result.height = gif->SHeight;
  result.pixels.assign(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, 0);
  const SavedImage& image = gif->SavedImages[0];
  const GifImageDesc& d = image.ImageDesc;
  for (int y = 0; y < d.Height && d.Top + y < gif->SHeight; ++y)
    for (int x = 0; x < d.Width && d.Left + x < gif->SWidth; ++x)
      result.pixels[static_cast<std::size_t>(d.Top + y) * gif->SWidth + d.Left + x] =
          image.RasterBits[static_cast<std::size_t>(y) * d.Width + x];
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
  if (map)
    for (int i = 0; i < map->ColorCount; ++i)
      for (std::uint8_t c : {map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue})
        result.colours.push_back(c);
  return result;
}

// How giflib is to write a file of one image.
struct GiflibLayout {
  int screenWidth = 0, screenHeight = 0;
  int left = 0, top = 0;
  bool interlaced = false, version89a = false;
  bool extensions = false;  // graphic control, comment and application blocks before the image
  std::vector<std::uint8_t> globalColours, localColours;  // 8-bit RGB; empty: no such table
};

// The rows in the order an interlaced file holds them, spelt out here
// rather than taken from the code under test.
inline std::vector<int> FileRowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
    for (int y = start; y < height; y += step) rows.push_back(y);
  return rows;
}

// giflib writes `image` row by row (EGifPutLine); empty on any failure.
inline std::vector<std::uint8_t> WriteWithGiflib(const GiflibLayout& layout, ConstImageView image) {
  std::vector<std::uint8_t> out;
  const OutputFunc write = [](GifFileType* gif, const GifByteType* bytes, int count) {
    auto* target = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    target->insert(target->end(), bytes, bytes + count);
    return count;
  };
  const auto map = [](const std::vector<std::uint8_t>& colours) -> ColorMapObject* {
    if (colours.empty()) return nullptr;
    ColorMapObject* m = GifMakeMapObject(static_cast<int>(colours.size() / 3), nullptr);
    for (int i = 0; i < m->ColorCount; ++i)
      m->Colors[i] = {colours[static_cast<std::size_t>(i) * 3], colours[static_cast<std::size_t>(i) * 3 + 1],
                      colours[static_cast<std::size_t>(i) * 3 + 2]};
    return m;
  };
  int error = 0;
  GifFileType* gif = EGifOpen(&out, write, &error);
  if (!gif) return {};
  EGifSetGifVersion(gif, layout.version89a);
  ColorMapObject* global = map(layout.globalColours);
  ColorMapObject* local = map(layout.localColours);
  bool ok = EGifPutScreenDesc(gif, layout.screenWidth, layout.screenHeight, 8, 0, global) == GIF_OK;
  if (ok && layout.extensions) {
    const GifByteType control[4] = {0x04, 10, 0, 3};
    const std::string comment = "written by giflib for the decoder test";
    const GifByteType application[11] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType loop[3] = {1, 0, 0};
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK &&
         EGifPutExtension(gif, COMMENT_EXT_FUNC_CODE, static_cast<int>(comment.size()), comment.data()) == GIF_OK &&
         EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, application) == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, layout.left, layout.top, image.width, image.height, layout.interlaced, local) ==
                 GIF_OK;
  std::vector<GifPixelType> row(static_cast<std::size_t>(image.width));
  for (int y : FileRowOrder(image.height, layout.interlaced)) {
    if (!ok) break;
    std::copy_n(image.Row(y), image.width, row.begin());
    ok = EGifPutLine(gif, row.data(), image.width) == GIF_OK;
  }
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(global);
  GifFreeMapObject(local);
  return ok ? out : std::vector<std::uint8_t>{};
}

}  // namespace korvel::test
