#pragma once
// KORVEL sessions for tests: a directory holding the suite's files, a run of
// the suite's programs in-process from a script, and what the user then sees.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/dispatcher.h"
#include "platform/disk_services.h"
#include "platform/platform.h"
#include "platform/program_switch.h"
#include "platform/screen_buffer.h"
#include "platform/session_dump.h"
#include "platform/picture_files.h"
#include "tests/scripted_platform.h"
#include "tests/test_support.h"

namespace korvel::test {

// A scratch directory holding links to the suite's programs and data files.
class SuiteDirectory : public ScratchDirectory {
 public:
  explicit SuiteDirectory(const std::vector<std::string>& leaveOut = {}) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(KORVEL_SUITE_DIR)) {
      const std::string name = entry.path().filename().string();
      if (std::find(leaveOut.begin(), leaveOut.end(), name) == leaveOut.end()) fs::create_symlink(entry.path(), name);
    }
    // Dumps go below, where no search of the file screen finds them.
    fs::create_directory("dumps");
  }
};

struct KorvelSession {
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

// Runs KORVEL (and whatever it switches to) on the script. With resumed, an
// outside program has just handed back a picture of colour 77 in graphics
// mode, as the state file carries it to the next process.
inline std::unique_ptr<KorvelSession> RunKorvel(const std::string& script, std::vector<std::string> arguments = {},
                                                bool resumed = false) {
  auto s = std::make_unique<KorvelSession>();
  UseScript(s->p, script);
  if (resumed) {
    Platform before;
    before.handOver.Resumed = 1;
    before.display.graphicsMode = true;
    FillBox(before.display, 0, 0, 319, 199, 77);
    WriteWholeFile(StateFileName, MakeStateFile(before));
  }
  s->p.programName = "korvel";
  s->p.arguments = std::move(arguments);
  s->outcome = RunSession(s->p, SuitePrograms(), SessionConfig{});
  return s;
}

inline std::string FileText(const std::string& path) {
  const auto bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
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
