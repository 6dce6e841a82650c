#include "formats/gif_lzw_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "formats/gif_lzw_encoder.h"

namespace korvel {
namespace {

struct Pass {
  int start, step;
};
constexpr std::array<Pass, 4> InterlacePasses{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};

// The data bytes of the sub-blocks, joined. A sub-block cut short by the end
// of the file gives the bytes it has.
std::vector<std::uint8_t> JoinSubBlocks(ByteReader& in) {
  std::vector<std::uint8_t> data;
  data.reserve(in.Remaining());
  while (!in.AtEnd()) {
    const std::size_t count = in.U8();
    if (count == 0) break;
    const auto part = in.Bytes(std::min(count, in.Remaining()));
    data.insert(data.end(), part.begin(), part.end());
  }
  return data;
}

}  // namespace

int GifRowOrder::Next() {
  if (!interlaced_) return row_ < height_ ? row_++ : -1;
  while (pass_ < static_cast<int>(InterlacePasses.size()) && row_ >= height_)
    if (++pass_ < static_cast<int>(InterlacePasses.size())) row_ = InterlacePasses[pass_].start;
  if (pass_ >= static_cast<int>(InterlacePasses.size())) return -1;
  const int y = row_;
  row_ += InterlacePasses[pass_].step;
  return y;
}

std::size_t DecodeGifImageData(ByteReader& in, int minCodeSize, int width, int height, bool interlaced,
                               const GifRowFunction& onRow) {
  const std::vector<std::uint8_t> data = JoinSubBlocks(in);
  if (minCodeSize < 2 || minCodeSize > 8 || width <= 0 || height <= 0) return 0;

  // The string table: per code its prefix code (low 16 bits) and last byte
  // (bits 16 to 23), and the string's length. Codes below the clear code
  // are the single bytes.
  std::array<std::uint32_t, GifMaxCodes> entries;
  std::array<std::uint16_t, GifMaxCodes> lengths;
  const std::uint32_t clearCode = 1u << minCodeSize, endCode = clearCode + 1;
  for (std::uint32_t c = 0; c < clearCode; ++c) {
    entries[c] = c;
    lengths[c] = 1;
  }
  std::uint32_t nextCode = clearCode + 2;
  int codeWidth = minCodeSize + 1;
  std::uint32_t limit = 1u << codeWidth;
  bool haveOld = false;
  std::uint32_t oldCode = 0;
  std::uint8_t oldFirst = 0;

  // Pixels not yet handed over: less than a row, plus the longest string.
  const std::size_t rowWidth = static_cast<std::size_t>(width);
  std::vector<std::uint8_t> pending(rowWidth + GifMaxCodes);
  std::size_t handed = 0;
  GifRowOrder order(height, interlaced);
  int rowsLeft = height;

  // Writes the string of `code` (`length` bytes) at `target`; returns its first byte.
  const auto unroll = [&entries](std::uint32_t code, std::size_t length, std::uint8_t* target) {
    std::uint8_t* at = target + length - 1;
    while (at != target) {
      const std::uint32_t e = entries[code];
      *at-- = static_cast<std::uint8_t>(e >> 16);
      code = e & 0xFFFF;
    }
    *at = static_cast<std::uint8_t>(code);
    return *at;
  };

  // Codes least significant bit first: 64 bits are taken at a time while
  // the data lasts; the bits of a byte only partly taken come again,
  // identical, with the next load.
  const std::uint8_t* next = data.data();
  const std::uint8_t* const dataEnd = next + data.size();
  std::uint64_t bits = 0;
  int bitCount = 0;
  std::uint8_t* const rowStart = pending.data();
  std::uint8_t* target = rowStart;
  for (;;) {
    if (bitCount < codeWidth) {
      if (dataEnd - next >= 8) {
        std::uint64_t word;
        if constexpr (std::endian::native == std::endian::little) {
          std::memcpy(&word, next, 8);
        } else {
          word = 0;
          for (int i = 7; i >= 0; --i) word = word << 8 | next[i];
        }
        bits |= word << bitCount;
        next += (63 - bitCount) >> 3;
        bitCount |= 56;
      } else {
        while (bitCount <= 56 && next != dataEnd) {
          bits |= static_cast<std::uint64_t>(*next++) << bitCount;
          bitCount += 8;
        }
        if (bitCount < codeWidth) break;  // a code cut short counts as none
      }
    }
    std::uint32_t code = static_cast<std::uint32_t>(bits) & ((1u << codeWidth) - 1);
    bits >>= codeWidth;
    bitCount -= codeWidth;

    if (code == clearCode) {
      nextCode = clearCode + 2;
      codeWidth = minCodeSize + 1;
      limit = 1u << codeWidth;
      haveOld = false;
      continue;
    }
    if (code == endCode) break;
    if (!haveOld) {
      if (code > clearCode) break;  // no string stands for it yet
      *target++ = static_cast<std::uint8_t>(code);
      oldCode = code;
      oldFirst = static_cast<std::uint8_t>(code);
      haveOld = true;
    } else {
      std::size_t length;
      std::uint8_t first;
      if (code < clearCode) {
        first = static_cast<std::uint8_t>(code);
        *target = first;
        length = 1;
      } else if (code < nextCode) {
        length = lengths[code];
        first = unroll(code, length, target);
      } else {
        // The string about to be defined: the last one and its own first byte.
        length = lengths[oldCode] + 1u;
        unroll(oldCode, length - 1, target);
        target[length - 1] = oldFirst;
        first = oldFirst;
        code = nextCode;
      }
      if (nextCode < GifMaxCodes) {
        entries[nextCode] = oldCode | static_cast<std::uint32_t>(first) << 16;
        lengths[nextCode] = static_cast<std::uint16_t>(lengths[oldCode] + 1);
        if (++nextCode == limit && codeWidth < 12) {
          ++codeWidth;
          limit <<= 1;
        }
      }
      oldCode = code;
      oldFirst = first;
      target += length;
    }
    const std::size_t filled = static_cast<std::size_t>(target - rowStart);
    if (filled >= rowWidth) {
      std::size_t at = 0;
      do {
        onRow(order.Next(), std::span<const std::uint8_t>(rowStart + at, rowWidth));
        at += rowWidth;
        handed += rowWidth;
        if (--rowsLeft == 0) return handed;
      } while (filled - at >= rowWidth);
      std::memmove(rowStart, rowStart + at, filled - at);
      target = rowStart + (filled - at);
    }
  }
  const std::size_t filled = static_cast<std::size_t>(target - rowStart);
  if (filled > 0) {
    onRow(order.Next(), std::span<const std::uint8_t>(pending.data(), filled));
    handed += filled;
  }
  return handed;
}

}  // namespace korvel
