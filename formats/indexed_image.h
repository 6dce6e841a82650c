#pragma once
// Pictures of palette indexes of any size, and views of rectangles of them.
// Everything that works on pixels takes a view, so the same code serves the
// 320x200 display, the virtual screen of up to 800x600 and the codecs.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "formats/byte_map.h"

namespace korvel {

// Inclusive corners.
struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
  bool Empty() const { return x2 < x1 || y2 < y1; }
  bool operator==(const Rect&) const = default;
};

// Corners in order and cut to a width x height picture (empty when the
// rectangle lies wholly outside it).
inline Rect OrderedWithin(Rect r, int width, int height) {
  if (r.x1 > r.x2) std::swap(r.x1, r.x2);
  if (r.y1 > r.y2) std::swap(r.y1, r.y2);
  r.x1 = std::max(r.x1, 0);
  r.y1 = std::max(r.y1, 0);
  r.x2 = std::min(r.x2, width - 1);
  r.y2 = std::min(r.y2, height - 1);
  return r;
}

// Rows of `width` pixels, `stride` bytes apart. Pixel is the element type:
// std::uint8_t for a view that writes, const std::uint8_t for one that reads.
template <typename Pixel>
struct BasicImageView {
  Pixel* pixels = nullptr;
  int width = 0, height = 0;
  std::ptrdiff_t stride = 0;

  BasicImageView() = default;
  BasicImageView(Pixel* p, int w, int h, std::ptrdiff_t s) : pixels(p), width(w), height(h), stride(s) {}
  BasicImageView(Pixel* p, int w, int h) : BasicImageView(p, w, h, w) {}
  // A writing view reads too.
  template <typename Other>
    requires(std::is_const_v<Pixel> && std::is_same_v<std::remove_const_t<Pixel>, Other>)
  BasicImageView(const BasicImageView<Other>& v) : BasicImageView(v.pixels, v.width, v.height, v.stride) {}

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Pixel* Row(int y) const { return pixels + y * stride; }
  Pixel& At(int x, int y) const { return pixels[y * stride + x]; }
  std::span<Pixel> RowSpan(int y) const { return {Row(y), static_cast<std::size_t>(width)}; }
  // The rectangle r of this view (cut to it).
  BasicImageView Sub(Rect r) const {
    r = OrderedWithin(r, width, height);
    if (r.Empty()) return {pixels, 0, 0, stride};
    return {Row(r.y1) + r.x1, r.Width(), r.Height(), stride};
  }
  Rect Bounds() const { return {0, 0, width - 1, height - 1}; }
};

using ImageView = BasicImageView<std::uint8_t>;
using ConstImageView = BasicImageView<const std::uint8_t>;

// A picture that owns its pixels, rows packed.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;

  IndexedImage() = default;
  IndexedImage(int w, int h, std::uint8_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

  ImageView View() { return {pixels.data(), width, height}; }
  ConstImageView View() const { return {pixels.data(), width, height}; }
  std::uint8_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Copies source into target row by row, as much as both hold.
inline void CopyView(ConstImageView source, ImageView target) {
  const int w = std::min(source.width, target.width), h = std::min(source.height, target.height);
  for (int y = 0; y < h; ++y) std::copy_n(source.Row(y), w, target.Row(y));
}

// Every pixel of target becomes table[the source pixel at the same place]
// (entry i is what a pixel of index i becomes), as much as both hold.
// Source and target may be the same pixels.
void MapPixels(ConstImageView source, ImageView target, const ByteTable& table);

}  // namespace korvel
