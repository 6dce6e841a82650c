/*
 * Captures what the user sees and writes it out as files for tests and checks.
 * CaptureVisibleScreen takes the graphics display as it is, or renders the text screen in text
 * mode, and both VisibleText and WriteSessionDump read through it, so the PNG and the text lines
 * come from the same pixels. WriteFileAt opens, writes and flushes one file and turns any failure
 * into a SuiteError built from errno and the path. The dump writes its six files in order and
 * stops at the first that fails, so the files before it stay written.
 */
#include "platform/session_dump.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <span>

#include "platform/cell_text.h"
#include "formats/png_writer.h"
#include "formats/suite_error.h"
#include "platform/picture_files.h"

namespace korvel {

namespace {

// Dump paths are Linux paths as the caller gave them: no DOS name mapping.
void WriteFileAt(const std::string& path, std::span<const std::uint8_t> bytes) {
  // The unique_ptr closes the file on every way out, including the throws below.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw SuiteError(ErrorCodeForErrno(errno), path);
  // The flush is checked too, so buffered bytes that cannot be written raise an error here rather
  // than being lost at the close.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0)
    throw SuiteError(ErrorCodeForErrno(errno), path);
}

}  // namespace

void WritePngAt(const std::string& path, ConstImageView image, const Palette& palette) {
  WriteFileAt(path, MakeIndexedPng(image, palette));
}

namespace {

void WriteTextAt(const std::string& path, const std::string& text) {
  WriteFileAt(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Joined(const std::vector<std::string>& lines, const char* lineEnd) {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

}  // namespace

VisibleScreen CaptureVisibleScreen(const Platform& p) {
  VisibleScreen v;
  if (p.display.graphicsMode) {
    v.width = ScreenWidth;
    v.height = ScreenHeight;
    // Graphics mode: the display's pixels and palette, copied unchanged.
    v.pixels.assign(p.display.screen.begin(), p.display.screen.end());
    v.palette = p.display.palette;
  } else {
    v.width = TextScreenPixelWidth;
    v.height = TextScreenPixelHeight;
    // Text mode: 640x200 indexes 0..15, with the palette replaced by the text palette.
    RenderTextScreen(p.textScreen, v.pixels, v.palette);
  }
  return v;
}

std::vector<std::string> VisibleText(const Platform& p) {
  const VisibleScreen v = CaptureVisibleScreen(p);
  return CellTextLines(v.pixels, v.width, v.height);
}

void WriteSessionDump(const Platform& p, const std::string& prefix) {
  const VisibleScreen v = CaptureVisibleScreen(p);
  WriteFileAt(prefix + ".png", MakeIndexedPng(ConstImageView(v.pixels.data(), v.width, v.height), v.palette));
  // The .bld and .plt files always take the graphics display's screen and palette, even when text
  // mode is what the PNG shows.
  WriteFileAt(prefix + ".bld", MakeScreenFile(p.display.screen));
  PaletteBlock block;
  GetPaletteBlock(p.display, block);
  WriteFileAt(prefix + ".plt", MakePaletteFile(block));
  WriteTextAt(prefix + ".txt", Joined(CellTextLines(v.pixels, v.width, v.height), "\n"));
  // Each log line ends in '\n', so an empty tone log writes an empty file.
  WriteTextAt(prefix + ".tones", Joined(p.toneLog, "\n"));
  WriteTextAt(prefix + ".handover", HandOverFileText(p.handOver));
}

}  // namespace korvel
