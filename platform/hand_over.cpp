/*
 * Converts the hand-over block to and from a flat array of 31 numbers and a 32-line text.
 * ForEachNumber fixes the storage order once, so reading and writing walk the same sequence.
 * HandOverLines puts Pathname in as the fifth line among the numbers, and ParseHandOverLines skips
 * that line when collecting numbers and then parses the path on its own. ParseHandOverFileText
 * only splits raw text into lines for ParseHandOverLines. Too few lines throw an input-past-end
 * SuiteError; every other refusal goes through Refuse as bad file mode with a 1-based line number.
 */
#include "platform/hand_over.h"

#include <algorithm>
#include <charconv>

#include "platform/display.h"
#include "formats/suite_error.h"

namespace korvel {

namespace {

// The place of Pathname among the lines: after Resumed and the next three.
constexpr int PathLine = 4;

// Every number of the block, in storage order, for reading and writing alike.
template <typename Block, typename Visit>
void ForEachNumber(Block& b, Visit visit) {
  visit(b.Resumed);
  visit(b.SlowDelay);
  visit(b.Quiet);
  visit(b.Reserved4);
  // Each array element is one visit, so the six buffer places take slots 4 to 9.
  for (auto& place : b.BufferPlaces) visit(place);
  visit(b.FgColour);
  visit(b.BgColour);
  visit(b.Reserved14);
  visit(b.ExtraBuffer);
  visit(b.PointerX);
  visit(b.PointerY);
  visit(b.PointerX2);
  visit(b.PointerY2);
  visit(b.PointerMaxX);
  visit(b.PointerMaxY);
  visit(b.BarCountOut);
  visit(b.Scratch23);
  visit(b.BarFirst1);
  visit(b.BarFirst2);
  visit(b.MaskMode);
  visit(b.BrushShape);
  visit(b.BrushSize);
  // The stroke points are slots 27 to 30, making 31 visits in all, the size of the arrays the
  // callers pass.
  for (auto& point : b.StrokePoints) visit(point);
}

[[noreturn]] void Refuse(std::size_t line, const std::string& why) {
  throw SuiteError(ErrorCode::BadFileMode, "hand-over line " + std::to_string(line + 1) + ": " + why);
}

// Only spaces and tabs count as blanks; an empty or all-blank string gives an empty view.
std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A number as a number line holds it: blanks, an optional sign, digits.
std::int16_t ParseNumber(std::string_view text, std::size_t line) {
  std::string_view s = Trimmed(text);
  // from_chars accepts a leading '-' but not '+', so the plus is dropped here; blanks between the
  // sign and the digits are then refused.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long value = 0;
  // Reading into a long lets values past 16 bits parse, so the range test below can refuse them,
  // e.g. "40000".
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Empty text, text with no digits, and trailing characters all fail here; for "12x", end stops
  // at the x.
  if (s.empty() || error == std::errc::invalid_argument || end != s.data() + s.size())
    Refuse(line, "not a number");
  // The bounds are those of int16_t: "-32768" passes, "-32769" and "70000" are refused.
  if (error == std::errc::result_out_of_range || value < -32768 || value > 32767) Refuse(line, "number out of range");
  return static_cast<std::int16_t>(value);
}

}  // namespace

std::array<std::int16_t, 31> HandOverNumbers(const HandOverBlock& b) {
  std::array<std::int16_t, 31> numbers{};
  std::size_t i = 0;
  ForEachNumber(b, [&](const std::int16_t& value) { numbers[i++] = value; });
  return numbers;
}

void SetHandOverNumbers(HandOverBlock& b, const std::array<std::int16_t, 31>& numbers) {
  std::size_t i = 0;
  ForEachNumber(b, [&](std::int16_t& value) { value = numbers[i++]; });
}

std::vector<std::string> HandOverLines(const HandOverBlock& b) {
  std::vector<std::string> lines;
  lines.reserve(HandOverLineCount);
  for (std::int16_t value : HandOverNumbers(b)) {
    // The test comes before each push, so the path goes in when four numbers are in, as index 4;
    // the other 27 numbers follow, giving 32 lines.
    if (lines.size() == PathLine) lines.push_back(b.Pathname);
    lines.push_back(FormatNumber(value));
  }
  return lines;
}

HandOverBlock ParseHandOverLines(const std::vector<std::string>& lines) {
  if (lines.size() < HandOverLineCount)
    throw SuiteError(ErrorCode::InputPastEnd, "hand-over text has " + std::to_string(lines.size()) + " of " +
                                                  std::to_string(HandOverLineCount) + " lines");
  if (lines.size() > HandOverLineCount) Refuse(HandOverLineCount, "more lines than the block holds");
  HandOverBlock b;
  std::array<std::int16_t, 31> numbers{};
  std::size_t n = 0;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    // n counts only the number lines, so it reaches exactly 31.
    if (line == PathLine) continue;
    numbers[n++] = ParseNumber(lines[line], line);
  }
  SetHandOverNumbers(b, numbers);
  // The path is a text field: it ends at a comma or the line end.
  const std::string_view path = Trimmed(std::string_view(lines[PathLine]).substr(0, lines[PathLine].find(',')));
  // The limit applies after trimming, so blanks around the path do not count toward it.
  if (path.size() > HandOverPathLimit) Refuse(PathLine, "path longer than " + std::to_string(HandOverPathLimit));
  if (path.find('\0') != std::string_view::npos) Refuse(PathLine, "path holds a NUL byte");
  b.Pathname = std::string(path);
  return b;
}

std::string HandOverFileText(const HandOverBlock& b) {
  std::string text;
  for (const std::string& line : HandOverLines(b)) text += line + "\r\n";
  return text;
}

HandOverBlock ParseHandOverFileText(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // More lines than a block has cannot be a block; stop collecting early.
    if (lines.size() > HandOverLineCount) break;
    // With no further line end, find_first_of gives npos and the min makes the line run to the end
    // of the text.
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // CR LF counts as a single line end, as does a lone CR or LF: "a\r\n\r\nb" gives "a", "" and
    // "b". A final line end leaves start at the text size, so it adds no empty line.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
  }
  return ParseHandOverLines(lines);
}

}  // namespace korvel
