/*
 * Tests how a program's start switches are read. Letters count in either case wherever they stand,
 * with or without a slash, and a number after a colon ends before the next slash. The first
 * character outside the switch set is reported.
 */
#include "paint/state/start_options.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(StartOptions, SwitchesAreFoundAnywhereInUpperCase) {
  struct Case {
    const char* line;
    bool quiet, fast, extra, forceKeyboard, forceMouse;
    std::optional<int> slow;
    int mx, my, mt;
  } cases[] = {
      {"", false, false, false, false, false, std::nullopt, 0, 0, 0},
      {"/Q", true, false, false, false, false, std::nullopt, 0, 0, 0},
      {"q", true, false, false, false, false, std::nullopt, 0, 0, 0},
      {"/R /P", false, true, true, false, false, std::nullopt, 0, 0, 0},
      {"/SL:500", false, false, false, false, false, 500, 0, 0, 0},
      {"SL:500", false, false, false, false, false, 500, 0, 0, 0},
      {"/SL:5/Q", true, false, false, false, false, 5, 0, 0, 0},  // the number stops at the slash
      {"/MX:4", false, false, false, false, false, std::nullopt, 4, 0, 0},
      {"/MX:4 /MY:6 /MT:90", false, false, false, false, false, std::nullopt, 4, 6, 90},
      {"/FK", false, false, false, true, false, std::nullopt, 0, 0, 0},
      {"/fm", false, false, false, false, true, std::nullopt, 0, 0, 0},
      {"/SL:0", false, false, false, false, false, std::nullopt, 0, 0, 0},       // 0 is ignored
      {"/SL:99999", false, false, false, false, false, std::nullopt, 0, 0, 0},   // beyond 16 bits
      {"/SL:-7", false, false, false, false, false, -7, 0, 0, 0},
  };
  // /SL:0 and a value beyond 16 bits leave the delay unset, while a negative value is kept.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const StartOptions o = ParseStartOptions(c.line);
    EXPECT_FALSE(o.unknownSwitch);
    EXPECT_EQ(o.quiet, c.quiet);
    EXPECT_EQ(o.fastPalette, c.fast);
    EXPECT_EQ(o.extraBuffer, c.extra);
    EXPECT_EQ(o.forceKeyboard, c.forceKeyboard);
    EXPECT_EQ(o.forceMouse, c.forceMouse);
    EXPECT_EQ(o.slowDelay, c.slow);
    EXPECT_EQ(o.mouseRatioX, c.mx);
    EXPECT_EQ(o.mouseRatioY, c.my);
    EXPECT_EQ(o.mouseThreshold, c.mt);
  }
}

TEST(StartOptions, TheFirstCharacterOutsideTheSetIsReported) {
  // The unknown character is reported upper-cased, so /z gives Z, while punctuation such as a
  // comma is reported as it stands.
  EXPECT_EQ(ParseStartOptions("/E").unknownSwitch, 'E');
  EXPECT_EQ(ParseStartOptions("/q /sl:3 /z").unknownSwitch, 'Z');
  EXPECT_EQ(ParseStartOptions("/Q,").unknownSwitch, ',');
  // "R" and "P" count even on a line that is refused.
  EXPECT_TRUE(ParseStartOptions("/PRE").fastPalette);
  // The arguments are joined with one space between them.
  EXPECT_EQ(JoinCommandLine({"/Q", "/SL:5"}), "/Q /SL:5");
}

}  // namespace
}  // namespace korvel
