#pragma once
// Reads back the text a person sees in a picture made of 8x8 character
// cells: the graphics display (40 cells a row) or the rendered text screen
// (80). Used for the text dump of scripted sessions.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korvel {

// What one cell shows.
inline constexpr int UnmatchedCell = -1;
// ' ' for a cell of one colour; otherwise the character whose glyph matches
// the cell's pixels exactly in some pair of colours (where several match,
// the one whose unset pixels are colour 0, then the lowest code); or
// UnmatchedCell. The cell must lie inside the picture.
int MatchCell(std::span<const std::uint8_t> pixels, int width, int cellColumn, int cellRow);

// One UTF-8 line per row of cells, trailing blanks removed, '~' where a cell
// matches no character. width and height are multiples of 8.
std::vector<std::string> CellTextLines(std::span<const std::uint8_t> pixels, int width, int height);

}  // namespace korvel
