/*
 * Tests the hand-over block: its 31 sixteen-bit numbers and its path, their text form, and the
 * parser that reads that text back. HandOverLines gives 32 lines with the path as the fifth. A
 * number prints with a leading space when not negative and always ends in a space.
 * HandOverFileText joins the lines with CR LF. Parsing must restore the same numbers and path. It
 * must reject wrong line counts, malformed or out-of-range numbers, and bad paths with specific
 * SuiteError codes.
 */
#include "platform/hand_over.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "formats/suite_error.h"

namespace korvel {
namespace {

// Every number differs from the others, so a swapped, dropped or truncated field shows up as a
// mismatch after a round trip.
HandOverBlock Sample() {
  HandOverBlock b;
  std::array<std::int16_t, 31> numbers{};
  // Distinct values, negative ones and both extremes among them.
  std::iota(numbers.begin(), numbers.end(), std::int16_t{-15});
  // These overwrite the iota values -14 and -13 with the two int16 extremes. This leaves
  // numbers[30] = 15 as the last line.
  numbers[1] = 32767;
  numbers[2] = -32768;
  SetHandOverNumbers(b, numbers);
  b.Pathname = "C:\\PICS\\";
  return b;
}

// Compares only the numbers and the path.
bool SameBlock(const HandOverBlock& a, const HandOverBlock& b) {
  return HandOverNumbers(a) == HandOverNumbers(b) && a.Pathname == b.Pathname;
}

TEST(HandOver, NumbersFollowTheStorageOrder) {
  // Each field is set to its own position in storage order, so any value found at the wrong index
  // names the misplaced field.
  HandOverBlock b;
  b.Resumed = 1;
  b.Reserved4 = 4;
  b.BufferPlaces[0] = 6;
  b.FgColour = 12;
  b.BgColour = 13;
  b.ExtraBuffer = 15;
  b.PointerX = 16;
  b.PointerMaxY = 21;
  b.BarCountOut = 22;
  b.BarFirst2 = 25;
  b.MaskMode = 26;
  b.BrushSize = 28;
  b.StrokePoints[3] = 32;
  const auto n = HandOverNumbers(b);
  // Storage order counts Pathname as 5; the numbers skip it.
  auto at = [&](int order) { return n[order < 5 ? order - 1 : order - 2]; };
  EXPECT_EQ(at(1), 1);
  EXPECT_EQ(at(4), 4);
  EXPECT_EQ(at(6), 6);
  EXPECT_EQ(at(12), 12);
  EXPECT_EQ(at(13), 13);
  EXPECT_EQ(at(15), 15);
  EXPECT_EQ(at(16), 16);
  EXPECT_EQ(at(21), 21);
  EXPECT_EQ(at(22), 22);
  EXPECT_EQ(at(25), 25);
  EXPECT_EQ(at(26), 26);
  EXPECT_EQ(at(28), 28);
  EXPECT_EQ(at(32), 32);
}

TEST(HandOver, LinesAreWrittenAsNumbersPrintAndThePathAsText) {
  const auto lines = HandOverLines(Sample());
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0], "-15 ");
  EXPECT_EQ(lines[1], " 32767 ");
  EXPECT_EQ(lines[2], "-32768 ");
  EXPECT_EQ(lines[4], "C:\\PICS\\");
  EXPECT_EQ(lines[31], " 15 ");
  // A default block holds zeros, each written as " 0 " and ended by CR LF.
  EXPECT_EQ(HandOverFileText(HandOverBlock{}).substr(0, 10), " 0 \r\n 0 \r\n");
}

TEST(HandOver, TextRoundTrips) {
  const HandOverBlock b = Sample();
  EXPECT_TRUE(SameBlock(ParseHandOverLines(HandOverLines(b)), b));
  EXPECT_TRUE(SameBlock(ParseHandOverFileText(HandOverFileText(b)), b));
  HandOverBlock empty;
  EXPECT_TRUE(SameBlock(ParseHandOverFileText(HandOverFileText(empty)), empty));
}

