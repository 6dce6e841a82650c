/*
 * Keeps the 80x25 grid of cells, the cursor and a running transcript in step. Printing writes
 * cells at the cursor and passes each character and line break to the transcript. Wrapping and
 * scrolling go through NewLine. Locating to another row and clearing end the transcript's current
 * line without adding a blank one. Clearing and printing bump version; locating and setting the
 * colour change only the cursor or attribute and leave it alone. RenderTextScreen turns the cells
 * into 640x200 palette indexes through the 8x8 font.
 */
#include "platform/text_screen.h"

#include <algorithm>

#include "platform/text_font.h"

namespace korvel {

namespace {

// Bound of the transcript nobody takes (a window or a scripted session).
constexpr std::size_t TranscriptKeep = 16 * 1024;

// Rows and columns count from 1 and are not clamped here; callers keep them in range.
TextCell& Cell(TextScreen& t, int row, int column) { return t.cells[(row - 1) * TextScreenColumns + (column - 1)]; }

void Record(TextScreen& t, char c) {
  // Once the transcript reaches 32768 characters it is cut to its last 16384, so it never grows
  // past that bound and always keeps at least the most recent 16K.
  if (t.transcript.size() >= 2 * TranscriptKeep) t.transcript.erase(0, t.transcript.size() - TranscriptKeep);
  t.transcript += c;
}

// The transcript starts a new line unless it is at the start of one.
void EndTranscriptLine(TextScreen& t) {
  if (!t.transcript.empty() && t.transcript.back() != '\n') Record(t, '\n');
}

void Scroll(TextScreen& t) {
  // Rows 2 to 25 move up one, and the bottom row is blanked in the current attribute.
  std::copy(t.cells.begin() + TextScreenColumns, t.cells.end(), t.cells.begin());
  std::fill(t.cells.end() - TextScreenColumns, t.cells.end(), TextCell{' ', t.attribute});
}

void NewLine(TextScreen& t) {
  t.column = 1;
  // A new line on row 25 scrolls and leaves the cursor on row 25.
  if (++t.row > TextScreenRows) {
    Scroll(t);
    t.row = TextScreenRows;
  }
  Record(t, '\n');
}

}  // namespace

void ClearTextScreen(TextScreen& t) {
  t.cells.fill(TextCell{' ', t.attribute});
  t.row = 1;
  t.column = 1;
  EndTranscriptLine(t);
  ++t.version;
}

void TextScreenLocate(TextScreen& t, int row, int column) {
  row = std::clamp(row, 1, TextScreenRows);
  column = std::clamp(column, 1, TextScreenColumns);
  if (row != t.row) EndTranscriptLine(t);
  t.row = row;
  t.column = column;
}

void TextScreenColour(TextScreen& t, int foreground, int background) {
  // Bit 4 of the foreground becomes the blink bit 0x80. For example, foreground 20 and background
  // 1 give 0x80 | 0x10 | 4 = 0x94.
  t.attribute = static_cast<std::uint8_t>((foreground & 16 ? 0x80 : 0) | (background & 7) << 4 | (foreground & 15));
}

void TextScreenPrint(TextScreen& t, std::string_view text, bool lineBreak) {
  for (char c : text) {
    // A character that would fall beyond column 80 goes to the next row.
    if (t.column > TextScreenColumns) NewLine(t);
    Cell(t, t.row, t.column) = TextCell{static_cast<std::uint8_t>(c), t.attribute};
    Record(t, c);
    ++t.column;
  }
  if (lineBreak) NewLine(t);
  // The version is bumped even for empty text.
  ++t.version;
}

// Positions outside the screen read the nearest edge cell.
const TextCell& TextScreenCell(const TextScreen& t, int row, int column) {
  row = std::clamp(row, 1, TextScreenRows);
  column = std::clamp(column, 1, TextScreenColumns);
  return t.cells[(row - 1) * TextScreenColumns + (column - 1)];
}

Palette TextScreenPalette() {
  // The 16 colours of a PC text screen; colour 6 is brown, not dark yellow.
  constexpr std::uint8_t colours[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
      {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  Palette palette{};
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) palette[i * 3 + c] = colours[i][c];
  return palette;
}

void RenderTextScreen(const TextScreen& t, std::vector<std::uint8_t>& pixels, Palette& palette) {
  pixels.assign(static_cast<std::size_t>(TextScreenPixelWidth) * TextScreenPixelHeight, 0);
  palette = TextScreenPalette();
  for (int row = 0; row < TextScreenRows; ++row) {
    for (int column = 0; column < TextScreenColumns; ++column) {
      const TextCell& cell = t.cells[row * TextScreenColumns + column];
      const Glyph& glyph = kTextFont[cell.character];
      // Bit 7 of the attribute is dropped here, so a blinking cell shows steady.
      const std::uint8_t foreground = cell.attribute & 15, background = (cell.attribute >> 4) & 7;
      for (int gy = 0; gy < 8; ++gy) {
        std::uint8_t* line = pixels.data() + (row * 8 + gy) * TextScreenPixelWidth + column * 8;
        // The mask 0x80 >> gx takes bit 7 for the leftmost pixel of the glyph row.
        for (int gx = 0; gx < 8; ++gx) line[gx] = (glyph[gy] & (0x80 >> gx)) ? foreground : background;
      }
    }
  }
}

}  // namespace korvel
