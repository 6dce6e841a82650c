#include "formats/gif_lzw_decoder.h"

#include <algorithm>
#include <array>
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

// Codes least significant bit first from the joined data.
class CodeReader {
 public:
  explicit CodeReader(std::span<const std::uint8_t> data) : at_(data.data()), end_(data.data() + data.size()) {}

  // False at the end of the data (a code cut short counts as none).
  bool Read(int width, std::uint32_t& code) {
    if (count_ < width) {
      Refill();
      if (count_ < width) return false;
    }
    code = static_cast<std::uint32_t>(bits_) & ((1u << width) - 1);
    bits_ >>= width;
    count_ -= width;
    return true;
  }

 private:
  void Refill() {
    if (end_ - at_ >= 8) {
      std::uint64_t word = 0;
      for (int i = 7; i >= 0; --i) word = word << 8 | at_[i];
      // Bits of a byte only partly taken land again, identical, at the next refill.
      bits_ |= word << count_;
      at_ += (63 - count_) >> 3;
      count_ |= 56;
    } else {
      while (count_ <= 56 && at_ != end_) {
        bits_ |= static_cast<std::uint64_t>(*at_++) << count_;
        count_ += 8;
      }
    }
  }

  const std::uint8_t* at_;
  const std::uint8_t* end_;
  std::uint64_t bits_ = 0;
  int count_ = 0;
};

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
  std::size_t filled = 0, handed = 0;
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

  CodeReader codes(data);
  std::uint32_t code;
  while (codes.Read(codeWidth, code)) {
    if (code == clearCode) {
      nextCode = clearCode + 2;
      codeWidth = minCodeSize + 1;
      limit = 1u << codeWidth;
      haveOld = false;
      continue;
    }
    if (code == endCode) break;
    std::uint8_t* const target = pending.data() + filled;
    if (!haveOld) {
      if (code > clearCode) break;  // no string stands for it yet
      *target = static_cast<std::uint8_t>(code);
      oldCode = code;
      oldFirst = static_cast<std::uint8_t>(code);
      haveOld = true;
      ++filled;
    } else {
      std::size_t length;
      std::uint8_t first;
      if (code < nextCode) {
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
      filled += length;
    }
    if (filled >= rowWidth) {
      std::size_t at = 0;
      do {
        onRow(order.Next(), std::span<const std::uint8_t>(pending.data() + at, rowWidth));
        at += rowWidth;
        handed += rowWidth;
        if (--rowsLeft == 0) return handed;
      } while (filled - at >= rowWidth);
      std::memmove(pending.data(), pending.data() + at, filled - at);
      filled -= at;
    }
  }
  if (filled > 0) {
    onRow(order.Next(), std::span<const std::uint8_t>(pending.data(), filled));
    handed += filled;
  }
  return handed;
}

}  // namespace korvel