TEST(HandOver, ReadingTakesAnyLineEndAndBlanks) {
  const HandOverBlock b = Sample();
  std::string unix;
  for (const std::string& line : HandOverLines(b)) unix += line + "\n";
  EXPECT_TRUE(SameBlock(ParseHandOverFileText(unix), b));
  std::string noLastEnd = HandOverFileText(b);
  // Drops the final CR LF, so the text ends right after the last number.
  noLastEnd.resize(noLastEnd.size() - 2);
  EXPECT_TRUE(SameBlock(ParseHandOverFileText(noLastEnd), b));
  auto lines = HandOverLines(b);
  // Leading blanks and a plus sign are accepted. The path is cut at the first comma.
  lines[0] = "  +7";
  lines[4] = " C:\\ART\\,trailing field";
  const HandOverBlock read = ParseHandOverLines(lines);
  EXPECT_EQ(read.Resumed, 7);
  EXPECT_EQ(read.Pathname, "C:\\ART\\");
}

TEST(HandOver, HostileTextIsRefusedWithTheSuiteError) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int code;
  };
  const auto good = HandOverLines(Sample());
  auto with = [&](std::size_t index, std::string value) {
    auto lines = good;
    lines[index] = std::move(value);
    return lines;
  };
  // One line more than the 32 expected.
  std::vector<std::string> tooMany = good;
  tooMany.push_back(" 1 ");
  // Too few lines is InputPastEnd. Every other refusal here, including too many lines, is
  // BadFileMode.
  const Case cases[] = {
      {"no lines", {}, ErrorCode::InputPastEnd},
      {"31 lines", std::vector<std::string>(good.begin(), good.end() - 1), ErrorCode::InputPastEnd},
      {"33 lines", tooMany, ErrorCode::BadFileMode},
      {"letters", with(0, "abc"), ErrorCode::BadFileMode},
      {"digits then letters", with(7, " 12x "), ErrorCode::BadFileMode},
      {"empty number", with(31, ""), ErrorCode::BadFileMode},
      {"blank number", with(31, "   "), ErrorCode::BadFileMode},
      {"lone sign", with(3, "-"), ErrorCode::BadFileMode},
      {"two numbers", with(3, "1 2"), ErrorCode::BadFileMode},
      {"above 16 bits", with(5, "32768"), ErrorCode::BadFileMode},
      {"below 16 bits", with(5, "-32769"), ErrorCode::BadFileMode},
      {"huge", with(5, std::string(400, '9')), ErrorCode::BadFileMode},
      {"fraction", with(5, "1.5"), ErrorCode::BadFileMode},
      {"long path", with(4, std::string(300, 'x')), ErrorCode::BadFileMode},
      {"NUL in path", with(4, std::string("a\0b", 3)), ErrorCode::BadFileMode},
  };
  for (const Case& c : cases) {
    try {
      ParseHandOverLines(c.lines);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const SuiteError& e) {
      EXPECT_EQ(e.code(), c.code) << c.name << ": " << e.what();
    }
  }
}

TEST(HandOver, HostileFilesAreRefused) {
  const std::string text = HandOverFileText(Sample());
  // text.size() - 6 removes exactly the last line " 15 \r\n", leaving 31 lines. The other cuts
  // leave fewer lines or a broken one.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, text.size() / 2, text.size() - 6}) {
    EXPECT_THROW(ParseHandOverFileText(text.substr(0, cut)), SuiteError) << cut;
  }
  // These give empty lines and non-text bytes in place of numbers. text + text gives 64 lines.
  EXPECT_THROW(ParseHandOverFileText(std::string(100000, '\n')), SuiteError);
  EXPECT_THROW(ParseHandOverFileText(std::string(100000, '\xff')), SuiteError);
  EXPECT_THROW(ParseHandOverFileText(text + text), SuiteError);
}

}  // namespace
}  // namespace korvel
