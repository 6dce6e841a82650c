/*
 * Keeps a Display's screen, palette and text cursor and changes them in place. Text is drawn cell
 * by cell as 8x8 glyphs at the cursor in d.text, wrapping and scrolling only inside the text
 * window band. Graphics calls hand a ScreenView to the drawing routines and then bump
 * screenVersion, while palette writes bump paletteVersion. PutBlock and MarkFlashedFrame copy the
 * screen into flashFrame at the moment a blinking cursor or outline is visible.
 */
#include "platform/display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "formats/suite_error.h"
#include "platform/text_font.h"

namespace korvel {

namespace {

bool OnScreen(int x, int y) { return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight; }

void CaptureFlashFrame(Display& d) {
  d.flashFrame = d.screen;
  ++d.flashSerial;
}

std::uint8_t& At(Display& d, int x, int y) { return d.screen[y * ScreenWidth + x]; }

// Cell (row, column), both counted from 1, starts at pixel ((column-1)*8, (row-1)*8), so row 3,
// column 5 starts at x 32, y 16. Bit 7 of a glyph row byte is the leftmost pixel, and clear bits
// write 0, so each cell is redrawn over colour 0. The caller marks the screen changed.
void DrawGlyph(Display& d, int row, int column, std::uint8_t code) {
  const Glyph& glyph = kTextFont[code];
  const int x0 = (column - 1) * 8, y0 = (row - 1) * 8;
  const auto colour = static_cast<std::uint8_t>(d.text.colour);
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) At(d, x0 + gx, y0 + gy) = (glyph[gy] & (0x80 >> gx)) ? colour : 0;
}

// The text band moves up one row of cells and its last row is cleared.
void ScrollTextWindow(Display& d) {
  const int top = (d.text.windowTop - 1) * 8 * ScreenWidth;
  const int bottom = d.text.windowBottom * 8 * ScreenWidth;
  const int rowBytes = 8 * ScreenWidth;
  std::copy(d.screen.begin() + top + rowBytes, d.screen.begin() + bottom, d.screen.begin() + top);
  std::fill(d.screen.begin() + bottom - rowBytes, d.screen.begin() + bottom, 0);
}

void NewLine(Display& d) {
  d.text.column = 1;
  if (++d.text.row > d.text.windowBottom) {
    ScrollTextWindow(d);
    d.text.row = d.text.windowBottom;
  }
}

}  // namespace

void ClearScreen(Display& d) {
  d.screen.fill(0);
  d.text.row = 1;
  d.text.column = 1;
  d.MarkScreenChanged();
}

void ClearTextWindow(Display& d) {
  std::fill(d.screen.begin() + (d.text.windowTop - 1) * 8 * ScreenWidth,
            d.screen.begin() + d.text.windowBottom * 8 * ScreenWidth, 0);
  d.text.row = d.text.windowTop;
  d.text.column = 1;
  d.MarkScreenChanged();
}

void SetTextWindow(Display& d, int top, int bottom) {
  top = std::clamp(top, 1, TextRows);
  // A bottom above the top is raised to it, so (10, 4) gives a one-row window at row 10. The
  // window's pixels are not cleared.
  bottom = std::clamp(bottom, top, TextRows);
  d.text.windowTop = top;
  d.text.windowBottom = bottom;
  d.text.row = top;
  d.text.column = 1;
}

void TextLocate(Display& d, int row, int column) {
  // The clamp is to the whole screen, not to the window, so the cursor can sit outside the band.
  d.text.row = std::clamp(row, 1, TextRows);
  d.text.column = std::clamp(column, 1, TextColumns);
}

void TextColour(Display& d, int colour) { d.text.colour = colour & 0xFF; }

void TextPrint(Display& d, std::string_view text, bool lineBreak) {
  // Every byte, control characters included, is drawn as a glyph. Wrapping is checked before each
  // character, so printing exactly 40 characters leaves the column at 41, with no scroll until
  // more text or a line break follows.
  for (char c : text) {
    // A character that would fall beyond column 40 goes to the next row.
    if (d.text.column > TextColumns) NewLine(d);
    DrawGlyph(d, d.text.row, d.text.column, static_cast<std::uint8_t>(c));
    ++d.text.column;
  }
  if (lineBreak) NewLine(d);
  d.MarkScreenChanged();
}

