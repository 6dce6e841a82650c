/*
 * Writes palette-index pixels as an indexed PNG through libpng and turns each failure into a
 * SuiteError. The file is opened first, then the libpng structures are made. The six-bit palette
 * is widened to eight bits and row pointers are laid over the pixel span before libpng's error
 * jump point is set. The FILE is closed by its unique_ptr on every exit, including each throw.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/suite_error.h"

namespace korvel {

void WriteIndexedPng(const std::string& path, int width, int height, std::span<const std::uint8_t> pixels,
                     const Palette& palette) {
  // Only the first width*height pixels are used; a longer span is accepted.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height)
    throw SuiteError(ErrorCode::IllegalFunctionCall, "picture smaller than its size");
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw SuiteError(ErrorCodeForErrno(errno), path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw SuiteError(ErrorCode::OutOfMemory, "libpng");
  }
  std::vector<png_color> colours(PaletteEntries);
  // Each component is widened by ExpandComponent: 63 becomes 255, and 32 becomes (32*510+63)/126 =
  // 130.
  for (int i = 0; i < PaletteEntries; ++i)
    colours[i] = {ExpandComponent(palette[i * 3]), ExpandComponent(palette[i * 3 + 1]),
                  ExpandComponent(palette[i * 3 + 2])};
  // Both vectors exist before setjmp, so a jump back from libpng comes after their construction
  // and the throw there still destroys them.
  std::vector<png_const_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * width;
  // libpng jumps back here on a write error; its structures are freed before the error is thrown
  // as a device I/O error.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw SuiteError(ErrorCode::DeviceIoError, path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours.data(), PaletteEntries);
  png_write_info(png, info);
  // png_write_image takes a non-const row array, hence the cast.
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing here reports a failed write as an errno-based error; the close follows when file goes
  // out of scope.
  if (std::fflush(file.get()) != 0) throw SuiteError(ErrorCodeForErrno(errno), path);
}

}  // namespace korvel
