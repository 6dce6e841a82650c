#pragma once
// KORVEL sessions on the file screen: the script lines that reach and work it.
#include <string>

#include "tests/korvel_session.h"

namespace korvel::test {

// Past the title, "Undo" makes the title picture the picture; then the
// menu bar again and "File".
inline const std::string kTitlePictureOnFileScreen =
    "key Space\nhold 10\nclick left 10 26\nhold 10\nclick right 160 100\nhold 4\nclick left 300 26\nhold 6\n";

// Script lines for the file screen's items and buttons.
inline std::string Item(int x) { return "click left " + std::to_string(x) + " 26\nhold 4\n"; }
inline const std::string kBld = Item(10), kPlt = Item(50), kGif = Item(90), kMeld = Item(130), kSave = Item(170),
                         kLoad = Item(210), kVscrn = Item(250), kExit = Item(300);
inline const std::string kOk = "click left 300 185\nhold 6\n";
inline const std::string kWipe = "click left 215 185\nhold 6\n";
inline const std::string kEnd = "click left 255 185\nhold 6\n";
inline const std::string kExt = "click left 170 185\nhold 6\n";
// A name typed below the list (after "Save" or "Load").
inline std::string TypedName(const std::string& name) {
  return "click left 50 152\nhold 4\ntype " + name + "\nkey Enter\nhold 4\n";
}
// A press on the list cell of the n-th name of the page (1 first).
inline std::string ListCell(int n) {
  const int row = (n - 1) / 4, column = (n - 1) % 4;
  return "click left " + std::to_string(column * 72 + 20) + " " + std::to_string(50 + row * 8) + "\nhold 4\n";
}

// The script line that dumps the session under a name, the text of that
// dump, and one of its lines (1 first).
inline std::string Dump(const std::string& name) { return "dump dumps/" + name + "\n"; }
inline std::string DumpText(const std::string& name) { return FileText("dumps/" + name + ".txt"); }
inline std::string DumpLine(const std::string& name, int row) {
  std::string text = DumpText(name);
  std::size_t start = 0;
  for (int r = 1; r < row && start != std::string::npos; ++r) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return {};
  return text.substr(start, text.find('\n', start) - start);
}

}  // namespace korvel::test
