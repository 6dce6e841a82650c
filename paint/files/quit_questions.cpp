/*
 * Asks the quit questions on the graphics screen and clears away the hand-off files. AskToQuit
 * asks two single-key questions through AskCentred, and only a yes to the second runs
 * DeleteTempFiles, which removes the virtual screen and every match of HandOffFile::All.
 */
#include "paint/files/quit_questions.h"

#include <string>
#include <vector>

#include "platform/disk_services.h"
#include "platform/keyboard.h"
#include "formats/suite_error.h"
#include "shared/hand_off_files.h"
#include "shared/menu_kit.h"

namespace korvel {

namespace {

int AskCentred(Platform& p, std::string_view question) {
  ClearScreen(p.display);
  ShowCentred(p, question, 11, 255);
  // Keys typed earlier are dropped, so only a fresh key answers.
  ClearTypeAhead(p);
  return WaitKeyStroke(p);
}

// The first line of a small text file, without its line end.
std::string FirstLine(std::string_view name) {
  // At most 512 bytes are read; a file with no CR or LF gives all of them, an empty one an empty
  // line.
  const std::vector<std::uint8_t> bytes = ReadWholeFile(name, 512);
  std::string line;
  for (std::uint8_t b : bytes) {
    if (b == '\r' || b == '\n') break;
    line += static_cast<char>(b);
  }
  return line;
}

}  // namespace

void DeleteTempFiles() {
  if (FileExists(HandOffFile::VirtualDirectory) == DosTrue) {
    // The virtual screen lies in the directory that "temp.drv" names.
    const std::string raw = FirstLine(HandOffFile::VirtualDirectory) + std::string(HandOffFile::VirtualScreen);
    if (FileExists(raw) == DosTrue) DeleteFile(raw);
  }
  Disk search;
  std::vector<std::string> names;
  // All names are gathered before any is deleted, so the search never runs over a directory it is
  // changing.
  for (int r = FindFirst(search, std::string(HandOffFile::All)); r == 0; r = FindNext(search)) names.push_back(FoundName(search));
  for (const std::string& name : names) DeleteFile(name);
}

bool AskToQuit(Platform& p) {
  const int quit = AskCentred(p, "QUIT ? [Y/N]");
  // Any key but N or n quits; only Y or y deletes the files.
  if (quit == 'N' || quit == 'n') return false;
  const int remove = AskCentred(p, "Delete TEMP files [Y/N]");
  if (remove == 'Y' || remove == 'y') DeleteTempFiles();
  SetTextMode(p);
  TextScreenColour(p.textScreen, 15);
  TextScreenPrint(p.textScreen, "The Graphics Interchange Format(c) is the Copyright property of", true);
  TextScreenPrint(p.textScreen, "CompuServe Incorporated. GIF(sm) is a Service Mark property of CompuServe Inc.", true);
  return true;
}

}  // namespace korvel
