#include "platform/cell_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/code_page.h"
#include "platform/text_font.h"

namespace korvel {

namespace {

using CellBits = std::uint64_t;  // row 0 in the top byte, bit 7 the leftmost pixel

CellBits GlyphBits(const Glyph& glyph) {
  CellBits bits = 0;
  for (int row = 0; row < 8; ++row) bits |= static_cast<CellBits>(glyph[row]) << (56 - 8 * row);
  return bits;
}

// Every glyph's bits with the lowest code that has them, sorted for lookup.
const std::vector<std::pair<CellBits, int>>& GlyphTable() {
  static const std::vector<std::pair<CellBits, int>> table = [] {
    std::vector<std::pair<CellBits, int>> entries;
    for (int code = 0; code < 256; ++code) entries.emplace_back(GlyphBits(kTextFont[code]), code);
    // Stable by bits then code, so the first of equal bits is the lowest code.
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  entries.end());
    return entries;
  }();
  return table;
}

int CodeFor(CellBits bits) {
  const auto& table = GlyphTable();
  const auto it = std::lower_bound(table.begin(), table.end(), std::pair<CellBits, int>(bits, -1));
  return it != table.end() && it->first == bits ? it->second : UnmatchedCell;
}

}  // namespace

int MatchCell(std::span<const std::uint8_t> pixels, int width, int cellColumn, int cellRow) {
  const std::size_t x0 = static_cast<std::size_t>(cellColumn) * 8, y0 = static_cast<std::size_t>(cellRow) * 8;
  const std::uint8_t first = pixels[y0 * width + x0];
  int second = -1;
  CellBits bits = 0;  // set where the pixel has the first colour
  for (std::size_t y = 0; y < 8; ++y) {
    for (std::size_t x = 0; x < 8; ++x) {
      const std::uint8_t colour = pixels[(y0 + y) * width + x0 + x];
      if (colour == first) {
        bits |= CellBits{1} << (63 - (y * 8 + x));
      } else if (second < 0) {
        second = colour;
      } else if (colour != second) {
        return UnmatchedCell;  // a third colour: no glyph in two colours
      }
    }
  }
  if (second < 0) return ' ';
  // The glyph is drawn either in the first colour over the second, or the other way round.
  const int inFirst = CodeFor(bits);   // its unset pixels have the second colour
  const int inSecond = CodeFor(~bits);  // its unset pixels have the first colour
  if (inFirst == UnmatchedCell || inSecond == UnmatchedCell) return std::max(inFirst, inSecond);
  if (second == 0) return inFirst;
  if (first == 0) return inSecond;
  return std::min(inFirst, inSecond);
}

std::vector<std::string> CellTextLines(std::span<const std::uint8_t> pixels, int width, int height) {
  std::vector<std::string> lines;
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return lines;
  for (int row = 0; row < height / 8; ++row) {
    std::string line;
    for (int column = 0; column < width / 8; ++column) {
      const int code = MatchCell(pixels, width, column, row);
      if (code == UnmatchedCell)
        line += '~';
      else
        AppendUtf8(line, Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace korvel
