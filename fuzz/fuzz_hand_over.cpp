#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/hand_over.h"
#include "platform/platform.h"
#include "platform/program_switch.h"
#include "formats/suite_error.h"

// "user.ext" and the state file both carry the hand-over block between runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    korvel::ParseHandOverFileText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const korvel::SuiteError&) {
  }
  try {
    korvel::Platform p;
    korvel::ParseStateFile(std::span(data, size), p);
  } catch (const korvel::SuiteError&) {
  }
  return 0;
}
