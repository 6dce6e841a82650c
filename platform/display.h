#pragma once
// The display held in memory: the 64000-byte screen array, the palette, and
// the 40x25 text cells over the graphics screen. Every drawing operation of
// the suite goes through these functions; how the display is shown (a window,
// or nothing at all in a scripted session) is the backend's business.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/block_image.h"
#include "formats/indexed_image.h"
#include "formats/palette.h"
#include "formats/screen_size.h"
#include "platform/drawing.h"

namespace korvel {

inline constexpr int TextRows = 25;
inline constexpr int TextColumns = 40;

using Screen = std::array<std::uint8_t, ScreenBytes>;

struct TextState {
  int row = 1, column = 1;  // both counted from 1
  int colour = 15;
  int windowTop = 1, windowBottom = TextRows;
};

struct Display {
  Screen screen{};
  Palette palette{};
  TextState text;
  bool graphicsMode = true;
  // Bumped on every change so a backend can present lazily and caches
  // (colour tables) can tell when the palette moved.
  std::uint32_t screenVersion = 0;
  std::uint32_t paletteVersion = 0;

  // A flashed cursor is put with Xor and/or Or and taken away with a Copy
  // soon after. The screen right after the Or put (or, without one, just
  // before that Copy) is the frame worth presenting, so the cursor stays
  // steadily visible however the loop polls.
  Screen flashFrame{};
  std::uint32_t flashSerial = 0;  // bumped at every capture
  bool cursorOut = false;
  bool cursorCaptured = false;

  void MarkScreenChanged() { ++screenVersion; }
  void MarkPaletteChanged() { ++paletteVersion; }
};

// The screen as a picture. Whoever writes through the view marks the screen
// changed afterwards.
inline ImageView ScreenView(Screen& s) { return {s.data(), ScreenWidth, ScreenHeight}; }
inline ConstImageView ScreenView(const Screen& s) { return {s.data(), ScreenWidth, ScreenHeight}; }
inline ImageView ScreenView(Display& d) { return ScreenView(d.screen); }
inline ConstImageView ScreenView(const Display& d) { return ScreenView(d.screen); }

// Screen and text
void ClearScreen(Display& d);
void ClearTextWindow(Display& d);
void SetTextWindow(Display& d, int top, int bottom);
void TextLocate(Display& d, int row, int column);
void TextColour(Display& d, int colour);
void TextPrint(Display& d, std::string_view text, bool lineBreak);
void TextPrintNumber(Display& d, long number, bool lineBreak);
void TextPrintFormatted(Display& d, std::string_view picture, double number);
// A number as text with its sign place: " 5", "-5".
std::string NumberText(long number);
// The text TextPrintNumber / TextPrintFormatted write, for callers that centre it.
std::string FormatNumber(long number);
std::string FormatPicture(std::string_view picture, double number);

void PutPixel(Display& d, int x, int y, int colour);
int ReadPixel(const Display& d, int x, int y);
// With a dash pattern, each pixel along the line takes the next bit, most
// significant first.
void DrawLine(Display& d, int x1, int y1, int x2, int y2, int colour,
              std::uint16_t dashPattern = SolidPattern);
void DrawBox(Display& d, int x1, int y1, int x2, int y2, int colour,
             std::uint16_t dashPattern = SolidPattern);
void FillBox(Display& d, int x1, int y1, int x2, int y2, int colour);

// For a frame that a loop draws and takes away again before each poll (the
// blinking outline of a region): the screen as it stands now is the frame to
// present meanwhile, as the capture of a flashed cursor is.
void MarkFlashedFrame(Display& d);

// Block images (formats/block_image.h) of screen rectangles.
void GetBlock(const Display& d, int x1, int y1, int x2, int y2, std::span<std::uint8_t> target);
void PutBlock(Display& d, int x, int y, std::span<const std::uint8_t> block, PutAction action);

// Palette
void SetPaletteBlock(Display& d, std::span<const std::uint8_t> block);
void GetPaletteBlock(const Display& d, std::span<std::uint8_t> target);
inline void SetPaletteBlock(Display& d, const PaletteBlock& block) { SetPaletteBlock(d, block.colours()); }
inline void GetPaletteBlock(const Display& d, PaletteBlock& block) { GetPaletteBlock(d, block.colours()); }
void SetColour(Display& d, int index, int red, int green, int blue);
Rgb GetColour(const Display& d, int index);

// Screen memory
void CopyBytes(std::span<const std::uint8_t> source, std::size_t sourceOffset,
               std::span<std::uint8_t> target, std::size_t targetOffset, std::size_t count);
void ReplaceColour(Display& d, int oldColour, int newColour);
void SwapColours(Display& d, int a, int b);
void ReplaceColourInBox(Display& d, int x1, int y1, int x2, int y2, int oldColour, int newColour);
void ReplaceOthersInBox(Display& d, int x1, int y1, int x2, int y2, int keep, int newColour);

}  // namespace korvel
