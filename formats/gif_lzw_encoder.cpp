#include "formats/gif_lzw_encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "formats/suite_error.h"

namespace korvel {
namespace {

// Data bytes collected before they are cut into sub-blocks: 64 whole
// sub-blocks, and room for the four bytes one code may complete.
constexpr std::size_t SubBlockBytes = 255;
constexpr std::size_t PendingLimit = SubBlockBytes * 64;
constexpr std::size_t PendingCapacity = PendingLimit + 8;

inline std::uint32_t HashOf(std::uint32_t key, int bits) { return (key * 0x9E3779B1u) >> (32 - bits); }

}  // namespace

GifLzwEncoder::GifLzwEncoder(int minCodeSize, std::vector<std::uint8_t>& out)
    : out_(out), children_(std::size_t{1} << HashBits), pending_(PendingCapacity) {
  if (minCodeSize < 2 || minCodeSize > 8)
    throw SuiteError(ErrorCode::IllegalFunctionCall, "LZW code size outside 2 to 8");
  pixelMask_ = (1u << minCodeSize) - 1;
  clearCode_ = 1u << minCodeSize;
  endCode_ = clearCode_ + 1;
  ResetTable();
  PutCode(clearCode_);
}

void GifLzwEncoder::ResetTable() {
  std::fill(children_.begin(), children_.end(), 0u);
  nextCode_ = clearCode_ + 2;
  width_ = static_cast<std::uint32_t>(std::countr_zero(clearCode_)) + 1;
  limit_ = clearCode_ << 1;
}

void GifLzwEncoder::PutCode(std::uint32_t code) {
  bits_ |= static_cast<std::uint64_t>(code) << bitCount_;
  bitCount_ += static_cast<int>(width_);
  if (bitCount_ >= 32) {
    std::uint8_t* p = pending_.data() + pendingSize_;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(bits_ >> (8 * i));
    bits_ >>= 32;
    bitCount_ -= 32;
    pendingSize_ += 4;
    if (pendingSize_ >= PendingLimit) EmitSubBlocks(false);
  }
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
    prefix_ = *p++ & pixelMask_;
    started_ = true;
  }
  std::uint32_t* const children = children_.data();
  std::uint32_t prefix = prefix_;
  while (p != end) {
    const std::uint32_t c = *p++ & pixelMask_;
    const std::uint32_t key = prefix << 8 | c;
    std::uint32_t slot = HashOf(key, HashBits);
    std::uint32_t entry;
    // The string grows while the table knows it.
    while ((entry = children[slot]) != 0 && entry >> 12 != key) slot = (slot + 1) & HashMask;
    if (entry != 0) {
      prefix = entry & 0xFFF;
      continue;
    }
    const std::uint32_t created = nextCode_;
    if (created < GifMaxCodes) {
      children[slot] = key << 12 | created;
      nextCode_ = created + 1;
    }
    PutCode(prefix);
    if (created >= limit_) {
      if (width_ < 12) {
        ++width_;
        limit_ <<= 1;
      } else {
        // Entry 4096 was refused: the table starts again.
        PutCode(clearCode_);
        ResetTable();
      }
    }
    prefix = c;
  }
  prefix_ = prefix;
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
