#pragma once
// Bounds-checked little-endian reading and writing of file bytes. Every
// reader of an outside file takes its bytes through a ByteReader, so running
// off the end of a damaged file is an error with the caller's code, never a
// read outside the buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/suite_error.h"

namespace korvel {

class ByteReader {
 public:
  // Running out of bytes raises SuiteError(errorCode).
  explicit ByteReader(std::span<const std::uint8_t> bytes, int errorCode = ErrorCode::BadFileMode,
                      std::string what = "file cut short")
      : bytes_(bytes), errorCode_(errorCode), what_(std::move(what)) {}

  std::uint8_t U8() {
    Need(1);
    return bytes_[at_++];
  }
  std::uint16_t U16() {
    Need(2);
    const std::uint16_t v = static_cast<std::uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return v;
  }
  std::uint32_t U32() {
    Need(4);
    const std::uint32_t v = static_cast<std::uint32_t>(bytes_[at_]) | static_cast<std::uint32_t>(bytes_[at_ + 1]) << 8 |
                            static_cast<std::uint32_t>(bytes_[at_ + 2]) << 16 |
                            static_cast<std::uint32_t>(bytes_[at_ + 3]) << 24;
    at_ += 4;
    return v;
  }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  // The next count bytes, in place.
  std::span<const std::uint8_t> Bytes(std::size_t count) {
    Need(count);
    const auto part = bytes_.subspan(at_, count);
    at_ += count;
    return part;
  }
  void Skip(std::size_t count) { Need(count), at_ += count; }
  // Moves to an absolute position; past the end is an error.
  void Seek(std::size_t position) {
    if (position > bytes_.size()) Fail();
    at_ = position;
  }

  std::size_t Position() const { return at_; }
  std::size_t Remaining() const { return bytes_.size() - at_; }
  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::size_t Size() const { return bytes_.size(); }

  [[noreturn]] void Fail() const { throw SuiteError(errorCode_, what_); }
  [[noreturn]] void Fail(const std::string& why) const { throw SuiteError(errorCode_, why); }

 private:
  void Need(std::size_t count) const {
    if (count > bytes_.size() - at_) Fail();
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  int errorCode_;
  std::string what_;
};

class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(std::size_t reserve) { bytes_.reserve(reserve); }

  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  void Bytes(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  void Fill(std::size_t count, std::uint8_t value) { bytes_.insert(bytes_.end(), count, value); }
  // Writes a little-endian word over bytes already written.
  void PatchU16(std::size_t at, std::uint16_t v) {
    bytes_.at(at) = static_cast<std::uint8_t>(v);
    bytes_.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
  }
  void PatchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
  }

  std::size_t Size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& View() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace korvel
