/*
 * Builds an indexed PNG in memory with libpng: each 6-bit palette entry is widened to 8 bits, the
 * row pointers point straight into the view's rows, and libpng's output goes through a write
 * callback that appends to a local vector. A failure inside libpng returns through its jump buffer
 * and becomes a SuiteError once both libpng structures are freed.
 */
#include "formats/png_writer.h"

#include <png.h>

#include "formats/suite_error.h"

namespace korvel {

namespace {

// libpng's write callback. The io pointer is the vector handed to png_set_write_fn, so every chunk
// libpng produces lands at its end.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

}  // namespace

std::vector<std::uint8_t> MakeIndexedPng(ConstImageView image, const Palette& palette) {
  if (image.width <= 0 || image.height <= 0 || !image.pixels)
    throw SuiteError(ErrorCode::IllegalFunctionCall, "empty picture");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw SuiteError(ErrorCode::OutOfMemory, "libpng");
  }
  std::vector<png_color> colours(PaletteEntries);
  for (int i = 0; i < PaletteEntries; ++i)
    colours[i] = {ExpandComponent(palette[i * 3]), ExpandComponent(palette[i * 3 + 1]),
                  ExpandComponent(palette[i * 3 + 2])};
  std::vector<png_const_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y) rows[y] = image.Row(y);
  std::vector<std::uint8_t> out;
  // Set before the first libpng write call, so any libpng failure during writing jumps back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw SuiteError(ErrorCode::OutOfMemory, "libpng");
  }
  png_set_write_fn(png, &out, &AppendBytes, &NoFlush);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours.data(), PaletteEntries);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace korvel
