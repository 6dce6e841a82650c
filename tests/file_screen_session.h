#pragma once
// KORVEL sessions on the file screen: a directory with the suite's files,
// the run, and the script lines that reach and work the file screen.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/dispatcher.h"
#include "platform/platform.h"
#include "platform/screen_buffer.h"
#include "platform/session_dump.h"
#include "platform/suite_files.h"
#include "tests/scripted_platform.h"
#include "tests/test_support.h"

namespace korvel::test {

// A scratch directory holding links to the suite's programs and data files.
class SuiteFilesDirectory : public ScratchDirectory {
 public:
  explicit SuiteFilesDirectory(const std::vector<std::string>& leaveOut = {}) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(KORVEL_SUITE_DIR)) {
      const std::string name = entry.path().filename().string();
      if (std::find(leaveOut.begin(), leaveOut.end(), name) == leaveOut.end()) fs::create_symlink(entry.path(), name);
    }
    // Dumps go below, where no search of the file screen finds them.
    fs::create_directory("dumps");
  }
};

struct FileScreenSession {
  Platform p;
  SessionOutcome outcome;
  std::string Line(int row) const { return VisibleText(p).at(row - 1); }
  bool Shows(const std::string& text) const {
    for (const auto& line : VisibleText(p))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  bool Heard(const std::string& tone) const {
    return std::find(p.toneLog.begin(), p.toneLog.end(), tone) != p.toneLog.end();
  }
};

inline std::unique_ptr<FileScreenSession> RunFileScreenSession(const std::string& script) {
  auto s = std::make_unique<FileScreenSession>();
  UseScript(s->p, script);
  s->p.programName = "korvel";
  s->outcome = RunSession(s->p, SuitePrograms(), SessionConfig{});
  return s;
}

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
inline std::string FileText(const std::string& path) {
  const auto bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}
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

inline ScreenBuffer TitlePicture() {
  ScreenBuffer b{};
  LoadScreenFile(std::string(KORVEL_SUITE_DIR) + "/korvel.ovl", b);
  return b;
}

inline bool ScreenShows(const Platform& p, const ScreenBuffer& picture) {
  return std::equal(p.display.screen.begin(), p.display.screen.end(), BufferPixels(picture).begin());
}

}  // namespace korvel::test