std::string NumberText(long number) { return (number < 0 ? "-" : " ") + std::to_string(std::labs(number)); }

std::string FormatNumber(long number) { return NumberText(number) + " "; }

// Only the first run of '#' is the number field, and text around it is copied unchanged. The
// number is rounded with std::nearbyint, and a minus sign counts toward the width: "Size ###k"
// with 42.4 gives "Size  42k", with -5 gives "Size  -5k", and with 12345 gives "Size %12345k".
std::string FormatPicture(std::string_view picture, double number) {
  const auto first = picture.find('#');
  if (first == std::string_view::npos) return std::string(picture);
  const auto last = picture.find_first_not_of('#', first);
  const std::size_t width = (last == std::string_view::npos ? picture.size() : last) - first;
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", std::nearbyint(number));
  std::string field = digits;
  // A number wider than its field is printed whole, flagged with '%'.
  if (field.size() > width)
    field = "%" + field;
  else
    field.insert(0, width - field.size(), ' ');
  std::string out(picture.substr(0, first));
  out += field;
  if (last != std::string_view::npos) out += picture.substr(last);
  return out;
}

void TextPrintNumber(Display& d, long number, bool lineBreak) { TextPrint(d, FormatNumber(number), lineBreak); }

void TextPrintFormatted(Display& d, std::string_view picture, double number) {
  TextPrint(d, FormatPicture(picture, number), false);
}

void PutPixel(Display& d, int x, int y, int colour) {
  if (!OnScreen(x, y)) return;
  At(d, x, y) = static_cast<std::uint8_t>(colour);
  d.MarkScreenChanged();
}

int ReadPixel(const Display& d, int x, int y) {
  if (!OnScreen(x, y)) return 0;
  return d.screen[y * ScreenWidth + x];
}

void DrawLine(Display& d, int x1, int y1, int x2, int y2, int colour, std::uint16_t dashPattern) {
  DrawLine(ScreenView(d), x1, y1, x2, y2, colour, dashPattern);
  d.MarkScreenChanged();
}

void DrawBox(Display& d, int x1, int y1, int x2, int y2, int colour, std::uint16_t dashPattern) {
  DrawBox(ScreenView(d), x1, y1, x2, y2, colour, dashPattern);
  d.MarkScreenChanged();
}

void FillBox(Display& d, int x1, int y1, int x2, int y2, int colour) {
  FillBox(ScreenView(d), x1, y1, x2, y2, colour);
  d.MarkScreenChanged();
}

void GetBlock(const Display& d, int x1, int y1, int x2, int y2, std::span<std::uint8_t> target) {
  const ConstImageView box = ScreenView(d).Sub({x1, y1, x2, y2});
  // The target must hold the whole block image for the rectangle's size. A short buffer raises
  // SubscriptOutOfRange before anything is written.
  if (target.size() < static_cast<std::size_t>(BlockImageBytes(box.width, box.height)))
    throw SuiteError(ErrorCode::SubscriptOutOfRange, "block buffer too small");
  WriteBlockHeader(target, box.width, box.height);
  CopyView(box, BlockPixels(target));
}

void MarkFlashedFrame(Display& d) {
  CaptureFlashFrame(d);
  d.cursorOut = false;
  d.cursorCaptured = false;
}

