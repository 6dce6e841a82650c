/*
 * Turns error codes into the texts shown for them. A fixed table of 24 code and text pairs is
 * searched in order, and DefaultErrorText builds a text naming the code and the statement. Several
 * codes share one text.
 */
#include "shared/error_messages.h"

#include <array>
#include <utility>

#include "platform/display.h"

namespace korvel {

namespace {

// Each code appears once. The leading and trailing blanks are part of each text, so they count in
// its length and therefore in the column where the error box starts it.
constexpr std::array<std::pair<int, const char*>, 24> kMessages{{
    {7, " Insufficent RAM; remove some TSRs. "},
    {25, "Check Drive or Disk."},
    {52, " Incorrect file format ! "},
    {53, " File not found. "},
    {54, " Incorrect file format ! "},
    {57, "Check Drive or Disk."},
    {61, " Drive/Directory FULL ! "},
    {64, " Bad Pathname or Filename ! "},
    {68, " Bad Pathname or Filename ! "},
    {70, " Locked File ??? "},
    {71, "Check Drive or Disk."},
    {72, "Check Drive or Disk."},
    {75, " File not found. "},
    {76, " File not found. "},
    {197, "Run KORVEL from ITS directory!"},
    {198, " PELLIDOR not found."},
    {199, " TENLOW not found."},
    {249, " Bad GIF separator."},
    {250, " GIF signature NOT '87a' !"},
    {251, " Could not create destination file !"},
    {252, " Insufficient Free Disk Space !"},
    {253, " Must be called only from EDIT menu ! "},
    {254, " Wrong syntax. (e.g. a:\\KORVEL\\PICS\\) "},
    {255, " Overwrite file? [LF]=yes [RT]=no "},
}};

}  // namespace

std::string DefaultErrorText(int code, int statement) {
  return "Pls. report ERROR:" + NumberText(code) + " at MODULE:" + NumberText(statement);
}

// Scans the whole table. For a code that is not in it, the message is left as the caller passed
// it, so a default text filled in beforehand stays.
void MessageForCode(std::string& message, int code) {
  for (const auto& [known, text] : kMessages)
    if (known == code) message = text;
}

}  // namespace korvel
