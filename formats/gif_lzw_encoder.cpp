#include "formats/gif_lzw_encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "formats/suite_error.h"

namespace korvel {
namespace {

// Data bytes collected before they are cut into sub-blocks: 64 whole
// sub-blocks, and room for the eight bytes every code stores.
constexpr std::size_t SubBlockBytes = 255;
constexpr std::size_t PendingLimit = SubBlockBytes * 64;
constexpr std::size_t PendingCapacity = PendingLimit + 16;

// Where the children of a string begin to be looked for: its code spread
// over the table (consecutive codes, which a flat picture makes in long
// series, would otherwise crowd into neighbouring slots).
inline std::uint32_t HomeOf(std::uint32_t code, int hashBits) { return (code * 0x9E3779B1u) >> (32 - hashBits); }

// Appends a code of `width` bits to the bits not yet stored (fewer than 8)
// and stores the whole bytes. Eight bytes are always written, without a
// test; those not yet whole are written again with the next code.
inline void PutBits(std::uint8_t* pending, std::size_t& size, std::uint64_t& bits, int& count,
                    std::uint32_t code, std::uint32_t width) {
  bits |= static_cast<std::uint64_t>(code) << count;
  count += static_cast<int>(width);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(pending + size, &bits, 8);
  } else {
    for (int i = 0; i < 8; ++i) pending[size + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
  size += static_cast<std::size_t>(count >> 3);
  bits >>= count & ~7;
  count &= 7;
}

}  // namespace

GifLzwEncoder::GifLzwEncoder(int minCodeSize, std::vector<std::uint8_t>& out)
    : out_(out),
      // All slots zero (free) from the start, without a loop of our own.
      children_(std::make_unique<std::uint64_t[]>(std::size_t{1} << HashBits)),
      pending_(PendingCapacity) {
  if (minCodeSize < 2 || minCodeSize > 8)
    throw SuiteError(ErrorCode::IllegalFunctionCall, "LZW code size outside 2 to 8");
  pixelMask_ = (1u << minCodeSize) - 1;
  clearCode_ = 1u << minCodeSize;
  endCode_ = clearCode_ + 1;
  ResetTable();
  PutCode(clearCode_);
}

void GifLzwEncoder::ResetTable() {
  // Slots of earlier generations count as free; the table is wiped only
  // when the generation number runs out.
  if (++generation_ == (1u << GenerationBits)) {
    std::fill_n(children_.get(), std::size_t{1} << HashBits, std::uint64_t{0});
    generation_ = 1;
  }
  // Rows of codes above the roots are set up when the codes are made.
  for (std::uint32_t root = 0; root < clearCode_; ++root) {
    runs_[root] = RunLinks{};
  }
  nextCode_ = clearCode_ + 2;
  width_ = static_cast<std::uint32_t>(std::countr_zero(clearCode_)) + 1;
  limit_ = clearCode_ << 1;
}

void GifLzwEncoder::PutCode(std::uint32_t code) {
  PutBits(pending_.data(), pendingSize_, bits_, bitCount_, code, width_);
  if (pendingSize_ >= PendingLimit) EmitSubBlocks(false);
}

// Whole sub-blocks go out; with `all` the last short one too.
void GifLzwEncoder::EmitSubBlocks(bool all) {
  std::size_t at = 0;
  while (pendingSize_ - at >= SubBlockBytes || (all && at < pendingSize_)) {
    const std::size_t count = std::min(SubBlockBytes, pendingSize_ - at);
    out_.push_back(static_cast<std::uint8_t>(count));
    out_.insert(out_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(at),
                pending_.begin() + static_cast<std::ptrdiff_t>(at + count));
    at += count;
  }
  std::memmove(pending_.data(), pending_.data() + at, pendingSize_ - at);
  pendingSize_ -= at;
}

void GifLzwEncoder::Add(std::span<const std::uint8_t> pixels) {
  const std::uint8_t* p = pixels.data();
  const std::uint8_t* const end = p + pixels.size();
  if (p == end || finished_) return;
  if (!started_) {
    prefix_ = last_ = *p++ & pixelMask_;
    started_ = true;
  }
  // The state lives in locals here: the byte stores below could otherwise
  // make the compiler reload every member after each one.
  std::uint64_t* const children = children_.get();
  RunLinks* const runs = runs_.data();
  std::uint8_t* const pending = pending_.data();
  const std::uint32_t pixelMask = pixelMask_;
  std::uint32_t prefix = prefix_, last = last_, home = HomeOf(prefix, HashBits);
  std::uint32_t nextCode = nextCode_, width = width_, limit = limit_;
  std::uint64_t generation = generation_;
  std::uint64_t bits = bits_;
  int bitCount = bitCount_;
  std::size_t pendingSize = pendingSize_;
  const auto put = [&](std::uint32_t code) __attribute__((always_inline)) {
    PutBits(pending, pendingSize, bits, bitCount, code, width);
    if (pendingSize >= PendingLimit) {
      pendingSize_ = pendingSize;
      EmitSubBlocks(false);
      pendingSize = pendingSize_;
    }
  };
  // The string ends: its code goes out, written with the entry `created`
  // (made or, at 4096, refused), and the width or the table follows.
  const auto endString = [&](std::uint32_t created) __attribute__((always_inline)) {
    put(prefix);
    if (created < limit) return;
    if (width < 12) {
      ++width;
      limit <<= 1;
      return;
    }
    // Entry 4096 was refused: the table starts again.
    put(clearCode_);
    ResetTable();
    nextCode = nextCode_, width = width_, limit = limit_, generation = generation_;
  };

  while (p != end) {
    const std::uint32_t c = *p & pixelMask;
    if (c == last) {
      // A run of the string's last byte: walk the run children.
      const std::uint8_t* q = p + 1;
      while (q != end && (*q & pixelMask) == last) ++q;
      std::size_t run = static_cast<std::size_t>(q - p);
      p = q;
      while (run > 0) {
        if (run >= 2 && runs[prefix].child2 != 0) {
          prefix = runs[prefix].child2;
          run -= 2;
          continue;
        }
        if (runs[prefix].child != 0) {
          prefix = runs[prefix].child;
          --run;
          continue;
        }
        const std::uint32_t created = nextCode;
        if (created < GifMaxCodes) {
          runs[prefix].child = static_cast<std::uint16_t>(created);
          if (runs[prefix].parent != RunLinks::None) runs[runs[prefix].parent].child2 = static_cast<std::uint16_t>(created);
          runs[created] = {.parent = static_cast<std::uint16_t>(prefix)};
          nextCode = created + 1;
        }
        endString(created);
        prefix = last;
        --run;
      }
      home = HomeOf(prefix, HashBits);
      continue;
    }
    ++p;
    const std::uint64_t key = generation << 20 | prefix << 8 | c;
    // From one match to the next slot is an exclusive or: each slot holds
    // the home of the child's own children.
    std::uint32_t slot = home ^ c << (HashBits - 8);
    std::uint64_t entry = children[slot];
    // The string grows while the table knows it.
    while (entry >> KeyShift != key && entry >> GenerationShift == generation) {
      slot = (slot + 1) & HashMask;
      entry = children[slot];
    }
    last = c;
    if (entry >> KeyShift == key) {
      home = static_cast<std::uint32_t>(entry) & HashMask;
      prefix = static_cast<std::uint32_t>(entry >> HashBits) & 0xFFF;
      continue;
    }
    const std::uint32_t created = nextCode;
    if (created < GifMaxCodes) {
      children[slot] = key << KeyShift | created << HashBits | HomeOf(created, HashBits);
      runs[created] = RunLinks{};
      nextCode = created + 1;
    }
    endString(created);
    prefix = c;
    home = HomeOf(c, HashBits);
  }
  prefix_ = prefix, last_ = last, nextCode_ = nextCode, width_ = width, limit_ = limit;
  bits_ = bits, bitCount_ = bitCount, pendingSize_ = pendingSize;
}

void GifLzwEncoder::Finish() {
  if (finished_) return;
  finished_ = true;
  if (started_) PutCode(prefix_);
  PutCode(endCode_);
  while (bitCount_ > 0) {
    pending_[pendingSize_++] = static_cast<std::uint8_t>(bits_);
    bits_ >>= 8;
    bitCount_ -= 8;
  }
  bitCount_ = 0;
  EmitSubBlocks(true);
  out_.push_back(0x00);
}

}  // namespace korvel
