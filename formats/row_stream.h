#pragma once
// What the picture writers (BMP, PCX, Targa, TIFF) read rows from and write
// bytes to. A writer asks for one row at a time, in the order its format
// stores them (top down or bottom up), and hands its output on in pieces, so
// a virtual screen of 800x600 kept in a file never has to be in memory whole.
#include <cstdint>
#include <span>
#include <vector>

#include "formats/indexed_image.h"
#include "formats/palette.h"
#include "formats/suite_error.h"

namespace korvel {

class RowSource {
 public:
  RowSource(int width, int height) : width_(width), height_(height) {}
  virtual ~RowSource() = default;
  // The width pixels of row y (0 is the top row); valid until the next call.
  virtual std::span<const std::uint8_t> Row(int y) = 0;

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_, height_;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
};

// The rows of a picture in memory.
class ViewRows : public RowSource {
 public:
  explicit ViewRows(ConstImageView view) : RowSource(view.width, view.height), view_(view) {}
  std::span<const std::uint8_t> Row(int y) override {
    return {view_.Row(y), static_cast<std::size_t>(view_.width)};
  }

 private:
  ConstImageView view_;
};

// Output collected in memory.
class ByteVectorSink : public ByteSink {
 public:
  void Write(std::span<const std::uint8_t> bytes) override { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Every writer has this form; a palette holds 6-bit entries.
using PictureWriter = void (*)(RowSource& rows, const Palette& palette, ByteSink& out);

// The whole file of a picture in memory, written by one of the writers.
inline std::vector<std::uint8_t> WritePictureToMemory(PictureWriter writer, ConstImageView image,
                                                      const Palette& palette) {
  ViewRows rows(image);
  ByteVectorSink out;
  // Room for the largest of the formats (16-bit pixels) without moving.
  out.Bytes().reserve(2 * (static_cast<std::size_t>(image.width) + 4) * image.height + 4096);
  writer(rows, palette, out);
  return std::move(out.Bytes());
}

// The largest picture side a writer takes: sizes are 16-bit signed numbers.
inline constexpr int LargestPictureSide = 32767;

// A writer refuses a picture without pixels or with a side beyond 16 bits.
inline void CheckPictureToWrite(const RowSource& rows) {
  if (rows.Width() < 1 || rows.Height() < 1 || rows.Width() > LargestPictureSide ||
      rows.Height() > LargestPictureSide)
    throw SuiteError(ErrorCode::IllegalFunctionCall, "picture size out of range");
}

// Row y of the source, which must give at least the picture's width.
inline std::span<const std::uint8_t> SourceRow(RowSource& rows, int y) {
  const auto row = rows.Row(y);
  if (row.size() < static_cast<std::size_t>(rows.Width()))
    throw SuiteError(ErrorCode::InputPastEnd, "picture row cut short");
  return row.first(static_cast<std::size_t>(rows.Width()));
}

}  // namespace korvel
