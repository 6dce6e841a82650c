#pragma once
// What the GIF tests share: the encoder written plainly as the file format's
// classic trie encoder (the yardstick for our fast one), a writer of code
// streams and whole files by hand, pictures to encode, a host that keeps the
// decoded picture in memory; giflib comes with it as the independent peer.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "formats/gif_encoder.h"
#include "formats/indexed_image.h"
#include "formats/picture_decoder.h"
#include "tests/formats/giflib_peer.h"

namespace korvel::test {

// The encoder as the classic algorithm reads: the table a trie in three
// parallel arrays (first child, next sibling, appended byte), the children
// of a string found by walking the sibling chain, new children put at its
// end; bytes collected in sub-blocks in an output buffer of bufferSize
// bytes that is written out whenever it is full. Returns the data
// sub-blocks, the block terminator and the trailer.
inline std::vector<std::uint8_t> PlainGifData(std::span<const std::uint8_t> pixels, int m,
                                              std::size_t bufferSize = 64000) {
  constexpr std::uint16_t None = 0xFFFF;
  std::vector<std::uint16_t> firstChild(4096), nextSibling(4096);
  std::vector<std::uint8_t> appended(4096);
  const std::uint32_t clear = 1u << m, end = clear + 1;
  std::uint32_t next = 0, width = 0, limit = 0;
  const auto reset = [&] {
    next = clear + 2;
    width = static_cast<std::uint32_t>(m) + 1;
    limit = 1u << width;
    for (std::uint32_t i = 0; i < clear; ++i) firstChild[i] = None;
  };

  std::vector<std::uint8_t> file, buffer(bufferSize);
  std::size_t position = 0, countAt = 0, free = 0;
  const auto putByte = [&](std::uint8_t b) {
    if (free == 0) {
      buffer[position] = 255;
      countAt = position++;
      free = 255;
    }
    buffer[position++] = b;
    --free;
    if (position == bufferSize) {
      file.insert(file.end(), buffer.begin(), buffer.end());
      position = 0;
    }
  };
  std::uint32_t accumulator = 0;
  std::uint32_t count = 0;
  const auto putCode = [&](std::uint32_t code) {
    while (count >= 8) {
      putByte(static_cast<std::uint8_t>(accumulator));
      accumulator >>= 8;
      count -= 8;
    }
    accumulator |= code << count;
    count += width;
  };

  reset();
  putCode(clear);
  std::size_t read = 0;
  if (read < pixels.size()) {
    std::uint32_t prefix = pixels[read++];
    while (read < pixels.size()) {
      const std::uint8_t c = pixels[read++];
      std::uint16_t child = firstChild[prefix], last = None;
      while (child != None && appended[child] != c) {
        last = child;
        child = nextSibling[child];
      }
      if (child != None) {
        prefix = child;
        continue;
      }
      const std::uint32_t e = next;
      if (firstChild[prefix] == None)
        firstChild[prefix] = static_cast<std::uint16_t>(e);
      else
        nextSibling[last] = static_cast<std::uint16_t>(e);
      if (e != 4096) {
        appended[e] = c;
        firstChild[e] = None;
        nextSibling[e] = None;
        ++next;
      }
      putCode(prefix);
      if (e >= limit) {
        if (width < 12) {
          ++width;
          limit *= 2;
        } else {
          putCode(clear);
          reset();
        }
      }
      prefix = c;
    }
    putCode(prefix);
  }
  putCode(end);
  while (count > 0) {
    putByte(static_cast<std::uint8_t>(accumulator));
    accumulator >>= 8;
    count = count > 8 ? count - 8 : 0;
  }
  buffer[countAt] = static_cast<std::uint8_t>(255 - free);
  buffer[position++] = 0x00;
  buffer[position++] = 0x3B;
  file.insert(file.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(position));
  return file;
}

// Codes of any width, least significant bit first.
class CodeWriter {
 public:
  void Put(std::uint32_t code, int width) {
    bits_ |= static_cast<std::uint64_t>(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      bytes_.push_back(static_cast<std::uint8_t>(bits_));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> all = bytes_;
    if (count_ > 0) all.push_back(static_cast<std::uint8_t>(bits_));
    return all;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint64_t bits_ = 0;
  int count_ = 0;
};

// Data in sub-blocks of up to `largest` bytes, with the terminator.
inline std::vector<std::uint8_t> InSubBlocks(std::span<const std::uint8_t> data, std::size_t largest = 255) {
  std::vector<std::uint8_t> out;
  for (std::size_t at = 0; at < data.size(); at += largest) {
    const std::size_t n = std::min(largest, data.size() - at);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  out.push_back(0);
  return out;
}

// A GIF file put together piece by piece.
struct GifParts {
  std::string version = "87a";
  int screenWidth = 0, screenHeight = 0;
  std::vector<std::uint8_t> globalTable;  // 8-bit RGB; empty: none (size code 0)
  std::vector<std::uint8_t> beforeImage;  // extensions or other blocks
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  std::vector<std::uint8_t> localTable;
  int minCodeSize = 8;
  std::vector<std::uint8_t> data;  // sub-blocks with their terminator
  bool trailer = true;
};

inline int TableSizeCode(std::size_t bytes) {
  int code = 0;
  while ((2u << code) * 3 < bytes) ++code;
  return code;
}

inline std::vector<std::uint8_t> BuildGif(const GifParts& g) {
  std::vector<std::uint8_t> f{'G', 'I', 'F'};
  f.insert(f.end(), g.version.begin(), g.version.end());
  const auto u16 = [&f](int v) {
    f.push_back(static_cast<std::uint8_t>(v));
    f.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto table = [&f](const std::vector<std::uint8_t>& t) {
    f.insert(f.end(), t.begin(), t.end());
    f.resize(f.size() + (2u << TableSizeCode(t.size())) * 3 - t.size(), 0);
  };
  u16(g.screenWidth);
  u16(g.screenHeight);
  f.push_back(static_cast<std::uint8_t>(g.globalTable.empty() ? 0x70 : 0xF0 | TableSizeCode(g.globalTable.size())));
  f.push_back(0);
  f.push_back(0);
  if (!g.globalTable.empty()) table(g.globalTable);
  f.insert(f.end(), g.beforeImage.begin(), g.beforeImage.end());
  f.push_back(0x2C);
  u16(g.left);
  u16(g.top);
  u16(g.width);
  u16(g.height);
  f.push_back(static_cast<std::uint8_t>((g.localTable.empty() ? 0 : 0x80 | TableSizeCode(g.localTable.size())) |
                                        (g.interlaced ? 0x40 : 0)));
  if (!g.localTable.empty()) table(g.localTable);
  f.push_back(static_cast<std::uint8_t>(g.minCodeSize));
  f.insert(f.end(), g.data.begin(), g.data.end());
  if (g.trailer) f.push_back(0x3B);
  return f;
}

// The LZW data (in sub-blocks) of pixels, from our encoder.
inline std::vector<std::uint8_t> LzwData(std::span<const std::uint8_t> pixels, int m) {
  std::vector<std::uint8_t> out;
  GifLzwEncoder lzw(m, out);
  lzw.Add(pixels);
  lzw.Finish();
  return out;
}

// Pictures to encode.
enum class Pattern { Noise, FewColours, Flat, Gradient, Stripes, Checks, Runs };
inline IndexedImage MakePicture(Pattern pattern, int width, int height, unsigned seed, int colours = 256) {
  IndexedImage image(width, height);
  std::mt19937 random(seed);
  int run = 0, value = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int v = 0;
      switch (pattern) {
        case Pattern::Noise: v = static_cast<int>(random() % static_cast<unsigned>(colours)); break;
        case Pattern::FewColours: v = static_cast<int>(random() % 3) * 7; break;
        case Pattern::Flat: v = static_cast<int>(seed % 256); break;
        case Pattern::Gradient: v = (x + y * 3) / 5; break;
        case Pattern::Stripes: v = (x / 7 + y / 3) % 17; break;
        case Pattern::Checks: v = ((x / 8) ^ (y / 8)) & 1 ? 200 : 13; break;
        case Pattern::Runs:
          if (run-- <= 0) {
            run = static_cast<int>(random() % 40);
            value = static_cast<int>(random() % 256);
          }
          v = value;
          break;
      }
      image.At(x, y) = static_cast<std::uint8_t>(v % colours);
    }
  return image;
}

inline Palette MakePalette(unsigned seed) {
  Palette p{};
  std::mt19937 random(seed);
  for (auto& c : p) c = static_cast<std::uint8_t>(random() % 64);
  return p;
}

// The decoded picture in memory; every row written is checked to lie inside it.
struct MemoryHost : DecodeHost {
  bool answer89a = true;
  int questions = 0;
  IndexedImage picture;
  bool started = false;
  std::vector<int> rowOrder;

  bool TakeFirstImageOf89a() override {
    ++questions;
    return answer89a;
  }
  bool PadToFourThirds(int, int) override { return false; }
  void StartPicture(int width, int height, bool) override {
    started = true;
    picture = IndexedImage(width, height);
  }
  void WriteRow(int y, int x, std::span<const std::uint8_t> pixels) override {
    rowOrder.push_back(y);
    const bool inside = y >= 0 && y < picture.height && x >= 0 &&
                        x + static_cast<int>(pixels.size()) <= picture.width;
    ASSERT_TRUE(inside) << "row " << y << " at " << x << " of " << pixels.size() << " pixels";
    std::copy(pixels.begin(), pixels.end(), &picture.At(x, y));
  }
};

}  // namespace korvel::test
