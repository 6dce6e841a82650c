/*
 * Checks that MessageForCode overwrites the caller's string only for the codes it knows and leaves
 * it as it was for any other code, so a text built first by DefaultErrorText survives.
 */
#include "shared/error_messages.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Some codes share a text: 52 and 54 give the same file-format text, and 53 and 76 the same
// not-found text.
TEST(ErrorMessages, KnownCodesGetTheirText) {
  struct Case {
    int code;
    const char* message;
  } cases[] = {
      {7, " Insufficent RAM; remove some TSRs. "},
      {25, "Check Drive or Disk."},
      {52, " Incorrect file format ! "},
      {53, " File not found. "},
      {54, " Incorrect file format ! "},
      {61, " Drive/Directory FULL ! "},
      {64, " Bad Pathname or Filename ! "},
      {70, " Locked File ??? "},
      {76, " File not found. "},
      {197, "Run KORVEL from ITS directory!"},
      {198, " PELLIDOR not found."},
      {250, " GIF signature NOT '87a' !"},
      {252, " Insufficient Free Disk Space !"},
      {254, " Wrong syntax. (e.g. a:\\KORVEL\\PICS\\) "},
      {255, " Overwrite file? [LF]=yes [RT]=no "},
  };
  for (const auto& c : cases) {
    std::string message = "default";
    MessageForCode(message, c.code);
    EXPECT_EQ(message, c.message) << c.code;
  }
}

// Code 11, the codes next to known ones, 0, and 256 just past the byte range all leave the string
// unchanged.
TEST(ErrorMessages, OtherCodesKeepTheDefaultText) {
  std::string message = DefaultErrorText(11, 300);
  EXPECT_EQ(message, "Pls. report ERROR: 11 at MODULE: 300");
  MessageForCode(message, 11);
  EXPECT_EQ(message, "Pls. report ERROR: 11 at MODULE: 300");
  for (int code : {0, 1, 58, 62, 196, 200, 248, 256}) {
    std::string m = "kept";
    MessageForCode(m, code);
    EXPECT_EQ(m, "kept") << code;
  }
}

}  // namespace
}  // namespace korvel
