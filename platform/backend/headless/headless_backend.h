#pragma once
// The scripted headless session: the display lives only in memory, input
// comes from a script, tones and delays take no time.
#include <cstdint>
#include <memory>

#include "platform/backend/backend.h"
#include "platform/backend/headless/script.h"

namespace korvel {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Script script);

  std::string Name() const override { return "headless"; }
  bool OpenGraphics(Platform&) override { return true; }
  void OpenText(Platform&) override {}
  // Takes the next script step when the present one has had its polls. A
  // used-up script ends the session (SessionEnd with ScriptUsedUpStatus).
  void Poll(Platform& p) override;
  void WarpPointer(Platform&, int, int) override {}
  void PlayTone(Platform&, double, double) override {}
  void Delay(Platform&, double) override {}
  void Finish(Platform&) override {}

  std::uint64_t polls() const { return polls_; }

 private:
  void Apply(Platform& p, const ScriptStep& step);

  Script script_;
  std::size_t next_ = 0;    // the step to take next
  int pollsLeft_ = 0;       // polls the present step still lasts
  std::uint64_t polls_ = 0;
};

// A headless backend for KORVEL_SCRIPT (no script: every poll ends the
// session). Throws ScriptError for a bad or unreadable script.
std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace korvel
