/*
 * Runs a headless session from a parsed script. Each poll uses up one poll of the present step.
 * When a step's polls are spent, the next steps are taken in order and applied to the platform's
 * input state, type-ahead buffer or session dump. This goes on until a step lasts at least one
 * poll. An exhausted script or an end step throws SessionEnd.
 */
#include "platform/backend/headless/headless_backend.h"

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/session_dump.h"
#include "formats/suite_error.h"

namespace korvel {

HeadlessBackend::HeadlessBackend(Script script) : script_(std::move(script)) {}

void HeadlessBackend::Poll(Platform& p) {
  ++polls_;
  // A step with zero polls ("hold 0") is applied and the loop goes straight on, so several steps
  // can take effect in one poll; a 16-poll step lasts this poll and 15 more.
  while (pollsLeft_ == 0) {
    if (next_ >= script_.steps.size()) throw SessionEnd{ScriptUsedUpStatus, "the script is used up"};
    const ScriptStep& step = script_.steps[next_++];
    pollsLeft_ = step.polls;
    Apply(p, step);
  }
  --pollsLeft_;
}

void HeadlessBackend::Apply(Platform& p, const ScriptStep& step) {
  RawInput& in = p.input;
  switch (step.kind) {
    case StepKind::Move: {
      const PointerLimits& l = p.mouse.limits;
      // The position is clamped to p.mouse.limits, e.g. x 500 with x limits 0..319 becomes 319.
      in.mouseX = std::clamp(step.x, l.x1, l.x2);
      in.mouseY = std::clamp(step.y, l.y1, l.y2);
      break;
    }
    case StepKind::Press:
    case StepKind::Release: {
      const bool down = step.kind == StepKind::Press;
      if (step.buttons & MouseButton::Left) in.left = down;
      if (step.buttons & MouseButton::Right) in.right = down;
      break;
    }
    case StepKind::Key: p.typeAhead.insert(p.typeAhead.end(), step.keys.begin(), step.keys.end()); break;
    case StepKind::Mods: in.shiftFlags = step.bits; break;
    case StepKind::Direction: in.direction = step.bits; break;
    case StepKind::Hold: break;
    case StepKind::Close: in.closeRequested = true; break;
    case StepKind::Dump:
      try {
        WriteSessionDump(p, step.text);
      } catch (const SuiteError& e) {
        // A failed dump ends the session with status 1, naming the script and its line.
        throw SessionEnd{1, script_.name + ":" + std::to_string(step.line) + ": dump failed: " + e.what()};
      }
      break;
    case StepKind::End:
      throw SessionEnd{ScriptUsedUpStatus, script_.name + ":" + std::to_string(step.line) + ": end"};
  }
}

std::unique_ptr<Backend> MakeHeadlessBackend() {
  const char* path = std::getenv("KORVEL_SCRIPT");
  Script script = path && *path ? LoadScript(path) : Script{"(no script)", {}};
  return std::make_unique<HeadlessBackend>(std::move(script));
}

}  // namespace korvel