void PutBlock(Display& d, int x, int y, std::span<const std::uint8_t> block, PutAction action) {
  const ConstImageView pixels = BlockPixels(block);
  // An Xor put marks a cursor as out. A Copy put while one is out first captures the screen,
  // unless an Or put already did, because the Copy is about to erase the cursor. So Xor then Copy
  // presents the screen just before the Copy, while Or then Copy presents it right after the Or.
  if (action == PutAction::PutXor) {
    d.cursorOut = true;
  } else if (action == PutAction::PutCopy && d.cursorOut) {
    if (!d.cursorCaptured) CaptureFlashFrame(d);
    d.cursorOut = false;
    d.cursorCaptured = false;
  }
  // Parts of the block beyond the screen's edges are left out.
  PutPixels(ScreenView(d), x, y, pixels, action);
  d.MarkScreenChanged();
  if (action == PutAction::PutOr) {
    // A cursor is brightest right after its Or put; that is the frame to show.
    CaptureFlashFrame(d);
    d.cursorOut = true;
    d.cursorCaptured = true;
  }
}

void SetPaletteBlock(Display& d, std::span<const std::uint8_t> block) {
  const std::size_t n = std::min<std::size_t>(block.size(), PaletteBytes);
  // The colour registers hold six bits; higher bits of a component are lost.
  for (std::size_t i = 0; i < n; ++i) d.palette[i] = block[i] & 63;
  d.MarkPaletteChanged();
}

void GetPaletteBlock(const Display& d, std::span<std::uint8_t> target) {
  std::copy_n(d.palette.begin(), std::min<std::size_t>(target.size(), PaletteBytes), target.begin());
}

void SetColour(Display& d, int index, int red, int green, int blue) {
  // An out-of-range index is ignored. Components keep their low six bits, so 70 becomes 6.
  if (index < 0 || index >= PaletteEntries) return;
  d.palette[index * 3] = red & 63;
  d.palette[index * 3 + 1] = green & 63;
  d.palette[index * 3 + 2] = blue & 63;
  d.MarkPaletteChanged();
}

Rgb GetColour(const Display& d, int index) {
  // The index wraps to its low byte instead of being rejected: 256 reads entry 0, and -1 reads
  // entry 255.
  index &= 0xFF;
  return {d.palette[index * 3], d.palette[index * 3 + 1], d.palette[index * 3 + 2]};
}

void CopyBytes(std::span<const std::uint8_t> source, std::size_t sourceOffset, std::span<std::uint8_t> target,
               std::size_t targetOffset, std::size_t count) {
  if (sourceOffset > source.size() || targetOffset > target.size()) return;
  // An offset past the end of its span copies nothing. Otherwise count is cut to what both spans
  // still hold, so a 10-byte source at offset 8 gives at most 2 bytes.
  count = std::min({count, source.size() - sourceOffset, target.size() - targetOffset});
  // Forward, byte by byte: an overlapping copy within one area repeats bytes
  // the way the callers expect.
  const std::uint8_t* from = source.data() + sourceOffset;
  std::uint8_t* to = target.data() + targetOffset;
  // With one area as both source and target, offsets 0 and 1 and a count of 4 turn bytes A B C D E
  // into A A A A A.
  for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
}

void ReplaceColour(Display& d, int oldColour, int newColour) {
  std::replace(d.screen.begin(), d.screen.end(), static_cast<std::uint8_t>(oldColour),
               static_cast<std::uint8_t>(newColour));
  d.MarkScreenChanged();
}

void SwapColours(Display& d, int a, int b) {
  const auto ca = static_cast<std::uint8_t>(a), cb = static_cast<std::uint8_t>(b);
  // The else makes each pixel change at most once, so a and b trade places in a single pass. Equal
  // bytes leave the screen unchanged.
  for (auto& p : d.screen) {
    if (p == ca)
      p = cb;
    else if (p == cb)
      p = ca;
  }
  d.MarkScreenChanged();
}

void ReplaceColourInBox(Display& d, int x1, int y1, int x2, int y2, int oldColour, int newColour) {
  ReplaceColourInBox(ScreenView(d), x1, y1, x2, y2, oldColour, newColour);
  d.MarkScreenChanged();
}

void ReplaceOthersInBox(Display& d, int x1, int y1, int x2, int y2, int keep, int newColour) {
  ReplaceOthersInBox(ScreenView(d), x1, y1, x2, y2, keep, newColour);
  d.MarkScreenChanged();
}

}  // namespace korvel
